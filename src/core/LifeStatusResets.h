// What the clocks ask of the lives store: end an unlimited-life period when the clock was
// moved back, and restart the count of lives earned by waiting when a server time arrives.
// The player-data layer installs its lives helper through CoreLinks while its database is
// open; the plain link has no lives to reset.
#pragma once

namespace tamrik {

class ILifeStatusResets {
public:
    virtual ~ILifeStatusResets() = default;
    virtual void ResetUnlimitedLife() {}
    virtual void ResetEarnedLifeCount() {}
};

}  // namespace tamrik
