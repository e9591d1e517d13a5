/*
 * Decides whether a running wheel or daily challenge still has to be announced. RunningId yields
 * an event id, or 0 when there is no news, and that id is compared with the one stored for the
 * type and user. The star tournament uses only Announced and MarkAnnounced.
 */
#include "meta/events/EventNews.h"

#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/MetaHelpers.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"

namespace tamrik {

int32_t EventNews::RunningId(int32_t type) {
    GeneralEventManager& hub = GeneralEventManager::Instance();
    if (type == GeneralEventManager::FORTUNE_WHEEL) {
        FortuneWheelEventManager* wheel = hub.FortuneWheel();
        // The device's own wheel has a fixed id, which tells it from one that was sent.
        if (!wheel || wheel->EventId == GeneralEventManager::FORTUNE_EVENT_ID) return 0;
        return FortuneWheelHelper::Instance().GetAvailablePrizeCount() > 0 ? wheel->EventId : 0;
    }
    if (type == GeneralEventManager::DAILY_CHALLENGE) {
        DailyChallengeEventManager* challenge = hub.DailyChallenge();
        if (!challenge || challenge->EventId == DailyChallengeHelper::LocalEventId) return 0;
        DailyChallengeHelper* helper = MetaHelpers::DailyChallenge();
        return helper && helper->GetState() != DailyChallengeState::None ? challenge->EventId : 0;
    }
    return 0;
}

std::string EventNews::Key(int32_t type) {
    // One id is kept per type and user, so marking a newer event replaces the older mark.
    return KeyName + std::to_string(type) + "_" + std::to_string(UserIdHelper::Instance().UserId());
}

bool EventNews::Due(int32_t type) {
    const int32_t id = RunningId(type);
    return id != 0 && !Announced(type, id);
}

void EventNews::Shown(int32_t type) {
    if (const int32_t id = RunningId(type); id != 0) MarkAnnounced(type, id);
}

bool EventNews::Announced(int32_t type, int32_t id) {
    // Without a stored value the comparison is false, so the event counts as not announced.
    return SimpleDbPropertyDao::Instance().FindValueByKey(Key(type)) == std::to_string(id);
}

void EventNews::MarkAnnounced(int32_t type, int32_t id) {
    // Not stored (logged): the news is told again at the next chance.
    StoreProperty(Key(type), std::to_string(id));
}

}  // namespace tamrik
