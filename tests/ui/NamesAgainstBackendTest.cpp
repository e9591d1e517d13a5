// Names against the loopback back end: a name chosen under the filter is registered as the
// social user, the leaderboard comes back with it from one request, and a change typed twice
// and confirmed is kept once the back end has taken it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "DialogTest.h"
#include "LoopbackBackend.h"
#include "backend/BackendCaller.h"
#include "backend/BadWordFilter.h"
#include "core/PlayerNameText.h"
#include "core/StringExtensions.h"
#include "core/WLocalization.h"
#include "data/DatabaseManager.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/InputField.h"
#include "ui/LeaderboardDialog.h"
#include "ui/NicknameDialogs.h"
#include "support/RunFramesUntil.h"

namespace dialogs_test {
namespace {

// Runs the name popups and the leaderboard through clicks against a server started for the test,
// so a name travels from the input field through HTTP and back into a row. The word list, the
// connection state and the server's root point are set before a popup opens. Replies arrive in
// real time, so waiting means running frames until a condition holds or a wall-clock limit passes.
// The leaderboard is opened and closed again for each name, which makes it load afresh.
class NamesAgainstBackendTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        DatabaseManager::Instance();
        UserSettings::Instance().SetLanguage("en");
        // "cat" is the one listed word, and the same lists serve English and the default. The
        // empty lists are spelled json::array() because bare braces would become null.
        const nlohmann::json node = {{"justWord", {"cat"}}, {"wholeSentence", nlohmann::json::array()},
                                     {"regex", nlohmann::json::array()}, {"whitelist", nlohmann::json::array()}};
        ASSERT_TRUE(BadWordFilter::GetFilter().LoadData(nlohmann::json{{"en", node}, {"dflt", node}}.dump()));
        engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server = std::make_unique<loopback::LoopbackBackend>(":memory:");
        // The server has to be running before its root point is handed to the caller; without it
        // no later step can work, hence ASSERT.
        ASSERT_GT(server->Start(), 0);
        BackendCaller::SetRootPoint(server->RootPoint());
    }
    void TearDown() override {
        // Requests still under way are finished while the server can answer them. Only then are
        // the client and the server stopped, and the base fixture goes last because running frames
        // needs its host.
        RunUntil([] { return engine::HttpClient::Pending() == 0; });
        engine::HttpClient::Shutdown();
        server->Stop();
        DialogTest::TearDown();
    }
    template <typename Pred>
    bool RunUntil(Pred pred, double wallSeconds = 8) {
        return testing_support::RunFramesUntil(host(), pred, wallSeconds);
    }
    template <class T>
    T* Shown(const std::string& name) {
        // A popup that does not appear is recorded as a failure but does not stop the test, so the
        // result may be null and callers check it.
        EXPECT_TRUE(RunUntil([&] { return Revealed(name); })) << name;
        auto* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The global leaderboard, opened and refreshed from the back end; the own row's name.
    std::string OwnNameOnTheLeaderboard() {
        Dialogs()->ShowLeaderboardDialog();
        auto* board = Shown<LeaderboardDialog>("LeaderboardDialog");
        if (!board) return "<no leaderboard>";
        // The placeholder names come back in place of a real one, so a failed comparison tells
        // which step went wrong.
        std::string name = "<not listed>";
        // Rows exist only after the reply has filled the list. The player's own row is the one
        // with the green filter on.
        RunUntil([&] {
            for (int row : board->GlobalPanel->LiveRowNumbers()) {
                LeaderboardRowView* view = board->GlobalPanel->LiveRow(row);
                if (view && view->GreenFilter->activeSelf()) {
                    name = view->NameText->text();
                    return true;
                }
            }
            return false;
        });
        EXPECT_EQ(board->YourRankText->text(), WLocalization::Get("YourRank") + "1");
        board->CancelClicked();
        // Waits until the dialog is gone, so that a second call finds a newly opened one and not
        // this one.
        RunUntil([] { return !Exists("LeaderboardDialog"); });
        return name;
    }
    std::unique_ptr<loopback::LoopbackBackend> server;
};

TEST_F(NamesAgainstBackendTest, ANameIsChosenShownOnTheLeaderboardAndChanged) {
    bool joined = false;
    Dialogs()->ShowTournamentNameDialog([&] { joined = true; }, nullptr, "LegendsArena", false, true, 0);
    auto* entry = Shown<TournamentNameDialogScript>("TournamentNameDialog");
    ASSERT_NE(entry, nullptr);
    entry->NameField->setText("Kat");
    ASSERT_TRUE(ui().Click("TournamentNameDialog/TopSection/SendButton"));
    EXPECT_TRUE(entry->isOpen()) << "a look-alike of a listed word is refused";
    entry->NameField->setText("Zorbler");
    ASSERT_TRUE(ui().Click("TournamentNameDialog/TopSection/SendButton"));
    // The callback alone is not enough: the registration must also have reached the back end
    // before the leaderboard is requested.
    ASSERT_TRUE(RunUntil([&] { return joined && engine::HttpClient::Pending() == 0; }));
    EXPECT_EQ(UserIdHelper::Instance().NickName().value_or(""), "Zorbler");
    EXPECT_EQ(OwnNameOnTheLeaderboard(), "Zorbler");

    Dialogs()->ShowChangeNameDialog(nullptr, nullptr, "Settings", false);
    auto* change = Shown<ChangeNameDialogScript>("ChangeNameDialog");
    ASSERT_NE(change, nullptr);
    // Three presses of one button: the name, the same name again, then the confirmation, for which
    // nothing is typed. Only the last press waits for the dialog to close, for up to one second.
    for (int i = 0; i < 3; ++i) {
        if (i < 2) change->NameField->setText("<b>Nova</b>");
        ASSERT_TRUE(ui().Click("ChangeNameDialog/TopSection/Actionbutton")) << i;
        RunUntil([&] { return i < 2 || !Exists("ChangeNameDialog"); }, 1);
    }
    ASSERT_TRUE(RunUntil([] { return Revealed("ChangeNameSuccessDialog"); }));
    // The typed markup is cleaned from the name on entry; what is left is kept and shown.
    const std::string kept = UserIdHelper::Instance().NickName().value_or("");
    EXPECT_EQ(kept, StringExtensions::RemoveUnsupportedCharacters("<b>Nova</b>"));
    ASSERT_TRUE(ui().Click("ChangeNameSuccessDialog/TopSection/OkButton"));
    RunUntil([] { return !Exists("ChangeNameSuccessDialog"); });
    // The row shows the name after PlayerNameText::Clean, so the kept name goes through the same
    // cleaning before it is compared.
    EXPECT_EQ(OwnNameOnTheLeaderboard(), PlayerNameText::Clean(kept));
}

}  // namespace
}  // namespace dialogs_test
