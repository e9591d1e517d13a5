// The extended buttons' looks and the sprite-button listener; the orientation arrangers.
#include "DialogTest.h"
#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/ExtendedButtons.h"
#include "ui/SimpleOrientation.h"

namespace dialogs_test {

using engine::GameObject;

namespace {
// Presses, drags and releases simulated pointers at screen points and checks the scale, overlay
// alpha and action counts that result, then changes the camera's aspect and checks position and
// scale. The Make functions build each button in code, with the parts its press needs, and the
// points come from the built objects. The TamrikButton tests run a frame before they read a
// result, while the sprite-button test reads straight after each input call. Objects whose
// handlers point at a test's locals must be gone before that test returns.
struct Pressable {
    TamrikButton* button;
    engine::ui::Image* overlay;
};
Pressable MakeTamrikButton() {
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("ButtonCanvas");
    auto* rect = engine::ui::UiFactory::CreateRect("Play", canvas->transform(), {0, 0}, {200, 100});
    rect->gameObject()->AddComponent<engine::ui::Image>();
    // The button goes on the object that already carries the Image, and the overlay is a child of
    // it, so destroying the canvas takes all of them along.
    auto* button = rect->gameObject()->AddComponent<TamrikButton>();
    auto* overlay = engine::ui::UiFactory::CreateImage("Fader", rect->transform(), "", {0, 0}, {200, 100});
    // The overlay starts inactive, so finding it active later proves that the press turned it on.
    overlay->gameObject()->SetActive(false);
    // FaderItem sits on the button's own object and names the overlay's object.
    rect->gameObject()->AddComponent<FaderItem>()->FadetItemGO = overlay->gameObject();
    return {button, overlay};
}
}  // namespace

TEST_F(DialogTest, APressedTamrikButtonShrinksAndShowsItsOverlayAndComesBackOnRelease) {
    Pressable p = MakeTamrikButton();
    int pressed = 0, normal = 0;
    // The counts are later checked for at least one, which leaves open how often an event fires
    // while a state lasts.
    p.button->OnPressedEvent.Add([&] { ++pressed; });
    p.button->OnNormalEvent.Add([&] { ++normal; });
    auto point = engine::ui::UiDriver::ScreenPointOf("ButtonCanvas/Play");
    ASSERT_TRUE(point);
    ui().Press(*point);
    host().RunFrame();
    EXPECT_GE(pressed, 1);
    EXPECT_EQ(p.button->transform()->localScale().x, 0.95f);
    EXPECT_TRUE(p.overlay->gameObject()->activeSelf());
    EXPECT_NEAR(p.overlay->color().a, 0.55f, 1e-5f);
    ui().Release(*point);
    host().RunFrame();
    EXPECT_EQ(p.button->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(p.overlay->gameObject()->activeSelf());
    EXPECT_GE(normal, 1);
    // The handlers count into this test's locals: the button goes before they do.
    engine::Object::Destroy(p.button->transform()->parent()->gameObject());
    // The destruction is carried through inside the test, while both counters still exist.
    host().RunFrame();
}

// Runs the same steps with and without the disable colour. The press is made by a direct call, so
// no pointer is down when the button is disabled.
TEST_F(DialogTest, ATamrikButtonDisabledWhilePressedKeepsItsPressedScale) {
    for (bool applyDisableColor : {true, false}) {
        SCOPED_TRACE(applyDisableColor);
        Pressable p = MakeTamrikButton();
        p.button->ApplyDisableColor = applyDisableColor;
        p.button->TamrikDoPressed();
        // Puts the overlay in a known state for each pass: active with the flag, where disabling
        // moves its alpha from 0.55 to 0.65, and inactive without it, where it keeps the 0.55 of
        // the press.
        p.overlay->gameObject()->SetActive(applyDisableColor);
        p.button->setInteractable(false);
        host().RunFrame();
        EXPECT_EQ(p.button->transform()->localScale().x, 0.95f) << "neither look touches the scale";
        if (applyDisableColor) EXPECT_NEAR(p.overlay->color().a, 0.65f, 1e-5f);
        else EXPECT_NEAR(p.overlay->color().a, 0.55f, 1e-5f) << "no disabled look without its flag";
        // The normal look on a button that takes no input changes nothing.
        p.button->TamrikDoNormal();
        EXPECT_EQ(p.button->transform()->localScale().x, 0.95f);
        // Each pass builds its own ButtonCanvas, so the old one goes before the next is made.
        engine::Object::Destroy(p.button->transform()->parent()->gameObject());
        host().RunFrame();
    }
}

namespace {
// Counts the clicks that get through to the action, so a refused click shows as an unchanged
// number.
struct CountingButton : SpriteButton {
    int actions = 0;
    void PerformAction() override { ++actions; }
};
// The collider gives the pointer a one-by-one area to hit. At x 0 and x 3 two such boxes lie well
// apart, and a point at y 4 touches neither.
CountingButton* MakeSpriteButton(const std::string& name, engine::Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    go->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<engine::BoxCollider2D>()->setSize({1, 1});
    return go->AddComponent<CountingButton>();
}
}  // namespace

TEST_F(DialogTest, TheSpriteListenerClicksOnlyAReleaseOverThePressedButton) {
    engine::Camera* cam = engine::Camera::main();
    // A camera that is already there is used as it stands; the settings below apply only to one
    // made here.
    if (!cam) {
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->setTag("MainCamera");
        camGo->transform()->setPosition({0, 0, -10});
        cam = camGo->AddComponent<engine::Camera>();
        cam->setOrthographicSize(6.8266664f);
    }
    auto* listener = cam->gameObject()->AddComponent<SpriteButtonListener>();
    CountingButton* a = MakeSpriteButton("A", {0, 0, 0});
    CountingButton* b = MakeSpriteButton("B", {3, 0, 0});
    // Goes through the camera instead of fixed pixels, so the points stay right whichever camera
    // is in use.
    auto screenOf = [cam](engine::Vector3 w) {
        engine::Vector3 s = cam->WorldToScreenPoint(w);
        return engine::Vector2{s.x, s.y};
    };
    const engine::Vector2 pa = screenOf({0, 0, 0}), pb = screenOf({3, 0, 0}), off = screenOf({0, 4, 0});
    // Press A, leave it: its look comes back at once; back over it and release: a click.
    ui().Press(pa);
    EXPECT_EQ(a->transform()->localScale().x, 0.94f);
    ui().MoveTo(off);
    EXPECT_EQ(a->transform()->localScale().x, 1.0f);
    ui().MoveTo(pa);
    ui().Release(pa);
    EXPECT_EQ(a->actions, 1);
    // A release over another button clicks neither.
    ui().Press(pa);
    // Moves on to B while A is still the pressed button, so B sees a release without a press of
    // its own.
    ui().MoveTo(pb);
    ui().Release(pb);
    EXPECT_EQ(a->actions, 1);
    EXPECT_EQ(b->actions, 0);
    // A touch handed to a drag does not click.
    ui().Press(pa);
    listener->InvalidateTouch();
    ui().Release(pa);
    EXPECT_EQ(a->actions, 1);
    // A disabled button restores its scale and performs nothing.
    a->DisableButton(true);
    EXPECT_EQ(a->mainRenderer->color().r, 0.5f);
    // Calls the button directly, past the listener, so the refusal has to come from the button
    // itself.
    a->ButtonUp(true);
    EXPECT_EQ(a->actions, 1);
    a->EnableButton();
    // The count going from 1 to 2 shows that the button still works and that only the disabling
    // held it back.
    ui().ClickAt(pa);
    EXPECT_EQ(a->actions, 2);
}

TEST_F(DialogTest, OrientationArrangersRestoreThePortraitLayoutExactly) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->setTag("MainCamera");
        cam = camGo->AddComponent<engine::Camera>();
    }
    // 0.5625 is 9 to 16, a portrait shape, and it is set before the arrangers are added so that
    // they start out in portrait.
    cam->setAspect(0.5625f);
    GameObject* go = GameObject::Create("Arranged");
    go->transform()->setLocalScale({2, 2, 2});
    auto* pos = go->AddComponent<SimpleOrientationPosition>();
    pos->PortraitX = 1;
    pos->PortraitY = 2;
    pos->LandscapeX = -3;
    pos->LandscapeY = 4;
    auto* scaler = go->AddComponent<SimpleOrientationScaler>();
    GameObject* flat = GameObject::Create("Flat");
    flat->transform()->setLocalScale({0, 0, 0});
    flat->AddComponent<SimpleOrientationScaler>();
    // One frame in portrait comes before the turn, so the arrangers have run there once.
    host().RunFrame();
    cam->setAspect(16.0f / 9.0f);
    host().RunFrame();
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{-3, 4, 0}));
    // The scale grows from 2 to 3 in landscape, a ratio of 1.5, with no setting made on the
    // scaler.
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{3, 3, 3}));
    EXPECT_EQ(flat->transform()->localScale(), (engine::Vector3{0, 0, 0})) << "a zero scale never changes";
    cam->setAspect(0.5625f);
    host().RunFrame();
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{1, 2, 0}));
    // Comparing with baseScale alone would also pass if the base had drifted, so the next check
    // fixes the value at 2.
    EXPECT_EQ(go->transform()->localScale(), scaler->baseScale());
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{2, 2, 2}));
}

}  // namespace dialogs_test
