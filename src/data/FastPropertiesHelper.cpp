/*
 * Reads and writes three properties as text through the property DAO, keeping the sync id and team
 * flag in memory after the first successful read or write. The getters answer a default when the
 * database fails, and the setters update memory only after the write succeeded. Reset lets
 * database errors through to its caller.
 */
#include "data/FastPropertiesHelper.h"

#include "data/DataGuard.h"
#include "data/DataText.h"
#include "data/SimpleDbPropertyDao.h"

namespace tamrik {

namespace {
std::unique_ptr<FastPropertiesHelper> g_instance;
constexpr LogTags kTag = LogTags::Common;
}  // namespace

FastPropertiesHelper& FastPropertiesHelper::Instance() {
    if (!g_instance) g_instance.reset(new FastPropertiesHelper());
    return *g_instance;
}

void FastPropertiesHelper::ResetStatics() { g_instance.reset(); }

int32_t FastPropertiesHelper::SyncId() {
    if (m_syncId) return *m_syncId;
    // If the lookup throws, the cache stays empty and the next call reads again. An absent or
    // unreadable value is cached as 0.
    return GuardDb(kTag, "Reading the sync id", int32_t(0), [&] {
        auto text = SimpleDbPropertyDao::Instance().FindValueByKey(KeySyncId, std::nullopt);
        m_syncId = ParseInt32(text).value_or(0);
        return *m_syncId;
    });
}

void FastPropertiesHelper::SetSyncId(int32_t value) {
    // Skips the write only when the stored value is known; with an empty cache it writes.
    if (m_syncId && *m_syncId == value) return;
    if (GuardWrite(kTag, "Storing the sync id", [&] { SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(KeySyncId, std::to_string(value)); }))
        m_syncId = value;
}

bool FastPropertiesHelper::IsInSocialTeam() {
    if (m_isInSocialTeam) return *m_isInSocialTeam;
    return GuardDb(kTag, "Reading the team flag", false, [&] {
        auto text = SimpleDbPropertyDao::Instance().FindValueByKey(KeyIsInSocialTeam, std::string("0"));
        // Any number above 0 counts as true; "0", a negative number or unreadable text gives
        // false.
        m_isInSocialTeam = ParseInt32(text).value_or(0) > 0;
        return *m_isInSocialTeam;
    });
}

void FastPropertiesHelper::SetIsInSocialTeam(bool value) {
    if (m_isInSocialTeam && *m_isInSocialTeam == value) return;
    if (GuardWrite(kTag, "Storing the team flag",
                   [&] { SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(KeyIsInSocialTeam, std::string(value ? "1" : "0")); }))
        m_isInSocialTeam = value;
}

// Not cached, so each call reads the database.
int64_t FastPropertiesHelper::GetAskLifeAvailableTime() {
    return GuardDb(kTag, "Reading the ask-life time", int64_t(0), [&] {
        return ParseInt64(SimpleDbPropertyDao::Instance().FindValueByKey(KeyAskLifeAvailableTime, std::nullopt)).value_or(0);
    });
}

bool FastPropertiesHelper::UpdateAskLifeAvailableTime(int64_t time) {
    return GuardWrite(kTag, "Storing the ask-life time",
                      [&] { SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(KeyAskLifeAvailableTime, std::to_string(time)); });
}

void FastPropertiesHelper::Reset() {
    // The caches go first, so that a delete that throws leaves no old value in memory and the next
    // getter reads the table again.
    m_syncId.reset();
    m_isInSocialTeam.reset();
    SimpleDbPropertyDao::Instance().DeleteByKey(KeySyncId);
    SimpleDbPropertyDao::Instance().DeleteByKey(KeyIsInSocialTeam);
}

}  // namespace tamrik
