// The player's database refuses every write of the game's own connection while the object
// lives, as a database on a full disk or a file opened read-only does; reads go on.
#pragma once

#include "data/DatabaseManager.h"

namespace testing_support {

class RefusedWrites {
public:
    RefusedWrites() { tamrik::DatabaseManager::Instance()->ExecuteUpdate("PRAGMA query_only=1"); }
    ~RefusedWrites() {
        if (tamrik::DatabaseManager* db = tamrik::DatabaseManager::Instance()) db->ExecuteUpdate("PRAGMA query_only=0");
    }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;
};

}  // namespace testing_support
