// The nickname popups (choose a name under the filter; change it by typing it twice, then
// confirming), the leaderboard's window of rows and the rank page.
#include "DialogTest.h"

#include <set>

#include <nlohmann/json.hpp>

#include "backend/BadWordController.h"
#include "backend/BadWordFilter.h"
#include "core/WLocalization.h"
#include "data/DatabaseManager.h"
#include "data/PlayersLeaderboardDAO.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Canvas.h"
#include "core/pool/ObjectPool.h"
#include "level/WGameSettings.h"
#include "ui/LeaderboardDialog.h"
#include "ui/NicknameDialogs.h"
#include "ui/RankInfoPage.h"
#include "support/RunFramesUntil.h"

namespace dialogs_test {

namespace {

// Opens the popups, the leaderboard and the rank page on the test host and checks their state
// after typing, clicks and the back key, with no server behind them. The popups' callbacks write
// "ok" or "cancel" into one list, which shows which action ran and how often. Back-end answers are
// given by calling the result handler directly or by storing leaderboard rows beforehand.
// LeaderboardTest builds on this fixture, so it has the same word list, language and connection.
class NamesTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        DatabaseManager::Instance();
        UserSettings::Instance().SetLanguage("en");
        // A single listed word keeps the filter's verdicts predictable: "Kat" is refused by its
        // likeness to "cat" and "Zorbler" passes. Bare braces would give null, so the empty lists
        // are written as json::array().
        const nlohmann::json node = {{"justWord", {"cat"}}, {"wholeSentence", nlohmann::json::array()},
                                     {"regex", nlohmann::json::array()}, {"whitelist", nlohmann::json::array()}};
        ASSERT_TRUE(BadWordFilter::GetFilter().LoadData(nlohmann::json{{"en", node}, {"dflt", node}}.dump()));
        Online(true);
    }
    static void Online(bool on) {
        engine::Application::setInternetReachability(on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                        : engine::NetworkReachability::NotReachable);
    }
    template <class T>
    T* Open(const std::string& name) {
        // A popup that fails to appear is reported here, yet the method goes on and may return
        // null; callers guard with ASSERT_NE before using the pointer.
        EXPECT_TRUE(host().RunUntil([&] { return Revealed(name); }, 120)) << name;
        auto* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    TournamentNameDialogScript* OpenEntry(bool cancellable) {
        Dialogs()->ShowTournamentNameDialog([this] { calls.push_back("ok"); }, [this] { calls.push_back("cancel"); },
                                            "Tournament", cancellable, true, 0);
        return Open<TournamentNameDialogScript>("TournamentNameDialog");
    }
    ChangeNameDialogScript* OpenChange() {
        Dialogs()->ShowChangeNameDialog([this] { calls.push_back("ok"); }, [this] { calls.push_back("cancel"); },
                                        "Settings", false);
        return Open<ChangeNameDialogScript>("ChangeNameDialog");
    }
    bool Closed(const std::string& name) {
        // Returns false if the popup is still there when the limit is reached, so callers wrap it
        // in ASSERT_TRUE.
        return host().RunUntil([&] { return !Exists(name); }, 200);
    }
    // Filled in the order in which the callbacks run. Comparing the whole list also catches an
    // action that ran twice or together with the other one.
    std::vector<std::string> calls;
};

TEST_F(NamesTest, TheEntryPopupComesWithAFakeNameAndEnablesSendFromThreeCharacters) {
    TournamentNameDialogScript* d = OpenEntry(true);
    ASSERT_NE(d, nullptr);
    const auto& fakes = WGameSettings::FakePlayerNames;
    // The proposal is one entry of the list, so the test looks it up there instead of expecting a
    // fixed name.
    EXPECT_NE(std::find(fakes.begin(), fakes.end(), d->NameField->text()), fakes.end()) << d->NameField->text();
    EXPECT_TRUE(d->SendButton->interactable());
    d->NameField->setText("ab");
    EXPECT_FALSE(d->SendButton->interactable());
    d->NameField->setText("abc");
    EXPECT_TRUE(d->SendButton->interactable());
    // An emoji-only name: cleaned away with the alert, the field left empty.
    d->NameField->setText("\xF0\x9F\x98\x80");
    EXPECT_EQ(d->NameField->text(), "");
    EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("CharacterNotSupported"));
    // The button follows the cleaned text: one unsupported character leaves length 0, which is
    // below the minimum of three.
    EXPECT_FALSE(d->SendButton->interactable());
}

TEST_F(NamesTest, ARefusedNameStaysInThePopupAndAnAcceptedOneIsKeptAtOnce) {
    TournamentNameDialogScript* d = OpenEntry(false);
    ASSERT_NE(d, nullptr);
    d->NameField->setText("Kat");
    ASSERT_TRUE(ui().Click("TournamentNameDialog/TopSection/SendButton"));
    host().RunFrames(5);
    EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("TourChooseNameInvalid"));
    EXPECT_TRUE(d->isOpen());
    // An absent name and an empty one both count as no name kept.
    EXPECT_FALSE(UserIdHelper::Instance().NickName().has_value() && !UserIdHelper::Instance().NickName()->empty());

    d->NameField->setText("Zorbler");
    ASSERT_TRUE(ui().Click("TournamentNameDialog/TopSection/SendButton"));
    // Checked straight after the click with no frame run: the popup stores the accepted name
    // itself and does not wait for an answer from the back end.
    EXPECT_EQ(UserIdHelper::Instance().NickName().value_or(""), "Zorbler");
    ASSERT_TRUE(Closed("TournamentNameDialog"));
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

// Every name the popup proposes passes the game's own word lists in every language: OK on the
// proposal always takes it.
TEST_F(NamesTest, EveryProposedNamePassesTheShippedWordLists) {
    // The fixture's one-word list would prove little about the proposals; this brings in the
    // game's own lists.
    BadWordController::Init();
    ASSERT_TRUE(BadWordFilter::HasLists());
    for (const char* language : {"en", "de", "fr", "es", "pt-BR", "it", "tr", "ru"}) {
        // IsNameValid takes no language, so the setting has to change before each pass over the
        // names.
        UserSettings::Instance().SetLanguage(language);
        for (const std::string& name : WGameSettings::FakePlayerNames)
            EXPECT_TRUE(NicknameRules::IsNameValid(name)) << name << " in " << language;
    }
}

// A name that cannot be sent says why: under the field as it is typed (too short, too long),
// and in the alert and under the field when OK meets the word filter's refusal.
TEST_F(NamesTest, ARefusedNameSaysWhy) {
    TournamentNameDialogScript* d = OpenEntry(false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->HintText->text(), "") << "the proposal can be sent";
    // The limits are 3 and 15 characters: the second name has 16 and is too long, the third has 15
    // and may be sent. An empty key means that no hint is expected. "Kat" must stay last, because
    // the click after the loop sends whatever the field holds then.
    struct Case {
        const char* name;
        const char* key;
        bool sendable;
    } cases[] = {
        {"ab", "NameTooShort", false},
        {"Abcdefghijklmnop", "NameTooLong", false},
        {"Abcdefghijklmno", "", true},
        {"Kat", "", true},
    };
    for (const Case& c : cases) {
        d->NameField->setText(c.name);
        EXPECT_EQ(d->HintText->text(), *c.key ? WLocalization::Get(c.key) : "") << c.name;
        EXPECT_EQ(d->SendButton->interactable(), c.sendable) << c.name;
    }
    // "Kat" reads as the refused "cat": OK tells so and the popup stays.
    ASSERT_TRUE(ui().Click("TournamentNameDialog/TopSection/SendButton"));
    host().RunFrames(5);
    EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("TourChooseNameInvalid"));
    EXPECT_EQ(d->HintText->text(), WLocalization::Get("TourChooseNameInvalid"));
    EXPECT_TRUE(d->isOpen());
}

// The popup without cancel is never a dead end: the back key while the proposal is being
// edited goes back to the proposal (not to an empty field), the back key otherwise says how to
// go on, and OK on the proposal takes it.
TEST_F(NamesTest, WithoutCancelTheBackKeyKeepsTheProposalAndOkTakesIt) {
    TournamentNameDialogScript* d = OpenEntry(false);
    ASSERT_NE(d, nullptr);
    const std::string proposal = d->NameField->text();
    ASSERT_FALSE(proposal.empty());
    // The text goes in as key input, not through setText, which shows that the field has the focus
    // without a click. Input is handled as frames run, hence the frames after it and after the
    // back key.
    engine::Input::QueueText("zz");
    host().RunFrames(2);
    EXPECT_EQ(d->NameField->text(), proposal + "zz") << "the field takes keys at once";
    PressBack();
    host().RunFrames(2);
    EXPECT_EQ(d->NameField->text(), proposal);
    EXPECT_TRUE(d->SendButton->interactable());
    EXPECT_EQ(d->HintText->text(), WLocalization::Get("ChooseNameToGoOn"));
    EXPECT_TRUE(d->isOpen());
    ASSERT_TRUE(ui().Click("TournamentNameDialog/TopSection/SendButton"));
    ASSERT_TRUE(Closed("TournamentNameDialog"));
    EXPECT_EQ(UserIdHelper::Instance().NickName().value_or(""), proposal);
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

TEST_F(NamesTest, WithoutCancelTheBackKeyWaitsUntilThePopupHasClosed) {
    TournamentNameDialogScript* d = OpenEntry(false);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(Exists("TournamentNameDialog/TopSection/CancelButton"));
    PressBack();
    // Twenty frames give a wrongly started close time to show.
    host().RunFrames(20);
    EXPECT_TRUE(d->isOpen());
    EXPECT_TRUE(DialogManager::IsBackButtonDisabled());
    d->NameField->setText("Zorbler");
    ASSERT_TRUE(ui().Click("TournamentNameDialog/TopSection/SendButton"));
    ASSERT_TRUE(Closed("TournamentNameDialog"));
    // The back key is released only once the popup has gone; a popup that left it disabled would
    // block the key in the dialogs that follow.
    EXPECT_FALSE(DialogManager::IsBackButtonDisabled());
}

TEST_F(NamesTest, CancelRunsTheCancelActionOnlyInBothPopups) {
    ASSERT_NE(OpenEntry(true), nullptr);
    ASSERT_TRUE(ui().Click("TournamentNameDialog/TopSection/CancelButton"));
    ASSERT_TRUE(Closed("TournamentNameDialog"));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(UserIdHelper::Instance().NickName().has_value() && !UserIdHelper::Instance().NickName()->empty());

    // Emptied so that the second popup's action is compared by itself.
    calls.clear();
    ASSERT_NE(OpenChange(), nullptr);
    // In this popup the back key takes the same path as cancelling.
    PressBack();
    ASSERT_TRUE(Closed("ChangeNameDialog"));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
}

TEST_F(NamesTest, SendingWithoutAConnectionClosesAndTheNoConnectionPopupRunsTheCancelAction) {
    TournamentNameDialogScript* d = OpenEntry(true);
    ASSERT_NE(d, nullptr);
    // The connection goes after the popup has opened, so it is the press on send that finds it
    // missing.
    Online(false);
    d->NameField->setText("Zorbler");
    ASSERT_TRUE(ui().Click("TournamentNameDialog/TopSection/SendButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("NoConnectionDialog"); }, 200));
    // The cancel action is held back until the player has answered the no-connection popup;
    // running it at once would let the caller go on underneath that popup.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(ui().Click("NoConnectionDialog/TopSection/OkButton"));
    ASSERT_TRUE(host().RunUntil([&] { return !calls.empty(); }, 200));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    // Unlike a send with a connection, this one must leave no name behind, even though the name
    // itself is valid.
    EXPECT_FALSE(UserIdHelper::Instance().NickName().has_value() && !UserIdHelper::Instance().NickName()->empty());
}

TEST_F(NamesTest, ChangingTheNameTakesTheSameValidNameTwiceThenAConfirmation) {
    // A known earlier name lets the checks below tell "not changed" from "never set".
    UserIdHelper::Instance().UpdateNickName("Oldname");
    ChangeNameDialogScript* d = OpenChange();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->state(), ChangeNameDialogState::EnterName);
    EXPECT_FALSE(d->Actionbutton->interactable());
    // ASSERT_TRUE inside a lambda leaves only the lambda, so a failed click is reported but the
    // test carries on.
    auto press = [&] { ASSERT_TRUE(ui().Click("ChangeNameDialog/TopSection/Actionbutton")); };

    // Deleting after the button came on keeps it on; a two-character name then fails.
    d->NameField->setText("Ann");
    // From three characters to two: the button does not switch off again, so the length has to be
    // checked once more on the press.
    d->NameField->setText("An");
    EXPECT_TRUE(d->Actionbutton->interactable());
    press();
    EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("Error_InvalidName"));
    EXPECT_EQ(d->state(), ChangeNameDialogState::EnterName);
    // A refused word fails the same way.
    d->NameField->setText("ca7s");
    // Four characters pass the length rule, so this refusal comes from the word filter.
    press();
    EXPECT_EQ(d->state(), ChangeNameDialogState::EnterName);

    d->NameField->setText("Newname");
    press();
    EXPECT_EQ(d->state(), ChangeNameDialogState::EnterNameAgain);
    // The field is emptied so that the second entry has to be typed and cannot just be sent again.
    EXPECT_EQ(d->NameField->text(), "");
    d->NameField->setText("Newnome");
    press();
    EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("ChangeNameSame"));
    // A mismatch goes back to the very beginning: the first entry is dropped too, so the name has
    // to be typed twice again.
    EXPECT_EQ(d->state(), ChangeNameDialogState::EnterName);
    EXPECT_EQ(d->firstEntry(), "");
    EXPECT_EQ(d->NameField->text(), "");

    d->NameField->setText("Newname");
    press();
    d->NameField->setText("Newname");
    press();
    EXPECT_EQ(d->state(), ChangeNameDialogState::AreYouSure);
    // Gives the confirmation part time to appear before its text is read.
    host().RunFrames(40);
    EXPECT_EQ(TextOf("ChangeNameDialog/TopSection/AreYouSureBody/NewNameText"), "Newname");
    EXPECT_EQ(UserIdHelper::Instance().NickName().value_or(""), "Oldname") << "nothing kept before the back end agrees";

    // The back end refuses: nothing is kept and the no-connection popup leads to the cancel action.
    d->OnChangeNicknameResult(3);
    // Any name stored before the answer would now be wrong, which is why the popup holds the new
    // one back until a result of 0.
    EXPECT_EQ(UserIdHelper::Instance().NickName().value_or(""), "Oldname");
    ASSERT_TRUE(host().RunUntil([] { return Revealed("NoConnectionDialog"); }, 200));
    ASSERT_TRUE(ui().Click("NoConnectionDialog/TopSection/OkButton"));
    ASSERT_TRUE(host().RunUntil([&] { return !calls.empty(); }, 200));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
}

TEST_F(NamesTest, AnAcceptedChangeIsKeptAndTheSuccessNoteShown) {
    UserIdHelper::Instance().UpdateNickName("Oldname");
    ChangeNameDialogScript* d = OpenChange();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 2; ++i) {
        d->NameField->setText("Newname");
        ASSERT_TRUE(ui().Click("ChangeNameDialog/TopSection/Actionbutton"));
    }
    ASSERT_EQ(d->state(), ChangeNameDialogState::AreYouSure);
    // The result is handed in directly, without pressing the confirmation; 0 means that the back
    // end took the name.
    d->OnChangeNicknameResult(0);
    EXPECT_EQ(UserIdHelper::Instance().NickName().value_or(""), "Newname");
    ASSERT_TRUE(host().RunUntil([] { return Revealed("ChangeNameSuccessDialog"); }, 300));
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

// ---- The leaderboard ----

class LeaderboardTest : public NamesTest {
protected:
    // Lies outside the ids given to the others, which start at 1000 and reach 1099 for the largest
    // board here, so just one row can be the player's.
    static constexpr int64_t kMe = 4242;
    // `count` players; the player is at 1-based `myRank` (0: not listed). The player's own row
    // takes the player's level as its score (1 here): those above score more, those below 0.
    static void StoreBoard(int count, int myRank, const std::string& myName = "Me") {
        // Set even when the player is not listed, so that the board looks for this id and finds
        // nothing.
        UserIdHelper::Instance().SetUserId(kMe);
        std::vector<PlayersLeaderboardEntry> rows;
        for (int i = 0; i < count; ++i) {
            PlayersLeaderboardEntry e;
            const bool me = i + 1 == myRank;
            e.userId = me ? kMe : 1000 + i;
            e.nickname = me ? myName : "P" + std::to_string(i);
            // With myRank 3 of 5, the first two score 3000 and 2999 and the rest 0, which leaves
            // the player's score of 1 in third place. With myRank 0 the scores simply fall from
            // 3000.
            e.score = myRank == 0 || i + 1 < myRank ? 3000 - i : 0;
            // Rows at even indexes have a league score and those at odd indexes have none, so both
            // kinds of row can be checked side by side.
            e.clScore = i % 2 == 0 ? 5 : 0;
            e.updateTime = i;
            rows.push_back(e);
        }
        PlayersLeaderboardDAO::Instance().UpdateFromBackend(rows, 1);
    }
    LeaderboardDialog* OpenBoard() {
        // No frames are run between showing and returning, so tests can look at the rows as first
        // built.
        Dialogs()->ShowLeaderboardDialog();
        auto* go = engine::GameObject::Find("LeaderboardDialog");
        return go ? go->GetComponent<LeaderboardDialog>() : nullptr;
    }
    // The failed request is reported by the HTTP client's thread, which a loaded machine can
    // keep from answering while the frames of the game time above run: give it real time too.
    void StoppedLoading(LeaderboardDialog* d) {
        // The wait is limited to 20 seconds of real time and reports nothing itself; callers check
        // the animation afterwards.
        testing_support::RunFramesUntil(host(), [d] { return !d->GlobalPanel->LoadingAnimation->activeSelf(); }, 20.0);
    }
    // Both ends are included: Range(0, 9) is ten rows.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }
};

TEST_F(LeaderboardTest, RankOneOfFiftyBuildsTheFirstTenRowsAndStaysAtTheTop) {
    StoreBoard(50, 1);
    LeaderboardDialog* d = OpenBoard();
    ASSERT_NE(d, nullptr);
    LeaderboardPanel* panel = d->GlobalPanel.get();
    EXPECT_EQ(panel->LiveRowNumbers(), Range(0, 9));
    EXPECT_EQ(panel->content()->anchoredPosition().y, 0.0f);
    // 4 units plus 110 for each row: 5504 for fifty. Row n therefore begins about 110 * n down the
    // list, which the scroll positions below rely on.
    EXPECT_EQ(panel->content()->sizeDelta().y, 4.0f + 110.0f * 50);
    EXPECT_EQ(d->YourRankText->text(), WLocalization::Get("YourRank") + "1");
    ASSERT_TRUE(panel->LiveRow(0)->GreenFilter->activeSelf());
    EXPECT_FALSE(panel->LiveRow(1)->GreenFilter->activeSelf());

    // The window then keeps the rows that reach into the view, and follows a scroll.
    host().RunFrames(5);
    const float view = panel->viewport()->rect().height;
    ASSERT_GT(view, 118.0f);
    std::vector<int> live = panel->LiveRowNumbers();
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(live.front(), 0);
    EXPECT_GE((live.back() + 1) * 110.0f, view) << "the rows cover the view";
    std::set<int> firstObjects;
    // The object ids are remembered to tell later whether the same row objects come back with
    // other numbers.
    for (int row : live) firstObjects.insert(panel->LiveRow(row)->gameObject()->GetInstanceID());
    // Moves the content up by 3300 units, which puts row 30 at the top of the view.
    panel->content()->setAnchoredPosition({0, 110.0f * 30});
    host().RunFrames(20);
    live = panel->LiveRowNumbers();
    ASSERT_FALSE(live.empty());
    EXPECT_LE(live.front(), 30);
    // Up to three rows above the view may stay alive as a margin.
    EXPECT_GE(live.front(), 27);
    EXPECT_GE((live.back() + 1 - 30) * 110.0f, view);
    // For a view 800 units high this allows 7 + 6 = 13 rows, far fewer than the fifty in the list.
    EXPECT_LE(live.size(), size_t(view / 110.0f) + 6) << "only about the visible rows";
    for (size_t i = 1; i < live.size(); ++i) EXPECT_EQ(live[i], live[i - 1] + 1);
    // Rows that scrolled out went back to the pool and came in again as other rows.
    int reused = 0;
    for (int row : live)
        reused += firstObjects.count(panel->LiveRow(row)->gameObject()->GetInstanceID()) > 0 ? 1 : 0;
    EXPECT_GT(reused, 0);
    // Equal counts mean that no row object was left spawned after the window dropped it.
    EXPECT_EQ(ObjectPool::CountSpawned(&LeaderboardPanel::RowTemplate()), int(live.size()));

    // A reply from the back end refills the list while it is scrolled: the rows come back where
    // the player is looking, at once, and the list stays where it was.
    d->UpdateLeaderboardScroll(true);
    // Read without running a frame, so the refill itself must have built the visible rows;
    // otherwise the player would see an empty list for a moment.
    live = panel->LiveRowNumbers();
    ASSERT_FALSE(live.empty());
    EXPECT_LE(live.front(), 30);
    EXPECT_GE(live.back(), 30 + int(view / 110.0f));
    EXPECT_EQ(panel->content()->anchoredPosition().y, 110.0f * 30);

    // A jump far down settles within one frame.
    panel->content()->setAnchoredPosition({0, 110.0f * 43});
    // Thirteen rows are passed at once. A window that moved one row per frame would still be
    // behind after this single frame.
    host().RunFrames(1);
    live = panel->LiveRowNumbers();
    ASSERT_FALSE(live.empty());
    EXPECT_LE(live.front(), 43);
    EXPECT_GE(live.front(), 41);
    // Index 49 is the last of the fifty rows, so the window must stop there instead of asking for
    // rows past the end.
    EXPECT_EQ(live.back(), 49);
    EXPECT_EQ(ObjectPool::CountSpawned(&LeaderboardPanel::RowTemplate()), int(live.size()));
}

TEST_F(LeaderboardTest, APlayerNotListedGetsNoHighlightAndARankBelowTheCount) {
    StoreBoard(100, 0);
    LeaderboardDialog* d = OpenBoard();
    ASSERT_NE(d, nullptr);
    // -1 stands for no own row.
    EXPECT_EQ(d->GlobalPanel->focusIndex, -1);
    EXPECT_EQ(d->GlobalPanel->LiveRowNumbers(), Range(0, 7));
    // Without a row there is no exact rank, so the label uses the number of entries as a bound.
    EXPECT_EQ(d->YourRankText->text(), WLocalization::Get("YourRank") + "< 100");
    for (int i : d->GlobalPanel->LiveRowNumbers()) EXPECT_FALSE(d->GlobalPanel->LiveRow(i)->GreenFilter->activeSelf());
}

TEST_F(LeaderboardTest, RowsShowRankLabelsLeagueLevelsAndNamesAsTyped) {
    StoreBoard(3, 3, "<size=90>Ann</size>");
    LeaderboardDialog* d = OpenBoard();
    ASSERT_NE(d, nullptr);
    LeaderboardPanel* panel = d->GlobalPanel.get();
    // 4 + 110 * 3.
    EXPECT_EQ(panel->content()->sizeDelta().y, 334.0f);
    ASSERT_EQ(panel->LiveRowNumbers(), Range(0, 2));
    LeaderboardRowView* first = panel->LiveRow(0);
    // The top places have a label of their own and the plain one is hidden; from the fourth place
    // on it is the other way round.
    EXPECT_TRUE(first->SpecialOrder->gameObject()->activeSelf());
    EXPECT_FALSE(first->Order->gameObject()->activeSelf());
    EXPECT_EQ(first->SpecialOrder->text(), "1");
    EXPECT_TRUE(first->LeagueLevelGo->activeSelf());
    EXPECT_FALSE(panel->LiveRow(1)->LeagueLevelGo->activeSelf()) << "league score 0";
    LeaderboardRowView* mine = panel->LiveRow(2);
    // With rich text off the tags appear as plain characters, so a player's name cannot change the
    // size of its row's text.
    EXPECT_EQ(mine->NameText->text(), "<size=90>Ann</size>");
    EXPECT_FALSE(mine->NameText->supportRichText());
    EXPECT_TRUE(mine->GreenFilter->activeSelf());

    // A fourth place writes its number in the plain label.
    StoreBoard(5, 0);
    d->UpdateLeaderboardScroll(true);
    // The row is fetched again after the refill, because row objects are reused and earlier
    // pointers may now stand for other rows.
    LeaderboardRowView* fourth = panel->LiveRow(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->Order->gameObject()->activeSelf());
    EXPECT_FALSE(fourth->SpecialOrder->gameObject()->activeSelf());
    EXPECT_EQ(fourth->Order->text(), "4");
}

TEST_F(LeaderboardTest, RowsGivenToATabNeverOpenedShowWhenItOpens) {
    StoreBoard(3, 1);
    LeaderboardDialog* d = OpenBoard();
    ASSERT_NE(d, nullptr);
    auto entries = *PlayersLeaderboardDAO::Instance().GetLeaderBoardEntries(1);
    std::vector<PlayersLeaderboardScrollItemData> items;
    for (size_t i = 0; i < entries.size(); ++i) items.emplace_back(entries[i], int32_t(i));
    // The tab is still inactive, so the panel only keeps the items; its rows are built when it is
    // first opened.
    d->LocalPanel->PopulateRowData(items, 1);
    EXPECT_FALSE(d->LocalPanel->isInitialized());
    EXPECT_TRUE(d->LocalPanel->LiveRowNumbers().empty());
    // The tab can be clicked once the dialog has been revealed, so the click waits for that.
    ASSERT_TRUE(host().RunUntil([] { return Revealed("LeaderboardDialog"); }, 120));
    ASSERT_TRUE(ui().Click("LeaderboardDialog/TopSection/InnerPanelHolder/Tab1"));
    // The kept items must show right after the click, without a second call to PopulateRowData.
    EXPECT_EQ(d->LocalPanel->LiveRowNumbers(), Range(0, 2));
    EXPECT_TRUE(d->LocalPanel->gameObject()->activeSelf());
    EXPECT_FALSE(d->GlobalPanel->gameObject()->activeSelf());
}

TEST_F(LeaderboardTest, AnEmptyListShowsLoadingWhileOnlineAndTheWarningOffline) {
    LeaderboardDialog* d = OpenBoard();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->GlobalPanel->LoadingAnimation->activeSelf());
    EXPECT_FALSE(d->GlobalPanel->NoConnectionWarningGo->activeSelf());
    Online(false);
    // Selecting the tab again makes the panel judge the connection anew, and the empty list
    // changes from loading to the warning.
    d->OnTabSelected(0);
    EXPECT_FALSE(d->GlobalPanel->LoadingAnimation->activeSelf());
    EXPECT_TRUE(d->GlobalPanel->NoConnectionWarningGo->activeSelf());
}

TEST_F(LeaderboardTest, AnEmptyListWhoseBackEndCannotBeReachedSaysItNeedsAConnection) {
    // Online as far as the device knows, but no back end answers: once the request has failed
    // the list stops loading and says why it is empty.
    LeaderboardDialog* d = OpenBoard();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->GlobalPanel->LoadingAnimation->activeSelf());
    // Moves the game time on first; the wait after it gives the client's thread real time to
    // report the failure.
    host().AdvanceSeconds(30.0);
    StoppedLoading(d);
    EXPECT_FALSE(d->GlobalPanel->LoadingAnimation->activeSelf()) << "loading for ever";
    ASSERT_TRUE(d->GlobalPanel->NoConnectionWarningGo->activeSelf());
    auto* warning = d->GlobalPanel->NoConnectionWarningGo->GetComponent<engine::ui::Text>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text(), WLocalization::Get("LeaderboardNoConnection"));
}

TEST_F(LeaderboardTest, AStoredListIsShownWhenTheBackEndCannotBeReached) {
    StoreBoard(12, 3);
    LeaderboardDialog* d = OpenBoard();
    ASSERT_NE(d, nullptr);
    host().AdvanceSeconds(30.0);
    StoppedLoading(d);
    // 4 + 110 * 12 = 1324: all twelve stored rows are still there, so a failed request must not
    // clear the list.
    EXPECT_EQ(d->GlobalPanel->content()->sizeDelta().y, 4.0f + 110.0f * 12) << "what it has, from the last visit";
    EXPECT_FALSE(d->GlobalPanel->NoConnectionWarningGo->activeSelf());
    EXPECT_FALSE(d->GlobalPanel->LoadingAnimation->activeSelf());
}

TEST(LeaderboardSizeTest, PortraitScreensUpToThreeByTwoLoseEightyUnits) {
    const engine::Vector2 arranged{620, 1000};
    // The limit of 1.5 is itself included: 1000 - 80 = 920, with the width unchanged. At 16:9,
    // about 1.78, nothing is taken off, and in landscape even a ratio of 1.2 changes nothing.
    EXPECT_EQ(LeaderboardDialog::SizeFor(arranged, true, 1.5f), (engine::Vector2{620, 920}));
    EXPECT_EQ(LeaderboardDialog::SizeFor(arranged, true, 16.0f / 9.0f), arranged);
    EXPECT_EQ(LeaderboardDialog::SizeFor(arranged, false, 1.2f), arranged);
}

// ---- The rank page ----

TEST(RankPageRulesTest, ScrollTargetsAndBackgroundSizes) {
    // The target is kept between half a screen and the content height less half a screen. For 1280
    // and 5260 that is 640 to 4620, so 3030 stands; in the last case the upper end is 4000 - 640 =
    // 3360.
    EXPECT_EQ(RankInfoPage::ScrollTarget(2, 1280, 5260), 3030.0f);
    EXPECT_EQ(RankInfoPage::ScrollTarget(5, 1280, 5260), 640.0f) << "kept half a screen from the top";
    EXPECT_EQ(RankInfoPage::ScrollTarget(0, 1280, 4000), 3360.0f) << "kept half a screen from the bottom";
    // The proportions of the screen are kept: 1280 * 1080 / 1920 = 720 in the first case and 1700
    // * 1080 / 1920 = 956.25 in the second.
    EXPECT_EQ(RankInfoPage::BackgroundSize(1080, 1920, true), (engine::Vector2{720, 1280}));
    EXPECT_EQ(RankInfoPage::BackgroundSize(1920, 1080, false), (engine::Vector2{956.25f, 1700}));
}

TEST_F(NamesTest, TheRankPageTakesInputAfterItsFadeAndTheBackKeyClosesItOnlyThen) {
    RankInfoPage* page = RankInfoPage::Show(Dialogs(), 0);
    ASSERT_NE(page, nullptr);
    int faded = 0;
    // Added after Show but still in time, since the fade needs frames to finish. The counter also
    // shows that the event fires just once.
    page->FadeInComplete.Add([&] { ++faded; });
    EXPECT_TRUE(DialogManager::IsBackButtonDisabled());
    host().RunFrames(2);
    // Two frames in, the fade is still running, so this press has to be ignored and not remembered
    // for later.
    PressBack();
    host().RunFrames(2);
    EXPECT_FALSE(page->closing()) << "no input during the fade";
    host().RunFrames(20);
    EXPECT_EQ(faded, 1);
    EXPECT_TRUE(page->acceptsInput());
    PressBack();
    ASSERT_TRUE(host().RunUntil([] { return !Exists("RankInfoPage"); }, 60));
    // The page disabled the back key when it opened and must hand it back, or the screen beneath
    // could not use it.
    EXPECT_FALSE(DialogManager::IsBackButtonDisabled());
}

TEST_F(NamesTest, ARankUpPageOpensScrolledWithTheBottomAreaLoweredAndNoInput) {
    RankInfoPage* page = RankInfoPage::Show(Dialogs(), 3);
    ASSERT_NE(page, nullptr);
    host().RunFrames(30);
    // Thirty frames are more than the ordinary page needed to accept input, so the refusal here
    // belongs to the rank-up form and is not a fade still running.
    EXPECT_FALSE(page->acceptsInput());
    EXPECT_FALSE(page->ScrollRect->vertical());
    EXPECT_EQ(page->BottomArea->anchoredPosition(), (engine::Vector2{0, -250}));
    const float half = engine::ui::RectOf(page->Canvas->gameObject())->rect().height / 2;
    // The content's offset plus half the view is the point shown in the middle. 3030 is the target
    // worked out in the rules test above; with a view 1280 high the offset would be 2390.
    EXPECT_FLOAT_EQ(page->ContentRect->anchoredPosition().y + half, 3030.0f);
    page->SlideBottomAreaIn();
    host().RunFrames(30);
    // The area stays lowered at -250 until SlideBottomAreaIn is called, then comes to rest at -4.
    EXPECT_EQ(page->BottomArea->anchoredPosition(), (engine::Vector2{0, -4}));
    page->OnCloseClicked();
    ASSERT_TRUE(host().RunUntil([] { return !Exists("RankInfoPage"); }, 60));
}

}  // namespace
}  // namespace dialogs_test
