#include "startup/GameLinks.h"

#include "app/PindleGame.h"
#include "app/ShellBackendLinks.h"
#include "app/VersionHelper.h"
#include "backend/BackendLinks.h"
#include "app/ShellDataLink.h"
#include "app/ShellLinks.h"
#include "backend/SupportCommands.h"
#include "core/CoreLinks.h"
#include "data/DataLinks.h"
#include "engine/GameObject.h"
#include "data/UserSettings.h"
#include "level/LevelLinks.h"
#include "level/WGameSettings.h"
#include "map/MapManager.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/GeneralEventManager.h"
#include "ui/DailyBonusHelper.h"
#include "meta/store/StorePageOpener.h"
#include "ui/DialogManager.h"
#include "ui/LevelDialogsLink.h"
#include "ui/WeeklyVipHelper.h"
#include "data/UserIdHelper.h"
#include "ui/LoginUtils.h"
#include "ui/SocialConnect.h"
#include "ui/SocialHelper.h"

namespace tamrik {

namespace {

// Core: the plugin bridge's reports and the player's sound switches.
class CoreShellLink : public ICoreShell {
public:
    void Event(const std::string& name, const std::string& value) override { PindleGame::instance().Event(name, value); }
    bool IsFxEnabled(bool) override { return UserSettings::Instance().IsFxEnabled(); }
    bool IsMusicEnabled(bool) override { return UserSettings::Instance().IsMusicEnabled(); }
};

// Shell: the crown rush of the timed events.
class ShellMetaLink : public IShellMeta {
public:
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

// Player data: a reset of the local data drops the daily bonus's availability too.
class DataMetaLink : public IDataMeta {
public:
    void ResetDailyBonus() override { DailyBonusHelper::Instance().Reset(); }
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

// Shell: the dialogs' back key.
class ShellDialogsLink : public IShellDialogs {
public:
    void EnableBackButton() override { DialogManager::BackButtonDisabled = false; }
    void RefreshSocialUser() override { SocialHelper::RefreshUser(); }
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
        const ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
        if (!league) return std::nullopt;
        return LeagueLevel{league->MoveCount, league->BallCount, league->StageNumber, league->LevelNo};
    }
    void LeagueLevelStarted() override {
        if (ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance()) league->LevelStart();
    }
};

// Back end: the shell's answers, and the new-version dialog of the forced update.
class GameBackendLinks : public ShellBackendLinks {
public:
    bool MayShowNewVersionDialog() override {
        // No league helper: the player is in no league, so its status is closed.
        const bool leagueClosed = ChampionsLeagueHelper::Instance() == nullptr;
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

// Dialogs: the settings' and inbox's connect and disconnect run the social network's flows.
class SocialConnectLink : public ISocialConnect {
public:
    bool IsConnected() override { return UserIdHelper::Instance().IsConnectedToFb(); }
    void StartLogin(const std::string& source, bool successPopup, std::function<void(bool)> done,
                    DialogManager* dialogs) override {
        LoginUtils::Instance().StartLogin(source, successPopup ? FacebookDialogRequest::LoginInOk : FacebookDialogRequest::None,
                                          std::move(done), dialogs);
    }
    void StartLogout(DialogManager* dialogs) override { LoginUtils::Instance().StartLogout(dialogs); }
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
    static SocialConnectLink social;
    SocialConnect::Set(&social);
    LevelDialogsLink::Install();
    ShellDataLink::Install();
}

}  // namespace tamrik
