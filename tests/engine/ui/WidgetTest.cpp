// Toggles, input fields, scroll views and dropdowns driven through the pointer and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Builds small widgets on one canvas and works them the way a player would, by clicks, typing,
// keys and drags sent through the inherited driver. Listeners record what each widget reports, so
// a test can compare the events as well as the final state. A frame is run after building and
// before the first pointer press. Scroll tests share a further fixture that fills a list with
// click-counting rows.
class WidgetTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiFactory::CreateCanvas("Canvas");
    }
    Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ToggleFlipsOnClickAndReportsEachChange) {
    Toggle* t = UiFactory::CreateToggle("Music", canvas->transform(), "Music", {0, 0}, {300, 60}, true);
    std::vector<bool> seen;
    t->onValueChanged.Add([&](bool v) { seen.push_back(v); });
    host().RunFrame();
    ASSERT_TRUE(driver->Click("Canvas/Music/Background"));
    EXPECT_FALSE(t->isOn());
    // The graphic fades over several frames after the click, so its alpha is read after ten of
    // them, while isOn() is right at once.
    host().RunFrames(10);
    EXPECT_NEAR(t->graphic()->tint().a, 0.0f, 0.01f);  // the check has faded out
    ASSERT_TRUE(driver->Click("Canvas/Music/Background"));
    EXPECT_TRUE(t->isOn());
    t->setInteractable(false);
    // The click's result is left unchecked here; what matters is that the value stays on.
    driver->Click("Canvas/Music/Background");
    EXPECT_TRUE(t->isOn());
    t->SetIsOnWithoutNotify(false);
    // Two entries for the two effective clicks: neither the click on the disabled toggle nor
    // SetIsOnWithoutNotify adds one.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(WidgetTest, InputFieldTakesUnicodeAndEndsOnReturn) {
    InputField* f = UiFactory::CreateInputField("Name", canvas->transform(), "Your name", {0, 0}, {400, 80});
    std::vector<std::string> changes, ends;
    f->onValueChanged.Add([&](const std::string& s) { changes.push_back(s); });
    f->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
    host().RunFrame();
    driver->Type("ignored");  // not focused yet
    EXPECT_EQ(f->text(), "");
    ASSERT_TRUE(driver->Click("Canvas/Name"));
    EXPECT_TRUE(f->isFocused());
    driver->Type("Zoë 你好 😀");
    EXPECT_EQ(f->text(), "Zoë 你好 😀");
    EXPECT_FALSE(f->placeholder()->enabled());
    EXPECT_EQ(f->textComponent()->text(), "Zoë 你好 😀");
    // Backspace takes whole characters: the emoji (four bytes), then the space.
    driver->Key(KeyCode::Backspace);
    EXPECT_EQ(f->text(), "Zoë 你好 ");
    driver->Key(KeyCode::Backspace);
    driver->Key(KeyCode::Backspace);
    // The second Backspace took the space and the third took 好, which is three bytes in UTF-8, so
    // a byte-wise delete would leave a broken character here.
    EXPECT_EQ(f->text(), "Zoë 你");
    driver->Key(KeyCode::Return);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Zoë 你"}));
    EXPECT_EQ(changes.back(), "Zoë 你");
    // Return has dropped the focus, so this typing must not reach the field.
    driver->Type("more");
    EXPECT_EQ(f->text(), "Zoë 你");
}

TEST_F(WidgetTest, InputFieldLimitsCharactersDropsControlsAndReportsCodeChanges) {
    InputField* f = UiFactory::CreateInputField("Name", canvas->transform(), "", {0, 0}, {400, 80});
    f->setCharacterLimit(4);
    int changes = 0;
    f->onValueChanged.Add([&](const std::string&) { ++changes; });
    // The limit counts characters, not bytes: once the tab and the control are dropped, a, b, 你
    // and 好 make four (eight bytes), and the "!" is cut.
    f->setText("a\tb\x01\xE4\xBD\xA0\xE5\xA5\xBD!");  // "a", tab, "b", a control, "你好!"
    EXPECT_EQ(f->text(), "ab你好");
    // One setText gives one event, however many characters were filtered out.
    EXPECT_EQ(changes, 1);
    f->setText("ab你好");  // unchanged: no event
    EXPECT_EQ(changes, 1);
    host().RunFrame();
    driver->Click("Canvas/Name");
    // The field already holds its four characters, so typing into it adds nothing.
    driver->Type("xyz");
    EXPECT_EQ(f->text(), "ab你好");
}

TEST_F(WidgetTest, InputFieldEscapeRestoresAndPressingElsewhereEndsTheEdit) {
    InputField* f = UiFactory::CreateInputField("Name", canvas->transform(), "", {0, 200}, {400, 80});
    std::vector<std::string> ends;
    f->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
    // Sets the text that Escape has to bring back; it must be in place before the click that
    // starts the edit.
    f->SetTextWithoutNotify("Kim");
    host().RunFrame();
    driver->Click("Canvas/Name");
    driver->Type("berly");
    driver->Key(KeyCode::Escape);
    EXPECT_EQ(f->text(), "Kim");
    driver->Click("Canvas/Name");
    driver->Type("!");
    driver->ClickAt({360, 100});  // empty screen
    EXPECT_FALSE(f->isFocused());
    // Escape ends the edit too and reports the restored "Kim", not the typed "Kimberly"; the press
    // elsewhere keeps the typing and reports "Kim!".
    EXPECT_EQ(ends, (std::vector<std::string>{"Kim", "Kim!"}));
}

// Adds the list shared by the scroll tests. With 1000 of content behind a 300-high viewport, the
// content can travel 700, the figure the position checks rest on.
class ScrollTest : public WidgetTest {
protected:
    // A 400 x 300 vertical scroll view with 10 rows of 100 (content 1000 high).
    ScrollRect* Build(int* clicks) {
        // The view is 316 high, yet the expected travel of 700 holds for a viewport of 300;
        // changing this height shifts the expected positions below.
        ScrollRect* s = UiFactory::CreateScrollView("List", canvas->transform(), {0, 0}, {400, 316});
        RectTransform* content = s->content();
        content->setSizeDelta({0, 1000});
        auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        // Height control and expansion are both off so that the rows keep their own 100; ten of
        // them then fill the 1000 set above.
        group->setChildControlHeight(false);
        group->setChildForceExpandHeight(false);
        // The rows share one counter through a pointer, so the caller's int must outlive any click
        // on them.
        for (int i = 0; i < 10; ++i) CountingButton("Row" + std::to_string(i), content->transform(), {0, 0}, clicks, {380, 100});
        host().RunFrame();
        return s;
    }
};

TEST_F(ScrollTest, DragPastTheThresholdScrollsAndCancelsTheClick) {
    int clicks = 0;
    ScrollRect* s = Build(&clicks);
    // Without this the content would glide on after release and the exact positions below would
    // not hold.
    s->setInertia(false);
    // A normalized position of 1 is the top of the list and 0 the bottom.
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1.0f, 1e-4);
    EventSystem::setPixelDragThreshold(20);
    // A small wobble stays a click.
    Vector2 p = *UiDriver::ScreenPointOf("Canvas/List/Viewport/Content/Row1");
    // Twelve points in all stay under the threshold of 20, so the press still counts as a click.
    driver->Drag(p, p + Vector2{0, 12}, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1.0f, 1e-4);
    // A real drag scrolls the content with the finger from where the drag began (the first
    // 25-point step crosses the threshold) and clicks nothing.
    driver->Drag(p, p + Vector2{0, 200}, 8);
    EXPECT_EQ(clicks, 1);
    // Eight steps of 25 make 200; the first is spent on crossing the threshold, which leaves 175
    // of scrolling.
    EXPECT_NEAR(s->content()->anchoredPosition().y, 175, 0.5);
    // 175 of the 700 travelled from the top gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1.0f - 175.0f / 700.0f, 1e-3);
    host().RunFrames(5);
    EXPECT_NEAR(s->content()->anchoredPosition().y, 175, 0.5);  // no inertia: it stays
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndPositionsCanBeSet) {
    int clicks = 0;
    ScrollRect* s = Build(&clicks);
    std::vector<Vector2> seen;
    s->onValueChanged.Add([&](Vector2 v) { seen.push_back(v); });
    // Pulled down past the top: rubber-banded, then back to the top after release.
    Vector2 p = *UiDriver::ScreenPointOf("Canvas/List");
    driver->Drag(p, p - Vector2{0, 150}, 6);
    // The spring back takes time, so the offset is checked after 120 frames rather than on
    // release.
    host().RunFrames(120);
    EXPECT_NEAR(s->content()->anchoredPosition().y, 0, 0.5);
    EXPECT_FALSE(seen.empty());
    s->setVerticalNormalizedPosition(0.0f);
    // At the bottom the content is shifted by the whole travel, 1000 - 300 = 700.
    EXPECT_NEAR(s->content()->anchoredPosition().y, 700, 0.01);
    s->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(ScrollTest, InertiaCarriesAFlickOn) {
    int clicks = 0;
    ScrollRect* s = Build(&clicks);
    Vector2 p = *UiDriver::ScreenPointOf("Canvas/List");
    driver->Drag(p, p + Vector2{0, 120}, 3);
    // Taken right at release, before further frames run, so that any later growth comes from
    // inertia alone.
    float released = s->content()->anchoredPosition().y;
    EXPECT_GT(s->velocity().y, 0.0f);
    host().RunFrames(30);
    EXPECT_GT(s->content()->anchoredPosition().y, released + 5.0f);
}

TEST_F(WidgetTest, DropdownOpensChoosesAndCloses) {
    Dropdown* d = UiFactory::CreateDropdown("Colour", canvas->transform(), {"Red", "Green", "Blue"}, {0, 300}, {300, 60});
    std::vector<int> seen;
    d->onValueChanged.Add([&](int v) { seen.push_back(v); });
    host().RunFrame();
    EXPECT_EQ(d->captionText()->text(), "Red");
    ASSERT_TRUE(driver->Click("Canvas/Colour"));
    ASSERT_TRUE(d->expanded());
    // Items are named by their zero-based index and label, so "Item 2: Blue" is the third option.
    ASSERT_TRUE(driver->Click("Canvas/Colour/Dropdown List/Viewport/Content/Item 2: Blue"));
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(d->captionText()->text(), "Blue");
    EXPECT_FALSE(d->expanded());
    // expanded() turns false at once, but the list object is looked up after one more frame.
    host().RunFrame();
    EXPECT_EQ(GameObject::Find("Canvas/Colour/Dropdown List"), nullptr);
    // Opened again and closed by a press beside the list: nothing changes.
    driver->Click("Canvas/Colour");
    ASSERT_TRUE(d->expanded());
    driver->ClickAt({60, 60});
    EXPECT_FALSE(d->expanded());
    // Checked before the setValue call below, so it covers just the choice of Blue and the press
    // outside.
    EXPECT_EQ(seen, (std::vector<int>{2}));
    d->setValue(7);  // out of range: clamped
    EXPECT_EQ(d->value(), 2);
}

}  // namespace
