// The social panel's small views: badges, the player's name and badge, the connection check,
// chat text, the inbox tab's count and hit animation, and the social error record.
#include <gtest/gtest.h>

#include "DialogTest.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/HighscoreFriendDisplay.h"
#include "ui/SocialHelper.h"
#include "app/FacebookCircularImages.h"
#include <filesystem>

namespace dialogs_test {
namespace {

// Checks the social views on objects built by hand, and the chat and error helpers as plain
// functions without a scene. Components that need references are added to an inactive object,
// given their fields and then switched on, so their start-up code finds the fields filled. The
// sprites made here differ by name, which is how the tests tell which picture a view chose. User
// ids, names and won levels go through the shared helpers, and the views read them from there.
engine::SpritePtr Named(const std::string& name) {
    auto sprite = engine::Sprite::Create(engine::Texture::Create(name, engine::Bitmap(4, 4)), engine::Rect{0, 0, 4, 4});
    sprite->setName(name);
    return sprite;
}

class SocialPanelTest : public DialogTest {};

TEST_F(SocialPanelTest, BadgesByNameWithTheDefaultForUnknownOnes) {
    engine::GameObject* go = engine::GameObject::Create("Badges");
    go->SetActive(false);
    auto* badges = go->AddComponent<Badges>();
    badges->DefaultSprite = Named("default");
    // A badge is found by its sprite's name. The one asked for below stands second, so a lookup
    // that simply took the first would fail.
    badges->BadgeSprites = {Named("star"), Named("moon")};
    go->SetActive(true);
    EXPECT_EQ(badges->GetBadge(std::string("moon"))->name(), "moon");
    EXPECT_EQ(badges->GetBadge(std::string("sun")), badges->DefaultSprite);
    EXPECT_EQ(badges->GetBadge(std::nullopt), badges->DefaultSprite);
    // The random badges are a list of their own, left empty here: the answer is null, neither the
    // default nor one of the named badges.
    EXPECT_EQ(badges->GetRandomBadge(), nullptr) << "no random badges given";
}

TEST_F(SocialPanelTest, RefreshUserShowsTheNicknameAndBadgeOnlyWithAPanel) {
    // RefreshUser is static and reaches the panel through the shared instance, so it has to cope
    // with there being none.
    EXPECT_NO_THROW(SocialHelper::RefreshUser());  // no panel: nothing happens
    engine::GameObject* go = engine::GameObject::Create("SocialPanel");
    go->SetActive(false);
    auto* panel = go->AddComponent<SocialHelper>();
    panel->PlayerNameText = engine::ui::UiFactory::CreateText("Name", go->transform(), "", 20, {0, 0}, {100, 20});
    engine::GameObject* badgeGo = engine::GameObject::Create("Badge", go->transform());
    panel->BadgeIcon = badgeGo->AddComponent<engine::SpriteRenderer>();
    auto* badges = badgeGo->AddComponent<Badges>();
    badges->DefaultSprite = Named("default");
    badges->BadgeSprites = {Named("star")};
    panel->BadgesDictionary = badges;
    go->SetActive(true);
    // Changed after the panel is switched on, so its start-up alone cannot account for the texts
    // checked below.
    UserIdHelper::Instance().UpdateNickName("Zed");
    UserIdHelper::Instance().UpdateAvater("star");
    SocialHelper::RefreshUser();
    EXPECT_EQ(panel->PlayerNameText->text(), "Zed");
    EXPECT_EQ(panel->BadgeIcon->sprite()->name(), "star");
    engine::Object::Destroy(go);
    // Destroy takes effect with the next frame; after it the shared instance must be empty and not
    // point at the dead panel.
    host().RunFrame();
    EXPECT_EQ(SocialHelper::Instance(), nullptr);
}

TEST_F(SocialPanelTest, TheConnectionCheckStartsOnceFromLevel20WithABackendUser) {
    auto* panel = engine::GameObject::Create("SocialPanel")->AddComponent<SocialHelper>();
    UserIdHelper::Instance().SetUserId(9);
    // Nineteen won levels are one short of the condition, so the first start is refused although
    // the user id is already set. The refusal must not block a later try, which succeeds once
    // level 20 is saved.
    for (int level = 1; level <= 19; ++level) LevelHelper::Instance().SaveOrUpdateLevel(level, 100, 1);
    panel->StartSocialHelper();
    EXPECT_FALSE(panel->started());
    LevelHelper::Instance().SaveOrUpdateLevel(20, 100, 1);
    // Offline, so that the checks show up in offlineChecks(), the counter the test reads.
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    panel->StartSocialHelper();
    panel->StartSocialHelper();
    EXPECT_TRUE(panel->started());
    host().RunFrames(60);  // 1 s: three checks of one routine, not six of two
    // A range, because a check may fall on either edge of the second: one routine gives three or
    // four, while a second routine started by the repeated call would bring about six.
    EXPECT_GE(panel->offlineChecks(), 3);
    EXPECT_LE(panel->offlineChecks(), 4);
}

TEST(SocialChat, MarkupAndCommentsAreStripped) {
    // The cases fix the rules: lower-case tags go and their content stays, outer spaces are
    // trimmed, and a comment goes whole, including a tag inside it. Loose comparison signs and
    // upper-case tags are left as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"a <b>bold</b> word", "a bold word"},
        {"  <color=#ff0000>red</color>  ", "red"},
        {"x<!-- hidden <b> -->y", "xy"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<B>upper</B>", "<B>upper</B>"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(SocialHelper::SendChatMessage(in), out) << in;
}

TEST(SocialError, ReadsItsFieldsAndItsTextForm) {
    // Mixes types on purpose: the number given for host is dropped and leaves an empty text, the
    // text "12" for level is read as the number 12, and the user id, absent here, falls back to 0.
    const SocialError e(nlohmann::json{{"errNo", 7}, {"errorMsg", "busy"}, {"host", 3}, {"level", "12"}, {"serverTime", 99}});
    EXPECT_EQ(e.ErrorNo, 7);
    EXPECT_EQ(e.ErrorMessage, "busy");
    EXPECT_EQ(e.Host, "") << "only a text is taken";
    EXPECT_EQ(e.Level, 12);
    EXPECT_EQ(e.ServerTime, 99);
    EXPECT_EQ(e.UserId, 0);
    EXPECT_EQ(e.ToString(), "ErrorNo: 7, ErrorMessage: busy");
}

TEST_F(SocialPanelTest, TheInboxTabShowsItsCountAndPlaysOneHitPerTwoFrames) {
    engine::GameObject* go = engine::GameObject::Create("InboxTab");
    go->SetActive(false);
    auto* tab = go->AddComponent<InboxTab>();
    engine::GameObject* button = engine::GameObject::Create("InboxButton", go->transform());
    tab->InboxButton = button;
    tab->InboxCountText = engine::ui::UiFactory::CreateText("Count", go->transform(), "", 20, {0, 0}, {40, 20});
    go->SetActive(true);
    EXPECT_FALSE(tab->InboxCountText->gameObject()->activeSelf()) << "an empty inbox shows no count";
    // Going from none to three must both write the number and switch the hidden text back on.
    tab->UpdateCount(3);
    EXPECT_EQ(tab->InboxCountText->text(), "3");
    EXPECT_TRUE(tab->InboxCountText->gameObject()->activeSelf());

    tab->PlayHitAnimation();
    host().RunFrames(3);  // 0.05 s into the squeeze
    // Copied as a number, since the animation goes on changing the scale.
    const float squeezed = button->transform()->localScale().x;
    EXPECT_LT(squeezed, 1.0f);
    tab->PlayHitAnimation();  // two frames later: a new hit starts from scale 1
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    // One frame moves the new squeeze below 1 again. Without it the ignored call could not be told
    // from a restart, as both would leave the scale at 1.
    host().RunFrame();
    tab->PlayHitAnimation();  // the next frame: ignored
    EXPECT_LT(button->transform()->localScale().x, 1.0f);
    // Half a second, longer than the animation, after which the button must be back at exactly its
    // resting size.
    host().RunFrames(30);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
}

TEST_F(SocialPanelTest, AScoreRowShowsItsPictureOnceCutAndMarksTheOwnRow) {
    namespace fs = std::filesystem;
    // The folder has to exist before the picture can be saved. The file name is FB_ followed by
    // the player's id, without an extension, so this one belongs to id 70.
    fs::create_directories(FacebookImageUtils::CircularImagesFolder());
    ASSERT_TRUE(engine::Bitmap(100, 100, 0xFF00AA00u).SavePNG(FacebookImageUtils::CircularImagesFolder() + "FB_70"));
    // The same id as in the first score, which is what makes that row the player's own.
    UserIdHelper::Instance().SetFacebookId(std::string("70"));
    auto makeRow = [](const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Inactive until its fields are set, so the row does not start up with empty references.
        go->SetActive(false);
        auto* row = go->AddComponent<HighscoreFriendDisplay>();
        row->FacebookImage = engine::GameObject::Create("Picture", go->transform())->AddComponent<engine::SpriteRenderer>();
        row->FrameImage = engine::GameObject::Create("Frame", go->transform())->AddComponent<engine::SpriteRenderer>();
        row->LoadingIndicator = engine::GameObject::Create("Spinner", go->transform());
        row->NameText = engine::ui::UiFactory::CreateText("Name", go->transform(), "", 20, {0, 0}, {100, 20});
        row->ScoreText = engine::ui::UiFactory::CreateText("Score", go->transform(), "", 20, {0, 0}, {100, 20});
        row->HighlightFrame = Named("highlight");
        row->DefaultFrame = Named("plain");
        go->SetActive(true);
        return row;
    };
    pb::FriendScore own, other;
    own.set_facebookid("70");
    own.set_score(1234);
    // Id 71 has no picture file and its score carries no name, so this row shows both fallbacks.
    other.set_facebookid("71");
    other.set_score(5);
    HighscoreFriendDisplay* mine = makeRow("OwnRow");
    HighscoreFriendDisplay* theirs = makeRow("OtherRow");
    // No frame runs between Init and the checks, so a picture already on disk must be shown within
    // the call, with the spinner off.
    mine->Init(own, 1);
    theirs->Init(other, 2);
    EXPECT_EQ(mine->ScoreText->text(), "1234");
    EXPECT_EQ(mine->FrameImage->sprite()->name(), "highlight");
    // Tests just the ending that marks the own row, leaving the wording before it open.
    EXPECT_EQ(mine->NameText->text().back(), '!');
    ASSERT_TRUE(mine->FacebookImage->sprite());
    EXPECT_TRUE(mine->FacebookImage->gameObject()->activeSelf());
    EXPECT_FALSE(mine->LoadingIndicator->activeSelf());
    EXPECT_EQ(theirs->NameText->text(), "No Name");
    EXPECT_EQ(theirs->FrameImage->sprite()->name(), "plain");
    EXPECT_FALSE(theirs->FacebookImage->sprite()) << "no picture: the row shows an empty one";
}

}  // namespace
}  // namespace dialogs_test
