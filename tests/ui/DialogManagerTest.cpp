// Dialogs through the manager: reveal and hide as queue items, the open count, the active
// dialog and the back key, the dim layer and the scaling to the screen.
#include <ostream>

#include "DialogTest.h"
#include "level/LevelLinks.h"
#include "core/WLocalization.h"
#include "data/LifeStatusHelper.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace dialogs_test {

namespace {
// A two-button test dialog through the manager's common opener pattern.
struct Answers {
    // Both counters only ever go up, so a test can tell "ran once" from "ran twice", and a sum of
    // 0 proves that neither answer ran.
    int ok = 0;
    int cancel = 0;
};
// Both callbacks keep the bare pointer, so the Answers must outlive every frame in which the
// dialog can still answer. The tests hold it as a local of the body that also drives the frames.
void OpenQuestion(Answers* a) {
    DialogManager::Instance()->ShowFacebookAreYouSure([a] { ++a->ok; }, [a] { ++a->cancel; });
}
}  // namespace

// Follows one dialog through its whole life. Each check belongs to the moment between two frame
// runs: made with a count of 0, reveal started with 1, popped up with the back key free, closed
// with the count still 1, hidden with 0, and finally destroyed.
TEST_F(DialogTest, TheCountRisesWhenTheRevealStartsAndFallsWhenTheHideEnds) {
    Answers a;
    OpenQuestion(&a);
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 0) << "made, not yet revealed";
    EXPECT_EQ(Dialogs()->ActiveDialog(), nullptr);
    EXPECT_TRUE(DialogManager::BackButtonDisabled) << "the back key waits for the reveal";
    host().RunFrame();
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 1);
    ASSERT_NE(Dialogs()->ActiveDialog(), nullptr);
    EXPECT_EQ(Dialogs()->ActiveDialog()->name(), "FacebookAreYouSureDialog");
    ASSERT_TRUE(host().RunUntil([] { return Revealed("FacebookAreYouSureDialog"); }, 60));
    EXPECT_FALSE(DialogManager::BackButtonDisabled);

    ASSERT_TRUE(ui().Click("FacebookAreYouSureDialog/TopSection/OkButton"));
    EXPECT_EQ(a.ok, 0) << "the action waits for the hide";
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 1);
    // RunUntil stops at the first frame in which the action has run, so the checks below see that
    // very frame: the count is already back at 0 while the dialog's object is still there.
    ASSERT_TRUE(host().RunUntil([&] { return a.ok == 1; }, 60));
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 0);
    EXPECT_EQ(a.cancel, 0);
    EXPECT_TRUE(Exists("FacebookAreYouSureDialog")) << "destroyed 0.1 s after its hide";
    host().AdvanceSeconds(0.15);
    EXPECT_FALSE(Exists("FacebookAreYouSureDialog"));
}

// Four ways to close are called with no frame between them, so nothing but the dialog's own closed
// state can tell the first from the rest. The first call decides the answer: ok ends at 1 and
// cancel at 0.
TEST_F(DialogTest, OkAndCancelInOneFrameRunOkOnce) {
    Answers a;
    OpenQuestion(&a);
    ASSERT_TRUE(host().RunUntil([] { return Revealed("FacebookAreYouSureDialog"); }, 60));
    DialogScript* d = Dialogs()->ActiveDialog();
    ASSERT_NE(d, nullptr);
    d->OkClicked();
    d->CancelClicked();
    d->BackButtonClicked();
    d->CloseDialog();
    EXPECT_TRUE(d->AlreadyCloseAndExecute());
    EXPECT_FALSE(engine::ui::CanvasGroup::InteractableFor(d->gameObject())) << "no more input once closed";
    // Half a second is ample for the hide, and it would also give a second queued hide the time to
    // run and push the count below 0.
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(a.ok, 1);
    EXPECT_EQ(a.cancel, 0);
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 0) << "one hide for one close";
}

TEST_F(DialogTest, TwoDialogsOfOneFrameRevealOneAfterTheOtherAndTheSecondIsActive) {
    Answers first, second;
    OpenQuestion(&first);
    // Queued in the same frame as the first dialog, before either reveal has begun, so the order
    // of the two calls alone decides which one pops first.
    Dialogs()->ShowConnectToFacebookDialogQueued([&] { ++second.ok; }, [&] { ++second.cancel; });
    host().RunFrame();
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 1) << "the second waits for the first pop";
    EXPECT_FALSE(Revealed("ConnectToFacebookDialog"));
    // Stops at the frame in which the second reveal starts. The first dialog being fully revealed
    // at that moment is what proves the two pops do not overlap.
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->ActiveDialogCounter == 2; }, 60));
    EXPECT_TRUE(Revealed("FacebookAreYouSureDialog")) << "the first had popped";
    EXPECT_EQ(Dialogs()->ActiveDialog()->name(), "ConnectToFacebookDialog");
}

TEST_F(DialogTest, TheBackKeyClosesTheTopDialogThenTheOneBeneath) {
    Answers first, second;
    OpenQuestion(&first);
    Dialogs()->ShowConnectToFacebookDialogQueued([&] { ++second.ok; }, [&] { ++second.cancel; });
    // The limit is twice that of a single dialog because both reveals have to run one after the
    // other before the second has popped.
    ASSERT_TRUE(host().RunUntil([] { return Revealed("ConnectToFacebookDialog"); }, 120));
    PressBack();
    ASSERT_TRUE(host().RunUntil([&] { return second.cancel == 1; }, 60));
    EXPECT_EQ(first.cancel, 0);
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 1);
    // The active dialog must fall back to the one beneath once the top one has hidden; otherwise
    // the second press below would have nothing to close and first.cancel would stay 0.
    ASSERT_NE(Dialogs()->ActiveDialog(), nullptr) << "the dialog beneath takes the key again";
    EXPECT_EQ(Dialogs()->ActiveDialog()->name(), "FacebookAreYouSureDialog");
    PressBack();
    ASSERT_TRUE(host().RunUntil([&] { return first.cancel == 1; }, 60));
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 0);
    EXPECT_EQ(Dialogs()->ActiveDialog(), nullptr);
    EXPECT_EQ(first.ok + second.ok, 0);
}

TEST_F(DialogTest, TheBackKeyDuringARevealDoesNothingAndWorksAfterIt) {
    Answers a;
    OpenQuestion(&a);
    // One frame starts the reveal without finishing it. The assertion below guards that premise:
    // with the dialog already popped, the key press would be a valid one and the test would prove
    // nothing.
    host().RunFrame();
    ASSERT_FALSE(Revealed("FacebookAreYouSureDialog"));
    PressBack();
    // Long enough for the pop to end, and for a press that had merely been stored to act
    // afterwards. The cancel count of 0 shows that the key is dropped, not postponed.
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(a.cancel, 0) << "the key went down while the dialog popped";
    ASSERT_TRUE(Revealed("FacebookAreYouSureDialog"));
    // A hard lock holds the key too, until it is released.
    DialogManager::HardDisableBackButton();
    PressBack();
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(a.cancel, 0);
    // One lock is released twice: the first call brings it from 1 to 0, the second must leave it
    // there. At -1 the next hard lock would only reach 0 and would not hold the key.
    DialogManager::HardEnableBackButton();
    DialogManager::HardEnableBackButton();
    EXPECT_FALSE(DialogManager::IsBackButtonDisabled()) << "the lock does not go below 0";
    PressBack();
    ASSERT_TRUE(host().RunUntil([&] { return a.cancel == 1; }, 60));
}

TEST_F(DialogTest, OneDimLayerFadesInWithTheRevealAndOutWithAnyHide) {
    Answers first, second;
    // The layer is one lasting object that is switched on and off, so this pointer stays good for
    // the whole test and activeSelf tells whether the dimming shows.
    engine::GameObject* hider = Dialogs()->HiderWindow.get();
    ASSERT_NE(hider, nullptr);
    EXPECT_FALSE(hider->activeSelf());
    OpenQuestion(&first);
    Dialogs()->ShowConnectToFacebookDialogQueued([&] { ++second.ok; }, [&] { ++second.cancel; });
    ASSERT_TRUE(host().RunUntil([] { return Revealed("ConnectToFacebookDialog"); }, 120));
    EXPECT_TRUE(hider->activeSelf());
    EXPECT_NEAR(Dialogs()->HiderImage->color().a, DialogManager::HiderWindowOpacity, 1e-4);
    // The dim layer takes touches meant for the scene: its collider covers the camera's view.
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({0.0f, -5.0f}, 1 << engine::LayerMask::UI);
    EXPECT_EQ(hit, Dialogs()->HiderCollider.get());
    auto canvases = engine::ui::Canvas::Active();
    int dims = 0;
    // The comparison yields 0 or 1, so the sum counts the active canvases with this name. Two
    // dialogs are up here, and a layer made per dialog would give 2.
    for (auto* c : canvases) dims += c->gameObject()->name() == "HiderWindow";
    EXPECT_EQ(dims, 1) << "one dim layer for both dialogs";
    ASSERT_TRUE(ui().Click("ConnectToFacebookDialog/TopSection/OkButton"));
    host().AdvanceSeconds(0.5);
    EXPECT_FALSE(hider->activeSelf()) << "a hide fades the layer out although a dialog stays";
    // The same point that hit the layer's collider above now hits nothing on the interface layer,
    // so touches are no longer held back although the first dialog is still open.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0.0f, -5.0f}, 1 << engine::LayerMask::UI), nullptr);
    EXPECT_TRUE(Exists("FacebookAreYouSureDialog"));
}

TEST_F(DialogTest, ADialogWhoseObjectWentBeforeItsHideIsReportedAndTheHideGoesOn) {
    Answers a;
    OpenQuestion(&a);
    ASSERT_TRUE(host().RunUntil([] { return Revealed("FacebookAreYouSureDialog"); }, 60));
    engine::GameObject* go = engine::GameObject::Find("FacebookAreYouSureDialog");
    // The click queues the hide and the object is destroyed before any frame runs, so the hide is
    // certain to start with its dialog gone. The queue must still run the action and lower the
    // count.
    go->GetComponent<DialogScript>()->OkClicked();
    engine::Object::Destroy(go);
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(a.ok, 1) << "the action still runs";
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 0);
    bool reported = false;
    for (const auto& r : HelperLocator::GetCrashReportHelper().exceptions()) reported |= r.operation == "DialogManager";
    EXPECT_TRUE(reported);
}

// The order of the calls matters. Pause and no-connection are each asked for twice in a row, then
// pause again with another dialog on its way, and the quit question first through the level canvas
// and then through the manager.
TEST_F(DialogTest, GuardedDialogsOpenOnce) {
    Dialogs()->ShowPausedDialog();
    Dialogs()->ShowPausedDialog();
    Dialogs()->ShowNoConnectionDialog();
    Dialogs()->ShowNoConnectionDialog();
    // The pause never opens over another dialog (nor one on its way in).
    Dialogs()->ShowPausedDialog();
    // The pause dialog's quit asks through the level canvas while the pause is up.
    ASSERT_TRUE(LevelLinks::Canvas().ShowQuitLevelDialog(nullptr, nullptr));
    Dialogs()->ShowQuitLevelDialog(nullptr, nullptr, false);
    EXPECT_EQ(Dialogs()->CountOf("Paused"), 1);
    EXPECT_EQ(Dialogs()->CountOf("NoConnection"), 1);
    EXPECT_EQ(Dialogs()->CountOf("QuitLevel"), 1);
    // The quit dialog is third in the queue, behind the pause and the no-connection dialog, hence
    // the higher frame limit.
    ASSERT_TRUE(host().RunUntil([] { return Revealed("QuitLevelDialog"); }, 240));
    ASSERT_TRUE(ui().Click("QuitLevelDialog/TopSection/PlayOnButton"));
    host().AdvanceSeconds(0.5);
    Dialogs()->ShowQuitLevelDialog(nullptr, nullptr, false);
    // CountOf counts openings, not dialogs on screen: the first quit dialog has been closed by now
    // and is still part of the 2.
    EXPECT_EQ(Dialogs()->CountOf("QuitLevel"), 2) << "the close cleared the guard";
}

TEST_F(DialogTest, TheNoLivesDialogNeverAnswersItself) {
    Answers a;
    Dialogs()->ShowNoMoreLives([&] { ++a.ok; }, "No lives", [&] { ++a.cancel; }, nullptr, false);
    host().AdvanceSeconds(30.0);
    EXPECT_EQ(a.ok + a.cancel, 0);
    // Its title says whether any life is left.
    EXPECT_EQ(TextOf("NoLivesDialog/TopSection/TitleText"),
              WLocalization::Get(LifeStatusHelper::Instance().CurrentLifeData().LivesCount <= 0 ? "OutOfLives" : "MoreLives"));
    ASSERT_TRUE(ui().Click("NoLivesDialog/TopSection/CloseButton"));
    ASSERT_TRUE(host().RunUntil([&] { return a.cancel == 1; }, 60));
}

// A dialog's scale on screens of two shapes: against the reference screen (portrait aspect
// 0.5625) it keeps its size below the reference aspect 0.6530612 on the map (scaled with
// the aspect) and in the level, and shrinks by 0.6530612 / a above it.
struct ScaleCase {
    // Width divided by height in portrait: 720 x 1280 gives 0.5625.
    float aspect;
    bool map;
    DialogManager::PopupKind kind;
    float world;
    // GoogleTest finds this function by the argument's type and uses it to name the case in a
    // failure message instead of dumping the bytes of the struct.
    friend void PrintTo(const ScaleCase& c, std::ostream* os) {
        *os << (c.map ? "map" : "level") << " kind " << static_cast<int>(c.kind) << " at " << c.aspect;
    }
};

class PopupScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PopupScale, FollowsThePortraitAspect) {
    const ScaleCase c = GetParam();
    EXPECT_NEAR(DialogManager::WorldScale(c.kind, c.map, c.aspect), c.world, 1e-6f);
}

// In the level a dialog of kind Other at 0.75 shrinks by 0.6530612 / 0.75 = 0.8707, from 0.016 to
// about 0.01393. On the map the growth with the aspect and this shrink cancel out, so 0.75 gives
// exactly 0.021 and the LevelFlow kind gives 1.
INSTANTIATE_TEST_SUITE_P(
    Aspects, PopupScale,
    ::testing::Values(ScaleCase{0.5625f, true, DialogManager::PopupKind::Other, 0.5625f / 0.6530612f * 0.021f},
                      ScaleCase{0.75f, true, DialogManager::PopupKind::Other, 0.021f},
                      ScaleCase{0.5625f, false, DialogManager::PopupKind::Other, 0.016f},
                      ScaleCase{0.75f, false, DialogManager::PopupKind::Other, 0.6530612f / 0.75f * 0.016f},
                      ScaleCase{0.5625f, false, DialogManager::PopupKind::LevelFlow, 0.76190484f},
                      ScaleCase{0.75f, false, DialogManager::PopupKind::LevelFlow, 0.76190484f * 0.6530612f / 0.75f},
                      ScaleCase{0.75f, true, DialogManager::PopupKind::LevelFlow, 0.75f / 0.6530612f * 0.6530612f / 0.75f}));

TEST_F(DialogTest, ADialogOnAWideScreenShowsSmallerThanOnTheReferenceScreen) {
    // Sets the screen and the camera to one shape, opens a new settings dialog and reads its
    // canvas scale without running a frame. The dialog is destroyed before returning so that each
    // shape is measured on a dialog of its own.
    auto scaleOf = [&](int w, int h) {
        engine::Screen::SetSize(w, h);
        if (Dialogs()->UiCamera) Dialogs()->UiCamera->setAspect(float(w) / float(h));
        Dialogs()->ShowSettingsDialog();
        engine::GameObject* go = engine::GameObject::Find("SettingsDialog");
        const float s = go->GetComponent<engine::ui::Canvas>()->scaleFactor();
        engine::Object::Destroy(go);
        return s;
    };
    const float reference = scaleOf(720, 1280);
    EXPECT_NEAR(reference, 1.0f, 1e-4f) << "designed for 720 x 1280";
    // 960 / 1280 is 0.75, above the reference aspect, so the factor falls to about 0.8707. At 720
    // x 1280 the aspect of 0.5625 lies below it and the factor stays 1.
    EXPECT_NEAR(scaleOf(960, 1280), 0.6530612f / 0.75f, 1e-4f);
    EXPECT_NEAR(scaleOf(1280, 720), 720.0f / 1280.0f, 1e-4f) << "landscape: the portrait aspect is the same";
}

}  // namespace dialogs_test
