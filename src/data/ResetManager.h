// Clears the local player data: ResetAll when the back-end user changes (the settings and the
// engine's settings store stay), WipeAll for everything (on the player's request, or when the
// back end reports the account deleted).
#pragma once

namespace tamrik {

class ResetManager {
public:
    // Keeps the current user's inbox in its backup file, then clears the player-data services
    // in order, all or none. False (nothing cleared) when the inbox could not be kept or a
    // step failed.
    static bool ResetAll();
    // Clears the services and the tables, then the settings store, the cloud record and the
    // log. False when the database part failed (then nothing else is cleared).
    static bool WipeAll();

private:
    static void ClearLocalData();
    static void ClearTables();
    // After a failed reset: every service reads the (rolled back) stored state again.
    static void DropCaches();
};

}  // namespace tamrik
