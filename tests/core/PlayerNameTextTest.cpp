// Names of other players on screen: shown as typed, never read as markup, without control
// characters and cut to length.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerNameText.h"
#include "engine/GameObject.h"
#include "engine/render/RichText.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using namespace tamrik;

TEST(PlayerNameTextTest, CleanDropsControlAndDirectionCharactersAndCapsTheLength) {
    const std::pair<std::string, std::string> cases[] = {
        {"Zoë", "Zoë"},
        {"a\nb\tc\rd", "abcd"},
        {"\x1b[31mred", "[31mred"},
        {"left\u202Eright", "leftright"},
        {"two\u2028lines", "twolines"},
        {"  padded  ", "padded"},
        {"\xff\xfe", "\uFFFD\uFFFD"},
        {"\xc2\x85next", "next"},  // C1 "next line"
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PlayerNameText::Clean(in), out) << in;
    EXPECT_EQ(PlayerNameText::Clean("abcdefghijklmnopqrstuvwxyz", 15), "abcdefghijklmno");
    EXPECT_EQ(PlayerNameText::Clean("ééééé", 3), "ééé");  // a cut never splits a character
    EXPECT_EQ(PlayerNameText::Clean(std::string(5000, 'x')).size(), PlayerNameText::kDefaultMaxChars);
}

TEST(PlayerNameTextTest, ForMarkupKeepsTagsInANameFromBeingRead) {
    const std::string name = "<size=300><color=#ff0000>Boss</color></size><b>";
    const std::string safe = PlayerNameText::ForMarkup(name, 100);
    // Inside a bold label the name's own tags stay text: one run, all of it visible.
    const auto runs = engine::RichText::Parse("<b>" + safe + "</b>", 30.0f);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].size, 30.0f);
    EXPECT_FALSE(runs[0].color.has_value());
    std::string shown = runs[0].text;
    for (size_t at; (at = shown.find("\u2060")) != std::string::npos;) shown.erase(at, 3);
    EXPECT_EQ(shown, name);
}

class PlayerNameLabelTest : public testing_support::EngineTest {};

TEST_F(PlayerNameLabelTest, ANameWithMarkupShowsAsTyped) {
    auto* label = engine::GameObject::Create("Name")->AddComponent<engine::ui::Text>();
    ASSERT_TRUE(label->supportRichText());
    PlayerNameText::Show(label, "<b>Ann</b>");
    EXPECT_FALSE(label->supportRichText());
    EXPECT_EQ(label->text(), "<b>Ann</b>");
    PlayerNameText::Show(label, "\n\t", 15, "Zorbler");
    EXPECT_EQ(label->text(), "Zorbler");
}

}  // namespace
