// The helpers of the timed events and the coin store that the start-up brings up. The plain
// helpers here leave nothing running (for a shell without its features); the star chest,
// tournament, treasure hunt and daily challenge helpers of the meta features take their place
// through the makers their layer installs in HelperFactory.
#pragma once

namespace tamrik {

class IStarChestHelper {
public:
    virtual ~IStarChestHelper() = default;
    virtual void Init() {}
};

class ITournamentHelper {
public:
    virtual ~ITournamentHelper() = default;
    // The tournament needs no start.
    virtual void Init() {}
};

class ITreasureEventHelper {
public:
    virtual ~ITreasureEventHelper() = default;
    virtual void Init() {}
};

class IDailyChallengeHelper {
public:
    virtual ~IDailyChallengeHelper() = default;
    virtual void Init() {}
};

class ICoinStoreHelper {
public:
    virtual ~ICoinStoreHelper() = default;
    // Runs when the loading screen is left.
    virtual void Initialize() {}
};

}  // namespace tamrik
