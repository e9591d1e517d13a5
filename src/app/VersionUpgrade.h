// Once at start-up: compares the app's version number with the one seen at the previous
// start, stores the new one first, tells whether this is a new install or an upgrade, and
// runs the upgrade steps between the two versions.
#pragma once

#include <cstdint>
#include "engine/StaticState.h"

namespace tamrik {

class SimpleDbPropertyDao;

class VersionUpgrade {
public:
    // The property that holds the last version number seen, as decimal text.
    static constexpr const char* KeyVersion = "Current_Version";

    static VersionUpgrade& Instance();
    static void ResetStatics();

    // With the app's own version number.
    void CheckVersionUpgrade();
    void CheckVersionUpgrade(int32_t version);

    // No version number was stored (or it was not a number).
    bool IsNewInstall = false;
    // A different, non-zero version number was stored.
    bool IsUpgraded = false;

private:
    VersionUpgrade();
    void RunUpgradeSteps(int32_t oldVersion, int32_t newVersion);
    SimpleDbPropertyDao& m_properties;
};

TAMRIK_RESET_STATICS(VersionUpgrade);

}  // namespace tamrik
