// The confirm dialogs of the support form and the social-network flows, the booster
// information and the no-connection dialog: what each says and which action its buttons run,
// in both text tables and both orientations. With TAMRIK_DIALOG_SHOTS set to a folder, each
// dialog is also saved there as a picture.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DialogTest.h"
#include "content/art/GameArt.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "engine/net/Reachability.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "ui/SocialConnect.h"

namespace dialogs_test {
namespace {

// Records the connects the failed dialog starts; the test answers them.
struct FakeSocial : ISocialConnect {
    // One entry for each StartLogin call, in order, so it tells both how many logins began and
    // from where.
    std::vector<std::string> sources;
    // The callback of the latest login, empty until one has started. Calling it plays the moment
    // the login reports back.
    std::function<void(bool)> pending;
    // Keeps the callback without calling it, which leaves the login open for as long as the test
    // likes.
    void StartLogin(const std::string& source, bool, std::function<void(bool)> done, DialogManager*) override {
        sources.push_back(source);
        pending = std::move(done);
    }
};

// Loads the text table for each test and afterwards undoes the process-wide settings that a test
// may have changed.
class ConfirmDialogsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        WLocalization::InitLanguage();
        // The tests compare shown text with Get of the same key, so with no table loaded both
        // sides could be the bare key and still match.
        ASSERT_NE(WLocalization::Get("TryAgain"), "TryAgain") << "the text table is loaded";
    }
    void TearDown() override {
        // The fake is a local of the test body and is already gone here, so the pointer to it is
        // dropped before anything else is torn down.
        SocialConnect::Set(nullptr);
        // Runs even when a test stops early at a failed ASSERT, so a watch never reaches the next
        // test.
        engine::Reachability::Stop();
        DialogTest::TearDown();
    }
    // Runs frames until the dialog is revealed and returns false at the limit of 120, so a dialog
    // that fails to open fails the test instead of hanging it.
    bool WaitRevealed(const std::string& name) {
        return host().RunUntil([&] { return Revealed(name); }, 120);
    }
    // A closed dialog needs some frames to disappear. Waiting for that matters before a dialog
    // with the same object name is opened again.
    bool WaitGone(const std::string& name) {
        return host().RunUntil([&] { return !Exists(name); }, 120);
    }
};

// One dialog: how to open it with two counting actions, its object, its title and message
// keys, and which action OK and the close cross run (0 none, 1 the first, 2 the second).
struct Row {
    // Also the root of the paths by which the tests find the dialog's texts and buttons.
    const char* name;
    // The manager is passed in and both actions are always offered; a row whose dialog takes fewer
    // ignores the rest.
    std::function<void(DialogManager&, std::function<void()>, std::function<void()>)> open;
    const char* titleKey;
    const char* messageKey;
    // For example, 1 and 2 on the are-you-sure row mean that OK runs the first action and the
    // cross the second, while 1 and 1 on the logout row mean that both run the first.
    int onOk, onClose;
};

// Builds a new list on each call. The openers capture nothing, so a copied row stays valid after
// the list is gone.
std::vector<Row> Rows() {
    return {
        {"SupportSentDialog", [](DialogManager& d, auto, auto) { d.ShowSupportSentDialog(); }, "SupportSentTitle",
         "SupportSentMessage", 0, 0},
        {"FacebookAreYouSureDialog", [](DialogManager& d, auto a, auto b) { d.ShowFacebookAreYouSure(a, b); },
         "DisconnectTitle", "DisconnectQuestion", 1, 2},
        {"FacebookLogoutDialog", [](DialogManager& d, auto a, auto) { d.ShowFacebookLogout(a); }, "DisconnectedTitle",
         "DisconnectedMessage", 1, 1},
        {"FacebookSuccessDialog", [](DialogManager& d, auto a, auto) { d.ShowFacebookSuccessDialog(a); },
         "ConnectedTitle", "ConnectedMessage", 1, 1},
        {"BoosterInfoDialog", [](DialogManager& d, auto a, auto) { d.ShowBoosterInfoDialog(a); }, "BoosterInfoTitle",
         "BoosterInfoIntro", 1, 1},
    };
}

TEST_F(ConfirmDialogsTest, EachDialogSaysWhatHappenedAndItsButtonsRunTheirActions) {
    for (const Row& row : Rows()) {
        for (const char* button : {"OkButton", "CloseButton"}) {
            SCOPED_TRACE(std::string(row.name) + " " + button);
            // New counters for each opening. The dialog's actions refer to them, so the pass has
            // to see the dialog gone before they go out of scope.
            int first = 0, second = 0;
            row.open(*Dialogs(), [&] { ++first; }, [&] { ++second; });
            ASSERT_TRUE(WaitRevealed(row.name));
            const std::string top = std::string(row.name) + "/TopSection/";
            EXPECT_EQ(TextOf(top + "Title"), WLocalization::Get(row.titleKey));
            EXPECT_EQ(TextOf(top + "Message"), WLocalization::Get(row.messageKey));
            ASSERT_TRUE(ui().Click(top + button));
            ASSERT_TRUE(WaitGone(row.name));
            // The name is made a std::string because comparing two char pointers would compare
            // addresses, not letters.
            const int expected = std::string(button) == "OkButton" ? row.onOk : row.onClose;
            // Both counters are checked, so running the wrong action fails as well as running
            // none. The are-you-sure dialog closed by its cross gives first 0 and second 1.
            EXPECT_EQ(first, expected == 1 ? 1 : 0);
            EXPECT_EQ(second, expected == 2 ? 1 : 0);
        }
    }
    // Two, because the row was opened once for each button.
    EXPECT_EQ(Dialogs()->CountOf("FacebookAreYouSure"), 2);
}

TEST_F(ConfirmDialogsTest, TheSuccessDialogShowsOnceUntilItIsClosed) {
    Dialogs()->ShowFacebookSuccessDialog(nullptr);
    // The second request comes before any frame has run, so the guard has to work from the first
    // call and not from the moment the dialog is visible.
    Dialogs()->ShowFacebookSuccessDialog(nullptr);
    ASSERT_TRUE(WaitRevealed("FacebookSuccessDialog"));
    EXPECT_EQ(Dialogs()->CountOf("FacebookSuccess"), 1);
    ASSERT_TRUE(ui().Click("FacebookSuccessDialog/TopSection/OkButton"));
    ASSERT_TRUE(WaitGone("FacebookSuccessDialog"));
    Dialogs()->ShowFacebookSuccessDialog(nullptr);
    // The count rises again after the close, which shows that closing lifts the guard. It is read
    // right after the call, with no wait for the dialog to appear.
    EXPECT_EQ(Dialogs()->CountOf("FacebookSuccess"), 2);
}

TEST_F(ConfirmDialogsTest, TryAgainStartsANewLoginFromTheSameSourceAndRunsOkWhenItReportsBack) {
    FakeSocial social;
    SocialConnect::Set(&social);
    int ok = 0, cancel = 0;
    Dialogs()->ShowFacebookFailedDialog("settings", [&] { ++ok; }, [&] { ++cancel; });
    ASSERT_TRUE(WaitRevealed("FacebookFailedDialog"));
    // The OK button of this dialog carries the try-again text.
    EXPECT_EQ(TextOf("FacebookFailedDialog/TopSection/OkButton/Text"), WLocalization::Get("TryAgain"));
    ASSERT_TRUE(ui().Click("FacebookFailedDialog/TopSection/OkButton"));
    ASSERT_TRUE(WaitGone("FacebookFailedDialog"));
    // The login has started by the time the dialog is gone, with the source string the dialog was
    // given.
    ASSERT_EQ(social.sources, (std::vector<std::string>{"settings"}));
    EXPECT_EQ(ok, 0) << "not before the login reports back";
    // Reports a failed login, and the OK action runs all the same.
    social.pending(false);
    EXPECT_EQ(ok, 1) << "whatever the login's result";
    EXPECT_EQ(cancel, 0);

    // Close starts nothing.
    Dialogs()->ShowFacebookFailedDialog("prelevel", [&] { ++ok; }, [&] { ++cancel; });
    ASSERT_TRUE(WaitRevealed("FacebookFailedDialog"));
    ASSERT_TRUE(ui().Click("FacebookFailedDialog/TopSection/CancelButton"));
    ASSERT_TRUE(WaitGone("FacebookFailedDialog"));
    // Still the one login of the first half, so cancelling added none.
    EXPECT_EQ(social.sources.size(), 1u);
    EXPECT_EQ(cancel, 1);
}

TEST_F(ConfirmDialogsTest, TheBoosterInformationShowsEachAdvertBoosterWithPictureNameAndEffect) {
    Dialogs()->ShowBoosterInfoDialog(nullptr);
    ASSERT_TRUE(WaitRevealed("BoosterInfoDialog"));
    // The text keys and the row objects are numbered alike from 1 to 3, so one index reaches both.
    for (int k = 1; k <= 3; ++k) {
        const std::string row = "BoosterInfoDialog/TopSection/Booster" + std::to_string(k) + "/";
        EXPECT_EQ(TextOf(row + "Name"), WLocalization::Get("AdBoosterName" + std::to_string(k)));
        EXPECT_EQ(TextOf(row + "Description"), WLocalization::Get("AdBoosterInfo" + std::to_string(k)));
        engine::GameObject* icon = engine::GameObject::Find(row + "Icon");
        // Stops here when the icon is missing, since the next line uses the pointer.
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->GetComponent<engine::ui::Image>()->sprite(), nullptr) << row;
    }
}

TEST_F(ConfirmDialogsTest, WithTheNetworkUnreachableTheNoConnectionDialogAsksToCheckTheConnection) {
    // The cable pulled: the back end's host cannot be looked up.
    engine::Reachability::Watch("http://backend.invalid/");
    // The name ends in a domain reserved never to resolve, so the lookup fails without touching
    // the real network settings. It must have finished before the dialog opens, as the dialog's
    // words depend on the result.
    engine::Reachability::WaitForCheck();
    int closed = 0;
    Dialogs()->ShowNoConnectionDialog([&] { ++closed; });
    Dialogs()->ShowNoConnectionDialog([&] { ++closed; });  // one at a time
    ASSERT_TRUE(WaitRevealed("NoConnectionDialog"));
    EXPECT_EQ(Dialogs()->CountOf("NoConnection"), 1);
    EXPECT_EQ(TextOf("NoConnectionDialog/TopSection/Title"), WLocalization::Get("NoConnection"));
    EXPECT_EQ(TextOf("NoConnectionDialog/TopSection/Message"), WLocalization::Get("Prob"));
    ASSERT_TRUE(ui().Click("NoConnectionDialog/TopSection/OkButton"));
    ASSERT_TRUE(WaitGone("NoConnectionDialog"));
    // Both requests brought a callback, but only the one whose dialog was shown has run.
    EXPECT_EQ(closed, 1);

    // Back on the network, the server is the one that failed; a given message stands.
    engine::Reachability::Stop();
    // With the watch stopped, the state is set by hand, so the next dialog finds a working
    // network.
    engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Dialogs()->ShowNoConnectionDialog();
    ASSERT_TRUE(WaitRevealed("NoConnectionDialog"));
    EXPECT_EQ(TextOf("NoConnectionDialog/TopSection/Title"), WLocalization::Get("ConnectionErrorTitle"));
    EXPECT_EQ(TextOf("NoConnectionDialog/TopSection/Message"), WLocalization::Get("MightProblem"));
    PressBack();
    ASSERT_TRUE(WaitGone("NoConnectionDialog"));
    Dialogs()->ShowNoConnectionDialog(nullptr, "The store could not open.");
    ASSERT_TRUE(WaitRevealed("NoConnectionDialog"));
    EXPECT_EQ(TextOf("NoConnectionDialog/TopSection/Message"), "The store could not open.");
}

TEST_F(ConfirmDialogsTest, APopupWhoseLayerIsMissingOpensNothingAndTheFlowGoesOn) {
    DialogLinks::SetMeta(nullptr);
    // The console setting is process-wide, so the old value is kept and put back at the end.
    const bool toConsole = LogManager::LogToConsole();
    LogManager::SetLogToConsole(true);
    int cancelled = 0;
    Dialogs()->ShowCrownInfoDialog(nullptr, [&] { ++cancelled; });
    Dialogs()->ShowTournamentInfoDialog(nullptr, [&] { ++cancelled; });
    // Gives a dialog that opens late the time to show up before the checks say that none did.
    host().RunFrames(30);
    // One cancel from each of the two popups: the caller is told at once that nothing will open
    // and can go on.
    EXPECT_EQ(cancelled, 2);
    // The count goes up although no dialog opened, so it counts requests and not open dialogs.
    EXPECT_EQ(Dialogs()->CountOf("CrownInfo"), 1);
    EXPECT_EQ(Dialogs()->OpenDialogCount(), 0);
    EXPECT_TRUE(m_log->Contains("CrownInfo has no screen in this build"));
    LogManager::SetLogToConsole(toConsole);
}

// Every dialog of this file in both languages and both orientations: it opens, its texts are
// the language's own (never a bare key), and with TAMRIK_DIALOG_SHOTS its picture is kept.
struct Look {
    // EN or CH, compared with the active language and used in the picture's file name.
    const char* language;
    int width, height;
};

// The base fixture is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConfirmDialogLooks : public ConfirmDialogsTest, public ::testing::WithParamInterface<Look> {
protected:
    // gtest sets the parameter before it builds the fixture, so GetParam already works when the
    // engine's size is asked for.
    engine::EngineConfig Config() override {
        engine::EngineConfig c = ConfirmDialogsTest::Config();
        c.width = GetParam().width;
        c.height = GetParam().height;
        return c;
    }
    void SetUp() override {
        engine::Application::setSystemLanguage(std::string(GetParam().language) == "CH" ? engine::SystemLanguage::Chinese
                                                                                       : engine::SystemLanguage::English);
        ConfirmDialogsTest::SetUp();
        // Set again after the base set-up, which loads the table itself, so the reload below reads
        // this case's language whatever the base left behind.
        engine::Application::setSystemLanguage(std::string(GetParam().language) == "CH" ? engine::SystemLanguage::Chinese
                                                                                       : engine::SystemLanguage::English);
        WLocalization::InitLanguage();
        ASSERT_EQ(WLocalization::activeLanguage(), GetParam().language);
        GameArt::Register();  // the panels and buttons as the game draws them
    }
    // Goes back to English and reloads the table, so tests that run later in the process do not
    // inherit Chinese.
    void TearDown() override {
        engine::Application::setSystemLanguage(engine::SystemLanguage::English);
        WLocalization::InitLanguage();
        ConfirmDialogsTest::TearDown();
    }
};

TEST_P(ConfirmDialogLooks, EveryDialogOpensInTheLanguagesOwnWords) {
    std::vector<std::pair<std::string, std::function<void()>>> dialogs;
    // The row is captured by value because the list from Rows() is gone once this loop ends, while
    // the openers run later.
    for (const Row& row : Rows())
        dialogs.emplace_back(row.name, [row] { row.open(*Dialogs(), nullptr, nullptr); });
    dialogs.emplace_back("FacebookFailedDialog", [] { Dialogs()->ShowFacebookFailedDialog("settings", nullptr, nullptr); });
    dialogs.emplace_back("ConnectToFacebookDialog", [] { Dialogs()->ShowConnectToFacebookDialogQueued(nullptr, nullptr); });
    dialogs.emplace_back("NoConnectionDialog", [] { Dialogs()->ShowNoConnectionDialog(); });
    // The network is unreachable only during the call itself, so the dialog has to choose its
    // words there and not when it appears.
    dialogs.emplace_back("NoNetworkDialog", [] {
        engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
        Dialogs()->ShowNoConnectionDialog();
        engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    });
    const char* shots = std::getenv("TAMRIK_DIALOG_SHOTS");
    for (auto& [name, open] : dialogs) {
        SCOPED_TRACE(name);
        open();
        // This entry has a name of its own for the trace and the picture, but opens the same
        // object as the one before it.
        const std::string object = name == "NoNetworkDialog" ? "NoConnectionDialog" : name;
        ASSERT_TRUE(WaitRevealed(object));
        host().RunFrames(30);  // the pop has settled
        for (const char* part : {"Title", "Message"}) {
            const std::string text = TextOf(object + "/TopSection/" + part);
            EXPECT_FALSE(text.empty()) << part;
            // The table is searched by key, so a shown text that is found there is a key that was
            // never turned into words.
            EXPECT_EQ(WLocalization::texts().count(text), 0u) << part << " shows its key: " << text;
        }
        // For example NoNetworkDialog_EN_720x1280.png, so no two cases write the same file.
        if (shots)
            engine::Graphics::SaveScreenshot(std::string(shots) + "/" + name + "_" + GetParam().language + "_" +
                                             std::to_string(GetParam().width) + "x" +
                                             std::to_string(GetParam().height) + ".png");
        // Each dialog has to close on the back key and be gone before the next, since two entries
        // share one object name.
        PressBack();
        ASSERT_TRUE(WaitGone(object));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ConfirmDialogLooks,
                         ::testing::Values(Look{"EN", 720, 1280}, Look{"EN", 1280, 720}, Look{"CH", 720, 1280},
                                           Look{"CH", 1280, 720}),
                         [](const ::testing::TestParamInfo<Look>& info) {
                             // Gives names such as EN_720x1280. gtest allows only letters, digits
                             // and underscores here.
                             return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace dialogs_test
