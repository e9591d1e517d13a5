#include "map/MapJobList.h"

#include <optional>

#include "app/SceneLoading.h"
#include "app/VersionHelper.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "data/LevelHelper.h"
#include "map/MapGeometry.h"
#include "map/MapLevelStop.h"
#include "map/MapLinks.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "ui/BasicJob.h"
#include "ui/DialogManager.h"

namespace tamrik {

using namespace engine;

const char* MapJobName(MapJobKind kind) {
    switch (kind) {
        case MapJobKind::MapSceneLoading: return "MapSceneLoadingJob";
        case MapJobKind::TimeInterval: return "TimeIntervalJob";
        case MapJobKind::PushNotificationPrompt: return "PushNotificationPromptJob";
        case MapJobKind::StarChestCollect: return "StarChestCollectJob";
        case MapJobKind::TournamentStarCollect: return "TournamentStarCollectJob";
        case MapJobKind::DailyChallengeMapCollect: return "DailyChallengeMapCollectJob";
        case MapJobKind::DailyChallengeDialog: return "DailyChallengeDialogJob";
        case MapJobKind::DailyChallengeTutorial: return "DailyChallengeTutorialJob";
        case MapJobKind::CrownStepUpAnimation: return "CrownStepUpAnimationJob";
        case MapJobKind::RateUsDialog: return "RateUsDialogJob";
        case MapJobKind::TournamentListingDialog: return "TournamentListingDialogJob";
        case MapJobKind::TournamentInfoDialog: return "TournamentInfoDialogJob";
        case MapJobKind::TreasureMapIcon: return "TreasureMapIconJob";
        case MapJobKind::TreasureDialog: return "TreasureDialogJob";
        case MapJobKind::PlayerLevelUpAnimation: return "PlayerLevelUpAnimationJob";
        case MapJobKind::PreLevelDialog: return "PreLevelDialogJob";
        case MapJobKind::LeagueInfoDialog: return "LeagueInfoDialogJob";
        case MapJobKind::LeagueListingDialog: return "LeagueListingDialogJob";
        case MapJobKind::NewLevelsDialog: return "NewLevelsDialogJob";
        case MapJobKind::FacebookDialog: return "FacebookDialogJob";
    }
    return "UnknownJob";
}

std::vector<MapJobKind> MapJobList::StartUp() {
    using K = MapJobKind;
    return {K::MapSceneLoading,  K::LeagueListingDialog, K::LeagueInfoDialog, K::TournamentInfoDialog,
            K::TournamentListingDialog, K::TreasureDialog, K::FacebookDialog, K::NewLevelsDialog,
            K::DailyChallengeTutorial};
}

MapAfterLevel MapJobList::AfterLevel(int lastPlayedLevel, bool won, bool wonFirstTime) {
    using K = MapJobKind;
    MapAfterLevel plan;
    if (won) {
        plan.won = true;
        plan.jobs = {K::MapSceneLoading, K::TimeInterval, K::PushNotificationPrompt, K::StarChestCollect,
                     K::TournamentStarCollect};
        if (wonFirstTime)
            plan.jobs.insert(plan.jobs.end(),
                             {K::DailyChallengeMapCollect, K::DailyChallengeDialog, K::CrownStepUpAnimation, K::RateUsDialog,
                              K::TournamentListingDialog, K::TreasureMapIcon, K::PlayerLevelUpAnimation, K::TreasureDialog,
                              K::LeagueInfoDialog, K::NewLevelsDialog, K::DailyChallengeTutorial, K::PreLevelDialog});
        else
            plan.jobs.insert(plan.jobs.end(), {K::TournamentListingDialog, K::LeagueInfoDialog, K::NewLevelsDialog});
    } else if (lastPlayedLevel > 0) {
        plan.lost = true;
        plan.jobs = {K::MapSceneLoading, K::TournamentListingDialog, K::TournamentInfoDialog, K::TreasureDialog};
    }
    return plan;
}

namespace {

// The jobs' routines hold their job weakly: the job owns its task, and the queue owns the job
// until the next one starts.

// Completes once the scene loader reports the map shown, holding the map's touch block
// meanwhile.
class MapSceneLoadingJob : public BasicJob, public std::enable_shared_from_this<MapSceneLoadingJob> {
public:
    void Execute() override {
        if (SceneLoading::SceneLoaded()) {
            Complete();
            return;
        }
        MapManager* map = MapManager::GetCurrentMapManager();
        if (map) map->HardCancelTouch();
        m_task.emplace([](std::weak_ptr<MapSceneLoadingJob> self, Ref<MapManager> map) -> Routine {
            while (!SceneLoading::SceneLoaded()) co_yield WaitNextFrame();
            if (map) map->HardEnableTouch();
            if (auto job = self.lock()) job->Complete();
        }(weak_from_this(), map));
    }

private:
    std::optional<Task> m_task;
};

class TimeIntervalJob : public BasicJob, public std::enable_shared_from_this<TimeIntervalJob> {
public:
    explicit TimeIntervalJob(float seconds) : m_seconds(seconds) {}
    void Execute() override {
        m_task.emplace([](std::weak_ptr<TimeIntervalJob> self, float seconds) -> Routine {
            co_yield WaitSeconds(seconds);
            if (auto job = self.lock()) job->Complete();
        }(weak_from_this(), m_seconds));
    }

private:
    float m_seconds;
    std::optional<Task> m_task;
};

// After a first-time win the avatar walks to the newly unlocked level.
class PlayerLevelUpAnimationJob : public BasicJob, public std::enable_shared_from_this<PlayerLevelUpAnimationJob> {
public:
    PlayerLevelUpAnimationJob(MapPageManager* pages, LevelProgressType type, int level) : m_pages(pages) {
        m_target = LevelHelper::Instance().GetMaxReachedCoreLevel();
        m_walk = level < MapGeometry::kLastLevel && type == LevelProgressType::Default;
        if (!m_walk || !m_pages || !m_pages->CurrentMapPlayer) return;
        m_pages->CurrentMapPlayer->PrepareForLevelUp();
        if (RouteStop* stop = m_pages->GetLevelStopForLevel(m_target)) stop->PrepareForLevelUnlock(level);
    }
    void Execute() override {
        if (!m_pages || !m_pages->CurrentMapPlayer) {
            Complete();
            return;
        }
        MapPlayer* avatar = m_pages->CurrentMapPlayer.get();
        if (!m_walk) {
            m_pages->placePlayerOnMap(m_target);
            Complete();
            return;
        }
        m_task.emplace([](std::weak_ptr<PlayerLevelUpAnimationJob> self, Ref<MapPlayer> avatar, int target) -> Routine {
            if (avatar) co_yield WaitFor(avatar->MoveToLevelStop(target, true));
            if (auto job = self.lock()) job->Complete();
        }(weak_from_this(), avatar, m_target));
    }

private:
    Ref<MapPageManager> m_pages;
    int m_target = 0;
    bool m_walk = false;
    std::optional<Task> m_task;
};

// The next level's pre-level dialog; the job completes when the player closes it.
class PreLevelDialogJob : public BasicJob, public std::enable_shared_from_this<PreLevelDialogJob> {
public:
    PreLevelDialogJob(LevelProgressType type, int) : m_type(type) {
        m_target = LevelHelper::Instance().GetMaxReachedCoreLevel();
        m_lastLevel = m_target == MapGeometry::kLastLevel && type == LevelProgressType::Default;
    }
    void Execute() override {
        MapManager* map = MapManager::GetCurrentMapManager();
        if (m_lastLevel || m_type != LevelProgressType::Default || !map) {
            Complete();
            return;
        }
        std::weak_ptr<PreLevelDialogJob> self = shared_from_this();
        map->OpenPrelevelPopup(m_target, "Automatic", [self] {
            if (auto job = self.lock()) job->Complete();
        });
    }

private:
    LevelProgressType m_type;
    int m_target = 0;
    bool m_lastLevel = false;
};

// Once every level is won, the news that more levels will come.
class NewLevelsDialogJob : public BasicJob, public std::enable_shared_from_this<NewLevelsDialogJob> {
public:
    void Execute() override {
        DialogManager* dialogs = DialogManager::Instance();
        if (!dialogs || MapLinks::LeagueButtonVisible() || !LevelHelper::Instance().IsAllLevelsCompleted()) {
            Complete();
            return;
        }
        std::weak_ptr<NewLevelsDialogJob> self = shared_from_this();
        auto done = [self] {
            if (auto job = self.lock()) job->Complete();
        };
        dialogs->UpdateUserAboutNewLevels(done, VersionHelper::ShouldUpdate(), [done] {
            VersionHelper::UpdateAction();
            done();
        });
    }
};

}  // namespace

std::shared_ptr<BasicJob> MapJobList::Make(MapJobKind kind, const MapJobArgs& args) {
    switch (kind) {
        case MapJobKind::MapSceneLoading: return std::make_shared<MapSceneLoadingJob>();
        case MapJobKind::TimeInterval: return std::make_shared<TimeIntervalJob>(0.2f);
        case MapJobKind::PlayerLevelUpAnimation:
            return std::make_shared<PlayerLevelUpAnimationJob>(args.pages, args.type, args.level);
        case MapJobKind::PreLevelDialog: return std::make_shared<PreLevelDialogJob>(args.type, args.level);
        case MapJobKind::NewLevelsDialog: return std::make_shared<NewLevelsDialogJob>();
        default:
            LogManager::Debug(LogTags::MAP, "Map job {0} is not part of this build; skipped", MapJobName(kind));
            return nullptr;
    }
}

}  // namespace tamrik
