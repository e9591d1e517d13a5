/*
 * Checks that a localizing component looks its term up in the language table, fills in its
 * parameters and writes the result into the labels on the same object. The fixture installs a
 * small English table and then loads it, in that order, so the expected texts come from the
 * strings here.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/FastLocalize.h"
#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using namespace tamrik;

class FastLocalizeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetOverride("Languages/EN/strings",
                                       std::string(R"(<r><string name="hello">hello {0}, {1}\nbye</string>
                                                      <string name="plain">plain text</string></r>)"));
        WLocalization::InitLanguage();
    }
};

TEST_F(FastLocalizeTest, FillsEveryLabelOfItsObjectWhenCreated) {
    engine::GameObject* go = nullptr;
    {
        // The localizer is added before its labels. Without the hold its callback would run on an
        // object with no label yet, and "placeholder" would stay.
        engine::World::Hold hold;  // as a template builds its objects: callbacks wait for the tree
        go = engine::GameObject::Create("label");
        go->AddComponent<FastLocalize>("hello", std::vector<std::string>{"Ann", "Bob"});
        go->AddComponent<engine::ui::Text>()->setText("placeholder");
        go->AddComponent<engine::TextRenderer>();
    }
    EXPECT_EQ(go->GetComponent<engine::ui::Text>()->text(), "hello Ann, Bob\nbye");
    EXPECT_EQ(go->GetComponent<engine::TextRenderer>()->text(), "hello Ann, Bob\nbye");
}

TEST_F(FastLocalizeTest, TermRules) {
    // No hold here, so each added localizer acts at once on the label that already exists,
    // overwriting the previous step's text.
    auto* go = engine::GameObject::Create("labels");
    auto* text = go->AddComponent<engine::ui::Text>();
    go->AddComponent<FastLocalize>("plain");
    EXPECT_EQ(text->text(), "plain text");
    text->setText("kept");
    go->AddComponent<FastLocalize>();  // no term: nothing happens
    EXPECT_EQ(text->text(), "kept");
    go->AddComponent<FastLocalize>("missing_key");
    EXPECT_EQ(text->text(), "missing_key");
    // With nothing for {1}, the text is shown unfilled, {0} included, and the misfit is logged.
    go->AddComponent<FastLocalize>("hello", std::vector<std::string>{"one"});  // too few parameters
    EXPECT_EQ(text->text(), "hello {0}, {1}\nbye");
    EXPECT_TRUE(core_test::Logged(dataDir(), "Error | Common:Text hello does not fit its parameters"));
}

}  // namespace
