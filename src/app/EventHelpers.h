// The helpers of the timed events and the coin store that the start-up brings up. Those
// features are not part of this build yet: each plain helper's start leaves nothing running
// (no star chest, tournament, treasure hunt or daily challenge observes the levels, and the
// coin store observes no purchase). The features' own helpers take their place through
// HelperFactory.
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
