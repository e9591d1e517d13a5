#include "startup/GameLinks.h"

#include "app/PindleGame.h"
#include "app/ShellBackendLinks.h"
#include "app/VersionHelper.h"
#include "backend/BackendLinks.h"
#include "app/ShellDataLink.h"
#include "app/ShellLinks.h"
#include "core/CoreLinks.h"
#include "engine/GameObject.h"
#include "data/UserSettings.h"
#include "level/LevelLinks.h"
#include "level/WGameSettings.h"
#include "map/MapManager.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/GeneralEventManager.h"
#include "meta/store/StorePageOpener.h"
#include "ui/DialogManager.h"
#include "ui/LevelDialogsLink.h"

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
        const ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
        if (!league) return std::nullopt;
        return LeagueLevel{league->MoveCount, league->BallCount, league->StageNumber, league->LevelNo};
    }
    void LeagueLevelStarted() override {
        if (ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance()) league->LevelStart();
    }
    int CrownRushStage() override {
        const CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush();
        return crown ? crown->CrownStage() : 0;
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

}  // namespace

void GameLinks::Install() {
    static CoreShellLink core;
    static ShellMetaLink shellMeta;
    static ShellDialogsLink shellDialogs;
    static LevelMapLink levelMap;
    static LevelMetaLink levelMeta;
    CoreLinks::SetShell(&core);
    ShellLinks::SetMeta(&shellMeta);
    ShellLinks::SetDialogs(&shellDialogs);
    LevelLinks::SetMap(&levelMap);
    LevelLinks::SetMeta(&levelMeta);
    static GameBackendLinks backend;
    BackendLinks::Set(&backend);
    LevelDialogsLink::Install();
    ShellDataLink::Install();
}

}  // namespace tamrik
