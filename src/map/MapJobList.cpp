/*
 * Plans which jobs the map plays at start-up and after a level, and builds the job for each
 * planned kind. A job may capture part of its state when it is made; Execute then decides whether
 * there is anything to show. If not, the job finishes at once, otherwise it hands a callback to a
 * dialog or panel, or runs a routine, and finishes when that ends. The jobs reach events and
 * panels through MapJobLinks and find their dialog manager through SceneDialogs. They must be
 * owned by a shared_ptr, as the factories here do, because their callbacks find them again through
 * weak pointers.
 */
#include "map/MapJobList.h"

#include <optional>
#include <utility>

#include "app/SceneLoading.h"
#include "backend/NetworkHelper.h"
#include "app/VersionHelper.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "level/WMetaData.h"
#include "map/MapGeometry.h"
#include "map/MapJobLinks.h"
#include "map/MapLevelStop.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "map/MapTutorial.h"
#include "ui/BasicJob.h"
#include "ui/DialogManager.h"
#include "ui/RateUsDialogs.h"
#include "engine/EnumNames.h"

namespace tamrik {

using namespace engine;

namespace {
// Lists the same kinds as the switch in MapJobList::Make. A kind added there needs a row here too,
// or MapJobName answers with its fallback text.
constexpr EnumName<MapJobKind> kJobNames[] = {
    {MapJobKind::MapSceneLoading, "MapSceneLoadingJob"},
    {MapJobKind::TimeInterval, "TimeIntervalJob"},
    {MapJobKind::PushNotificationPrompt, "PushNotificationPromptJob"},
    {MapJobKind::StarChestCollect, "StarChestCollectJob"},
    {MapJobKind::TournamentStarCollect, "TournamentStarCollectJob"},
    {MapJobKind::DailyChallengeMapCollect, "DailyChallengeMapCollectJob"},
    {MapJobKind::DailyChallengeDialog, "DailyChallengeDialogJob"},
    {MapJobKind::DailyChallengeTutorial, "DailyChallengeTutorialJob"},
    {MapJobKind::CrownStepUpAnimation, "CrownStepUpAnimationJob"},
    {MapJobKind::RateUsDialog, "RateUsDialogJob"},
    {MapJobKind::TournamentListingDialog, "TournamentListingDialogJob"},
    {MapJobKind::TournamentInfoDialog, "TournamentInfoDialogJob"},
    {MapJobKind::TreasureMapIcon, "TreasureMapIconJob"},
    {MapJobKind::TreasureDialog, "TreasureDialogJob"},
    {MapJobKind::PlayerLevelUpAnimation, "PlayerLevelUpAnimationJob"},
    {MapJobKind::PreLevelDialog, "PreLevelDialogJob"},
    {MapJobKind::LeagueInfoDialog, "LeagueInfoDialogJob"},
    {MapJobKind::LeagueListingDialog, "LeagueListingDialogJob"},
    {MapJobKind::NewLevelsDialog, "NewLevelsDialogJob"},
    {MapJobKind::FacebookDialog, "FacebookDialogJob"},
    {MapJobKind::FortuneWheelNews, "FortuneWheelNewsJob"},
    {MapJobKind::DailyChallengeNews, "DailyChallengeNewsJob"},
};
}  // namespace

const char* MapJobName(MapJobKind kind) { return NameOf(kJobNames, kind, "UnknownJob"); }

// MapSceneLoading comes first so that no dialog is asked for before the map is shown.
// DailyChallengeTutorial comes last because at map start it goes on to open the next pre-level
// dialog, which this list does not hold as a job of its own.
std::vector<MapJobKind> MapJobList::StartUp() {
    using K = MapJobKind;
    // The crown rush's, the wheel's and the challenge's news follow the tournament's and the
    // treasure hunt's, so that an event new to the player is announced on the first map.
    return {K::MapSceneLoading,         K::LeagueListingDialog, K::LeagueInfoDialog,    K::TournamentInfoDialog,
            K::TournamentListingDialog, K::TreasureDialog,      K::CrownStepUpAnimation, K::FortuneWheelNews,
            K::DailyChallengeNews,      K::FacebookDialog,      K::NewLevelsDialog,     K::DailyChallengeTutorial};
}

// Gives one of three plans: a win, a loss, or an untouched plan when there was no win and
// lastPlayedLevel is 0 or less. A win is planned whatever lastPlayedLevel says, since the level is
// looked at only when `won` is false.
MapAfterLevel MapJobList::AfterLevel(int lastPlayedLevel, bool won, bool wonFirstTime) {
    using K = MapJobKind;
    MapAfterLevel plan;
    if (won) {
        plan.won = true;
        // These five open every win. The time interval follows the scene loading, so its pause is
        // counted from the moment the map is shown, and the star flights come after it.
        plan.jobs = {K::MapSceneLoading, K::TimeInterval, K::PushNotificationPrompt, K::StarChestCollect,
                     K::TournamentStarCollect};
        // A first win adds twelve jobs to the five, 17 in all; winning a level again adds three, 8
        // in all, with no walk to a new level and no pre-level dialog. PreLevelDialog stays last
        // because pressing play in it leaves the map.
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

using Done = std::function<void()>;

// Picks the manager in a fixed order: the one given to the job, then the current map's, then the
// global instance. The jobs still test the result for null before they use it.
DialogManager* SceneDialogs(DialogManager* given) {
    if (given) return given;
    if (MapManager* map = MapManager::GetCurrentMapManager(); map && map->CurrentDialogManager)
        return map->CurrentDialogManager.get();
    return DialogManager::Instance();
}

// The base of the map's jobs: a job completes once, however many of its dialog's actions
// fire, and the actions it hands out hold it weakly (the queue owns the job until the next
// one starts), so an action arriving after the map went does nothing.
class MapJob : public BasicJob, public std::enable_shared_from_this<MapJob> {
public:
    // A job made without a manager is valid: Dialogs() looks for one each time it is called, so
    // the job gets the manager that is current when it runs, not when it was made.
    explicit MapJob(DialogManager* dialogs = nullptr) : BasicJob(dialogs), m_dialogs(dialogs) {}
    // By default both buttons simply end the job. A subclass that overrides one of them must see
    // to it that Finish is still reached, or the job never completes.
    void OnOkClicked() override { Finish(); }
    void OnCancelClicked() override { Finish(); }

protected:
    // The flag is set before Complete is called, so a second call arriving while Complete is still
    // running returns at once.
    void Finish() {
        if (m_finished) return;
        m_finished = true;
        Complete();
    }
    bool Finished() const { return m_finished; }
    // Ends the job directly, without passing through OnOkClicked or OnCancelClicked. Call it from
    // Execute or later: inside a constructor no shared_ptr owns the job yet, weak_from_this is
    // empty there, and the action would do nothing.
    Done Completion() {
        std::weak_ptr<MapJob> self = weak_from_this();
        return [self] {
            if (auto job = self.lock()) job->Finish();
        };
    }
    // Goes through the virtual handler, so an override in a subclass runs. Use this one rather
    // than Completion() when OK has to do more than end the job.
    Done OkAction() {
        std::weak_ptr<MapJob> self = weak_from_this();
        return [self] {
            if (auto job = self.lock()) job->OnOkClicked();
        };
    }
    Done CancelAction() {
        std::weak_ptr<MapJob> self = weak_from_this();
        return [self] {
            if (auto job = self.lock()) job->OnCancelClicked();
        };
    }
    // Runs the routine as the job's task; the job completes when it ends.
    void RunTask(Routine routine) {
        std::weak_ptr<MapJob> self = weak_from_this();
        // The lambda captures nothing and takes its values as parameters, because a coroutine's
        // frame keeps copies of parameters but not of captures, and this temporary closure is gone
        // by the time the routine resumes. The pointer to the job is weak because the job itself
        // holds the task.
        m_task.emplace(
            [](std::weak_ptr<MapJob> self, Routine inner) -> Routine {
                co_yield WaitFor(std::move(inner));
                // Reached only after the inner routine has ended, by co_return or by running to
                // its end, so an early exit in a routine also completes the job.
                if (auto job = self.lock()) job->Finish();
            }(self, std::move(routine)));
    }
    DialogManager* Dialogs() const { return SceneDialogs(m_dialogs.get()); }
    // What the timed events hold, and the map's panels and buttons.
    static IMapEvents& Events() { return MapJobLinks::Events(); }
    static IMapPanels& Panels() { return MapJobLinks::Panels(); }
    // Opens a dialog on `dialogs`; when the manager opened nothing (the same dialog is already
    // up, or it could not be made) no action of it will ever come, so the job completes.
    void Open(DialogManager& dialogs, const std::function<void()>& show) {
        // Growth of `asked` is taken as the sign that a dialog opened: 3 entries before and 4
        // after means the job waits for an action, 3 and 3 means it finishes now. `show` has to
        // ask for its dialog before it returns, and since it runs in place it may capture locals
        // by reference.
        const size_t before = dialogs.asked.size();
        show();
        if (dialogs.asked.size() == before) Finish();
    }

private:
    Ref<DialogManager> m_dialogs;
    bool m_finished = false;
    std::optional<Task> m_task;
};

// Completes once the scene loader reports the map shown, holding the map's touch block
// meanwhile.
class MapSceneLoadingJob : public MapJob {
public:
    void Execute() override {
        // With the scene already loaded the job neither blocks touch nor waits a frame.
        if (SceneLoading::SceneLoaded()) {
            Finish();
            return;
        }
        Ref<MapManager> map = MapManager::GetCurrentMapManager();
        // Touch is blocked here, before the routine starts waiting. The same map is handed to the
        // routine, so the one that was blocked is the one released, even if another has become
        // current by then.
        if (map) map->HardCancelTouch();
        RunTask([](Ref<MapManager> map) -> Routine {
            while (!SceneLoading::SceneLoaded()) co_yield WaitNextFrame();
            // Touch comes back before the job completes, since RunTask calls Finish only after
            // this routine has ended.
            if (map) map->HardEnableTouch();
        }(map));
    }
};

// A plain pause between two jobs. The list built after a win uses it with the 0.2 seconds that
// Make passes.
class TimeIntervalJob : public MapJob {
public:
    explicit TimeIntervalJob(float seconds) : m_seconds(seconds) {}
    void Execute() override {
        RunTask([](float seconds) -> Routine { co_yield WaitSeconds(seconds); }(m_seconds));
    }

private:
    float m_seconds;
};

// The game asks for notifications elsewhere; the step stays so the list keeps its order.
class PushNotificationPromptJob : public MapJob {
public:
    explicit PushNotificationPromptJob(int level) : m_level(level) {}
    void Execute() override { Finish(); }

private:
    // Kept as the job is made; no step of it reads the level.
    [[maybe_unused]] int m_level;
};

// The stars the last level added to the star chest fly from their stop to the chest button,
// followed by the chest's tutorial when one is due.
class StarChestCollectJob : public MapJob {
public:
    // The record is read when the job is made, not when it runs, so the stars shown are those
    // known at that moment, whatever happens to the record while earlier jobs play.
    explicit StarChestCollectJob(MapPageManager* pages) : m_pages(pages), m_record(Events().StarChestRecord()) {}
    void Execute() override {
        // Also covers the plain link, whose empty record holds 0 stars.
        if (m_record.stars <= 0) {
            Finish();
            return;
        }
        LogManager::Debug(LogTags::STAR_CHEST, "[Star Collect] Playing star animation for level: {0} gainedStars {1}",
                          m_record.level, m_record.stars);
        RunTask(Collect(m_pages, m_record));
    }

private:
    // Static, with its arguments by value, so the routine works on its own copies and never
    // touches the job's members.
    static Routine Collect(Ref<MapPageManager> pages, MapJobLinks::StarRecord record) {
        // Both questions are asked before the stars fly, so the choice of tutorial rests on the
        // state before the flight and not on what the landing may change.
        const bool firstDue = MapTutorial::ShouldDisplayStarChestStarTutorial();
        const bool claimDue = MapTutorial::ShouldDisplayStarChestOpenTutorial();
        std::vector<SpriteRenderer*> stars;
        // League stars come from the league page, the others from the stop of the recorded level.
        // When the page or stop is not there, the routine ends with neither flight nor tutorial,
        // and the job completes.
        if (record.type == LevelProgressType::League) {
            if (!pages || !pages->LeaguePage) co_return;
            stars = Panels().LeaguePageStars(record.stars);
        } else {
            RouteStop* stop = pages ? pages->GetLevelStopForLevel(record.level) : nullptr;
            if (!stop || !stop->CurrentMapLevelStop) co_return;
            stars = stop->CurrentMapLevelStop->GetActiveStarRenderers(record.stars);
        }
        // The flag is shared on the heap because the callback and the routine can outlive each
        // other. The callback may also run before the call returns, as the plain panels do, and
        // then the loop below does not wait at all.
        auto landed = std::make_shared<bool>(false);
        Panels().SendStarsToStarChestButton(stars, [landed] { *landed = true; });
        while (!*landed) co_yield WaitNextFrame();
        if (!claimDue && !firstDue) co_return;
        auto closed = std::make_shared<bool>(false);
        // When both tutorials are due, the one for the claimable chest wins. If no button could
        // show it, `shown` is false and the wait is skipped, since the closing callback would
        // never come.
        const bool shown = claimDue ? Panels().ShowStarChestTutorial([closed] { *closed = true; })
                                    : Panels().ShowStarChestFirstTutorial([closed] { *closed = true; });
        while (shown && !*closed) co_yield WaitNextFrame();
    }

    Ref<MapPageManager> m_pages;
    MapJobLinks::StarRecord m_record;
};

// Sends the level's stars to the tournament button. The level serves only for the log line; the
// star count and a running tournament decide whether anything plays.
class TournamentStarCollectJob : public MapJob {
public:
    TournamentStarCollectJob(LevelProgressType type, int level, int stars) : m_type(type), m_level(level), m_stars(stars) {}
    void Execute() override {
        if (m_stars <= 0 || !Events().TournamentState().running) {
            Finish();
            return;
        }
        LogManager::Debug(LogTags::TOURNAMENT, "[Star Collect] Playing star animation for level: {0} gainedStars {1}",
                          m_level, m_stars);
        // The job completes when the panel reports the flight over. With the plain panels that
        // happens inside this call.
        Panels().SendStarsToTournamentButton(m_stars, Completion());
    }

private:
    // Kept as the job is made; the animation does not depend on the progress type.
    [[maybe_unused]] LevelProgressType m_type;
    int m_level;
    int m_stars;
};

class DailyChallengeMapCollectJob : public MapJob {
public:
    // How long the button's collect animation is asked to take: 2.5 seconds when the challenge can
    // be claimed, otherwise 2.
    static constexpr float kClaimableSeconds = 2.5f;
    static constexpr float kSeconds = 2.0f;
    void Execute() override {
        const MapJobLinks::DailyChallenge state = Events().DailyChallengeState();
        // Type 0 stands for no challenge here, and it is also the default in the plain state.
        if (state.type == 0 || !state.playCollect) {
            Finish();
            return;
        }
        // `done` holds the job weakly, so if the job has gone by the end of the animation the
        // collect is still reported as played and only the completion is dropped. The report comes
        // first, so it is made before the job completes and the next one can start.
        Done done = Completion();
        Panels().SendCollectToDailyChallengeButton(state.type, state.gainedUncapped,
                                                  state.claimable ? kClaimableSeconds : kSeconds, [done] {
                                                      Events().DailyChallengeCollectPlayed();
                                                      done();
                                                  });
    }
};

// Opens the challenge's dialog after a level if the events ask for it. Both of the dialog's
// actions simply end the job.
class DailyChallengeDialogJob : public MapJob {
public:
    using MapJob::MapJob;
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        if (!dialogs || !Events().DailyChallengeState().openDialogAfterLevel) {
            // With no dialog to follow, the button is told to let go of its held collect state
            // here; otherwise it would keep showing it.
            Panels().DailyChallengeButtonRefresh();
            Finish();
            return;
        }
        Open(*dialogs, [&] { dialogs->ShowDailyChallengeDialog("info", Completion(), Completion()); });
        Events().DailyChallengeDialogShown();
    }
};

class DailyChallengeTutorialJob : public MapJob {
public:
    DailyChallengeTutorialJob(DialogManager* dialogs, DailyChallengeTutorialType type) : MapJob(dialogs), m_type(type) {}
    void Execute() override {
        if (!Events().DailyChallengeState().tutorialDue) {
            Finish();
            return;
        }
        // Copied to a local so that the closing callback carries the value itself and does not
        // reach into a job that may be gone by then.
        const DailyChallengeTutorialType type = m_type;
        Done done = Completion();
        const bool shown = Panels().ShowDailyChallengeTutorial([type, done] {
            MapManager* map = MapManager::GetCurrentMapManager();
            // After a level the job just ends, as PreLevelDialog is the next job in that list. At
            // map start no such job follows, so the callback opens the next pre-level dialog
            // itself and passes `done` on to it. The map is looked up at closing time, because it
            // may have changed while the tutorial was up.
            if (type == DailyChallengeTutorialType::AfterLevel || !map) {
                done();
                return;
            }
            map->OpenNextPreLevelDialog(done);
        });
        // No button on the map to show it: nothing was shown and nothing follows.
        if (!shown) Finish();
    }

private:
    DailyChallengeTutorialType m_type;
};

// Plays no animation of its own: it shows the crown information dialog when that is due, and
// either action ends the job.
class CrownStepUpAnimationJob : public MapJob {
public:
    using MapJob::MapJob;
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        if (!dialogs || !Events().CrownInfoDue()) {
            Finish();
            return;
        }
        Open(*dialogs, [&] { dialogs->ShowCrownInfoDialog(Completion(), Completion()); });
    }
};

// The popup of a wheel the back end sent, once; the job completes when the popup has gone.
class FortuneWheelNewsJob : public MapJob {
public:
    using MapJob::MapJob;
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        if (!dialogs || !Events().FortuneWheelNewsDue()) {
            Finish();
            return;
        }
        Open(*dialogs, [&] { dialogs->ShowFortuneWheelDialog(); });
        // Open has already finished the job if no popup came up. Returning here leaves the news
        // unmarked, so it is not counted as shown.
        if (Finished()) return;
        Events().FortuneWheelNewsShown();
        // The popup is opened without any callback, so the job watches the scene for the object by
        // name until it is gone. The first search waits one frame, as a popup not yet in the scene
        // would look like one already closed. The name must match that of the dialog's object.
        RunTask([]() -> Routine {
            co_yield WaitNextFrame();
            while (GameObject::Find("FortuneWheelDialog")) co_yield WaitNextFrame();
        }());
    }
};

// The popup of a daily challenge the back end sent, once.
class DailyChallengeNewsJob : public MapJob {
public:
    using MapJob::MapJob;
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        if (!dialogs || !Events().DailyChallengeNewsDue()) {
            Finish();
            return;
        }
        Open(*dialogs, [&] { dialogs->ShowDailyChallengeDialog("info", Completion(), Completion()); });
        // The news counts as shown only if the job is still waiting on its dialog. When Open found
        // that nothing was opened, the job is finished and the news stays due.
        if (!Finished()) Events().DailyChallengeNewsShown();
    }
};

// The rating question: OK with a connection counts the rating and opens the store's page, OK
// without one shows the no-connection popup, cancel counts a refusal.
class RateUsDialogJob : public MapJob {
public:
    // The level is fixed when the job is made, so anything that changes it later does not affect
    // the question.
    explicit RateUsDialogJob(DialogManager* dialogs)
        : MapJob(dialogs), m_level(LevelHelper::Instance().GetMaxReachedCoreLevel()) {}
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        if (!dialogs) {
            Finish();
            return;
        }
        // The flow gets the level below the highest reached one: with 21 reached it is given 20.
        // It receives one callback, which ends the job.
        Open(*dialogs, [&] { RateUsDialogScript::RunFlow(*dialogs, m_level - 1, Completion()); });
    }

private:
    int m_level;
};

// Shows the tournament listing, then, for a player without a nickname, the name dialog, then the
// listing once more. The job stays open across all three and completes when the last one closes.
class TournamentListingDialogJob : public MapJob {
public:
    TournamentListingDialogJob(DialogManager* dialogs, TournamentListingReason reason) : MapJob(dialogs), m_reason(reason) {}
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        const MapJobLinks::Tournament t = Events().TournamentState();
        // Needs a tournament, a connection, and either a prize to claim or an information popup
        // still to play. The state is a copy taken once, so all the tests see the same moment.
        if (!dialogs || !t.exists || !NetworkHelper::IsThereConnection() || !(t.claimButton || t.infoPopup)) {
            Finish();
            return;
        }
        // Remembered for FollowUp, which runs after the listing has been reported as played, when
        // the events may answer differently.
        m_claimShown = t.claimButton;
        std::weak_ptr<MapJob> self = weak_from_this();
        Open(*dialogs, [&] {
            // Closing the listing leads to FollowUp instead of straight to completion. The cast is
            // sound because the weak pointer was taken from this very object.
            dialogs->ShowTournamentListingDialog([self] {
                if (auto job = self.lock()) static_cast<TournamentListingDialogJob&>(*job).FollowUp();
            });
        });
        Events().TournamentListingPlayed();
    }

private:
    // A player without a nickname is asked for one before seeing the leaderboard again.
    void FollowUp() {
        DialogManager* dialogs = Dialogs();
        // A nickname that was never set and one that is empty are treated alike.
        const bool nameless = !UserIdHelper::Instance().NickName() || UserIdHelper::Instance().NickName()->empty();
        // A listing opened to claim a prize ends here; the name is asked for only after one opened
        // for information, and only while there is a leaderboard.
        if (m_claimShown || !dialogs || !Events().TournamentState().hasLeaderboard || !nameless) {
            Finish();
            return;
        }
        Ref<DialogManager> manager = dialogs;
        Done done = Completion();
        // Given to both actions of the name dialog, so the listing returns whether or not a name
        // was entered. This second listing closes with `done` and not with FollowUp, so a player
        // who still has no name is not asked again in a loop. The manager is captured here because
        // the action must not rely on the job being alive.
        Done again = [manager, done] {
            if (manager) manager->ShowTournamentListingDialog(done);
            else done();
        };
        Open(*dialogs, [&] { dialogs->ShowTournamentNameDialog(again, again, "Tournament", true, false, 0); });
    }

    // Kept as the job is made; the listing opens the same way after a win and at the map's start.
    [[maybe_unused]] TournamentListingReason m_reason;
    bool m_claimShown = false;
};

class TournamentInfoDialogJob : public MapJob {
public:
    // Three hours. The comparison is strict: with exactly 10800 seconds the dialog stays away,
    // with 10801 it may show.
    static constexpr int64_t kMinSecondsLeft = 10800;
    explicit TournamentInfoDialogJob(DialogManager* dialogs) : MapJob(dialogs) {}
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        const MapJobLinks::Tournament t = Events().TournamentState();
        // The level the player would play next is measured against the tournament's minimum. With
        // a minimum of 30, a player who has won 29 qualifies and one who has won 28 does not.
        const int nextLevel = LevelHelper::Instance().GetHighestLevelUserWon() + 1;
        if (!dialogs || !t.exists || t.duration <= kMinSecondsLeft || t.status > 1 || nextLevel < t.minLevel ||
            t.infoDialogShowed) {
            Finish();
            return;
        }
        // OkAction is needed here in place of Completion(), so that the override of OnOkClicked
        // below is reached.
        Open(*dialogs, [&] { dialogs->ShowTournamentInfoDialog(OkAction(), CancelAction()); });
        Events().TournamentAnnouncementPlayed();
    }
    // OK takes the player on to the next level's dialog; the job completes when that one is
    // cancelled.
    void OnOkClicked() override {
        MapManager* map = MapManager::GetCurrentMapManager();
        if (!map) {
            Finish();
            return;
        }
        // The job stays open behind the pre-level dialog. CancelAction leads to the base handler,
        // which finishes it; passing OkAction would open the dialog again.
        map->OpenNextPreLevelDialog(CancelAction());
    }
};

class TreasureMapIconJob : public MapJob {
public:
    // The decision is taken, and the button's animation stopped, when the job is made. The button
    // is thus still while earlier jobs run, until Execute plays the level win on it.
    explicit TreasureMapIconJob(DialogManager* dialogs) : MapJob(dialogs) {
        const MapJobLinks::Treasure t = Events().TreasureState();
        // Progress shows only if the hunt can progress and some was made: progress 0 without a
        // claim shows nothing, while either claim flag is enough without progress.
        m_show = (t.canProgress && t.progress > 0) || t.claimInArena || t.claimInLevel;
        if (m_show) Panels().StopTreasureButtonAnimation();
    }
    void Execute() override {
        if (!m_show) {
            Finish();
            return;
        }
        Panels().PlayLevelWinForTreasureButton(Completion());
    }

private:
    bool m_show = false;
};

// Shows at most one treasure dialog, the information coming before a claim. The state is read when
// the job runs, so changes made by earlier jobs count.
class TreasureDialogJob : public MapJob {
public:
    TreasureDialogJob(DialogManager* dialogs, TreasureDialogType type) : MapJob(dialogs), m_type(type) {}
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        const MapJobLinks::Treasure t = Events().TreasureState();
        if (!dialogs) {
            Finish();
        } else if (t.infoDialogDue) {
            Open(*dialogs, [&] { dialogs->ShowTreasureEventChestDetailDialog("info", Completion()); });
        } else if (m_type == TreasureDialogType::MapStart || !t.canClaim) {
            // Past this point a claim is possible. If both claim flags are set, the arena's is
            // shown and the level's is not.
            Finish();
        } else if (t.claimInArena) {
            Open(*dialogs, [&] { dialogs->ShowTreasureEventChestDetailDialog("claim", Completion()); });
        } else if (t.claimInLevel) {
            Open(*dialogs, [&] { dialogs->ShowTreasureEventChestClaimPage(Completion(), false); });
        } else {
            Finish();
        }
    }

private:
    TreasureDialogType m_type;
};

// After a first-time win the avatar walks to the newly unlocked level, or the league page
// plays its own level-up.
class PlayerLevelUpAnimationJob : public MapJob {
public:
    // Readies the map when the job is made, well before Execute: the avatar and the target stop
    // are put in their state for the level-up, so that they are in it while the earlier jobs play.
    // Making this job therefore changes the map even if it is never run.
    PlayerLevelUpAnimationJob(MapPageManager* pages, LevelProgressType type, int level) : m_pages(pages) {
        m_target = LevelHelper::Instance().GetMaxReachedCoreLevel();
        // Only a normal level below the last one leads on to a further stop. A win on the last
        // level itself or in the league does not walk.
        m_walk = level < MapGeometry::kLastLevel && type == LevelProgressType::Default;
        if (Events().LeagueState().shouldPlayLevelUnlock) {
            m_leagueLevelUp = Panels().PrepareLeagueLevelUp();
            if (!m_leagueLevelUp) LogManager::Error(LogTags::MAP, "PlayerLevelUpAnimationJob=====>LeaguePage Null");
            // Cleared whether or not the page could prepare, so one unlock is not tried again by a
            // later job.
            Events().ClearLeagueLevelUnlock();
        }
        if (!m_walk || !m_pages || !m_pages->CurrentMapPlayer) return;
        m_pages->CurrentMapPlayer->PrepareForLevelUp();
        if (RouteStop* stop = m_pages->GetLevelStopForLevel(m_target)) stop->PrepareForLevelUnlock(level);
    }
    void Execute() override {
        if (!m_pages || !m_pages->CurrentMapPlayer) {
            Finish();
            return;
        }
        // The walk goes first if both it and a league level-up were prepared, and the league's is
        // then not played.
        if (m_walk) {
            // The avatar and target are passed as parameters so the routine owns copies. The job
            // completes when the move has ended, or straight away if the avatar is gone.
            RunTask([](Ref<MapPlayer> avatar, int target) -> Routine {
                if (avatar) co_yield WaitFor(avatar->MoveToLevelStop(target, true));
            }(m_pages->CurrentMapPlayer, m_target));
        } else if (m_leagueLevelUp) {
            Panels().PlayLeagueLevelUp(Completion());
        } else {
            // With nothing to animate, for example after a win on the last level, the avatar is
            // put on its stop directly.
            m_pages->placePlayerOnMap(m_target);
            Finish();
        }
    }

private:
    Ref<MapPageManager> m_pages;
    int m_target = 0;
    bool m_walk = false;
    bool m_leagueLevelUp = false;
};

// The next level's pre-level dialog; the job completes when the player closes it, and pressing
// play leaves the map.
class PreLevelDialogJob : public MapJob {
public:
    // No dialog manager is passed to the base, so Dialogs() falls back to the current map's or the
    // global one. The conditions that hold the dialog back are settled here, at the time of
    // making.
    PreLevelDialogJob(LevelProgressType type, int level) : m_type(type) {
        m_target = LevelHelper::Instance().GetMaxReachedCoreLevel();
        m_lastLevel = level == MapGeometry::kLastLevel && type == LevelProgressType::Default;
        const MapJobLinks::StarRecord record = Events().StarChestRecord();
        // If the level brought stars and the chest can now be claimed, the next level's dialog is
        // held back. Stars alone, or a claimable chest without new stars, do not stop it.
        m_starChest = record.stars > 0 && Events().StarChestClaimable();
    }
    void Execute() override {
        MapManager* map = MapManager::GetCurrentMapManager();
        if (m_lastLevel || m_starChest || !map) {
            Finish();
            return;
        }
        if (m_type == LevelProgressType::Default) {
            // With a manager at hand, Open can notice that no dialog came up and finish the job.
            // Without one there is nothing to measure, and the job relies on the callback alone.
            if (DialogManager* dialogs = Dialogs())
                Open(*dialogs, [&] { map->OpenPrelevelPopup(m_target, "Automatic", Completion()); });
            else
                map->OpenPrelevelPopup(m_target, "Automatic", Completion());
            return;
        }
        const MapJobLinks::League league = Events().LeagueState();
        DialogManager* dialogs = Dialogs();
        if (!league.canPlay || !dialogs) {
            Finish();
            return;
        }
        // Taken by value into the play action, which runs long after Execute has returned, when a
        // reference to this local would dangle.
        const int level = league.level;
        // Both values are set before the dialog is asked for, so code that runs while it opens
        // already finds the league level in them.
        WMetaData::levelProgressType = LevelProgressType::League;
        WMetaData::currentLevel = level;
        Open(*dialogs, [&] {
            // The play action opens the level and does not complete the job; only the closing
            // action does.
            dialogs->ShowPrelevelDialog(level, [level] { MapManager::OpenSelectedLevel(level, false, "league"); },
                                        Completion(), {}, true);
        });
    }

private:
    LevelProgressType m_type;
    int m_target = 0;
    bool m_lastLevel = false;
    bool m_starChest = false;
};

class LeagueInfoDialogJob : public MapJob {
public:
    explicit LeagueInfoDialogJob(MapPageManager* pages) : m_pages(pages) {}
    void Execute() override {
        const MapJobLinks::League league = Events().LeagueState();
        DialogManager* dialogs = Dialogs();
        // The page must be active in the scene, not merely exist, for the league's information to
        // be shown.
        const bool pageShown = m_pages && m_pages->LeaguePage && m_pages->LeaguePage->activeInHierarchy();
        if (!dialogs || !league.canSee || !league.canJoin || !pageShown) {
            Finish();
            return;
        }
        Open(*dialogs, [&] { dialogs->ShowLeagueInfoDialog(Completion()); });
    }

private:
    Ref<MapPageManager> m_pages;
};

// Offers a finished league's listing when there is something to claim. Only the start-up list
// contains it.
class LeagueListingDialogJob : public MapJob {
public:
    using MapJob::MapJob;
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        if (!dialogs || !Events().LeagueState().canClaim) {
            Finish();
            return;
        }
        Open(*dialogs, [&] { dialogs->ShowLeagueListingDialog(Completion(), false); });
    }
};

// Once every level is won and no league is on, the news that more levels will come.
class NewLevelsDialogJob : public MapJob {
public:
    using MapJob::MapJob;
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        const MapJobLinks::League league = Events().LeagueState();
        // The plain league state is closed and not playable, so with no events installed the
        // completed levels alone decide.
        if (!dialogs || league.canPlay || !league.closed || !LevelHelper::Instance().IsAllLevelsCompleted()) {
            Finish();
            return;
        }
        // Shared by both ways out. Choosing the update runs the update action first and then
        // completes the job, so the list goes on in either case.
        Done done = Completion();
        Open(*dialogs, [&] {
            dialogs->UpdateUserAboutNewLevels(done, VersionHelper::ShouldUpdate(), [done] {
                VersionHelper::UpdateAction();
                done();
            });
        });
    }
};

// How a social-network connect or disconnect ended; the suggestion to connect shows nothing.
class FacebookDialogJob : public MapJob {
public:
    // `ok` and `cancel` may be null. The failure text is used only by the failed variant.
    FacebookDialogJob(DialogManager* dialogs, FacebookDialogJobType type, std::string failureText, Done ok, Done cancel)
        : MapJob(dialogs), m_type(type), m_failureText(std::move(failureText)), m_ok(std::move(ok)),
          m_cancel(std::move(cancel)) {}
    void Execute() override {
        DialogManager* dialogs = Dialogs();
        if (!dialogs) {
            Finish();
            return;
        }
        switch (m_type) {
            case FacebookDialogJobType::Connected:
                Open(*dialogs, [&] { dialogs->ShowFacebookSuccessDialog(OkAction()); });
                return;
            case FacebookDialogJobType::Disconnected:
                Open(*dialogs, [&] { dialogs->ShowFacebookLogout(OkAction()); });
                return;
            case FacebookDialogJobType::Failed:
                Open(*dialogs, [&] { dialogs->ShowFacebookFailedDialog(m_failureText, OkAction(), CancelAction()); });
                return;
            // Falls to the Finish below, and the caller's callbacks are not run. Make builds this
            // type for the listed kind, so in the start-up list the job passes straight through.
            case FacebookDialogJobType::SuggestConnect: break;
        }
        Finish();
    }
    void OnOkClicked() override {
        // The member is emptied before the call, so a repeated OK, even one fired from inside the
        // callback, cannot run it twice. The callback runs before Finish, so its work is done
        // before the job completes.
        if (Done ok = std::exchange(m_ok, nullptr)) ok();
        Finish();
    }
    void OnCancelClicked() override {
        if (Done cancel = std::exchange(m_cancel, nullptr)) cancel();
        Finish();
    }

private:
    FacebookDialogJobType m_type;
    std::string m_failureText;
    Done m_ok;
    Done m_cancel;
};

}  // namespace

// Builds a fresh job on each call. Making a job is not neutral: some constructors read the events,
// and those of TreasureMapIcon and PlayerLevelUpAnimation also act on the panels or the map, so
// jobs should be made only for a list about to be played.
std::shared_ptr<BasicJob> MapJobList::Make(MapJobKind kind, const MapJobArgs& args) {
    using K = MapJobKind;
    DialogManager* dialogs = args.dialogs;
    switch (kind) {
        case K::MapSceneLoading: return std::make_shared<MapSceneLoadingJob>();
        case K::TimeInterval: return MakeTimeIntervalJob(0.2f);
        case K::PushNotificationPrompt:
            return std::make_shared<PushNotificationPromptJob>(LevelHelper::Instance().GetMaxReachedCoreLevel());
        case K::StarChestCollect: return std::make_shared<StarChestCollectJob>(args.pages);
        case K::TournamentStarCollect: return std::make_shared<TournamentStarCollectJob>(args.type, args.level, args.stars);
        case K::DailyChallengeMapCollect: return std::make_shared<DailyChallengeMapCollectJob>();
        case K::DailyChallengeDialog: return std::make_shared<DailyChallengeDialogJob>(dialogs);
        case K::DailyChallengeTutorial:
            // The flag decides what follows the tutorial: the next pre-level dialog at map start,
            // nothing more after a level.
            return MakeDailyChallengeTutorialJob(
                args.mapStart ? DailyChallengeTutorialType::MapStart : DailyChallengeTutorialType::AfterLevel, dialogs);
        case K::CrownStepUpAnimation: return std::make_shared<CrownStepUpAnimationJob>(dialogs);
        case K::RateUsDialog: return std::make_shared<RateUsDialogJob>(dialogs);
        case K::TournamentListingDialog:
            return MakeTournamentListingDialogJob(
                args.mapStart ? TournamentListingReason::MapStart : TournamentListingReason::AfterLevelWin, dialogs);
        case K::TournamentInfoDialog: return std::make_shared<TournamentInfoDialogJob>(dialogs);
        case K::TreasureMapIcon: return std::make_shared<TreasureMapIconJob>(dialogs);
        case K::TreasureDialog:
            return MakeTreasureDialogJob(args.mapStart ? TreasureDialogType::MapStart : TreasureDialogType::AfterLevel,
                                         dialogs);
        case K::PlayerLevelUpAnimation: return std::make_shared<PlayerLevelUpAnimationJob>(args.pages, args.type, args.level);
        case K::PreLevelDialog: return std::make_shared<PreLevelDialogJob>(args.type, args.level);
        case K::LeagueInfoDialog: return std::make_shared<LeagueInfoDialogJob>(args.pages);
        case K::LeagueListingDialog: return std::make_shared<LeagueListingDialogJob>(dialogs);
        case K::NewLevelsDialog: return std::make_shared<NewLevelsDialogJob>(dialogs);
        case K::FacebookDialog:
            return MakeFacebookDialogJob(FacebookDialogJobType::SuggestConnect, "", nullptr, nullptr, dialogs);
        case K::FortuneWheelNews: return std::make_shared<FortuneWheelNewsJob>(dialogs);
        case K::DailyChallengeNews: return std::make_shared<DailyChallengeNewsJob>(dialogs);
    }
    // Reached only by a value that matches none of the cases. There is no default, so that a
    // compiler can warn about a kind left out of the switch; callers should be ready for null.
    return nullptr;
}

std::shared_ptr<BasicJob> MapJobList::MakeTimeIntervalJob(float seconds) { return std::make_shared<TimeIntervalJob>(seconds); }

// For callers that know how a connect or disconnect ended, which Make cannot express. The text is
// copied into the job and the callbacks are moved, so nothing of the caller's has to stay alive
// except what the callbacks themselves refer to.
std::shared_ptr<BasicJob> MapJobList::MakeFacebookDialogJob(FacebookDialogJobType type, const std::string& failureText,
                                                            std::function<void()> ok, std::function<void()> cancel,
                                                            DialogManager* dialogs) {
    return std::make_shared<FacebookDialogJob>(dialogs, type, failureText, std::move(ok), std::move(cancel));
}

// This factory and the two after it take the variant directly, where Make derives it from
// `mapStart`. Note that the manager comes first in the constructors but last here.
std::shared_ptr<BasicJob> MapJobList::MakeTreasureDialogJob(TreasureDialogType type, DialogManager* dialogs) {
    return std::make_shared<TreasureDialogJob>(dialogs, type);
}

std::shared_ptr<BasicJob> MapJobList::MakeTournamentListingDialogJob(TournamentListingReason reason,
                                                                     DialogManager* dialogs) {
    return std::make_shared<TournamentListingDialogJob>(dialogs, reason);
}

std::shared_ptr<BasicJob> MapJobList::MakeDailyChallengeTutorialJob(DailyChallengeTutorialType type,
                                                                    DialogManager* dialogs) {
    return std::make_shared<DailyChallengeTutorialJob>(dialogs, type);
}

}  // namespace tamrik
