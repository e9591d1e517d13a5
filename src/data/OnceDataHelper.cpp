/*
 * Puts guarded calls in front of the counter table and the property table, so that callers get a
 * plain value or a bool. Each operation passes its database work as a lambda to GuardDb or
 * GuardWrite, together with a log tag and a short description. Counters and ordinary flags go to
 * OnceDAO, permanent flags to SimpleDbPropertyDao.
 */
#include "data/OnceDataHelper.h"

#include "data/DataGuard.h"
#include "data/OnceDAO.h"
#include "data/SimpleDbPropertyDao.h"

namespace tamrik {

namespace {
std::unique_ptr<OnceDataHelper> g_instance;
constexpr LogTags kTag = LogTags::Common;
}  // namespace

OnceDataHelper& OnceDataHelper::Instance() {
    if (!g_instance) g_instance.reset(new OnceDataHelper());
    return *g_instance;
}

void OnceDataHelper::ResetStatics() { g_instance.reset(); }

int32_t OnceDataHelper::FindValue(const std::string& key) {
    return GuardDb(kTag, "Reading a once-operation", int32_t(0), [&] { return OnceDAO::Instance().FindValueByKey(key); });
}

bool OnceDataHelper::SetValue(const std::string& key, int32_t value) {
    return GuardWrite(kTag, "Storing a once-operation", [&] { OnceDAO::Instance().UpdateOrCreateValueByKey(key, value); });
}

// Reads and writes in one guarded lambda, so a read that throws skips the write. A key without a
// row counts from 0: raising it by 2 stores 2.
bool OnceDataHelper::IncreaseKeyBy(const std::string& key, int32_t amount) {
    return GuardWrite(kTag, "Raising a once-operation", [&] {
        auto& dao = OnceDAO::Instance();
        dao.UpdateOrCreateValueByKey(key, dao.FindValueByKey(key) + amount);
    });
}

bool OnceDataHelper::KeyExists(const std::string& key) {
    return GuardDb(kTag, "Looking up a once-operation", false, [&] { return OnceDAO::Instance().KeyExists(key); });
}

bool OnceDataHelper::Remove(const std::string& key) {
    return GuardWrite(kTag, "Removing a once-operation", [&] { OnceDAO::Instance().DeleteByKey(key); });
}

bool OnceDataHelper::RemoveAllStartingWith(const std::string& prefix) {
    return GuardWrite(kTag, "Removing once-operations", [&] { OnceDAO::Instance().RemoveAllStartingWith(prefix); });
}

// Goes to the other table, so IsCompleted does not see this flag and Remove does not delete it.
bool OnceDataHelper::PermanentCompleteKey(const std::string& key) {
    return GuardWrite(kTag, "Storing a permanent flag", [&] { SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(key, std::string("1")); });
}

// Exactly the text "1" counts as set; another text or no value reads as not completed.
bool OnceDataHelper::IsPermanentCompleted(const std::string& key) {
    return GuardDb(kTag, "Reading a permanent flag", false, [&] { return SimpleDbPropertyDao::Instance().FindValueByKey(key) == "1"; });
}

// Runs without a guard, so an exception from RemoveAll reaches the caller.
void OnceDataHelper::Reset() { OnceDAO::Instance().RemoveAll(); }

}  // namespace tamrik
