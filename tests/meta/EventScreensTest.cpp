// The league and tournament screens: standings order and rewards, the rows' names and
// rewards, the pinned own row and the pooled rows, the countdowns, the league page's button
// and the map's event buttons.
#include <gtest/gtest.h>

#include "MetaTestFixture.h"
#include <algorithm>
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "ui/SparkBurst.h"
#include "content/DialogLayer.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "meta/EventMapButtons.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/league/LeagueDialogs.h"
#include "meta/league/LeaguePage.h"
#include "meta/league/ListingRows.h"
#include "meta/tournament/TournamentDialogs.h"
#include "meta/tournament/TournamentHelper.h"
#include "ui/DialogManager.h"

using namespace tamrik;
using meta_test::Event;
using meta_test::MetaTest;
namespace pb = zorbel::protobuf::message;

namespace {

// The defaulted name suits the tests that check order and rewards alone. Mind the argument order:
// the user id comes first, then the star count.
pb::StMemberInfo Member(int64_t id, int stars, const std::string& name = "") {
    pb::StMemberInfo m;
    m.set_userid(id);
    m.set_starcount(stars);
    m.set_nickname(name);
    return m;
}

using Rewards = std::map<int, std::vector<StarTournamentEventManager::RewardItem>>;

// BuildStandings gets the members unsorted and the local user's id as its last argument. It
// returns finished rows, so nothing here needs a scene, a dialog or the back end.
TEST(StandingsTest, StarsDescendThenTheLowerUserIdRanksFirstAndRanksAreNeverShared) {
    // The map's key is the rank, and each item reads id, amount, rank, in the order of the reward
    // JSON's fields. Rank 1 has two items, to show that the second is passed over, and ranks 3 to
    // 5 have none.
    const Rewards rewards{{1, {{1, 500, 1}, {5, 2, 1}}}, {2, {{5, 3, 2}}}};
    const auto rows = StarTournamentListingDialogScript::BuildStandings(
        {Member(30, 4), Member(12, 9), Member(7, 4), Member(4242, 4), Member(2, 0)}, rewards, 4242);
    ASSERT_EQ(rows.size(), 5u);
    // User 12 leads with 9 stars. Users 30, 7 and 4242 all have 4 stars, so their ids settle the
    // order as 7, 30, 4242, and they take ranks 2, 3 and 4 rather than sharing one. User 2 with no
    // stars still gets a row, at rank 5.
    const std::vector<int64_t> order{12, 7, 30, 4242, 2};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].UserId, order[i]) << i;
        EXPECT_EQ(rows[i].Rank, int(i) + 1);
    }
    EXPECT_TRUE(rows[3].IsCurrentUser);
    // Only the first item of a rank counts; a rank without rewards shows none.
    EXPECT_EQ(rows[0].RewardItemId, 1);
    EXPECT_EQ(rows[0].RewardAmount, 500);
    EXPECT_EQ(rows[1].RewardItemId, 5);
    EXPECT_EQ(rows[2].RewardItemId, 0);
}

// League rewards come as one flat list instead of a map by rank. The members are handed over
// already in descending score, so this test fixes how ranks and rewards are given out by position
// and says nothing about sorting.
TEST(StandingsTest, LeagueEntriesTakeTheFirstRewardOfTheirRankAndParseMemberIds) {
    CLRewardsJson rewards;
    // Rank 1 matches both the 500 of item 1 and the 2 of item 6, and the earlier one in the list
    // wins. Rank 2 finds item 5 further on, and rank 3 finds nothing, which shows as item id 0.
    rewards.rewards = {{1, 500, 1}, {6, 2, 1}, {5, 1, 2}};
    pb::ClMember a, b, c;
    a.set_id("77");
    a.set_score(9);
    // Member ids arrive as text. One that does not parse becomes 0 and the member keeps its place:
    // it is still listed as the second entry, with the reward of rank 2, so a bad id shifts nobody
    // else's rank.
    b.set_id("not-a-number");
    b.set_score(5);
    c.set_id("4242");
    c.set_score(2);
    const auto entries = LeagueListingDialogScript::BuildEntries({a, b, c}, rewards);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].MemberId, 77);
    EXPECT_EQ(entries[0].RewardItemId, 1);
    EXPECT_EQ(entries[0].RewardAmount, 500);
    EXPECT_EQ(entries[1].MemberId, 0) << "an id that does not read matches nobody";
    EXPECT_EQ(entries[1].RewardItemId, 5);
    EXPECT_EQ(entries[2].Rank, 3);
    EXPECT_EQ(entries[2].RewardItemId, 0);
    // Without any rewards the entries are still built, and rank 1 carries item id 0 just like a
    // rank that the list does not mention.
    EXPECT_TRUE(LeagueListingDialogScript::BuildEntries({a}, std::nullopt)[0].RewardItemId == 0);
}

TEST(StandingsTest, RewardLabelsAndTheScrollToTheOwnRow) {
    struct Case {
        int rank, item, amount;
        const char* label;
    };
    // Item 1 at ranks 1 to 3 shows the bare amount. The same item at rank 4 gets the x prefix, and
    // so do items 5 and 6 even at ranks 2 and 1, so the label depends on the rank and the item
    // together.
    for (const Case& c : {Case{1, 1, 500, "500"}, Case{2, 1, 300, "300"}, Case{3, 1, 100, "100"}, Case{4, 1, 50, "x50"},
                          Case{2, 5, 2, "x2"}, Case{1, 6, 1, "x1"}})
        EXPECT_EQ(RewardLabel(c.rank, c.item, c.amount), c.label) << c.rank << "/" << c.item;
    // The arguments are the rank, the row height, the top margin and the height of the view. For
    // rank 4 the result is empty rather than 0, so a caller has to check it before reading the
    // value.
    EXPECT_FALSE(LeagueListingDialogScript::ScrollForRank(4, 76, 10, 600).has_value());
    // Rank 5: two rows and the top margin, less half of the background's remainder.
    ASSERT_TRUE(LeagueListingDialogScript::ScrollForRank(5, 76, 10, 600).has_value());
    // In numbers: 2 * 76 + 10 = 162, seven rows take 532 of the 600 units and leave 68, and half
    // of that is 34, so the list scrolls to 128.
    EXPECT_FLOAT_EQ(*LeagueListingDialogScript::ScrollForRank(5, 76, 10, 600), 2 * 76 + 10 - 0.5f * (600 - 7 * 76));
}

// The time left matters for a tournament that is open but not joined; a joined one shows even at 0
// seconds. Level, tampered lives and a missing tournament each hide the button whatever the
// status, which is why those three cases use a joined tournament with plenty of time.
TEST(EventButtonsTest, TheTournamentButtonShowsAnUnjoinedTournamentOnlyWhileThreeHoursRemain) {
    constexpr int32_t Open = StatefulEventManager::StatusOpen, Joined = StatefulEventManager::StatusJoined;
    struct Case {
        bool hacked, has;
        int next, min;
        int32_t status;
        int64_t left;
        bool shown;
    };
    // The two open cases enclose the limit: 10800 seconds still shows and 10740 does not. The
    // level check compares the next level with the event's minimum, so 60 against 50 passes and 49
    // against 50 fails.
    for (const Case& c : {Case{false, true, 60, 50, Open, 10800, true},        // 3 h left: announced
                          Case{false, true, 60, 50, Open, 10740, false},       // 2 h 59 min: hidden
                          Case{false, true, 60, 50, Joined, 60, true},         // joined: to the end
                          Case{false, true, 60, 50, Joined, 0, true},          // and after it
                          Case{false, true, 49, 50, Joined, 9000, false},      // below the level
                          Case{true, true, 60, 50, Joined, 9000, false},       // tampered lives
                          Case{false, false, 60, 50, Joined, 9000, false}})    // no tournament
        EXPECT_EQ(TournamentButtonScript::ShouldShow(c.hacked, c.has, c.next, c.min, c.status, c.left), c.shown)
            << c.status << " " << c.left;
}

// The arguments are the scroll offset, the row height, the zero-based row index and the view
// height. The function is a plain calculation, so the limit can be tested to the unit without
// building a list.
TEST(PinnedRowTest, TheOwnRowIsPinnedWhileItsRealRowIsBelowTheView) {
    // Row 9 (rank 10) of 76 units, a 600-unit view: its real row's bottom is at 60 + 760.
    EXPECT_TRUE(StarTournamentListingDialogScript::PinnedRowShows(0, 76, 9, 600));
    // The real row ends at 820. Scrolled by 210 the view reaches down to 810, which leaves 10
    // units hidden, and the pinned copy stays. At 211 just 9 units are hidden and the copy goes,
    // so it gives way slightly before the real row is fully in view.
    EXPECT_TRUE(StarTournamentListingDialogScript::PinnedRowShows(210, 76, 9, 600));
    EXPECT_FALSE(StarTournamentListingDialogScript::PinnedRowShows(211, 76, 9, 600));
    // Row index 2 ends at 60 + 3 * 76 = 288, well inside a view of 600, so an unscrolled list
    // needs no pinned copy.
    EXPECT_FALSE(StarTournamentListingDialogScript::PinnedRowShows(0, 76, 2, 600)) << "already in view";
}

// ---- With the engine: a scene holding the dialog layer -------------------------------------

class EventScreensTest : public MetaTest {
protected:
    // The dialog layer lives in a scene of its own, which each test loads afresh. The frames run
    // before the check because the tests go straight to DialogManager::Instance() and would
    // otherwise dereference null.
    void SetUp() override {
        MetaTest::SetUp();
        engine::SceneManager::RegisterScene("EventScreensScene", [] {
            DialogLayer::AddToScene(engine::GameObject::Create("DialogRoot"), true);
        });
        host().LoadScene("EventScreensScene");
        host().RunFrames(2);
        ASSERT_NE(DialogManager::Instance(), nullptr);
    }
    // A label that is missing gives a text no test expects, so the comparison fails with a
    // readable message instead of crashing on a null pointer.
    static std::string TextOf(engine::ui::Text* t) { return t ? t->text() : "<none>"; }
    // A league season as a status reply brings it.
    static void LeagueStatus(ClStatusType status, int64_t duration, const std::string& levels = "6,1,1#7,1,1") {
        // The reply is built by hand and given straight to the helper, so no request is sent. The
        // minimum level is 2340, and the tests that use this call SetHighestWon(2340) first so
        // that the player has reached the league.
        pb::ClStatusResponseMessage r;
        r.set_status(int32_t(status));
        r.set_clid(3);
        r.set_duration(duration);
        r.set_levels(levels);
        r.set_rewards(R"({"rewards":[{"id":1,"amount":500,"rank":1},{"id":99,"amount":5,"rank":2}]})");
        r.set_minlevel(2340);
        auto* board = r.mutable_leaderboard();
        board->set_groupid(4);
        auto* me = board->add_members();
        // 4242 is the local player's id in these tests. As the sole member of the leaderboard the
        // player ranks first, which is where the league button's "#1" comes from.
        me->set_id("4242");
        me->set_nickname("Me");
        me->set_score(2);
        me->set_enterdate(1);
        ChampionsLeagueHelper::Instance()->UpdateStatusFromBackend(r);
    }
    // The order matters: the event list has to be applied before the hub can hand out the
    // tournament's manager, and the status reply then goes to that manager. The returned pointer
    // belongs to the hub, so a test must not delete it.
    StarTournamentEventManager* Tournament(int64_t duration, int32_t status, std::vector<pb::StMemberInfo> members) {
        pb::EventData e = Event(80, GeneralEventManager::STAR_TOURNAMENT, duration);
        e.set_data(R"({"rewards":[{"id":1,"amount":500,"rank":1},{"id":5,"amount":2,"rank":2}]})");
        Events().UpdateEventsFromBackend({e});
        auto* t = Hub().StarTournament();
        pb::StStatusResponseMessage m;
        m.set_status(status);
        m.set_groupid(9);
        // The reply says rank 1 whatever members are passed. The map button shows this number,
        // while the standings work out their own rank from the stars, as where the player is
        // listed at 31.
        m.set_rank(1);
        for (auto& member : members) *m.add_members() = member;
        t->UpdateFromBackend(m);
        return t;
    }
};

TEST_F(EventScreensTest, ARowShowsANameByThePlayerNameRuleCutAtFifteenCharacters) {
    engine::GameObject* parent = engine::GameObject::Create("RowParent");
    ListingRowScript* row = ListingRowScript::Create(parent->transform(), {540, 76});
    struct Case {
        const char* in;
        const char* out;
    };
    // The limit counts characters, not bytes: the accented name keeps 3 + 12 = 15 characters
    // although they take 17 bytes. Control characters are dropped from the middle, including the
    // two-byte one, and blanks are trimmed from the ends. The literals are split after the escapes
    // because a hex escape would swallow the letters A to F that follow.
    for (const Case& c : {Case{"<b>Bob</b>", "<b>Bob</b>"}, Case{"Bo\nb\x7f\t", "Bob"},
                          Case{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
                          Case{"\xc3\xa9t\xc3\xa9" "ABCDEFGHIJKLMN", "\xc3\xa9t\xc3\xa9" "ABCDEFGHIJKL"},
                          Case{"a\xc2\x85z", "az"}, Case{"  Ann  ", "Ann"}, Case{"", ""}}) {
        row->InitRow(3, ListingEntry{}, false, c.in);
        EXPECT_EQ(TextOf(row->NameText.get()), c.out) << c.in;
        EXPECT_FALSE(row->NameText->supportRichText());
    }
}

TEST_F(EventScreensTest, ANameWithMarkupShowsAsTypedAndEmptyNamesGetTheDefaults) {
    engine::GameObject* parent = engine::GameObject::Create("RowParent");
    ListingRowScript* row = ListingRowScript::Create(parent->transform(), {540, 76});
    // The entry has a rank and a score but no reward, and the row is set up as somebody else's.
    // The reward container and the green filter must therefore both be off.
    ListingEntry e;
    e.Rank = 2;
    e.Score = 7;
    row->InitRow(1, e, false, "<b>Bob</b>\n");
    EXPECT_EQ(TextOf(row->NameText.get()), "<b>Bob</b>");
    EXPECT_FALSE(row->NameText->supportRichText()) << "the tags show as typed";
    EXPECT_FALSE(row->GreenFilter->activeSelf());
    EXPECT_FALSE(row->RewardItemContainer->activeSelf());
    // A row has two labels for its number, and this checks that they are not both active at once.
    // Which of the two is used is left open.
    EXPECT_FALSE(row->OrderText->gameObject()->activeSelf() && row->RegularOrderText->gameObject()->activeSelf());

    // The local nickname has to be emptied first, because for the player's own row ShownName turns
    // to it when the entry has no name. The default name is used once that is empty too.
    UserIdHelper::Instance().UpdateNickName("");
    ListingEntry nobody;
    EXPECT_EQ(LeagueListingDialogScript::ShownName(nobody, false), WGameSettings::GetDefaultName(false));
    EXPECT_EQ(LeagueListingDialogScript::ShownName(nobody, true), WGameSettings::GetDefaultName(true));
    UserIdHelper::Instance().UpdateNickName("Local");
    EXPECT_EQ(LeagueListingDialogScript::ShownName(nobody, true), "Local");
}

TEST_F(EventScreensTest, ALongListKeepsOnlyTheRowsNearTheViewAlive) {
    engine::GameObject* parent = engine::GameObject::Create("ListParent");
    engine::ui::ScrollRect* scroll = engine::ui::UiFactory::CreateScrollView("List", parent->transform(), {0, 0}, {570, 640});
    ListingRows rows;
    int fills = 0;
    // The fill callback runs whenever a row is given an index, so it has to set everything that
    // the row shows. A pooled row still carries the content of its last index until then.
    rows.Setup(scroll, {540, 76}, 60, [&](ListingRowScript& row, int index) {
        ListingEntry e;
        e.Rank = index + 1;
        row.InitRow(index, e, false, "m" + std::to_string(index));
        ++fills;
    });
    rows.Build(60);
    host().RunFrames(1);
    EXPECT_EQ(int(rows.Rows().size()), ListingRows::kFirstRows);
    // The content gets its full height at once, 60 + 76 * 60 = 4620 units, though few rows exist
    // yet. The scroll range is thus right from the start and does not jump as rows come and go.
    EXPECT_FLOAT_EQ(rows.Content()->sizeDelta().y, 60 + 76 * 60);
    // Rows are added at the bottom as far as the view needs, a bounded number per frame.
    int passes = rows.UpdateVisible();
    EXPECT_LE(passes, ListingRows::kMaxPassesPerFrame);
    // UpdateVisible returns the number of passes it made, and 0 means that the live rows cover the
    // view. The loop ends on that, so a change that kept reporting work on a settled list would
    // hang here.
    while (rows.UpdateVisible() > 0) {}
    const size_t settled = rows.Rows().size();
    EXPECT_LT(settled, 20u);
    // A fast jump to the middle: the far rows go back to the pool and the new ones come in.
    rows.Content()->setAnchoredPosition({0, 2000});
    for (int frame = 0; frame < 30; ++frame) EXPECT_LE(rows.UpdateVisible(), ListingRows::kMaxPassesPerFrame);
    EXPECT_LT(rows.Rows().size(), 20u);
    ASSERT_FALSE(rows.Rows().empty());
    const int first = rows.Rows().front()->RowNumber, last = rows.Rows().back()->RowNumber;
    // Row n starts at 60 + 76 * n, so with the content moved by 2000 the first live row may be
    // number 31 at most. The next check asks for a last row of at least 33, since 2600 / 76 gives
    // 34, less 2.
    EXPECT_LE(first * 76 + 60 - 2000, 400 + 76) << "the first live row is near the view's top";
    EXPECT_GT(last, (2000 + 600) / 76 - 2);
    // The live rows must stay consecutive after the jump. A gap would leave an empty strip in the
    // list, and a repeated number would show one player twice.
    for (size_t i = 1; i < rows.Rows().size(); ++i) EXPECT_EQ(rows.Rows()[i]->RowNumber, rows.Rows()[i - 1]->RowNumber + 1);
    EXPECT_GT(fills, 7);
}

TEST_F(EventScreensTest, TheLeaguePageButtonShowsTheStageOrTheResults) {
    SetHighestWon(2340);
    engine::GameObject* pageObject = LeaguePage::Build();
    host().RunFrames(1);
    LeaguePage* page = pageObject->GetComponent<LeaguePage>();
    LeaguePageButton* button = page->LeagueButton.get();

    // The season has to be in place before the level index moves on, and the stage is read from
    // the helper afterwards, so the test does not depend on how stages are numbered.
    LeagueStatus(ClStatusType::CONNECTED, 3600);
    ChampionsLeagueHelper::Instance()->IncreaseLevelIndex(3);
    const int stage = ChampionsLeagueHelper::Instance()->LevelNo();
    page->UpdateButtonText();
    EXPECT_EQ(TextOf(button->LeagueButtonText.get()), WLocalization::Get("Stage"));
    EXPECT_EQ(TextOf(button->LeagueButtonLevelText.get()), std::to_string(stage));
    EXPECT_EQ(ChampionsLeagueHelper::Instance()->StageString(), WLocalization::Get("Stage") + std::to_string(stage));

    // The level-up shows the old stage until the animation's event switches it.
    page->PrepareForLevelUp();
    EXPECT_EQ(TextOf(button->LeagueButtonLevelText.get()), std::to_string(stage - 1));
    bool done = false;
    page->PlayLevelUpAnimation([&] { done = true; });
    host().AdvanceSeconds(0.1);
    EXPECT_EQ(TextOf(button->LeagueButtonLevelText.get()), std::to_string(stage - 1)) << "mid-animation";
    host().AdvanceSeconds(1.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(TextOf(button->LeagueButtonLevelText.get()), std::to_string(stage));
    EXPECT_EQ(button->ButtonState, LeagueButtonState::Default);

    LeagueStatus(ClStatusType::FINISHED, 0);
    // Nobody calls UpdateButtonText here: the button picks up the new status by itself, and 1.1
    // seconds is enough for its next refresh.
    host().AdvanceSeconds(1.1);
    EXPECT_EQ(TextOf(button->LeagueButtonText.get()), WLocalization::Get("Results"));
    EXPECT_EQ(TextOf(button->LeagueButtonLevelText.get()), "");

    // A level-up that was not prepared runs its action at once and changes nothing.
    bool immediate = false;
    // The callback runs inside the call, with no frame in between. A caller must have everything
    // the callback touches ready before it calls, as there may be no animation to wait for.
    page->PlayLevelUpAnimation([&] { immediate = true; });
    EXPECT_TRUE(immediate);
    EXPECT_TRUE(button->ShowsResults());

    // An open season (not joined) hides the page's button.
    LeagueStatus(ClStatusType::OPEN, 3600);
    host().AdvanceSeconds(1.1);
    EXPECT_FALSE(button->ButtonObject->activeSelf());
}

TEST_F(EventScreensTest, TheTournamentInfoPopupCountsDownToTheFinish) {
    Tournament(1, StatefulEventManager::StatusOpen, {});
    bool ok = false, cancelled = false;
    DialogManager::Instance()->ShowTournamentInfoDialog([&] { ok = true; }, [&] { cancelled = true; });
    host().RunFrames(2);
    engine::GameObject* go = engine::GameObject::Find("TournamentInfoDialog");
    ASSERT_NE(go, nullptr);
    auto* d = go->GetComponent<TournamentInfoDialogScript>();
    EXPECT_EQ(TextOf(d->TimeLeftText.get()), "00:00:01");
    // Both steps are needed. Moving the clock ends the one-second tournament, and running frames
    // lets the popup refresh its label, which would otherwise keep the old time.
    AdvanceClock(1);
    host().AdvanceSeconds(1.1);
    EXPECT_EQ(TextOf(d->TimeLeftText.get()), WLocalization::Get("CL_Finished"));
    // Cancel runs the cancel action only.
    d->CancelClicked();
    host().AdvanceSeconds(1);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(ok);
}

TEST_F(EventScreensTest, TheLeagueInfoPopupIgnoresCancelAndCountsDownInDays) {
    SetHighestWon(2340);
    LeagueStatus(ClStatusType::OPEN, 3 * 86400 + 5);
    DialogManager::Instance()->ShowLeagueInfoDialog(nullptr);
    host().RunFrames(2);
    auto* d = engine::GameObject::Find("LeagueInfoDialog")->GetComponent<LeagueInfoDialogScript>();
    // A TimeSpan counts ticks of 100 nanoseconds, ten million to the second. For 259205 seconds
    // that is about 2.6 trillion ticks, far beyond 32 bits, so the product has to be worked out in
    // 64 bits.
    EXPECT_EQ(TextOf(d->TimeLeftText.get()), TimeHelper::GetPrettyTime(TimeSpan(int64_t(3 * 86400 + 5) * 10000000LL), true));
    d->CancelClicked();
    d->BackButtonClicked();
    host().AdvanceSeconds(1);
    EXPECT_TRUE(d->isOpen()) << "back and cancel leave the info popup open";
}

TEST_F(EventScreensTest, TheStandingsPinTheOwnRowAndAnEndedEventClosesTheStandingsLayout) {
    std::vector<pb::StMemberInfo> members;
    // The thirty others hold 60 down to 31 stars and the player has 1, which makes the player's
    // rank 31 and puts the row at the very end of the list.
    for (int i = 0; i < 30; ++i) members.push_back(Member(100 + i, 60 - i, "p" + std::to_string(i)));
    members.push_back(Member(4242, 1, "Me"));
    StarTournamentEventManager* t = Tournament(7200, StatefulEventManager::StatusJoined, members);
    UserIdHelper::Instance().UpdateNickName("Me");
    bool closed = false;
    DialogManager::Instance()->ShowTournamentListingDialog([&] { closed = true; });
    host().RunFrames(1);
    auto* d = engine::GameObject::Find("TournamentListingDialog")->GetComponent<StarTournamentListingDialogScript>();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->InitializedForClaim());
    // No back end in this test: the failed status requests build the list from the last one.
    ASSERT_TRUE([&] {
        // The list is filled and the popup revealed over a number of frames, so the test waits for
        // both. The cap of 600 frames turns a popup that never gets there into a failed assertion
        // instead of a hang.
        for (int i = 0; i < 600 && (d->Entries().empty() || !d->revealed()); ++i) host().RunFrame();
        return !d->Entries().empty() && d->revealed();
    }());
    EXPECT_EQ(d->MyRank(), 31);
    EXPECT_TRUE(d->MyRow->gameObject()->activeSelf()) << "the own row is far below the view";
    EXPECT_EQ(TextOf(d->MyRow->NameText.get()), "Me");
    EXPECT_LE(d->Rows().Rows().size(), 20u);

    // The event ends while the standings are open: the next list no longer fits them.
    AdvanceClock(7200);
    ASSERT_EQ(t->Duration(), 0);
    host().AdvanceSeconds(1.1);
    // Closing may destroy the popup, and the raw pointer would then dangle. The Ref turns false
    // when its object is gone, so each later use tests it before touching the popup.
    engine::Ref<StarTournamentListingDialogScript> alive = d;
    ASSERT_TRUE(alive && d->isOpen());
    d->GetListFromServer();
    for (int i = 0; i < 600 && alive && d->isOpen(); ++i) host().RunFrame();
    EXPECT_TRUE(!alive || !d->isOpen());
    host().AdvanceSeconds(1);
    EXPECT_GE(DialogManager::Instance()->CountOf("NoConnection"), 1);
}

// The scroll to the player's row centres it in the view at 3000 units a second, and a claimed
// booster's amount rises from the popup as "+n" and fades.
TEST_F(EventScreensTest, TheStandingsScrollToThePlayersRowAndAClaimedBoosterShowsItsAmountRising) {
    std::vector<pb::StMemberInfo> members;
    for (int i = 0; i < 30; ++i) members.push_back(Member(100 + i, 60 - i, "p" + std::to_string(i)));
    members.push_back(Member(4242, 1, "Me"));
    Tournament(7200, StatefulEventManager::StatusJoined, members);
    DialogManager::Instance()->ShowTournamentListingDialog(nullptr);
    host().RunFrames(1);
    auto* d = engine::GameObject::Find("TournamentListingDialog")->GetComponent<StarTournamentListingDialogScript>();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 600 && (d->Entries().empty() || !d->revealed()); ++i) host().RunFrame();
    ASSERT_EQ(d->MyRank(), 31);
    const float viewport = d->Rows().ViewportHeight(), row = d->Rows().RowSize().y;
    auto* content = d->TournamentScrollRect->content();
    // Rank 31 is row index 30, so its middle lies 30.5 rows below the top margin, and taking off
    // half the view centres it. The clamp matters for this row in particular: it is the last, with
    // no rows below it to fill the lower half of the view.
    const float expected = std::clamp(StarTournamentListingDialogScript::kTopMargin + row * 30.5f - viewport / 2, 0.0f,
                                      content->sizeDelta().y - viewport);
    EXPECT_FLOAT_EQ(d->UserScrollTarget(), expected);
    d->ScrollToUserAnimation();
    // The scroll starts at 0 and moves at a constant speed, so distance over speed gives its
    // duration. The extra 0.1 seconds allows for whole frames.
    host().AdvanceSeconds(expected / StarTournamentListingDialogScript::SPEED + 0.1);
    EXPECT_NEAR(content->anchoredPosition().y, expected, 0.5f);

    StarTournamentListingDialogScript::ShowBoosterText({360, 640, 0}, 3);
    engine::GameObject* shown = engine::GameObject::Find("BoosterText/Amount");
    ASSERT_NE(shown, nullptr);
    auto* text = shown->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text(), "<b>+</b>3");
    const float y0 = shown->transform()->position().y;
    // The times add up: at 0.3 seconds the text is opaque and at full size, at 1.7 it has all but
    // faded, and at 2.2 its object has been destroyed. After that last step neither pointer to it
    // may be used.
    host().AdvanceSeconds(0.3);
    EXPECT_NEAR(text->color().a, 1.0f, 0.01f);
    EXPECT_NEAR(shown->transform()->localScale().x, 1.0f, 0.01f);
    host().AdvanceSeconds(1.4);
    EXPECT_GT(shown->transform()->position().y, y0) << "it rises";
    EXPECT_LT(text->color().a, 0.05f) << "and has faded";
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(engine::GameObject::Find("BoosterText"), nullptr) << "gone after two seconds";
}

// The helper-driven layout: its rows show the rank's badge or number and an arrow for a rank
// that moved, the claim panel its badge, and the coins burst from the panel.
TEST_F(EventScreensTest, TheHelperDrivenRowsShowRankBadgesAndArrowsAndTheCoinsBurstFromThePanel) {
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Rows");
    TournamentListingRowScript* row = TournamentListingRowScript::Create(canvas->transform(), {540, 80});
    // Three badges of their own, whichever drawn pictures this run registered.
    const engine::TexturePtr white = engine::Sprites::White()->texture();
    row->RankSprites.clear();
    // The three sprites share one texture but are separate objects, so comparing pointers shows
    // which badge the row chose.
    for (int i = 0; i < 3; ++i) row->RankSprites.push_back(engine::Sprite::Create(white, engine::Sprites::White()->rect()));
    struct Case {
        int rank, previous;
        // A smaller number is a better rank, so 1 after 3 points up and 3 after 2 points down. A
        // previous rank of 0 means that there was none: without that rule, 5 after 0 would count
        // as a fall.
        bool badge, up, down;
    } cases[] = {{1, 3, true, true, false}, {3, 2, true, false, true}, {7, 7, false, false, false}, {5, 0, false, false, false},
                 {4, 9, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        row->ShowRank(c.rank, c.previous);
        EXPECT_EQ(row->RankImage->gameObject()->activeSelf(), c.badge);
        // The badge index is the rank less one, and there are three badges, so the lookup is valid
        // just for ranks 1 to 3.
        if (c.badge) {
            EXPECT_EQ(row->RankImage->sprite(), row->RankSprites[size_t(c.rank - 1)]);
        }
        EXPECT_EQ(row->OrderText->gameObject()->activeSelf(), !c.badge);
        EXPECT_EQ(row->OrderText->text(), std::to_string(c.rank));
        EXPECT_EQ(row->RankUpArrow->activeSelf(), c.up);
        EXPECT_EQ(row->RankDownImage->activeSelf(), c.down);
    }

    TournamentListingDialogScript* d = TournamentListingDialogScript::Create();
    d->RankBadges = row->RankSprites;
    d->ShowRankBadge(2);
    EXPECT_EQ(d->RankImage->sprite(), d->RankBadges[1]);
    d->ShowRankBadge(4);
    EXPECT_FALSE(d->RankImage->gameObject()->activeSelf());
    int done = 0;
    // The idle effect is set looping first, so that the later check proves that collecting the
    // coins stopped it.
    d->RewardIdleParticle->PlayLooping(0.3f);
    d->CollectCoins(100, 10, [&] { ++done; });
    EXPECT_EQ(d->ClaimRewardParticle->plays(), 1);
    EXPECT_FALSE(d->RewardIdleParticle->looping());
    EXPECT_FALSE(d->ClaimRewardImage->gameObject()->activeSelf());
    EXPECT_FALSE(d->ClaimRewardText->gameObject()->activeSelf());
    EXPECT_EQ(done, 1) << "arranged by no dialog manager, there is nothing to fly: done at once";
    engine::Object::Destroy(d->gameObject());
}

TEST_F(EventScreensTest, TheHelperDrivenStandingsTakeTheirLayoutFromTheTournamentsPhase) {
    struct Case {
        int64_t left;
        bool claim;
    };
    for (const Case& c : {Case{3600, false}, Case{0, true}}) {
        // The ended case starts as a 60-second tournament and the clock is then moved past its
        // end, so it reaches the claim phase the way a running one does. The helper is created
        // after that and sees the final phase.
        Tournament(c.left > 0 ? c.left : 60, StatefulEventManager::StatusJoined, {Member(4242, 3)});
        if (c.left == 0) AdvanceClock(60);
        TournamentHelper helper;
        ASSERT_EQ(helper.IsTournamentClaimable(), c.claim);
        TournamentListingDialogScript* d = TournamentListingDialogScript::Create();
        d->ArrangePopup(DialogManager::Instance(), helper, nullptr);
        EXPECT_EQ(d->InitializedForClaim(), c.claim);
        EXPECT_EQ(d->ClaimButtonHolder->activeSelf(), c.claim);
        EXPECT_EQ(d->CancelButton->activeSelf(), !c.claim);
        if (c.claim) {
            EXPECT_EQ(TextOf(d->ClaimButtonText.get()), WLocalization::Get("Continue"));
            EXPECT_FALSE(d->ShareButton->interactable());
        }
        // The height adds up the zones that are active: 140 with both, and 70 once the relegation
        // zone is switched off.
        EXPECT_FLOAT_EQ(d->ZoneHeight(), 140.0f);
        d->RelegationZone->SetActive(false);
        EXPECT_FLOAT_EQ(d->ZoneHeight(), 70.0f);
        d->GetListFromServer();
        EXPECT_TRUE(d->WaitingForList());
        engine::Object::Destroy(d->gameObject());
    }
}

TEST_F(EventScreensTest, TheMapsLeagueAndTournamentButtonsRefreshEverySecond) {
    SetHighestWon(2340);
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("MapCanvas");
    // Both events last 2 seconds and are set before the buttons are added, so the map first shows
    // them running. That matters for the sync counts further down, which depend on the button
    // seeing the end.
    StarTournamentEventManager* t = Tournament(2, StatefulEventManager::StatusJoined, {Member(4242, 3)});
    LeagueStatus(ClStatusType::CONNECTED, 2);
    EventMapButtons::AddTo(canvas->transform());
    host().RunFrames(2);
    auto* tournament = TournamentButtonScript::OnMap();
    auto* league = engine::GameObject::Find("LeagueButtonHolder")->GetComponent<LeagueButtonScript>();
    ASSERT_TRUE(tournament && league);
    EXPECT_TRUE(tournament->IsButtonVisible());
    EXPECT_EQ(TextOf(tournament->OrderText.get()), "#1");
    EXPECT_EQ(TextOf(tournament->TimeLeftText.get()), "00:00:02");
    EXPECT_TRUE(league->IsButtonVisible());
    EXPECT_EQ(TextOf(league->HeaderText.get()), "#1");

    // Both end: the finished text, and one refresh from the back end a second later.
    AdvanceClock(2);
    ASSERT_EQ(t->Duration(), 0);
    host().AdvanceSeconds(1.05);
    EXPECT_EQ(TextOf(tournament->TimeLeftText.get()), WLocalization::Get("CL_Finished"));
    EXPECT_EQ(TextOf(league->TimeLeftText.get()), WLocalization::Get("Finished"));
    host().AdvanceSeconds(3);
    // Three more seconds mean several more refreshes, yet each button has asked the back end once.
    // A button that asked on every refresh after the end would count higher.
    EXPECT_EQ(tournament->EndSyncsSent(), 1);
    EXPECT_EQ(league->StatusChecksSent(), 1);

    // Hidden on request within a second, even with a leaderboard.
    LeagueButtonScript::SetVisibleOnMap(false);
    host().AdvanceSeconds(1.05);
    EXPECT_FALSE(league->IsButtonVisible());
    // The visibility flag is set on the class and not on this button, so it outlives the map. It
    // has to be switched back on, or later tests would find the league button hidden.
    LeagueButtonScript::SetVisibleOnMap(true);
    host().AdvanceSeconds(1.05);
    EXPECT_TRUE(league->IsButtonVisible());

    // The stars of a won level land on the tournament button.
    bool landed = false;
    tournament->PlayTournamentCollectStarAnimation(3, [&] { landed = true; });
    // The text is set as the animation starts, while the callback waits for the stars to land,
    // somewhere between 1.7 and 1.9 seconds in.
    EXPECT_EQ(TextOf(tournament->StarText.get()), "+3");
    host().AdvanceSeconds(1.7);
    EXPECT_FALSE(landed);
    host().AdvanceSeconds(0.2);
    EXPECT_TRUE(landed);
}

TEST_F(EventScreensTest, AMapOpenedAfterTheTournamentEndedShowsTheFinishWithoutAskingTheBackEnd) {
    SetHighestWon(60);
    Tournament(1, StatefulEventManager::StatusJoined, {Member(4242, 3)});
    // The clock moves before the map exists, so the button never sees the tournament running. It
    // shows the finish from the start and sends no sync, unlike a button that watches the time run
    // out.
    AdvanceClock(1);
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("MapCanvas");
    EventMapButtons::AddTo(canvas->transform());
    host().AdvanceSeconds(3);
    auto* tournament = TournamentButtonScript::OnMap();
    ASSERT_NE(tournament, nullptr);
    EXPECT_TRUE(tournament->IsButtonVisible()) << "a joined tournament keeps its button after the end";
    EXPECT_EQ(TextOf(tournament->TimeLeftText.get()), WLocalization::Get("CL_Finished"));
    EXPECT_EQ(tournament->EndSyncsSent(), 0);
    // The league has no leaderboard: its button stays hidden.
    auto* league = engine::GameObject::Find("LeagueButtonHolder")->GetComponent<LeagueButtonScript>();
    EXPECT_FALSE(league->IsButtonVisible());
}

TEST_F(EventScreensTest, TallPortraitScreensShowOneRowMoreAndLandscapeGoesBackToTheArrangedSize) {
    engine::GameObject* root = engine::GameObject::Create("FitRoot");
    auto* panel = engine::ui::UiFactory::CreateRect("Panel", root->transform(), {0, 0}, {620, 1000});
    auto* list = engine::ui::UiFactory::CreateRect("List", panel->transform(), {0, -20}, {570, 640});
    auto* title = engine::ui::UiFactory::CreateRect("Title", panel->transform(), {0, 440}, {520, 76});
    auto* button = engine::ui::UiFactory::CreateRect("Claim", panel->transform(), {0, -455}, {300, 80});
    ListingPanelFit fit;
    // The pieces are given as those above the list and those below it, and the last argument is
    // the height of one row. The arranged sizes and positions at this moment are what landscape
    // later returns to.
    fit.Setup(panel, list, {title}, {button}, 76);
    struct Step {
        bool portrait;
        float ratio;
        bool grown;
    };
    // A tall phone, landscape, a squarer portrait screen (keeps what it had), tall again,
    // squarer portrait after landscape.
    for (const Step& step : {Step{true, 1.78f, true}, Step{false, 0.56f, false}, Step{true, 1.65f, true},
                             Step{true, 1.5f, true}, Step{false, 0.6f, false}, Step{true, 1.5f, false}}) {
        // A ratio of 1.5 changes nothing: it stays grown after 1.65 and stays small after
        // landscape. Two grown steps in a row still add one row, 1076 units and not 1152, so the
        // sizes are always taken from the arranged ones.
        fit.Fit(step.portrait, step.ratio);
        EXPECT_EQ(fit.Grown(), step.grown) << step.portrait << " " << step.ratio;
        const float extra = step.grown ? 76.0f : 0.0f;
        EXPECT_FLOAT_EQ(panel->sizeDelta().y, 1000 + extra);
        EXPECT_FLOAT_EQ(list->sizeDelta().y, 640 + extra);
        EXPECT_FLOAT_EQ(list->sizeDelta().x, 570) << "only the height grows";
        // The panel grows by 38 units at each end, so the title moves from 440 to 478 and the
        // button from -455 to -493. Each keeps its distance to its edge of the panel.
        EXPECT_FLOAT_EQ(title->anchoredPosition().y, 440 + extra / 2);
        EXPECT_FLOAT_EQ(button->anchoredPosition().y, -455 - extra / 2);
    }
}

TEST_F(EventScreensTest, ALeagueButtonWithoutARankHidesItsHeaderForTheRestOfTheVisit) {
    SetHighestWon(2340);
    pb::ClStatusResponseMessage r;
    r.set_status(int32_t(ClStatusType::CONNECTED));
    r.set_clid(3);
    r.set_duration(3600);
    auto* other = r.mutable_leaderboard()->add_members();
    // The leaderboard lists somebody else alone, so the player has no rank in it. The button still
    // shows, because there is a leaderboard, but it has no number to put in its header.
    other->set_id("77");
    other->set_score(4);
    ChampionsLeagueHelper::Instance()->UpdateStatusFromBackend(r);
    ASSERT_LE(ChampionsLeagueHelper::Instance()->Rank(), 0);
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("MapCanvas");
    EventMapButtons::AddTo(canvas->transform());
    host().RunFrames(2);
    auto* league = engine::GameObject::Find("LeagueButtonHolder")->GetComponent<LeagueButtonScript>();
    ASSERT_TRUE(league->IsButtonVisible());
    EXPECT_FALSE(league->HeaderText->gameObject()->activeSelf());
    // This status does bring a rank of 1, and the refresh after it still leaves the header off.
    // The header is decided when the button is set up, not on each refresh.
    LeagueStatus(ClStatusType::CONNECTED, 3600);
    ASSERT_EQ(ChampionsLeagueHelper::Instance()->Rank(), 1);
    host().AdvanceSeconds(1.1);
    EXPECT_FALSE(league->HeaderText->gameObject()->activeSelf());
}

TEST_F(EventScreensTest, ATreasureStopAskedForWhileTheButtonIsHiddenPlaysWhenItNextShows) {
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("MapCanvas");
    EventMapButtons::AddTo(canvas->transform());
    host().RunFrames(2);
    auto* button = TreasureEventMapButtonScript::OnMap();
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->IsButtonVisible()) << "no hunt runs";
    // A hidden button cannot play the stop, so the request is kept in stopPending and no state
    // starts. The next time the button becomes visible it plays the stop and clears the flag, so
    // the stop plays once.
    button->StopAnimation();
    EXPECT_TRUE(button->stopPending);
    EXPECT_EQ(button->PlayingState(), "");

    SetHighestWon(119);
    ASSERT_TRUE(TreasureEventHelper::CreateLocalTreasureIfDue());
    host().AdvanceSeconds(1.1);
    ASSERT_TRUE(button->IsButtonVisible());
    EXPECT_EQ(button->PlayingState(), TreasureEventMapButtonScript::kStop);
    EXPECT_FALSE(button->stopPending);

    // A level won on the way plays the collect and completes 0.6 s later.
    bool done = false;
    button->PlayLevelWin([&] { done = true; });
    EXPECT_EQ(button->PlayingState(), TreasureEventMapButtonScript::kCollect);
    host().AdvanceSeconds(0.5);
    EXPECT_FALSE(done);
    host().AdvanceSeconds(0.2);
    EXPECT_TRUE(done);
    // At the chest: it opens and the action runs at once.
    SetHighestWon(129);
    bool atOnce = false;
    button->PlayLevelWin([&] { atOnce = true; });
    EXPECT_TRUE(atOnce);
    EXPECT_EQ(button->PlayingState(), TreasureEventMapButtonScript::kOpenIdle);
}

}  // namespace
