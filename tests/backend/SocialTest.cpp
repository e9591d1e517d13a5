// The social network's login executor, the connect command with its account switch and
// reward, and the friends' caches, against the SDK's desktop stand-in and the loopback back end.
#include <gtest/gtest.h>

#include "BackendTestFixture.h"
#include "backend/ConnectToFacebookCommand.h"
#include "backend/FacebookExecutor.h"
#include "backend/Friends.h"
#include "data/InventoryHelper.h"
#include "data/UserIdHelper.h"
#include "platform/SocialSdk.h"

namespace backend_test {
namespace {

using platform::DesktopSocialSdk;
using tamrik::FacebookExecutor;
using tamrik::UserIdHelper;

// The back end's own full synchronisation instead of the fixture's none.
struct SocialLinks : TestLinks {
    bool realSync = true;
    // Counts the request before choosing, so fullSyncs rises in either mode. The qualified call
    // goes straight to the interface's own implementation, past the override in TestLinks.
    tamrik::CommandPtr CreateSyncFullCommand(std::function<void(bool, bool)> done) override {
        ++fullSyncs;
        return realSync ? tamrik::IBackendLinks::CreateSyncFullCommand(std::move(done)) : nullptr;
    }
};

class SocialTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // After the base set-up, so that these links are the ones in force when the test body
        // starts.
        tamrik::BackendLinks::Set(&socialLinks);
        sdk.script.initDelaySeconds = 0;
        platform::SocialSdk::Install(&sdk);
    }
    void TearDown() override {
        // The SDK is a member of this fixture; it is unregistered here so that no global pointer
        // to it outlives the test.
        platform::SocialSdk::Install(nullptr);
        BackendTest::TearDown();
    }
    void InitSdk() {
        sdk.Init(&FacebookExecutor::OnInitComplete);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return sdk.IsInitialized(); }));
    }
    // Runs Execute to its callback.
    bool Login() {
        // The optional tells "not called back yet" from "called back with false"; if the wait runs
        // out, the method returns false and the expectation has already failed the test.
        std::optional<bool> result;
        FacebookExecutor::Instance().Execute([&](bool ok) { result = ok; });
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
        return result.value_or(false);
    }
    // The result comes back through a reference because ASSERT_TRUE can only be used in a function
    // returning void. The pair holds whether the connect succeeded and whether the account
    // changed.
    void Connect(std::optional<std::pair<bool, bool>>& result) {
        auto command = std::make_shared<tamrik::ConnectToFacebookCommand>(
            [&result](bool ok, bool changed) { result = std::make_pair(ok, changed); });
        tamrik::BackendCaller::Instance().Send(tamrik::CommandList{command});
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    }

    SocialLinks socialLinks;
    DesktopSocialSdk sdk;
};

// An Execute during start-up is not queued: the caller hears false inside the call itself, and the
// ten frames afterwards show that no login is made up for later.
TEST_F(SocialTest, ExecuteWhileTheSdkStartsAnswersFalseAndTriesNoLogin) {
    sdk.script.initDelaySeconds = 30;
    sdk.Init(nullptr);
    std::optional<bool> result;
    FacebookExecutor::Instance().Execute([&](bool ok) { result = ok; });
    ASSERT_TRUE(result.has_value()) << "answered at once";
    EXPECT_FALSE(*result);
    host().RunFrames(10);
    EXPECT_EQ(sdk.loginRequests, 0);
}

// The second Execute joins the login already running. Each caller still gets its own answer, so
// the one shared login leads to two calls.
TEST_F(SocialTest, TwoExecutesInOneFrameRunOneLoginAndBothHearTrue) {
    InitSdk();
    int calls = 0, trues = 0;
    auto cb = [&](bool ok) {
        ++calls;
        trues += ok ? 1 : 0;
    };
    FacebookExecutor::Instance().Execute(cb);
    FacebookExecutor::Instance().Execute(cb);
    ASSERT_TRUE(RunUntil([&] { return calls == 2; }));
    // Gives a surplus call the time to arrive before the count is checked again.
    host().RunFrames(5);
    EXPECT_EQ(calls, 2) << "each call back exactly once";
    EXPECT_EQ(trues, 2);
    EXPECT_EQ(sdk.loginRequests, 1);
    // If the flag stayed up, a later Execute would be taken for one more caller of a login that
    // has already ended.
    EXPECT_FALSE(FacebookExecutor::Instance().loginInProgress);
}

TEST_F(SocialTest, CancelledOrFailedLoginAnswersFalseWithoutRefresh) {
    InitSdk();
    for (auto outcome : {DesktopSocialSdk::LoginOutcome::Cancelled, DesktopSocialSdk::LoginOutcome::Failed}) {
        sdk.script.loginOutcome = outcome;
        // Short enough to call for a refresh after a successful login, so the zero refreshes below
        // come from the outcome and not from a long-lived token.
        sdk.script.tokenLifetimeSeconds = 10;
        EXPECT_FALSE(Login());
        host().RunFrames(3);
    }
    EXPECT_EQ(sdk.refreshRequests, 0);
    EXPECT_EQ(sdk.loginRequests, 2);
}

TEST_F(SocialTest, ATokenExpiringWithinAMinuteIsRefreshedBeforeTheCallback) {
    InitSdk();
    sdk.script.tokenLifetimeSeconds = 30;
    // Spreads the SDK's answers over several frames, so a callback fired before the refresh was
    // done would still see the old expiry.
    sdk.script.answerFrames = 3;
    std::optional<bool> result;
    int64_t expiryAtCallback = 0;
    FacebookExecutor::Instance().Execute([&](bool ok) {
        result = ok;
        // Read inside the callback, because the order is what is tested: a check after the wait
        // could see a token that was refreshed too late.
        expiryAtCallback = sdk.CurrentAccessToken()->ExpirationTimeUtcMicros;
    });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_EQ(sdk.refreshRequests, 1);
    // Expiries are in microseconds. An hour is 3,600,000,000, too big for 32 bits, hence the
    // int64_t; the first token had only about 30,000,000 left.
    EXPECT_GT(expiryAtCallback - engine::WallClock::UtcNowMicros(), int64_t(3600) * 1000000) << "the refreshed token";
}

TEST_F(SocialTest, LoginKeepsTheTokenOfTheStoredAccountAndNeverLogsIt) {
    InitSdk();
    // The stored id has to be that of the SDK's user before the login, as the token is kept for
    // the account already linked.
    UserIdHelper::Instance().SetFacebookId(sdk.script.userId);
    UserIdHelper::Instance().WriteToDb();
    ASSERT_TRUE(Login());
    const std::string token = sdk.CurrentAccessToken()->TokenString;
    EXPECT_EQ(UserIdHelper::Instance().FacebookToken().value_or(""), token);
    EXPECT_FALSE(Logged(token));
}

// Graph errors: only an OAuth error 190 ends the link, and nothing raises.
TEST_F(SocialTest, OnlyOAuthError190SoftLogsOut) {
    struct Case {
        const char* raw;
        bool logsOut;
    };
    // Type and code must both match, and the code may be a number or a string of digits. The other
    // rows each break one part: another code, another type, no code, a code that is not a number,
    // no error object, text that is not JSON, and JSON whose top level is an array.
    const Case cases[] = {
        {R"({"error":{"message":"x","type":"OAuthException","code":190}})", true},
        {R"({"error":{"message":"x","type":"OAuthException","code":"190"}})", true},
        {R"({"error":{"message":"x","type":"OAuthException","code":102}})", false},
        {R"({"error":{"message":"x","type":"GraphMethodException","code":190}})", false},
        {R"({"error":{"message":"x","type":"OAuthException"}})", false},
        {R"({"error":{"type":"OAuthException","code":"abc"}})", false},
        {R"({"other":1})", false},
        {"not json", false},
        {"[1,2]", false},
    };
    InitSdk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // The login and the stored link are set up again for each row, because a row that logs out
        // clears both.
        sdk.SetLoggedIn(3600);
        UserIdHelper::Instance().SetFacebookId(std::string("1000000000042"));
        UserIdHelper::Instance().SetFacebookToken(std::string("secret"));
        UserIdHelper::Instance().WriteToDb();
        platform::GraphResult result;
        result.Error = "graph failed";
        result.RawResult = c.raw;
        // Broken or unexpected error text has to be passed over quietly, as this runs on whatever
        // came back.
        EXPECT_NO_THROW(FacebookExecutor::Instance().ProcessError(result));
        EXPECT_EQ(!UserIdHelper::Instance().FacebookId().has_value(), c.logsOut);
        EXPECT_EQ(!sdk.IsLoggedIn(), c.logsOut);
        // This test makes no back-end login, so the id is 0 from the start and has to remain so.
        EXPECT_EQ(UserIdHelper::Instance().UserId() == 0, true) << "the back-end user stays as it was";
    }
}

TEST_F(SocialTest, TheNameRequestStoresTheNameAndItsOAuthErrorSoftLogsOut) {
    InitSdk();
    sdk.SetLoggedIn(3600);
    UserIdHelper::Instance().SetFacebookId(sdk.script.userId);
    UserIdHelper::Instance().WriteToDb();
    FacebookExecutor::Instance().SetName();
    // The request is answered in a later frame, so the wait is on the stored name itself.
    ASSERT_TRUE(RunUntil([] { return UserIdHelper::Instance().FacebookName().has_value(); }));
    EXPECT_EQ(*UserIdHelper::Instance().FacebookName(), "Desktop Player");
    EXPECT_EQ(sdk.graphQueries.back(), "/me?fields=name");

    UserIdHelper::Instance().SetFacebookName(std::nullopt);
    // The second name request meets the error that ends the link, which shows that SetName passes
    // its failures on to the same error handling.
    sdk.script.graphError = std::make_pair(std::string("OAuthException"), 190);
    FacebookExecutor::Instance().SetName();
    ASSERT_TRUE(RunUntil([] { return !UserIdHelper::Instance().FacebookId().has_value(); }));
    EXPECT_FALSE(sdk.IsLoggedIn());
}

// A first link pays 100 coins and leaves the account alone, hence the pair of true for success and
// false for no change of account.
TEST_F(SocialTest, ANewLinkGrantsTheRewardOnceAndKeepsTheUser) {
    LogIn();
    InitSdk();
    ASSERT_TRUE(Login());
    const int64_t user = UserIdHelper::Instance().UserId();
    auto& inventory = tamrik::InventoryHelper::Instance();
    // Amounts are read beforehand, so the test checks the difference and not the starting balance.
    const int coins = inventory.GetItemAmount(tamrik::InventoryItemType::Coins);
    const int delayed = inventory.DelayedCoins();
    std::optional<std::pair<bool, bool>> result;
    Connect(result);
    EXPECT_EQ(*result, std::make_pair(true, false));
    EXPECT_EQ(UserIdHelper::Instance().UserId(), user);
    EXPECT_EQ(UserIdHelper::Instance().FacebookId().value_or(""), sdk.script.userId);
    EXPECT_EQ(inventory.GetItemAmount(tamrik::InventoryItemType::Coins), coins + 100);
    // The reward is also recorded as delayed coins, so both numbers must rise by 100.
    EXPECT_EQ(inventory.DelayedCoins(), delayed + 100);
    EXPECT_TRUE(tamrik::ConnectToFacebookReply::IsNewFBLogin);
    EXPECT_FALSE(Logged(sdk.CurrentAccessToken()->TokenString));
}

// Plays two devices in one process. The server remembers the link made by the first user; the
// second user connects with the same social account and is moved over to the first.
TEST_F(SocialTest, ALinkOwnedByAnotherAccountSwitchesToItKeepingTheOldUser) {
    // A first device links the social account to its user.
    LogIn();
    InitSdk();
    ASSERT_TRUE(Login());
    std::optional<std::pair<bool, bool>> first;
    Connect(first);
    const int64_t linked = UserIdHelper::Instance().UserId();

    // A fresh device: another user, then the connect switches to the linked one.
    UserIdHelper::Instance().Reset();
    UserIdHelper::Instance().WriteToDb();
    LogIn();
    const int64_t device = UserIdHelper::Instance().UserId();
    // With equal ids there would be nothing to switch, and the checks below would say nothing.
    ASSERT_NE(device, linked);
    std::optional<std::pair<bool, bool>> second;
    Connect(second);
    EXPECT_EQ(*second, std::make_pair(true, true));
    EXPECT_EQ(UserIdHelper::Instance().UserId(), linked);
    EXPECT_EQ(UserIdHelper::Instance().OldUserId(), device) << "kept for the switch back";
    // The flag is static and the first connect was a new link, so the second connect has to take
    // it back.
    EXPECT_FALSE(tamrik::ConnectToFacebookReply::IsNewFBLogin);
}

// There is no Login() here, so the SDK has no token to offer. The command must still call back,
// with false for both values.
TEST_F(SocialTest, ConnectWithoutALoggedInSdkFailsTheBatch) {
    LogIn();
    InitSdk();
    std::optional<std::pair<bool, bool>> result;
    Connect(result);
    EXPECT_EQ(*result, std::make_pair(false, false));
    EXPECT_FALSE(UserIdHelper::Instance().FacebookId().has_value());
    EXPECT_TRUE(Logged("Facebook is not logged in!"));
}

TEST_F(SocialTest, ConnectThatTheServerRejectsChangesNothing) {
    LogIn();
    InitSdk();
    ASSERT_TRUE(Login());
    const int coins = tamrik::InventoryHelper::Instance().GetItemAmount(tamrik::InventoryItemType::Coins);
    // Pushed after both logins, so it is the connect request that gets the failing code.
    server->PushFault(loopback::Fault{loopback::Fault::Kind::ResultCode, 1});
    std::optional<std::pair<bool, bool>> result;
    Connect(result);
    EXPECT_EQ(*result, std::make_pair(false, false));
    EXPECT_FALSE(UserIdHelper::Instance().FacebookId().has_value());
    EXPECT_EQ(tamrik::InventoryHelper::Instance().GetItemAmount(tamrik::InventoryItemType::Coins), coins);
}

// Without a stored back-end user there is nothing to synchronise, so the logout ends in the SDK
// alone and the server sees no request.
TEST_F(SocialTest, LogoutWithoutABackendUserEndsTrueWithoutARequest) {
    InitSdk();
    sdk.SetLoggedIn(3600);
    std::optional<bool> result;
    FacebookExecutor::Instance().Logout([&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_EQ(server->RequestCount(), 0);
}

// The logout's result tells whether the full sync worked, not whether the logout did: the user is
// kept in both rounds, and only the answer differs.
TEST_F(SocialTest, LogoutReportsWhetherTheKeptUsersProgressCameBack) {
    LogIn();
    const int64_t user = UserIdHelper::Instance().UserId();
    InitSdk();
    for (bool serverFails : {false, true}) {
        SCOPED_TRACE(serverFails);
        sdk.SetLoggedIn(3600);
        // Saves the present user as the one to return to; the logout then goes back to it and asks
        // for its progress.
        UserIdHelper::Instance().SaveCurrentUserIdAndToken();
        if (serverFails) server->PushFault(loopback::Fault{loopback::Fault::Kind::ResultCode, 1});
        const int before = server->RequestCount();
        std::optional<bool> result;
        FacebookExecutor::Instance().Logout([&](bool ok) { result = ok; });
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, !serverFails);
        EXPECT_EQ(server->RequestCount(), before + 1) << "exactly one full synchronisation";
        EXPECT_EQ(UserIdHelper::Instance().UserId(), user);
    }
}

TEST(SocialIds, OnlyDigitsAreSocialIds) {
    // The last entry is 33 digits long and is refused for its length alone; the others are empty
    // or hold something other than digits.
    for (const char* bad : {"", "../1", "1/2", "12a", "..", "1 2", "123456789012345678901234567890123"})
        EXPECT_FALSE(tamrik::FBWrapper::IsValidSocialId(bad)) << bad;
    for (const char* good : {"1", "1000000000042"}) EXPECT_TRUE(tamrik::FBWrapper::IsValidSocialId(good)) << good;
}

TEST(SocialPictures, ScaleTextureGivesTheAskedSizeAndKeepsFlatColours) {
    engine::Bitmap source(200, 200, 0xFF336699u);
    // In a picture of one colour every sample is equal, so any way of blending must return that
    // colour. The first and the last pixel are checked because reading past the edge would show
    // there.
    engine::Bitmap out = tamrik::FBWrapper::ScaleTexture(source, 100, 100);
    ASSERT_EQ(out.width(), 100);
    ASSERT_EQ(out.height(), 100);
    EXPECT_EQ(out.at(0, 0), 0xFF336699u);
    EXPECT_EQ(out.at(99, 99), 0xFF336699u);
}

// ---- friends ----

TEST(SimpleLimitedCache, CapacityCountsQueuePlaces) {
    // With room for two, the third Put pushes out the oldest key, 1.
    tamrik::SimpleLimitedCache<int, int> a(2);
    a.Put(1, 10), a.Put(2, 20), a.Put(3, 30);
    EXPECT_FALSE(a.HasKey(1));
    EXPECT_TRUE(a.HasKey(2) && a.HasKey(3));

    tamrik::SimpleLimitedCache<int, int> b(2);
    // Putting a key again adds a second place to the queue. It holds 1, 1 and then 2, which is one
    // too many; the front 1 goes and takes the entry with it, although the newer place of 1
    // remains.
    b.Put(1, 10), b.Put(1, 11), b.Put(2, 20);
    EXPECT_FALSE(b.HasKey(1)) << "the older place of 1 was evicted, and with it the entry";
    EXPECT_TRUE(b.HasKey(2));
    // A missing key gives the value type's default, so Get alone cannot tell a stored 0 from an
    // absent entry; HasKey can.
    EXPECT_EQ(b.Get(1), 0);
    EXPECT_EQ(b.GetKeyValuePairs().size(), 1u);
}

TEST(FBFriendsManager, NamesAndListsAreNeverFilled) {
    tamrik::FBFriendsManager manager;
    EXPECT_EQ(manager.GetShortNameWithFacebookId("1"), "No Name");
    EXPECT_EQ(manager.GetFullNameWithFacebookId("1"), "No Name");
    bool called = false;
    // The callback is dropped and not answered with an empty list, so a caller must not wait for
    // it.
    manager.GetOrRequestGameFriendList([&](const auto&) { called = true; });
    manager.GetOrRequestInvitableFriendList([&](const auto&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(manager.GameFriends().has_value());
}

TEST(FBFriendsManager, FormatFacebookName) {
    // The first word is kept and the last one is cut to its initial and a full stop, so "Jane Q
    // Public" loses its middle. A single word keeps a trailing space, and blank input gives an
    // empty string. In the last row the initial takes two bytes in UTF-8 and must not be split.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, ""},
        {"", ""},
        {"    ", ""},
        {"  Ada   Lovelace  ", "Ada L."},
        {"Jane Q Public", "Jane P."},
        {"Jane", "Jane "},
        {"Jane\t\tDoe", "Jane D."},
        {"Zoë Émile", "Zoë É."},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(tamrik::FBFriendsManager::FormatFacebookName(in), out) << in.value_or("<none>");
}

TEST(WLeaderboardEntry, CommasLeaveTheNameAndBadLinesAreSkipped) {
    // The fields are id, score, public name and social id, and each line is written in that order.
    // A comma inside a name would add a fifth field, so it is removed; the empty social id still
    // leaves its comma, which keeps the field count at four.
    std::vector<tamrik::WLeaderboardEntry> entries{{"7", 1200, "Smith, Jane", "11"}, {"8", 5, "Bo", ""}};
    const std::string text = tamrik::WLeaderboardEntry::SerializeLeaderboard(entries);
    EXPECT_EQ(text, "7,1200,Smith Jane,11\n8,5,Bo,\n");
    auto back = tamrik::WLeaderboardEntry::DeserializeLeaderboard(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].publicName, "Smith Jane");
    EXPECT_EQ((*back)[0].score, 1200);
    EXPECT_EQ((*back)[1].fbid, "");

    // Bad lines in turn: one field, a score that is not a number, two fields, and a score with a
    // letter behind its digits. Only 3,40,Ann,4 has four fields and a whole number.
    auto mixed = tamrik::WLeaderboardEntry::DeserializeLeaderboard(std::string("x\n1,abc,N,2\n1,2\n3,40,Ann,4\n1,5x,N,2\n"));
    ASSERT_TRUE(mixed.has_value());
    ASSERT_EQ(mixed->size(), 1u) << "only the good line is read";
    EXPECT_EQ((*mixed)[0].id, "3");
    // Empty text counts as no leaderboard at all, the same as a missing value, and does not give
    // an empty list.
    EXPECT_FALSE(tamrik::WLeaderboardEntry::DeserializeLeaderboard(std::string()).has_value());
    EXPECT_FALSE(tamrik::WLeaderboardEntry::DeserializeLeaderboard(std::nullopt).has_value());
}

TEST_F(SocialTest, FriendsScoresAreKeptPerLevelUntilTheReset) {
    pb::FriendScore s;
    s.set_facebookid("5");
    s.set_score(900);
    tamrik::FacebookFriendsHelper::Instance().AddScores(12, {s});
    // A level without stored scores gives no value, which callers can tell from a level whose list
    // is empty.
    EXPECT_FALSE(tamrik::FacebookFriendsHelper::Instance().GetScores(13).has_value());
    ASSERT_TRUE(tamrik::FacebookFriendsHelper::Instance().GetScores(12).has_value());
    EXPECT_EQ(tamrik::FacebookFriendsHelper::Instance().GetScores(12)->at(0).score(), 900);
    // The helper is shared by the whole process, so without the reset the scores would still be
    // there for later users of it.
    tamrik::FacebookFriendsHelper::Reset();
    EXPECT_FALSE(tamrik::FacebookFriendsHelper::Instance().GetScores(12).has_value());
}

}  // namespace
}  // namespace backend_test
