#include "startup/GameLinks.h"

#include <string_view>

#include "app/HelperLocator.h"
#include "app/PindleGame.h"
#include "app/ShellBackendLinks.h"
#include "app/VersionHelper.h"
#include "backend/BackendLinks.h"
#include "app/ShellDataLink.h"
#include "app/SceneManager.h"
#include "app/ShellLinks.h"
#include "backend/SupportCommands.h"
#include "core/CoreLinks.h"
#include "core/LogManager.h"
#include "data/DataLinks.h"
#include "engine/GameObject.h"
#include "data/UserSettings.h"
#include "level/LevelLinks.h"
#include "level/LevelManager.h"
#include "level/WGameSettings.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "startup/DialogScreenLinks.h"
#include "startup/EventNotificationPlans.h"
#include "startup/MapJobWiring.h"
#include "startup/MapPanelWiring.h"
#include "meta/ChampionsLeagueHelper.h"
#include "ui/DailyBonusHelper.h"
#include "app/ShellBackendLinks.h"
#include "backend/CommandManager.h"
#include "data/DataLinks.h"
#include "data/LevelHelper.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/daily/DailyChallengeDialogScript.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/EventCommands.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"
#include "meta/events/SpecialPackage.h"
#include "meta/MetaDialogOpeners.h"
#include "ui/DialogManager.h"
#include "ui/LevelDialogsLink.h"
#include "ui/OfferDialogs.h"
#include "ui/PrelevelDialogScript.h"
#include "ui/QuitLevelDialogScript.h"
#include "ui/SharedImageLibrary.h"
#include "ui/WeeklyVipHelper.h"
#include "data/UserIdHelper.h"
#include "ui/LoginUtils.h"
#include "ui/SocialConnect.h"
#include "ui/SocialHelper.h"

namespace tamrik {

// The league finds the map's league page by the name the map gives it.
static_assert(std::string_view(MapPageManager::kLeaguePageName) == ChampionsLeagueHelper::LeaguePageName);

namespace {

// Core: the plugin bridge's reports, the player's sound switches, the scene the music follows
// and the scene library's fallback picture.
class CoreShellLink : public ICoreShell {
public:
    void Event(const std::string& name, const std::string& value) override { PindleGame::instance().Event(name, value); }
    bool IsFxEnabled(bool) override { return UserSettings::Instance().IsFxEnabled(); }
    bool IsMusicEnabled(bool) override { return UserSettings::Instance().IsMusicEnabled(); }
    // The music follows the shell's scene, not the engine's (the map is a stand-in scene).
    std::string CurrentSceneName() override {
        switch (SceneManager::CurrentSceneName()) {
            case SceneName::Map: return "Map";
            case SceneName::GamePlay: return "GamePlay";
            default: return "";
        }
    }
    engine::SpritePtr DefaultImage() override {
        const SharedImageLibrary* library = SharedImageLibrary::Instance();
        return library && library->DefaultImage ? library->DefaultImage : ICoreShell::DefaultImage();
    }
};

// The league while there is one to play or to see the results of, else none.
ChampionsLeagueHelper* League() {
    ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
    return league && league->IsInChampionsLeague() ? league : nullptr;
}

// Shell: the timed events, the star chest and the champions league.
class ShellMetaLink : public IShellMeta {
public:
    bool IsInChampionsLeague() override { return League() != nullptr; }
    int ChampionsLeagueLevel() override { return League() ? League()->Level() : 0; }
    int ChampionsLeagueLevelNo() override { return League() ? League()->LevelNo() : 0; }
    int ChampionsLeagueId() override { return League() ? League()->LeagueId() : 0; }
    bool ChampionsLeagueCanPlay() override { return ChampionsLeagueHelper::Instance()->CanPlay(); }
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
        return CrownRushState{crown->CrownStage(), crown->PreviousCrownStage(), double(crown->Duration())};
    }
    // The crown rush kept its stage as a backup while the level ran.
    void RestoreInterruptedLevel() override {
        CrownRushEventManager::RestoreCrownStage();
        // A running crown rush takes the restored stage up at once.
        GeneralEventManager::Instance().ProcessEligibleEvents(GeneralEventManager::CROWN_RUSH);
    }
    // The weekly VIP and the daily bonus.
    void WeeklyVipSubsItemStateUpdate(bool active, int64_t purchaseTimeSeconds) override {
        WeeklyVipHelper::SubsItemStateUpdate(active, purchaseTimeSeconds);
    }
    // A running star tournament and a playing daily challenge warn before a won level is
    // replayed, by the stars it was won with.
    std::string ReplayWarningKey(int stars) override {
        StarTournamentEventManager* tournament = GeneralEventManager::Instance().StarTournament();
        DailyChallengeHelper* daily = MetaHelpers::DailyChallenge();
        return PrelevelDialogScript::ReplayWarningKey(tournament && tournament->Duration() > 0,
                                                      daily && daily->ShouldShowOldLevelWarning(), stars);
    }
    // A give-up loses the crown stage on the next level not yet won and on a league stage, and
    // the daily challenge when the challenge says so.
    std::string GiveUpWarningKey(LevelProgressType type, int level, int stars) override {
        const CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush();
        const bool league = type == LevelProgressType::League;
        const bool crownAtStake = crown && crown->CrownStage() > 0 &&
                                  (league || level == LevelHelper::Instance().GetHighestLevelUserWon() + 1);
        DailyChallengeHelper* daily = MetaHelpers::DailyChallenge();
        const bool challengeAtStake = daily && daily->ShouldShowEgoWarning(type, level, stars);
        return WarningPopup::StakeKey(crownAtStake, challengeAtStake);
    }
    void SaveEventDuration() override { GeneralEventManager::Instance().SaveDuration(); }
    void CheckEventDuration() override { GeneralEventManager::Instance().CheckDuration(); }
    void InitEvents() override { GeneralEventManager::Instance().Init(); }
    void PlanEventNotifications() override { EventNotificationPlans::PlanAll(); }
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

// Player data: a reset of the local data resets the chests, the timed events, the daily
// bonus's availability and the champions league's state; the league's part of the
// leaderboard rows.
class DataMetaLink : public IDataMeta {
public:
    void ResetChests() override { ChestHelper::Instance().Reset(); }
    void ResetEvents() override { GeneralEventManager::Instance().Reset(); }
    void ResetDailyBonus() override { DailyBonusHelper::Instance().Reset(); }
    void ResetChampionsLeague() override { ChampionsLeagueHelper::Instance()->Reset(); }
    int ChampionsLeagueFloor() override { return League() ? League()->Progress().Index + 1 : 0; }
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
    // The crown rush is the timed event that follows levels: it drops to stage 0 at a start
    // (keeping the stage as a backup), climbs on a win and falls on a loss, grants its stage's
    // start items, and its stage goes with a level's result.
    void LevelStarted() override {
        if (CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush()) crown->LevelStarted();
    }
    void LevelWon(int level, bool league) override {
        if (CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush())
            crown->LevelWin(level, league, LevelHelper::Instance().GetHighestLevelUserWon());
    }
    // The device's offer rules stand on their own: their cooldown keeps one device offer at a
    // time, and a package of the back end does not hold them back.
    void OfferSpecialPackage() override { SpecialPackageRules::CreateOfferIfDue(); }
    void LevelLost(int level, bool league) override {
        if (CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush()) crown->LevelLost(level, league);
    }
    std::vector<InventoryItemType> StartItems() override {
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
    int ResultStage() override {
        const CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush();
        return crown ? crown->CrownStage() : 0;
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

bool GameBackendLinks::MayShowNewVersionDialog() {
    const bool leagueClosed = ChampionsLeagueHelper::Instance()->Status() == ClStatusType::CLOSED;
    return !DialogManager::DidShowNewVersionPopup && !WGameSettings::isMainland && leagueClosed;
}

void GameBackendLinks::ShowNewVersionDialog() {
    // Only over the map, and never over another dialog.
    if (!engine::GameObject::FindWithTag("MapManager")) return;
    DialogManager* dialogs = DialogManager::MapInstance();
    if (!dialogs || dialogs->ActiveDialog()) return;
    DialogManager::DidShowNewVersionPopup = true;
    dialogs->ShowNewVersionDialog(VersionHelper::UpdateAction, nullptr);
}

int32_t GameBackendLinks::ChestLevel() { return ChestHelper::Instance().GetCurrentMirlChestLevel(); }

bool GameBackendLinks::IsChestSynced() { return ChestHelper::Instance().IsMirlChestSynced(); }

void GameBackendLinks::ChestUploaded(int32_t sent) { ChestHelper::Instance().ChestUploaded(sent); }

void GameBackendLinks::SyncChestsFromBackend(int32_t chest) { ChestHelper::Instance().SyncChestsFromBackend(chest); }

void GameBackendLinks::ForgetLevelInPlay() { LevelManager::ResetLastPlayedData(); }

void GameBackendLinks::AppendGameStartFeatureCommands(CommandList& batch, bool fromMap, bool levelWinSent) {
    ShellBackendLinks::AppendGameStartFeatureCommands(batch, fromMap, levelWinSent);
    GetEventsCommand::PrepareEventsRequest();
    // The events made on the device start before the list is asked for.
    TreasureEventHelper::CreateLocalTreasureIfDue();
    if (LevelHelper::Instance().GetHighestLevelUserWon() > DailyChallengeHelper::UnlockLevel)
        if (DailyChallengeHelper* daily = MetaHelpers::DailyChallenge()) daily->ShouldCreateNewDailyChallenge();
    if (LevelHelper::Instance().GetMaxReachedCoreLevel() >= FortuneWheelEventManager::WheelMinLevel)
        FortuneWheelEventManager::ShouldCreatFortuneWheelChallenge();
    batch.push_back(std::make_shared<GetEventsCommand>());
    // A claimed tournament went in PrepareEventsRequest: without a group the server is asked
    // for the list of a new one.
    StarTournamentEventManager* tournament = GeneralEventManager::Instance().StarTournament();
    const int64_t groupId = tournament ? tournament->GroupId() : 0;
    batch.push_back(std::make_shared<StGetStatusCommand>(groupId, groupId == 0));
}

void GameLinks::Install() {
    static CoreShellLink core;
    static ShellMetaLink shellMeta;
    static ShellDialogsLink shellDialogs;
    static DataMetaLink dataMeta;
    static GameBackendLinks backend;
    static LevelMapLink levelMap;
    static LevelMetaLink levelMeta;
    static DailyBonusForward dailyBonus;
    static MetaHelperMaker eventHelpers;
    CoreLinks::SetShell(&core);
    ShellLinks::SetMeta(&shellMeta);
    ShellLinks::SetDialogs(&shellDialogs);
    DataLinks::SetMeta(&dataMeta);
    HelperFactory::SetEventHelperMaker(&eventHelpers);
    LevelLinks::SetMap(&levelMap);
    LevelLinks::SetMeta(&levelMeta);
    DailyBonusLink::Set(&dailyBonus);
    BackendLinks::Set(&backend);
    static SocialConnectLink social;
    SocialConnect::Set(&social);
    LevelDialogsLink::Install();
    DialogScreenLinks::Install();
    // The game binary runs no reset wiring, so the layers' own wiring is installed here too.
    MetaDialogOpeners::Install();
    OfferPurchaseGranters::Install();
    MapJobWiring::Install();
    MapPanelWiring::Install();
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
