// Identity, user settings and the two resets.
#include "DataTestFixture.h"
#include "core/Random.h"
#include "data/FastPropertiesHelper.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/OnceDataHelper.h"
#include "data/PlayersLeaderboardDAO.h"
#include "data/ResetManager.h"
#include "data/ShortGuid.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/SimpleSyncPropertiesDAO.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"
#include "data/UserType.h"
#include "engine/SettingsStore.h"

using namespace tamrik;
using data_test::DataTest;

// Checks how the player's identity, settings and user type are made, stored, restored and cleared.
// Most tests act through a singleton helper, then read the raw row or call RestartGame, after
// which the helpers have to load their state from the database again. The tests of ResetAll and
// WipeAll start from the same FillPlayer data and compare what each reset removes and what it
// leaves. The fixture's backend, meta and shell objects record what the helpers ask of them, so a
// test hooks up its call list before the action it watches.
TEST_F(DataTest, AFirstStartMakesOneDeviceIdThatLaterStartsKeep) {
    auto& user = UserIdHelper::Instance();
    EXPECT_EQ(user.UserId(), 0);
    EXPECT_FALSE(user.IsConnectedToFb());
    std::string id = user.DeviceId();
    // A GUID is 16 bytes, 128 bits, and each character carries 6 of them: 21 characters hold 126
    // bits, so a 22nd is needed for the last two. No padding is added.
    EXPECT_EQ(id.size(), 22u);
    EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
    // Asking for the id is enough to store it. If the row were missing here, the next start would
    // make a different id.
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='KeyDeviceId'"), id);
    RestartGame();
    EXPECT_EQ(UserIdHelper::Instance().DeviceId(), id);
    // A freshly made GUID has to differ from the stored id, which rules out a generator that
    // returns the same value each time.
    EXPECT_NE(UserIdHelper::Instance().DeviceId(), ShortGuid(ShortGuid::NewGuid()).Value);
}

// Each byte contributes a factor of its value plus one, so a zero byte multiplies by 1 instead of
// turning the whole product into 0. The product is kept in 64 bits and wraps.
TEST_F(DataTest, TheDeviceNumberIsTheWrappingProductOfTheIdBytesPlusOne) {
    struct Case {
        ShortGuid::Bytes bytes;
        int64_t expected;
    };
    ShortGuid::Bytes ones{};
    ones.fill(1);  // 2^16
    ShortGuid::Bytes ff{};
    ff.fill(0xFF);  // 256^16 wraps to 0
    // Sixteen zero bytes give 1 to the 16th, which is 1. Bytes of 0xFF give factors of 256, so the
    // product is 2 to the 128th and nothing is left in the low 64 bits. Bytes of 1 give factors of
    // 2, so 65536.
    for (const Case& c : {Case{ShortGuid::Bytes{}, 1}, Case{ff, 0}, Case{ones, 65536}}) {
        // The helper keeps the id it has read, so the statics are dropped before each case;
        // otherwise the second and third case would still see the first id.
        PlayerData::ResetStatics();
        std::string text = ShortGuid::Encode(c.bytes);
        EXPECT_EQ(ShortGuid::Decode(text), c.bytes);
        // The text is stored before UserIdHelper is asked for anything, so the helper finds this
        // id and has no reason to make its own.
        SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("KeyDeviceId", text);
        EXPECT_EQ(UserIdHelper::Instance().DeviceIdInt(), c.expected) << text;
    }
    // A text of the wrong length gives an empty result. The next one has the right 22 characters,
    // so it is refused for its alphabet alone.
    EXPECT_FALSE(ShortGuid::Decode("too short"));
    EXPECT_FALSE(ShortGuid::Decode("!!!!!!!!!!!!!!!!!!!!!!"));
}

TEST(ShortGuidTest, TextsAndNewGuids) {
    ShortGuid::Bytes counting{};
    // The bytes run 3, 20, 37 and so on; the last is 15 * 17 + 3 = 258, which the cast wraps to 2.
    // All 16 differ, so a swapped or dropped byte would show in the text.
    for (size_t i = 0; i < counting.size(); ++i) counting[i] = uint8_t(i * 17 + 3);
    const std::string text = ShortGuid::Encode(counting);
    // The first three bytes, 0x03 0x14 0x25, split into the 6-bit values 0, 49, 16 and 37, which
    // are A, x, Q and l. The text also holds both a dash and letters of either case, so the
    // URL-friendly alphabet is covered.
    EXPECT_EQ(text, "AxQlNkdYaXqLnK2-z-DxAg");
    EXPECT_EQ(ShortGuid::Decode(text), counting);
    // The last character carries 4 bits past the 16 bytes; only the form with them clear is one.
    EXPECT_FALSE(ShortGuid::Decode("AxQlNkdYaXqLnK2-z-DxAh"));
    // This text and the next also have 22 characters, so length is not what rules them out:
    // padding and blanks are not part of the alphabet.
    EXPECT_FALSE(ShortGuid::Decode("AxQlNkdYaXqLnK2-z-DxA="));
    EXPECT_FALSE(ShortGuid::Decode("AxQlNkdYaXqLnK2-z-Dx A"));

    // New GUIDs are version 4 with the standard variant, in the platform's byte order.
    Random::SetSeedBase(77);
    const ShortGuid::Bytes a = ShortGuid::NewGuid();
    const ShortGuid::Bytes b = ShortGuid::NewGuid();
    EXPECT_NE(a, b);
    for (const auto& g : {a, b}) {
        // In this byte order the third group of the GUID is stored low byte first, so the version
        // digit sits in the high half of byte 7 and not of byte 6.
        EXPECT_EQ(g[7] >> 4, 4);
        // The standard variant has the top two bits 10, so shifting byte 8 right by six leaves 2.
        EXPECT_EQ(g[8] >> 6, 2);
        EXPECT_EQ(ShortGuid::Decode(ShortGuid::Encode(g)), g);
    }
    // Setting the same base again restarts the random sequence, so the next GUID equals a, the
    // first one drawn after the earlier call, and not b.
    Random::SetSeedBase(77);
    EXPECT_EQ(ShortGuid::NewGuid(), a) << "ids repeat in runs with a fixed seed";
}

// The three rows are stored behind the helper's back, and the helper has read none of them when it
// is told to write. A write that took its unread fields for empty ones would wipe the user id and
// the Facebook link.
TEST_F(DataTest, WritingTheIdentityNeverBlanksValuesNotReadYet) {
    auto& props = SimpleDbPropertyDao::Instance();
    props.UpdateOrCreateValueByKey("UserId", std::string("501"));
    props.UpdateOrCreateValueByKey("FBId", std::string("fb-9"));
    props.UpdateOrCreateValueByKey("AccountName", std::string("acc"));
    // A login reply sets the token first thing after start and writes.
    UserIdHelper::Instance().SetToken(std::string("tok"));
    ASSERT_TRUE(UserIdHelper::Instance().WriteToDb());
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='FBId'"), "fb-9");
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='UserId'"), "501");
    // After the restart the values come from the database, which shows that the token was stored
    // beside the older rows and that the account name also came through.
    RestartGame();
    EXPECT_EQ(UserIdHelper::Instance().Token(), "tok");
    EXPECT_TRUE(UserIdHelper::Instance().IsConnectedToFb());
    EXPECT_EQ(UserIdHelper::Instance().AccountName(), "acc");
}

TEST_F(DataTest, ANicknameIsStoredOnlyWhenItChanges) {
    std::vector<std::string> calls;
    // The backend appends the name of each recorded call to this list through the pointer, so the
    // list has to be set before the first call under test.
    backend.calls = &calls;
    auto& user = UserIdHelper::Instance();
    // The player has no nickname yet, so an empty one is no change and the backend is not told.
    user.UpdateNickName("");
    EXPECT_TRUE(calls.empty());
    user.UpdateNickName("Zed");
    EXPECT_EQ(calls, std::vector<std::string>{"RefreshUser"});
    // The same name a second time makes no further RefreshUser call; the count stays at 1.
    user.UpdateNickName("Zed");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='NickName'"), "Zed");
}

TEST_F(DataTest, TheTeamIsStoredAndLeavingItClearsTheTeamFlag) {
    FastPropertiesHelper::Instance().SetIsInSocialTeam(true);
    ASSERT_TRUE(UserIdHelper::Instance().UpdateUserTeam(12, std::string("Bees"), 7));
    EXPECT_TRUE(FastPropertiesHelper::Instance().IsInSocialTeam());
    // Team id 0 stands for no team. The call clears the cached flag and its stored row together,
    // so a later start does not bring the membership back.
    ASSERT_TRUE(UserIdHelper::Instance().UpdateUserTeam(0, std::nullopt, 0));
    EXPECT_FALSE(FastPropertiesHelper::Instance().IsInSocialTeam());
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='KeyIsInSocialTeam'"), "0");
    // The missing name replaces the old one; a leftover "Bees" would show a team the player has
    // left.
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='TeamName'"), "<null>");
}

TEST_F(DataTest, StartsAreCountedOncePerRun) {
    struct Case {
        std::optional<std::string> stored;
        int expected;
    };
    // A missing counter starts at 0 and gives 1, a stored 41 gives 42, and text that is no number
    // counts as 0 and so gives 1 as well.
    for (const Case& c : {Case{std::nullopt, 1}, Case{std::string("41"), 42}, Case{std::string("abc"), 1}}) {
        PlayerData::ResetStatics();
        // Dropping the statics does not touch the database, so the counter written by the previous
        // case is removed by hand before the next one is set up.
        SimpleDbPropertyDao::Instance().RemoveKey("StartCounter");
        if (c.stored) SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("StartCounter", c.stored);
        EXPECT_EQ(UserSettings::Instance().PlayCount(), c.expected);
        // The second call of the same run returns the same number: the count goes up on the first
        // read of a run, not on each read.
        EXPECT_EQ(UserSettings::Instance().PlayCount(), c.expected);
        EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='StartCounter'"), std::to_string(c.expected));
    }
}

TEST_F(DataTest, SettingsHaveTheirDefaultsAndSwitchTheAudio) {
    auto& s = UserSettings::Instance();
    EXPECT_TRUE(s.IsNotificationsEnabled());
    // Effects and music are off until something turns them on; on a first run that is
    // InventoryHelper's SetInitialValues.
    EXPECT_FALSE(s.IsFxEnabled());
    EXPECT_FALSE(s.IsMusicEnabled());
    EXPECT_TRUE(s.IsChatEnabled());
    // The chat default is present as a row after it has been read. These settings are stored as t
    // and f, while the social team flag uses 0 and 1.
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='ChatEnabled'"), "t");
    s.SetMusicEnabled(true);
    s.SetFxEnabled(false);
    EXPECT_TRUE(s.IsMusicEnabled());
    // The setters pass the new state on to the shell at once, so the sound follows without a
    // restart.
    EXPECT_EQ(shell.music, 1);
    EXPECT_EQ(shell.fx, 0);
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='FxEnabled'"), "f");

    using L = engine::SystemLanguage;
    const std::vector<std::pair<L, std::string>> languages = {{L::French, "fr"},  {L::German, "de"},     {L::Italian, "it"},
                                                              {L::Japanese, "ja"}, {L::Portuguese, "pt-BR"}, {L::Russian, "ru"},
                                                              {L::Spanish, "es"}, {L::Turkish, "tr"},    {L::Chinese, "en"},
                                                              {L::English, "en"}};
    // A system language without a translation of its own, such as Chinese here, falls back to
    // English.
    for (auto [lang, code] : languages) EXPECT_EQ(UserSettings::LanguageCodeOf(lang), code);
    engine::Application::setSystemLanguage(L::Portuguese);
    // While no language has been chosen, the system's one is used. Once SetLanguage has stored a
    // choice, that choice wins even though the system still reports Portuguese.
    EXPECT_EQ(s.GetLanguage(), "pt-BR");
    s.SetLanguage("de");
    EXPECT_EQ(s.GetLanguage(), "de");
}

TEST_F(DataTest, AUserTypeFlagSetsOnlyItsOwnBit) {
    auto& inv = InventoryHelper::Instance();
    inv.SetUserType(USER_TYPE_PAID, true);
    // The second argument does not say whether the bit is on or off. Passing false still sets the
    // bit, so the amount becomes 1 + 2 = 3.
    inv.SetUserType(USER_TYPE_NAME_CHANGED, false);
    EXPECT_EQ(inv.GetItemAmount(InventoryItemType::UserType), 3);
    EXPECT_TRUE(inv.IsUserTypeExists(USER_TYPE_PAID));
    inv.SetItemAmount(InventoryItemType::UserType, 0, true, false);
    // Type 4 is the server's number 5: the paid and type-3 bits together.
    EXPECT_EQ(int(USER_TYPE_4), 5);
    inv.SetUserType(USER_TYPE_3, true);
    // A type made of several bits exists when each of them is set. Only bit value 4 is stored here
    // and type 4 needs 1 and 4, so the answer is no.
    EXPECT_FALSE(inv.IsUserTypeExists(USER_TYPE_4)) << "type 3 alone is not type 4";
    inv.SetUserType(USER_TYPE_4, true);
    EXPECT_EQ(inv.GetItemAmount(InventoryItemType::UserType), 5);
    EXPECT_TRUE(inv.IsUserTypeExists(USER_TYPE_PAID | USER_TYPE_3));
    // Bits above the known ones are dropped: 0x300 adds 768 to the request, yet the stored amount
    // stays at 127.
    inv.SetUserType(USER_TYPE_ALL_TRUE | 0x300, true);
    EXPECT_EQ(inv.GetItemAmount(InventoryItemType::UserType), 127);
}

TEST_F(DataTest, SwitchingBackToAnOldUserRestoresItsIdTokenAndInbox) {
    std::vector<std::string> calls;
    backend.calls = &calls;
    auto& user = UserIdHelper::Instance();
    // Nothing kept: the identity is cleared, the cloud still follows.
    user.SetUserId(5);
    user.SetFacebookId(std::string("fb"));
    // Having no old user to return to is not an error. The call still succeeds, and the cleared id
    // is written to the database as 0.
    ASSERT_TRUE(user.LoadOldUser());
    EXPECT_EQ(user.UserId(), 0);
    EXPECT_FALSE(user.IsConnectedToFb());
    EXPECT_EQ(calls, std::vector<std::string>{"SwitchCloudUsers"});
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='UserId'"), "0");

    // Kept user 900 with its inbox backup.
    user.SetUserId(900);
    user.SetToken(std::string("old-token"));
    // Keeps the id and token under keys of their own, OldUserId and OldUserToken, so the new
    // user's values stored below do not overwrite them.
    ASSERT_TRUE(user.SaveCurrentUserIdAndToken());
    InboxDAO::Instance().AddEntry("Ann", "m1", 0, 0);
    ASSERT_TRUE(InboxDAO::Instance().SaveToFile("900"));
    // The inbox is emptied after the backup, so the single entry found after the switch can only
    // have come from the file.
    InboxDAO::Instance().Reset();
    user.SetUserId(1000);
    user.SetToken(std::string("new-token"));
    ASSERT_TRUE(user.WriteToDb());
    // The switch has to work in a later run as well, with nothing but the database and the backup
    // file to go by.
    RestartGame();
    ASSERT_TRUE(UserIdHelper::Instance().LoadOldUser());
    EXPECT_EQ(UserIdHelper::Instance().UserId(), 900);
    EXPECT_EQ(UserIdHelper::Instance().Token(), "old-token");
    EXPECT_EQ(InboxDAO::Instance().GetCount(), 1);
    // The kept pair is removed once it has been used, so a second switch would not find the same
    // old user again.
    EXPECT_EQ(RawValue("select count(*) from simple_properties where pkey in ('OldUserId','OldUserToken')"), "0");
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='UserToken'"), "old-token");
}

namespace {
// Puts recognisable values into each store the resets are checked against: user 77, level 12, 250
// coins, sync id 44, one inbox entry. The numbers differ from the defaults, so a cleared value and
// a kept one cannot be confused.
void FillPlayer(DataTest&) {
    auto& user = UserIdHelper::Instance();
    user.SetUserId(77);
    user.SetToken(std::string("tok"));
    user.SetAccountName(std::string("acc"));
    user.WriteToDb();
    user.UpdateUserTeam(3, std::string("Bees"), 9);
    UserSettings::Instance().SetMusicEnabled(true);
    LevelHelper::Instance().SaveOrUpdateLevel(12, 500, 2);
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Coins, 250, true, false);
    OnceDataHelper::Instance().CompleteKey("Tutorial10");
    // One ordinary and one permanent key are completed, since ResetAll must tell them apart.
    OnceDataHelper::Instance().PermanentCompleteKey("Forever");
    FastPropertiesHelper::Instance().SetSyncId(44);
    InboxDAO::Instance().AddEntry("Ann", "m1", 0, 0);
    std::vector<PlayersLeaderboardEntry> lb(1);
    lb[0].nickname = "someone";
    lb[0].userId = 5;
    PlayersLeaderboardDAO::Instance().UpdateFromBackend(lb, 1);
    SimpleSyncPropertiesDAO::Instance().UpdateOrCreateValueByKey("Chest", std::string("x"), 1);
    // This value lives in the settings store, outside the database tables, so emptying the tables
    // does not remove it.
    engine::SettingsStore::SetString("TC_DATA", "{}");
}
}  // namespace

TEST_F(DataTest, ResetAllClearsThePlayersDataInOrderAndKeepsTheRest) {
    FillPlayer(*this);
    std::string oldDevice = UserIdHelper::Instance().DeviceId();
    std::vector<std::string> calls;
    backend.calls = &calls;
    // Both recorders write to the same list, so the comparison below also fixes the order between
    // their calls, not just the order within each.
    meta.calls = &calls;
    ASSERT_TRUE(ResetManager::ResetAll());

    EXPECT_EQ(calls, (std::vector<std::string>{"FacebookFriendsHelper.Reset", "FBFriendsManager.Reset", "ChestHelper.Reset",
                                               "ChampionsLeagueHelper.Reset", "GeneralEventManager.Reset", "DailyBonusHelper.Reset"}));
    // The backup is named after the user id, so it has to be written before the id is cleared to
    // 0.
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/77.dat")) << "the old user's inbox is kept";
    EXPECT_EQ(InboxDAO::Instance().GetCount(), 0);
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 0);
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), 0);
    EXPECT_EQ(InventoryHelper::Instance().CachedCoin(), 0);
    EXPECT_FALSE(OnceDataHelper::Instance().IsCompleted("Tutorial10"));
    EXPECT_TRUE(OnceDataHelper::Instance().IsPermanentCompleted("Forever"));
    EXPECT_EQ(RawValue("select count(*) from simple_properties where pkey='KeySyncId'"), "0");
    auto& user = UserIdHelper::Instance();
    EXPECT_EQ(user.UserId(), 0);
    EXPECT_EQ(user.Token(), std::nullopt);
    EXPECT_EQ(user.TeamId(), 0);
    // Asking for the id after the reset makes a new one, so the device no longer counts as the old
    // one.
    EXPECT_NE(user.DeviceId(), oldDevice);
    EXPECT_EQ(user.AccountName(), "acc") << "the account name stays";
    // The team id is cleared, but the member count given to UpdateUserTeam stays at 9.
    EXPECT_EQ(user.TeamMemberCount(), 9);
    EXPECT_TRUE(UserSettings::Instance().IsMusicEnabled()) << "settings stay";
    EXPECT_EQ(RawValue("select count(*) from PlayersLeaderboard"), "1");
    EXPECT_EQ(RawValue("select count(*) from simple_sync_properties"), "1");
    EXPECT_EQ(engine::SettingsStore::GetString("TC_DATA", ""), "{}");
}

TEST_F(DataTest, ResetAllChangesNothingWhenTheInboxCannotBeKeptOrAStepFails) {
    FillPlayer(*this);
    // A directory takes the place of the temporary file that the backup is written to, so the
    // backup cannot be made. ResetAll then has to stop before it clears anything.
    std::filesystem::create_directory(dataDir() + "/77.dat.tmp");
    EXPECT_FALSE(ResetManager::ResetAll());
    EXPECT_EQ(InboxDAO::Instance().GetCount(), 1);
    EXPECT_EQ(UserIdHelper::Instance().UserId(), 77);
    // With the obstacle gone the backup works again, so the second failure below comes from the
    // database alone.
    std::filesystem::remove(dataDir() + "/77.dat.tmp");

    // The database refuses the last step: every earlier one is undone too.
    std::string device = UserIdHelper::Instance().DeviceId();
    // The trigger runs for each row about to be deleted, so it needs at least one inbox entry to
    // refuse; the one from FillPlayer is still there after the first failed reset.
    DatabaseManager::Instance()->ExecuteUpdate("create trigger refuse before delete on InboxEntries begin select raise(ABORT, 'refused'); end");
    EXPECT_FALSE(ResetManager::ResetAll());
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 12);
    // The values held in memory have to go back together with the rows. A cached 0 beside a stored
    // 250 would show the player a loss that never took place.
    EXPECT_EQ(InventoryHelper::Instance().CachedCoin(), 250);
    EXPECT_TRUE(OnceDataHelper::Instance().IsCompleted("Tutorial10"));
    EXPECT_EQ(FastPropertiesHelper::Instance().SyncId(), 44);
    EXPECT_EQ(UserIdHelper::Instance().UserId(), 77);
    EXPECT_EQ(UserIdHelper::Instance().DeviceId(), device);
}

TEST_F(DataTest, WipeAllEmptiesTheTablesTheSettingsStoreAndTheCloudRecord) {
    FillPlayer(*this);
    std::vector<std::string> calls;
    backend.calls = &calls;
    ASSERT_TRUE(ResetManager::WipeAll());
    // Not a single property row may remain, so the device id, the settings and the account name
    // that ResetAll spares are gone too.
    EXPECT_EQ(RawValue("select count(*) from simple_properties"), "0");
    EXPECT_EQ(RawValue("select count(*) from simple_sync_properties"), "0");
    EXPECT_EQ(RawValue("select count(*) from PlayersLeaderboard"), "0");
    EXPECT_EQ(RawValue("select count(*) from Levels"), "0");
    EXPECT_FALSE(engine::SettingsStore::HasKey("TC_DATA"));
    // Other backend calls may be recorded as well, so the test asks whether this one took place
    // and leaves its position open.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ClearCloudData"), calls.end());
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/77.dat")) << "a wipe keeps no inbox backup";
}
