#include "startup/GameLinks.h"

#include "app/HelperLocator.h"
#include "app/PindleGame.h"
#include "app/ShellBackendLinks.h"
#include "app/VersionHelper.h"
#include "backend/BackendLinks.h"
#include "app/ShellDataLink.h"
#include "app/ShellLinks.h"
#include "backend/SupportCommands.h"
#include "core/CoreLinks.h"
#include "core/LogManager.h"
#include "data/DataLinks.h"
#include "engine/GameObject.h"
#include "data/UserSettings.h"
#include "level/LevelLinks.h"
#include "level/WGameSettings.h"
#include "map/MapLinks.h"
#include "map/MapManager.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/GeneralEventManager.h"
#include "ui/DailyBonusHelper.h"
#include "meta/store/StorePageOpener.h"
#include "ui/DialogManager.h"
#include "ui/LevelDialogsLink.h"
#include "ui/WeeklyVipHelper.h"

namespace tamrik {

namespace {

// Core: the plugin bridge's reports and the player's sound switches.
class CoreShellLink : public ICoreShell {
public:
    void Event(const std::string& name, const std::string& value) override { PindleGame::instance().Event(name, value); }
    bool IsFxEnabled(bool) override { return UserSettings::Instance().IsFxEnabled(); }
    bool IsMusicEnabled(bool) override { return UserSettings::Instance().IsMusicEnabled(); }
};

// The league while there is one to play or to see the results of, else none.
ChampionsLeagueHelper* League() {
    ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
    return league && league->IsInChampionsLeague() ? league : nullptr;
}

// Shell: the crown rush of the timed events and the champions league.
class ShellMetaLink : public IShellMeta {
public:
    bool IsInChampionsLeague() override { return League() != nullptr; }
    int ChampionsLeagueLevel() override { return League() ? League()->Level() : 0; }
    int ChampionsLeagueLevelNo() override { return League() ? League()->LevelNo() : 0; }
    int ChampionsLeagueId() override { return League() ? League()->LeagueId() : 0; }
    bool ChampionsLeagueCanPlay() override { return ChampionsLeagueHelper::Instance()->CanPlay(); }
    double ChampionsLeagueSecondsLeft() override { return double(ChampionsLeagueHelper::Instance()->Duration()); }
    int FortuneWheelPrizeCount() override { return HelperLocator::FortuneWheelHelper().GetAvailablePrizeCount(); }
    void AppendLeagueGameStartCommands(CommandList& batch, bool fromMap, bool levelWinSent) override {
        ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
        if (!levelWinSent)
            if (CommandPtr sync = league->SyncLevelCommandIfNeeded()) batch.push_back(sync);
        if (fromMap) {
            LogManager::Debug(LogTags::ChampionsLeague, "Focus In > CheckStatusCommand Called");
            batch.push_back(league->CheckStatusCommandOnTime());
        } else if (league->ShouldCheckChampionsLeague() || league->Status() == ClStatusType::CONNECTED) {
            LogManager::Debug(LogTags::ChampionsLeague, "Game Start Commands > CheckStatusCommand Called");
            batch.push_back(league->CheckStatusCommandOnMapLoad());
        }
    }
    void AppendLeagueLevelWinCommands(CommandList& batch) override {
        if (CommandPtr sync = ChampionsLeagueHelper::Instance()->SyncLevelCommandIfNeeded()) batch.push_back(sync);
    }
    void AppendLeagueAfterFullSyncCommands(CommandList& batch) override {
        ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
        if (CommandPtr sync = league->SyncLevelCommandIfNeeded()) batch.push_back(sync);
        if (league->ShouldCheckChampionsLeague()) batch.push_back(league->CheckStatusCommandOnMapLoad());
    }
    std::optional<CrownRushState> CrownRush() override {
        CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush();
        if (!crown) return std::nullopt;
        // The event's end time is not known without the timed events, so nothing is planned by it.
        return CrownRushState{crown->CrownStage(), crown->BackupStage(), 0.0};
    }
    void RestoreCrownStage() override {
        if (CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush())
            crown->SetCrownStage(crown->BackupStage());
    }
    // The weekly VIP and the daily bonus.
    void WeeklyVipSubsItemStateUpdate(bool active, int64_t purchaseTimeSeconds) override {
        WeeklyVipHelper::SubsItemStateUpdate(active, purchaseTimeSeconds);
    }
    bool IsDailyBonusAvailable() override { return DailyBonusHelper::Instance().IsDailyBonusAvailable(); }
};


// Back end: the daily bonus's claim and the server's word on it.
class DailyBonusForward : public IDailyBonusLink {
public:
    void InformDailyBonusAvailability(bool available) override {
        DailyBonusHelper::Instance().InformDailyBonusAvailability(available);
    }
    bool IsDailyBonusWaitingForClaim() override { return DailyBonusHelper::Instance().IsDailyBonusWaitingForClaim(); }
    int64_t GetClaimDuration() override { return DailyBonusHelper::Instance().GetClaimDuration(); }
    void ClaimDailyBonus(bool available) override { DailyBonusHelper::Instance().ClaimDailyBonus(available); }
    void PrepareDailyBonusDisplay() override { DailyBonusHelper::Instance().PrepareDailyBonusDisplay(); }
};

// Player data: a reset of the local data drops the daily bonus's availability and the
// champions league's state; the league's part of the leaderboard rows.
class DataMetaLink : public IDataMeta {
public:
    void ResetDailyBonus() override { DailyBonusHelper::Instance().Reset(); }
    void ResetChampionsLeague() override { ChampionsLeagueHelper::Instance()->Reset(); }
    int ChampionsLeagueFloor() override { return League() ? League()->Progress().Index + 1 : 0; }
};

// Shell: the dialogs' back key.
class ShellDialogsLink : public IShellDialogs {
public:
    void EnableBackButton() override { DialogManager::BackButtonDisabled = false; }
};

// Level: the map's hand-over.
class LevelMapLink : public ILevelMap {
public:
    void GamePlaySceneShown() override { MapManager::GamePlaySceneShown = true; }
    void OpenSelectedLevel(int level, bool replay, const std::string& source) override {
        MapManager::OpenSelectedLevel(level, replay, source);
    }
};

// Level: the crown rush and the champions league.
class LevelMetaLink : public ILevelMeta {
public:
    void CrownRushLevelStarted() override {
        if (CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush()) crown->LevelStarted();
    }
    std::vector<InventoryItemType> CrownRushItems() override {
        CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush();
        if (!crown || crown->CrownStage() <= 0) return {};
        return crown->SpecialItems();
    }
    std::optional<LeagueLevel> League() override {
        const ChampionsLeagueHelper* league = tamrik::League();
        if (!league) return std::nullopt;
        return LeagueLevel{league->MoveCount(), league->BallCount(), league->StageNumber(), league->LevelNo(),
                           league->LeagueId()};
    }
    // Every level start clears the league's level-up mark; with no league loaded there is none.
    void LeagueLevelStarted() override {
        if (ChampionsLeagueHelper* league = ChampionsLeagueHelper::Existing()) league->LevelStart();
    }
};

// Back end: the shell's answers, and the new-version dialog of the forced update.
class GameBackendLinks : public ShellBackendLinks {
public:
    bool MayShowNewVersionDialog() override {
        const bool leagueClosed = ChampionsLeagueHelper::Instance()->Status() == ClStatusType::CLOSED;
        return !DialogManager::DidShowNewVersionPopup && !WGameSettings::isMainland && leagueClosed;
    }
    void ShowNewVersionDialog() override {
        // Only over the map, and never over another dialog.
        if (!engine::GameObject::FindWithTag("MapManager")) return;
        DialogManager* dialogs = DialogManager::MapInstance();
        if (!dialogs || dialogs->ActiveDialog()) return;
        DialogManager::DidShowNewVersionPopup = true;
        dialogs->ShowNewVersionDialog(VersionHelper::UpdateAction, nullptr);
    }
};

}  // namespace

void GameLinks::Install() {
    static CoreShellLink core;
    static ShellMetaLink shellMeta;
    static ShellDialogsLink shellDialogs;
    static LevelMapLink levelMap;
    static LevelMetaLink levelMeta;
    static DailyBonusForward dailyBonus;
    static DataMetaLink dataMeta;
    CoreLinks::SetShell(&core);
    ShellLinks::SetMeta(&shellMeta);
    ShellLinks::SetDialogs(&shellDialogs);
    LevelLinks::SetMap(&levelMap);
    LevelLinks::SetMeta(&levelMeta);
    DailyBonusLink::Set(&dailyBonus);
    DataLinks::SetMeta(&dataMeta);
    static GameBackendLinks backend;
    BackendLinks::Set(&backend);
    LevelDialogsLink::Install();
    MapLinks::LeagueButtonVisible = [] { return ChampionsLeagueHelper::Instance()->CanSeeButton(); };
    // A won league level moves the league on; it runs before the level-win batch is built,
    // so that batch carries the new progress.
    // Keyed, so that installing the links again leaves one observer.
    static const int leagueKey = 0;
    engine::Event<const EndLevelData&>& won = HelperLocator::GetNotificationCenter().OnLevelWon;
    won.RemoveAllKey(&leagueKey);
    won.Add(&leagueKey, [](const EndLevelData& data) {
        if (data.LevelType == LevelProgressType::League && !data.IsLastLevel)
            ChampionsLeagueHelper::Instance()->IncreaseLevelIndex(data.StarsWon);
    });
    ShellDataLink::Install();
}

}  // namespace tamrik
