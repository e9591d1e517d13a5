// The job queue, the map's dialog queue, the shared pictures, the spinner and the alerts.
#include <algorithm>
#include <string>
#include <vector>

#include "DialogTest.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "ui/BasicJob.h"
#include "ui/DialogLinks.h"
#include "ui/DialogQueue.h"
#include "ui/SharedImageLibrary.h"

namespace dialogs_test {

namespace {
// NothingToShowJob writes its name here when it runs. It points at a vector local to one test, so
// that test must set it back to null before the vector goes; while it is null, jobs run without
// logging.
std::vector<std::string>* g_log = nullptr;

// Completes inside its own Execute.
class NothingToShowJob : public BasicJob {
public:
    explicit NothingToShowJob(std::string name) : m_name(std::move(name)) {}
    void Execute() override {
        if (g_log) g_log->push_back(m_name);
        // The name is logged first because completing can start the next job before this call
        // returns. Logged afterwards, the names could come out in reverse.
        Complete();
    }

private:
    std::string m_name;
};
// It differs from its base in type and logged name only. Job types are told apart by the most
// derived class, so the two count as different jobs although one derives from the other.
class OtherNothingJob : public NothingToShowJob {
public:
    OtherNothingJob() : NothingToShowJob("other") {}
};
// Shows a dialog and completes with its answer.
class DialogJob : public BasicJob {
public:
    using BasicJob::BasicJob;
    void Execute() override {
        ++executed;
        // Execute returns with the job still unfinished; one of the two handlers completes it
        // later. Both lambdas hold a plain `this`, so the job has to stay alive until the dialog
        // is answered.
        dialogManager()->ShowFacebookAreYouSure([this] { OnOkClicked(); }, [this] { OnCancelClicked(); });
    }
    // Counts starts, not completions, so a test can tell a job that is still held back (0) from
    // one that is waiting for its answer (1).
    int executed = 0;
};
// Behaves exactly like DialogJob, but its own type lets it stand in a queue beside one.
class SecondDialogJob : public DialogJob {
public:
    using DialogJob::DialogJob;
};
}  // namespace

TEST(JobQueueRun, AnEmptyQueueRunsItsAllDoneActionAtOnce) {
    int done = 0;
    JobQueue queue([&] { ++done; });
    queue.Start();
    EXPECT_EQ(done, 1);
}

TEST(JobQueueRun, JobsWithNothingToShowRunThroughInOrderDuringStart) {
    std::vector<std::string> log;
    g_log = &log;
    int done = 0;
    // The final action writes to the same log as the jobs, so the comparison below also proves
    // that it comes after the last of them.
    JobQueue queue([&] {
        log.push_back("done");
        ++done;
    });
    queue.Queue(std::make_shared<NothingToShowJob>("first"));
    queue.Queue(std::make_shared<OtherNothingJob>());
    queue.Queue(std::make_shared<NothingToShowJob>("third"));
    queue.Start();
    // The log is about to go out of scope with this test, and a job run by a later test must not
    // write to it.
    g_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"first", "other", "third", "done"}));
    EXPECT_EQ(done, 1);
    // The type of the last job still counts as held; a type never queued does not.
    EXPECT_TRUE(queue.ContainsJob(NothingToShowJob("again")));
    // This type ran as the second job and another job followed it, so it no longer counts. The
    // probe above matched by type alone: no job named "again" was ever queued.
    EXPECT_FALSE(queue.ContainsJob(OtherNothingJob()));
    EXPECT_EQ(BasicJob::TypeName(OtherNothingJob()), "OtherNothingJob");
}

TEST_F(DialogTest, AJobShowingADialogHoldsTheQueueUntilItsAnswer) {
    int done = 0;
    JobQueue queue([&] { ++done; });
    auto job = std::make_shared<DialogJob>(Dialogs());
    queue.Queue(job);
    queue.Queue(std::make_shared<SecondDialogJob>(Dialogs()));
    // The probe job is there only for its type and is never executed, which is why a null manager
    // will do.
    EXPECT_TRUE(queue.ContainsJob(DialogJob(nullptr)));
    queue.Start();
    EXPECT_EQ(job->executed, 1);
    EXPECT_TRUE(queue.ContainsJob(DialogJob(nullptr))) << "the running job counts";
    ASSERT_TRUE(host().RunUntil([] { return Revealed("FacebookAreYouSureDialog"); }, 60));
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(ui().Click("FacebookAreYouSureDialog/TopSection/OkButton"));
    // CountOf counts showings and does not drop when a dialog closes, so 2 means that the second
    // job has put up its own dialog.
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("FacebookAreYouSure") == 2; }, 60))
        << "the second job starts from the first one's completion";
    // The second dialog is still unanswered, so the queue has not finished and its final action
    // must not have run.
    EXPECT_EQ(done, 0);
}

// Runs the same fixture as a map scene, which the tests below need: they use the manager's dialog
// queue and reach it through the static enqueue call.
class MapDialogTest : public DialogTest {
protected:
    bool MapScene() const override { return true; }
};

// The map's link as the dialog queue asks it: the map's own lists hold jobs of the types named
// in `held`. Installed for its lifetime.
struct MapJobsHeld : IDialogMap {
    std::vector<std::string> held;
    // Member initialisers run before the constructor body, so this keeps the former link before
    // SetMap replaces it. Read after that, it would be this very object, and the destructor would
    // put back a pointer to something already gone.
    IDialogMap* before = DialogLinks::Map();
    MapJobsHeld() { DialogLinks::SetMap(this); }
    ~MapJobsHeld() override { DialogLinks::SetMap(before); }
    std::shared_ptr<BasicJob> MakeMapJob(MapQueuedJob) override { return nullptr; }
    bool MapJobQueueContains(const BasicJob& job) override {
        // Compares whole type names, so a held base class does not match a job of a derived class.
        return std::find(held.begin(), held.end(), BasicJob::TypeName(job)) != held.end();
    }
    // Plays nothing and reports the end at once, so a caller waiting for the celebration goes on;
    // an empty callback is skipped.
    void CelebrateTournament(DialogManager&, int, int, int, Done done) override {
        if (done) done();
    }
    void CelebrateTournamentReward(DialogManager&, Done done) override {
        if (done) done();
    }
};

TEST_F(MapDialogTest, TheDialogQueueRefusesASecondJobOfOneType) {
    DialogQueue* queue = Dialogs()->GetDialogQueue();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(DialogManager::MapInstance(), Dialogs());
    // With the queue switched off no job starts and leaves it, so queued() counts exactly what was
    // accepted.
    queue->DeactivateDialogQueue();
    DialogManager::EnqueueDialogIfMapScene(std::make_shared<DialogJob>(Dialogs()));
    DialogManager::EnqueueDialogIfMapScene(std::make_shared<DialogJob>(Dialogs()));
    DialogManager::EnqueueDialogIfMapScene(std::make_shared<SecondDialogJob>(Dialogs()));
    // Three jobs were offered but only two types: the second DialogJob is refused, and
    // SecondDialogJob is accepted although it derives from DialogJob.
    EXPECT_EQ(queue->queued(), 2u);
    // The map's own job queues hold a job of that type: refused too.
    MapJobsHeld map;
    // "OtherJob" is not the full name "OtherNothingJob", so the map's list does not block this job
    // and the count goes from 2 to 3.
    map.held = {"OtherJob"};
    DialogManager::EnqueueDialogIfMapScene(std::make_shared<OtherNothingJob>());
    EXPECT_EQ(queue->queued(), 3u);
    // The dialog queue itself holds no job of exactly this type, only one derived from it. The
    // refusal can therefore come only from the map's list.
    map.held = {"NothingToShowJob"};
    DialogManager::EnqueueDialogIfMapScene(std::make_shared<NothingToShowJob>("x"));
    EXPECT_EQ(queue->queued(), 3u);
}

TEST_F(MapDialogTest, AQueuedJobWaitsForTheOpenDialogAndForEveryActivation) {
    DialogQueue* queue = Dialogs()->GetDialogQueue();
    Dialogs()->ShowSettingsDialog();
    ASSERT_TRUE(host().RunUntil([] { return Revealed("SettingsDialog"); }, 60));
    auto job = std::make_shared<DialogJob>(Dialogs());
    // Deactivations are counted, not switched: these two calls take the counter to 2, and the job
    // may start only when it is back at 0. The open settings dialog holds the job back as well.
    queue->DeactivateDialogQueue();
    queue->DeactivateDialogQueue();
    DialogManager::EnqueueDialogIfMapScene(job);
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(job->executed, 0) << "a dialog is open";
    ASSERT_TRUE(ui().Click("SettingsDialog/TopSection/CloseButton"));
    // The dialog is out of the way by now, so the counter alone keeps the job waiting.
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(job->executed, 0) << "switched off twice";
    queue->ActivateDialogQueue();
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(job->executed, 0);
    queue->ActivateDialogQueue();
    // The counter went 2, 1, 0 with the calls before; this surplus call has to leave it at 0 and
    // the queue active.
    queue->ActivateDialogQueue();
    EXPECT_TRUE(queue->IsQueueActive()) << "the counter does not go below 0";
    ASSERT_TRUE(host().RunUntil([&] { return job->executed == 1; }, 10)) << "within 0.1 s";
    EXPECT_TRUE(queue->jobRunning());
    ASSERT_TRUE(host().RunUntil([] { return Revealed("FacebookAreYouSureDialog"); }, 60));
    // The job has to complete without an OK too, otherwise it would go on counting as running.
    ASSERT_TRUE(ui().Click("FacebookAreYouSureDialog/TopSection/CloseButton"));
    ASSERT_TRUE(host().RunUntil([&] { return !queue->jobRunning(); }, 60)) << "the job completed with the answer";
}

TEST_F(MapDialogTest, TheBackKeyWithNoDialogOpenAsksToQuit) {
    PressBack();
    EXPECT_EQ(Dialogs()->CountOf("QuitLevel"), 1);
    ASSERT_TRUE(host().RunUntil([] { return Revealed("QuitLevelDialog"); }, 60));
    PressBack();
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(Dialogs()->CountOf("QuitLevel"), 1) << "the key closed it like its cancel button";
    EXPECT_FALSE(Exists("QuitLevelDialog"));
}

TEST(SharedImages, PicturesAndScalesByItemType) {
    SharedImageLibrary lib;
    // Each call makes a separate object, so comparing pointers tells the pictures apart even
    // though they all carry the same name.
    auto sprite = [] { return std::make_shared<engine::Sprite>("picture", nullptr, engine::Rect{}); };
    lib.Coin = sprite();
    lib.Life = sprite();
    lib.ZorbelFire = sprite();
    lib.StartRocket = sprite();
    struct Case {
        InventoryItemType type;
        engine::SpritePtr picture;
        float scale;
    };
    // Picture and scale are chosen separately: TreasureLife takes the coin picture yet keeps the
    // half scale of the lives, while Stars and PiggyBank share both with Coins.
    const Case cases[] = {
        {InventoryItemType::ZorbelFire, lib.ZorbelFire, 0.5f}, {InventoryItemType::StartRocket, lib.StartRocket, 1.0f},
        {InventoryItemType::Life, lib.Life, 0.5f},             {InventoryItemType::FortuneWheelLife, lib.Life, 0.5f},
        {InventoryItemType::TreasureLife, lib.Coin, 0.5f},     {InventoryItemType::Coins, lib.Coin, 1.0f},
        {InventoryItemType::Stars, lib.Coin, 1.0f},            {InventoryItemType::PiggyBank, lib.Coin, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lib.GetSpriteByInventoryType(c.type), c.picture) << static_cast<int>(c.type);
        EXPECT_EQ(SharedImageLibrary::GetImageScaleByInventoryType(c.type), c.scale) << static_cast<int>(c.type);
    }
    lib.MedalImages = {sprite(), sprite(), sprite()};
    EXPECT_EQ(lib.GetMedalSprite(0), lib.MedalImages[0]);
    EXPECT_EQ(lib.GetMedalSprite(7), lib.MedalImages[2]) << "past the last medal, the last";
    // A level type without a picture gives null, so a caller has to be ready for an empty sprite.
    EXPECT_EQ(lib.GetSpriteByLevelType(LevelType::NONE), nullptr);
}

TEST_F(DialogTest, TheSpinnerShowsOnlyWhileAskedForAndNotForShortWaits) {
    engine::GameObject* go = engine::GameObject::Create("Spinner");
    auto* spinner = go->AddComponent<SocialLoading>();
    go->SetActive(false);
    // A show and a hide within 0.1 s never show it.
    spinner->Display(false);
    host().RunFrame();
    // The hide comes one frame after the show and must cancel the pending display. The 0.3 s that
    // follow outlast the 0.1 s delay, so a display left over would become visible.
    spinner->Hide();
    host().AdvanceSeconds(0.3);
    EXPECT_FALSE(go->activeSelf());
    // Two asks bring the count to 2. The first Hide lowers it to 1 and the spinner stays; the
    // second reaches 0 and switches it off at once, without waiting for a frame.
    spinner->Display(false);
    spinner->Display(false);
    host().AdvanceSeconds(0.3);
    EXPECT_TRUE(go->activeSelf());
    spinner->Hide();
    host().AdvanceSeconds(0.3);
    EXPECT_TRUE(go->activeSelf()) << "one ask is still open";
    EXPECT_EQ(spinner->displayCount(), 1);
    spinner->Hide();
    EXPECT_FALSE(go->activeSelf());
    // If the count fell to -1 here, the next Display would only bring it back to 0.
    spinner->Hide();
    EXPECT_EQ(spinner->displayCount(), 0) << "a hide without a show keeps the count at 0";
}

TEST_F(DialogTest, AnAlertRisesFadesAndGoesAndTheSameTextShowsOnce) {
    AlertViewManager* alerts = AlertViewManager::instance();
    ASSERT_NE(alerts, nullptr);
    AlertViewManager::ShowAlert("Not enough coins!", Dialogs()->UiCamera.get(), {0, 0, 0});
    host().AdvanceSeconds(0.5);
    AlertView* first = alerts->LiveView("Not enough coins!");
    ASSERT_NE(first, nullptr);
    // The movement is read from the text's own rectangle, since that is the part that rises.
    auto* rect = first->GetComponent<AlertViewCamera>()->AlertText->gameObject()->GetComponent<engine::ui::RectTransform>();
    const float y = rect->anchoredPosition().y;
    AlertViewManager::ShowAlert("Name changed", Dialogs()->UiCamera.get(), {0, 2, 0});
    EXPECT_EQ(alerts->liveCount(), 2u) << "different texts show side by side";
    host().AdvanceSeconds(0.5);
    EXPECT_GT(rect->anchoredPosition().y, y) << "it rises";
    // A Ref turns false once its object is destroyed, whereas the plain pointer `first` could not
    // be tested after that.
    engine::Ref<AlertView> firstRef = first;
    AlertViewManager::ShowAlert("Not enough coins!", Dialogs()->UiCamera.get(), {0, 0, 0});
    host().RunFrame();
    EXPECT_FALSE(firstRef) << "the first of the same text ended at once";
    EXPECT_EQ(alerts->liveCount(), 2u);
    // 2.5 s in all: the second text goes, and only its own entry with it.
    host().AdvanceSeconds(2.1);
    EXPECT_EQ(alerts->liveCount(), 1u);
    EXPECT_NE(alerts->LiveView("Not enough coins!"), nullptr);
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(alerts->liveCount(), 0u);
}

}  // namespace dialogs_test
