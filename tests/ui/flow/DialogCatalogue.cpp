/*
 * Lists the dialogs and pages of the map scene and of a level as data, and fills the player's
 * state so that the map's ones have something to show. An entry holds a function that opens its
 * dialog, so building a list opens nothing; the scene and its dialog manager must be up by the
 * time the function is called. The rich player is written to the shared helpers and the event
 * table, and has to be prepared before the dialogs that read them are opened.
 */
#include "DialogCatalogue.h"

#include "backend/SalesData.h"
#include "meta/FortuneWheelHelper.h"
#include "data/EventDAO.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "engine/WallClock.h"
#include "level/WMetaData.h"
#include "map/MapManager.h"
#include "ui/DialogManager.h"
#include "ui/OfferDialogs.h"

namespace ui_flow_test {

using namespace tamrik;

namespace {
// Looked up at the moment an entry opens, so a list may be built before the scene's manager exists
// and stays usable when another scene brings a new one.
DialogManager* Dialogs() { return DialogManager::Instance(); }
// Stands in as a callback where an entry passes a callable and not null.
void Nothing() {}
}  // namespace

void PrepareRichPlayer() {
    // Forty levels with three stars each, 120 stars in all, which also gives the star chest
    // something to show.
    for (int level = 1; level <= 40; ++level) LevelHelper::Instance().SaveOrUpdateLevel(level, 5000, 3);
    InventoryHelper& inventory = InventoryHelper::Instance();
    inventory.AddItemAmount(InventoryItemType::Coins, 500, false);
    for (InventoryItemType t : {InventoryItemType::StartBomb, InventoryItemType::StartRocket, InventoryItemType::ZorbelBall})
        inventory.AddItemAmount(t, 3, false);
    // Microseconds to whole seconds, the unit of the event times below.
    const int64_t now = engine::WallClock::UtcNowMicros() / 1000000;
    // Two lives waiting in the inbox, so that it shows its rows and its select-all toggle.
    for (int i = 0; i < 2; ++i)
        InboxDAO::Instance().AddEntry("Daily Bonus", "gift" + std::to_string(i),
                                      int64_t(MessageOriginType::FromDailyBonus), InboxDAO::DAILY_BONUS_LIVES_TYPE);
    // The times in the rows lie three days, twelve hours and one day ahead of now, so the three
    // events are still running when their dialogs are opened. The special offer's row uses the
    // dialog's own package id, which ties the two together.
    EventDAO events;
    // A crown rush, a special offer and a treasure hunt, as the back end would send them.
    EventEntity rows[] = {
        {501, 1, now + 3 * 86400, 1, 10000, 15, 1, 1, std::nullopt},
        {SpecialPackageDialog::ZorbelGiftPackageId, 2, now + 43200, 1, 10000, 15, 1, 1, std::nullopt},
        {503, 5, now + 86400, 1, 10000, 15, 1, 1, std::nullopt},
    };
    for (EventEntity& row : rows) events.CreateEntity(row);
    // A running fortune wheel with its eight prizes.
    FortuneWheelHelper& wheel = FortuneWheelHelper::Instance();
    wheel.Init(2, FortuneWheelHelper::CreateNewFortuneWheelPrizeData(), 0, FortuneWheelData(0, 0), false);
    // Replaces the wheel's own duration with a constant, so it does not run down while the dialogs
    // are walked. The replacement stays on the shared helper after this function returns.
    wheel.wheelDuration = [] { return std::optional<int64_t>(86400); };
}

std::vector<CatalogueEntry> MapCatalogue() {
    std::vector<CatalogueEntry> list;
    // With the last two arguments left out, an entry is closed by cancel and allows no covered
    // texts.
    auto add = [&list](std::string name, std::string root, BackKey back, std::function<void()> open,
                       std::string closeButton = {}, std::vector<std::string> covers = {}) {
        // The values fill CatalogueEntry in the order its members are declared, and whileOffered
        // keeps its default of false. A member added in the middle of the struct has to be added
        // here and in LevelCatalogue too.
        list.push_back({std::move(name), std::move(root), back, std::move(open), std::move(closeButton), std::move(covers)});
    };
    add("settings", "SettingsDialog", BackKey::Closes, [] { Dialogs()->ShowSettingsDialog(); });
    add("inbox", "InboxDialog", BackKey::Closes, [] { Dialogs()->ShowInboxDialog("test", nullptr); });
    // The store page keeps the back key from the dialogs under it while it is open.
    add("coin store", "StorePage", BackKey::Disabled,
        [] { Dialogs()->ShowBuyCoinsDialog(nullptr, nullptr, "test", 0); }, "TopArea/CloseButton");
    // The map picks the level itself. Without a map manager the entry opens nothing, and the
    // missing dialog shows up in the test that walks the list.
    add("pre-level", "PrelevelDialog", BackKey::Closes, [] {
        MapManager* map = MapManager::GetCurrentMapManager();
        if (map) map->OpenNextPreLevelDialog();
    });
    add("no lives", "NoLivesDialog", BackKey::Closes,
        [] { Dialogs()->ShowNoMoreLives(Nothing, "Out of lives", Nothing, Nothing, false); });
    add("buy booster", "BuyBoosterDialog", BackKey::Closes, [] {
        // The packages must be built before one is looked up, since this dialog may be the first
        // to need them.
        SalesData::EnsureBuilt();
        Dialogs()->ShowBuyBoosterDialog(nullptr, nullptr, SalesData::GetBoosterPackage(InventoryItemType::ZorbelFire));
    });
    add("weekly vip", "WeeklyVipDialog", BackKey::Closes, [] { Dialogs()->ShowWeeklyVipDialog(nullptr, "test"); });
    add("special package", "SpecialPackageDialog", BackKey::Closes, [] { Dialogs()->ShowSpecailPackageDialog(); });
    // Marks the entry added just before, so it has to stay directly behind that line; another add
    // in between would mark the wrong dialog.
    list.back().whileOffered = true;
    // Shows the crown rush prepared as event 501; the treasure chest further down relies on event
    // 503 in the same way.
    add("crown rush", "CrownInfoDialog", BackKey::Closes, [] { Dialogs()->ShowCrownInfoDialog(nullptr, nullptr); });
    add("fortune wheel", "FortuneWheelDialog", BackKey::Closes, [] { Dialogs()->ShowFortuneWheelDialog(); });
    add("daily challenge", "DailyChallengeDialog", BackKey::Closes,
        [] { Dialogs()->ShowDailyChallengeDialog("mapButton", nullptr, nullptr); });
    add("star chest", "StarChestInfoDialog", BackKey::Closes, [] { Dialogs()->ShowStarChestDialog(nullptr, nullptr); });
    add("treasure chest", "TreasureChestDetailDialog", BackKey::Closes,
        [] { Dialogs()->ShowTreasureEventChestDetailDialog("mapbutton", nullptr); });
    add("tournament info", "TournamentInfoDialog", BackKey::Closes,
        [] { Dialogs()->ShowTournamentInfoDialog(nullptr, nullptr); });
    add("leaderboard", "LeaderboardDialog", BackKey::Closes, [] { Dialogs()->ShowLeaderboardDialog(); });
    add("rate us", "RateUsDialog", BackKey::Closes, [] { Dialogs()->ShowRateUsDialog(nullptr, nullptr); });
    add("support", "SupportDialog", BackKey::Closes, [] { Dialogs()->ShowSupportDialog("", ""); });
    add("change name", "ChangeNameDialog", BackKey::Closes,
        [] { Dialogs()->ShowChangeNameDialog(nullptr, nullptr, "test", false); });
    add("no connection", "NoConnectionDialog", BackKey::Closes, [] { Dialogs()->ShowNoConnectionDialog(); });
    // Shares its root object with the level list's quit dialog. The last argument tells them
    // apart: true here for leaving the game, false there for leaving the level.
    add("quit game", "QuitLevelDialog", BackKey::Closes, [] { Dialogs()->ShowQuitLevelDialog(Nothing, nullptr, true); });
    // The daily bonus page keeps the back key while it is open, as the store page does.
    add("daily bonus", "DailyBonusPage", BackKey::Disabled, [] { Dialogs()->ShowDailyBounsDialog(); }, "CloseButton");
    return list;
}

std::vector<CatalogueEntry> LevelCatalogue() {
    std::vector<CatalogueEntry> list;
    // Shorter than the map's helper: the level's entries have no covered texts to allow, so an
    // empty list is filled in.
    auto add = [&list](std::string name, std::string root, BackKey back, std::function<void()> open,
                       std::string closeButton = {}) {
        list.push_back({std::move(name), std::move(root), back, std::move(open), std::move(closeButton), {}});
    };
    add("pause", "PausedDialog", BackKey::Closes, [] { Dialogs()->ShowPausedDialog(); });
    add("quit level", "QuitLevelDialog", BackKey::Closes, [] { Dialogs()->ShowQuitLevelDialog(Nothing, nullptr, false); });
    // The level number is read when the entry opens, not when the list is built, so it follows the
    // level then in play.
    add("pre-level in the level", "PrelevelDialog", BackKey::Closes,
        [] { Dialogs()->ShowPrelevelDialog(WMetaData::currentLevel, Nothing, Nothing, {}, true); });
    // Escape on the rewind offer gives up (nothing is at stake on level 4): the offer goes.
    add("rewind offer", "OutOfMovesDialog", BackKey::Closes, [] { Dialogs()->ShowOutOfMovesDialog(); });
    return list;
}

}  // namespace ui_flow_test
