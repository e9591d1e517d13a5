// Tween shortcuts for interface colours and alphas, the button switch, and Auto's interface
// fades.
#include "core/motion/Auto.h"
#include "core/motion/EnableHelper.h"
#include "core/motion/TweenExtensions.h"
#include "engine/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using engine::Color;
using engine::GameObject;
using engine::Tweens;
using tamrik::Auto;
using tamrik::Ease;
using tamrik::TweenExtensions;

namespace {

// Runs tweens at 0.25 s a frame, so the expected values can be worked out by counting frames.
class ShortcutTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweens::Init();
        host().SetFrameSeconds(0.25);
    }
    void TearDown() override {
        // The tween state is shared by the whole process. Setting it up again here keeps one
        // test's running tweens and changed defaults, such as InQuad below, from reaching the
        // next.
        Tweens::Init();
        EngineTest::TearDown();
    }
    // Puts the component on a new object of its own. The engine owns both, so the caller must not
    // delete the result.
    template <typename T>
    T* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(ShortcutTest, FadingATextInsideASequenceLeavesItsColourAndEndsAtZero) {
    auto* text = Make<engine::ui::Text>("label");
    text->setColor({0.9f, 0.6f, 0.3f, 1.0f});
    auto seq = Tweens::NewSequence();
    // The fade runs from 2.5 s to 3.0 s. Ten frames bring the sequence to its start, the eleventh
    // is halfway and the twelfth ends it, and the sequence is then no longer active.
    seq->Insert(2.5f, TweenExtensions::DOFadeText(text, 0.0f, 0.5f));
    host().RunFrames(10);  // 2.5 s: the fade is only reached now
    EXPECT_FLOAT_EQ(text->color().a, 1.0f);
    host().RunFrame();
    EXPECT_LT(text->color().a, 1.0f);
    EXPECT_GT(text->color().a, 0.0f);
    host().RunFrame();
    EXPECT_EQ(text->color(), (Color{0.9f, 0.6f, 0.3f, 0.0f}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(ShortcutTest, DoColorOnAnImageMovesItsAlphaToo) {
    auto* image = Make<engine::ui::Image>("icon");
    auto t = TweenExtensions::DoColor(image, Color{1.0f, 0.0f, 0.0f, 0.5f}, 1.0f);
    // Linear makes the halfway values exact. The image starts white and opaque, so after 0.5 s
    // green and blue are at 0.5 and alpha is midway between 1 and 0.5, at 0.75.
    t->SetEase(engine::TweenEase::Linear);
    host().RunFrames(2);
    EXPECT_EQ(image->color(), (Color{1.0f, 0.5f, 0.5f, 0.75f}));
    host().RunFrames(2);
    EXPECT_EQ(image->color(), (Color{1.0f, 0.0f, 0.0f, 0.5f}));
}

TEST_F(ShortcutTest, AnImageAlphaFadeLeavesTheColourAsItIsFound) {
    auto* image = Make<engine::ui::Image>("badge");
    image->setColor({0.2f, 0.4f, 0.6f, 1.0f});
    TweenExtensions::DOFade(image, 0.0f, 1.0f);
    host().RunFrame();
    // Red is changed in the middle of the fade, while alpha is written back as read. The new red
    // must survive to the end, so the tween may write alpha only and not a colour stored at its
    // start.
    image->setColor({0.8f, 0.4f, 0.6f, image->color().a});
    host().RunFrames(3);
    EXPECT_EQ(image->color(), (Color{0.8f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(ShortcutTest, ShortcutsTakeTheLibrarysDefaultsAndAreFoundByTheirTarget) {
    engine::TweenSettings s;
    s.defaultEase = engine::TweenEase::InQuad;
    // The defaults must be set before the tweens are made, since the shortcuts are given no ease
    // of their own here.
    Tweens::Init(s);
    auto* group = Make<engine::ui::CanvasGroup>("panel");
    auto* world = Make<engine::TextRenderer>("floating");
    auto fade = TweenExtensions::DOFade(group, 0.0f, 1.0f);
    auto worldFade = TweenExtensions::DOFadeTextMesh(world, 0.0f, 1.0f);
    host().RunFrames(2);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);  // InQuad at half time: a quarter of the way
    EXPECT_FLOAT_EQ(world->color().a, 0.75f);
    EXPECT_TRUE(Tweens::IsTweening(group));
    // Complete finds the tween by its target, returns how many it ended and jumps to the end
    // value.
    EXPECT_EQ(Tweens::Complete(world), 1);
    EXPECT_FLOAT_EQ(world->color().a, 0.0f);
    // Kill stops the tween where it is: alpha remains 0.75 even after another frame.
    EXPECT_EQ(Tweens::Kill(group), 1);
    EXPECT_FALSE(fade->IsActive());
    host().RunFrame();
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
}

TEST_F(ShortcutTest, AShortcutOfADestroyedElementStopsSilently) {
    auto* image = Make<engine::ui::Image>("gone");
    int completes = 0;
    auto t = TweenExtensions::DOFade(image, 0.0f, 1.0f);
    t->OnComplete([&] { ++completes; });
    host().RunFrame();
    // The target goes after one of the four frames. The tween must end by itself, without an error
    // and without calling OnComplete.
    engine::Object::Destroy(image->gameObject());
    host().RunFrames(5);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(completes, 0);
}

TEST_F(ShortcutTest, SetButtonInteractableChangesOnlyWhatDiffers) {
    struct Case {
        bool before, requested;
    };
    // Covers the four combinations of old and requested state; the result must match the request
    // even when nothing has to change.
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        auto* button = Make<engine::ui::Button>("button");
        button->setInteractable(c.before);
        tamrik::EnableHelper::SetButtonInteractable(button, c.requested);
        EXPECT_EQ(button->interactable(), c.requested);
    }
}

TEST_F(ShortcutTest, AutoFadesInterfaceImagesAndTexts) {
    // A first frame gives the routines a frame time of 0.25 s to work with, because they are
    // stepped by hand here.
    host().RunFrame();
    auto* image = Make<engine::ui::Image>("image");
    image->setColor({0.5f, 0.5f, 0.5f, 0.8f});
    engine::Routine r = Auto::FadeTo(image, 0.0f, 1.0f, Ease::Linear);  // from 0.8, read now
    // The first step already moves: a quarter of the way from 0.8 to 0 is 0.6.
    ASSERT_TRUE(r.MoveNext());
    EXPECT_FLOAT_EQ(image->color().a, 0.6f);
    while (r.MoveNext()) host().RunFrame();
    EXPECT_EQ(image->color(), (Color{0.5f, 0.5f, 0.5f, 0.0f}));

    auto* text = Make<engine::ui::Text>("text");
    engine::Routine f = Auto::FadeTo(text, 0.0f, 1.0f, 1.0f, Ease::Linear);
    ASSERT_TRUE(f.MoveNext());
    engine::Object::Destroy(text->gameObject());
    EXPECT_FALSE(f.MoveNext());  // a text that is gone ends the fade without a write
    // The value from the first step, a quarter of the way from 0 to 1, is still there.
    EXPECT_FLOAT_EQ(text->color().a, 0.25f);

    auto* untested = Make<engine::ui::Image>("untested");
    engine::Routine u = Auto::FadeTo(untested, 1.0f, 0.0f, 1.0f, tamrik::EaseType::Linear);
    ASSERT_TRUE(u.MoveNext());
    engine::Object::Destroy(untested->gameObject());
    // The image fade does not check for a destroyed target as the text fade does, so its next step
    // throws.
    EXPECT_THROW(u.MoveNext(), engine::MissingReferenceError);
}

}  // namespace
