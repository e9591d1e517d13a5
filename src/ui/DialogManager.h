// The scene's dialog manager: it makes a dialog, scales it to the screen as the scene's UI
// camera sees it, and reveals it as a named item of the scene's animation queue over the
// scene's one dim layer (which also takes the touches meant for what lies behind). It is the
// close method of every dialog it opens: a close queues the hide, and the dialog's action
// runs when the hide has ended. It counts the open dialogs (+1 when a reveal starts, -1 when
// a hide ends; the level scene plays while the count is -1) and sends the back key (Escape)
// to the dialog on top. Every dialog of the game opens through one Show operation here, which
// hands it to the family that builds it and owns its state, each a class this manager owns:
// the level's banners (ui/BannerDialogs.h), the dialogs of playing a level (ui/LevelDialogs.h),
// the map and meta dialogs (ui/MapMetaDialogs.h) and the social ones (ui/SocialDialogs.h). The
// popups of the layers above open through the links the start-up installs (ui/DialogLinks.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "backend/SalesData.h"
#include "ui/DialogLinks.h"
#include "ui/DialogScript.h"
#include "ui/PrelevelDialogScript.h"
#include "ui/DialogSkin.h"
#include "level/LevelData.h"
#include "engine/StaticState.h"

namespace engine {
class BoxCollider2D;
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace tamrik {

class AnimationQueueManager;
class BannerDialogs;
class BasicJob;
class DialogQueue;
class LevelCompletedDialog;
class LevelDialogs;
class LevelFailedDialogScript;
class MapMetaDialogs;
class OutOfMovesDialogScript;
class SocialDialogs;
class TutorialManager;

enum class SimpleBannerType : int { GoalBanner = 0, WinBanner = 1, LostBanner = 2 };

class DialogManager : public engine::Component {
public:
    static constexpr float HiderWindowOpacity = 0.75f;
    static constexpr float BlackRevealDur = 0.15f;
    static constexpr float BlackFadeOut = 0.15f;
    static constexpr float RevealDur = 0.27f;
    static constexpr float HideDur = 0.0f;
    static constexpr float FromScale = 0.98f;
    // The time-is-up and dragonfly banners: the title stays for the countdown, shrinks away
    // (0.096 + 0.072 + 0.36 s), and the level goes on a second later.
    static constexpr float kBannerCountdownSeconds = 2.0f;
    static constexpr float kBannerShrinkSeconds = 0.528f;
    static constexpr float kBannerAfterShrinkSeconds = 1.0f;
    static constexpr float kReferenceAspect = 0.6530612f;
    static constexpr float kLevelFlowLevelScale = 0.76190484f;
    // Drag threshold of the interface while a dialog is up, and otherwise (pixels).
    static constexpr int kDialogDragThreshold = 20;
    static constexpr int kDefaultDragThreshold = 5;
    // Sort orders: the dim layer, and the first dialog above it.
    static constexpr int kHiderSortingOrder = 100;
    static constexpr int kDialogSortingOrder = 101;
    // Headless scenes of 720 x 1280 points show dialogs at their designed size.
    static constexpr float kReferenceHeight = 1280.0f;

    // What a dialog's scale follows.
    enum class PopupKind { Other, LevelFlow, Banner };

    // ---- Scene settings ----
    engine::Ref<AnimationQueueManager> CurrentAnimationQueueManager;
    engine::Ref<engine::Camera> UiCamera;
    // The dim layer: an image over the whole screen, and a collider over the UI camera's
    // view that takes the touches meant for the scene behind.
    engine::Ref<engine::GameObject> HiderWindow;
    engine::Ref<engine::ui::Image> HiderImage;
    engine::Ref<engine::BoxCollider2D> HiderCollider;
    engine::Ref<engine::GameObject> LoadingAnimation;
    engine::Ref<engine::GameObject> BackgroundImage;
    engine::Ref<TutorialManager> CurrentTutorialManager;
    bool IsMapScene = false;

    // ---- State ----
    int ActiveDialogCounter = 0;
    tamrik::DialogSkinLoader DialogSkinLoader;
    std::function<void()> OnDialogDisplayed;
    std::function<void()> OnDialogHidden;

    static inline bool BackButtonDisabled = false;
    static inline bool DidShowNewVersionPopup = false;

    // What was opened, oldest first ("GoalBanner", "OutOfMoves", "LevelComplete"...), the last
    // level end shown ("", "LevelComplete" or "LevelFailed") and the last alert's text.
    std::vector<std::string> asked;
    std::string levelEnd;
    std::string lastAlert;
    int CountOf(const std::string& name) const;

    // The scene's manager, found on first use; the map scene's manager when there is one.
    static DialogManager* Instance();
    static DialogManager* MapInstance() { return s_mapInstance.get(); }

    // The dialog that gets the back key: the one whose reveal started last among those whose
    // hide has not ended yet.
    DialogScript* ActiveDialog();
    DialogScript* CurrentDialog() { return ActiveDialog(); }
    int OpenDialogCount() const;
    // A dialog (or the goal banner) is on show or waits for its reveal.
    bool AnyDialogUpOrQueued() const;

    // ---- The machinery ----
    // The UI camera's aspect when at most 1, else its inverse.
    float PortraitAspect() const;
    // The scale the dialog's layout gets against the same layout on the reference screen
    // (portrait aspect 0.5625): the scene's world scale of the dialog at this aspect over the
    // one at the reference.
    static float WorldScale(PopupKind kind, bool mapScene, float portraitAspect);
    static float TopSectionScale(float portraitAspect);
    // Builds the dialog, places it and scales it to the screen.
    engine::GameObject* CreatePopup(const std::function<engine::GameObject*()>& build, PopupKind kind);
    void QueuePopupReveal(const std::string& itemName, engine::GameObject* popup, engine::GameObject* bottomPart,
                          std::function<void()> onStarted, bool hider = true, engine::GameObject* spare = nullptr,
                          engine::GameObject* landscapeStrip = nullptr, std::function<void()> beforeStrip = nullptr,
                          std::function<void()> afterReveal = nullptr);
    // The close method of every dialog opened here.
    void HideCurrentDialog(engine::GameObject* dialog, std::function<void()> next);
    void FadeInHiderWindow();
    void FadeOutHiderWindow();
    float ShutDownHider();
    void ArrangeDialogManager();
    void ShowLoader(bool withBackground);
    void HideLoader();
    static void HardDisableBackButton() { ++s_backLock; }
    static void HardEnableBackButton() {
        if (s_backLock > 0) --s_backLock;
    }
    static bool IsBackButtonDisabled() { return s_backLock > 0; }
    // The map scene's dialog queue takes the job, unless the map's own job queues hold one of
    // its type (asked through the map's link, DialogLinks::Map()).
    static void EnqueueDialogIfMapScene(std::shared_ptr<BasicJob> job);
    // The map's own jobs that code below the map puts on the map's dialog queue, made by the
    // map's link (DialogLinks::Map()); nothing is queued without it.
    using MapQueuedJob = tamrik::MapQueuedJob;
    // While a map runs, the job goes on its dialog queue (one the map's lists still hold is
    // left to them).
    static void EnqueueMapJob(MapQueuedJob kind);
    void ActivateDialogQueue();
    void DeactivateDialogQueue();
    DialogQueue* GetDialogQueue() { return m_dialogQueue.get(); }
    void PlayButtonClickSfx();

    // ---- Level scene ----
    // Waits three frames, then the goal banner; the end action runs once it has gone.
    engine::Routine ShowGoalBanner(int level, std::function<void()> endAction);
    void ShowSimpleBanner(SimpleBannerType type, int level, std::function<void()> endAction, bool resume = false);
    void ShowPausedDialog();
    void ShowTimeIsUpDialog();
    void ShowDragonflyLevelCleared();
    void ShowLevelTutorialPage(const std::string& textKey);
    void ShowBlockDialog();
    void ShowQuitLevelDialog(std::function<void()> ok, std::function<void()> cancel, bool flag);
    // The pre-level panel of `level`: `play` runs on Play (after the lives check and the
    // replay warning), `cancel` on Close. `boosters` are the start boosters already chosen
    // (item type values); the level scene's panel closes on Play (`closeOnPlay`), the map's
    // stays up while the level loads. The last three flags are the mainland edition's advert
    // boosters, which this edition does not offer.
    void ShowPrelevelDialog(int level, std::function<void()> play, std::function<void()> cancel,
                            const std::vector<int>& boosters = {}, bool closeOnPlay = false,
                            bool watchAdsBooster = false, bool flag3 = false, bool flag4 = false, bool flag5 = false);
    void ShowPrelevelDialog(const PrelevelRequest& request);
    // Pays for a start booster bought from the pre-level panel (through the coin store when
    // the coins are short) and shows the panel again with it chosen.
    void BuyPrelevelBooster(const PrelevelRequest& request, const Package& package);
    // The goal banner's goal for the level in play, by its type: clear all balls, the time
    // limit, the dragonflies to collect or the boss's stands.
    static std::string GoalText();
    // What a level of the type asks for, in words.
    static std::string GoalDescription(LevelType type);
    // Gives a banner its own picture behind its texts, which widens in landscape.
    static void WidenInLandscape(engine::GameObject* banner);
    // The connection-error dialog's texts: an error of the server while a connection exists,
    // else no connection; a given message stands.
    static std::string NoConnectionTitle(bool connected);
    static std::string NoConnectionMessage(const std::string& message, bool connected);
    // A rising message at a world point of the UI camera.
    void ShowAlert(const std::string& text, engine::Vector3 position);
    void ShowBuyBoosterDialog(std::function<void(const Package&)> onBuy, std::function<void()> onCancel,
                              const Package& package);
    // The coin store page; onPurchase runs after a purchase's coins have landed and the page has
    // closed, onCancel after it closed without one (or after the no-connection popup).
    void ShowBuyCoinsDialog(std::function<void()> onPurchase, std::function<void()> onCancel,
                            const std::string& trigger, int requiredAmount);
    // The store page is the meta link's; when it has nothing to sell, or without the link, the
    // no-connection dialog says the store cannot open.
    void MoreBalanceButtonTapped(std::function<void()> onPurchase, std::function<void()> onCancel,
                                 const std::string& trigger, int requiredAmount) {
        ShowBuyCoinsDialog(std::move(onPurchase), std::move(onCancel), trigger, requiredAmount);
    }
    OutOfMovesDialogScript* ShowOutOfMovesDialog(std::function<void()> ok = nullptr,
                                                 std::function<void()> cancel = nullptr);
    LevelCompletedDialog* ShowLevelCompletedDialog(std::function<void()> okAction, std::function<void()> cancelAction,
                                                   bool firstShowing);
    LevelFailedDialogScript* ShowLevelFailedDialog(std::function<void()> retryAction, std::function<void()> exitAction,
                                                   bool countAsFailure);
    // The level's end as the level scene reports it, with the level scene's own actions.
    void ShowLevelCompleteDialog(int stars, int score);
    void ShowLevelFailedDialog(int score);

    // ---- Dialogs of both scenes ----
    void ShowNoConnectionDialog(std::function<void()> afterClose = nullptr, const std::string& message = "");
    void ShowErrorDialog(std::function<void()> afterClose = nullptr);
    void ShowSupportDialog(const std::string& email, const std::string& body);
    void ShowSupportSentDialog();
    void ShowTreasureEventChestDetailDialog(const std::string& mode, std::function<void()> action);
    void ShowWeeklyVipDialog(std::function<void()> action, const std::string& source);
    void ShowTournamentNameDialog(std::function<void()> ok, std::function<void()> cancel, const std::string& title,
                                  bool cancellable, bool flag, int skinType);
    void ShowLeagueInfoDialog(std::function<void()> done);
    void ShowCrownInfoDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowStarChestDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowNewLevelsDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowNewVersionDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowComingSoonDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowTournamentListingDialog(std::function<void()> done);
    void ShowLeagueListingDialog(std::function<void()> done, bool flag);
    void ShowTournamentInfoDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowFacebookAreYouSure(std::function<void()> ok, std::function<void()> cancel);
    void ShowFacebookLogout(std::function<void()> action);
    void ShowFacebookSuccessDialog(std::function<void()> action);
    void ShowFacebookFailedDialog(const std::string& source, std::function<void()> ok, std::function<void()> cancel);
    void ShowConnectToFacebookDialogQueued(std::function<void()> ok, std::function<void()> cancel);
    void ShowSettingsDialog();
    void ShowChangeNameDialog(std::function<void()> ok, std::function<void()> cancel, const std::string& source,
                              bool flag);
    void ShowChangeNameSuccessDialog(std::function<void()> action);
    void ShowBoosterInfoDialog(std::function<void()> action);
    void ShowLeaderboardDialog();
    void ShowFortuneWheelDialog();
    void ShowInboxDialog(const std::string& source, std::function<void(bool livesEarned)> closed);
    void ShowDailyChallengeDialog(const std::string& mode, std::function<void()> ok, std::function<void()> closed);
    void ShowRateUsDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowSpecailPackageDialog();
    void ShowNoMoreLives(std::function<void()> livesEarned, const std::string& title, std::function<void()> cancel,
                         std::function<void()> noLivesNoConnection, bool automatic);
    void UpdateUserAboutNewLevels(std::function<void()> action, bool shouldUpdate,
                                  std::function<void()> updateAction);
    // The tournament reward's celebration over the map: `balanceAfter` is the coin balance with
    // the reward, `rewardCoins` the reward; `done` runs once it is over. The map's link shows
    // it; without one the reward is not celebrated and `done` runs at once.
    void ShowTournamentCelebration(int order, int balanceAfter, int rewardCoins, std::function<void()> done);
    // Whether a tournament reward is celebrated over the map (the map's link is installed).
    static bool CelebratesTournamentRewards() { return DialogLinks::Map() != nullptr; }
    // The booster reward's full-screen overlay over the map; `done` runs when its animation has
    // ended. The map's link shows it; without one `done` runs at once.
    void ShowTournamentRewardCelebration(std::function<void()> done);
    // Full-screen pages opened without a reveal item: the count goes up while they show.
    void ShowDailyBounsDialog();
    void ShowStarChestClaimPage(std::function<void()> closed);
    void ShowTreasureEventChestClaimPage(std::function<void()> closed, bool flag = false);

    // ---- Map rewards (the map's panels) ----
    // Coins fly from the world point into the map's coin panel, counting up to the
    // inventory's balance; `sortingLayer`/`sortingOrder` draw them, `curved` bursts them out.
    // `done` runs once when they have landed, and at once off the map or without a panel.
    void PlayCoinCollectAnimation(int amount, std::function<void()> done, int coinCount, engine::Vector3 position,
                                  const std::string& sortingLayer = "LoadingScreen", int sortingOrder = 5,
                                  bool curved = false);
    // Where an object of a popup stands in the interface camera's world (z 0), from which
    // rewards fly into the map's panels; popups stand on screen canvases.
    engine::Vector3 UiWorldPointOf(engine::GameObject* go) const;
    // Holds the map coin panel's balance where it stands while a claim's coins are on their
    // way (off the map nothing is held); the action given back lets it go, once however often
    // it runs.
    std::function<void()> HoldCoinBalance();
    // The same from the interface camera's centre shifted by `xOffset`.
    void PlayCoinCollectAnimationCenterCamera(int amount, std::function<void()> done, int coinCount, float xOffset = 0);
    // Lives fly from the interface camera's centre (shifted by `xOffset`) into the inbox button.
    void PlayLifeCollectAnimation(int amount, std::function<void()> done, float xOffset = 0, float delay = 0);
    // The "+N h" text of unlimited lives over the unlimited-life panel.
    void PlayUnlimiteLifeCollecTAnimation(int hours, std::function<void()> done, float xOffset = 0, float delay = 0);

    DialogManager();
    ~DialogManager() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetStatics();

    // The families of dialogs, each owned by this manager, which opens them through these.
    LevelDialogs& Level() { return *m_level; }
    BannerDialogs& Banners() { return *m_banners; }
    MapMetaDialogs& MapMeta() { return *m_mapMeta; }
    SocialDialogs& Social() { return *m_social; }

private:
    friend class LevelDialogs;
    friend class BannerDialogs;
    friend class MapMetaDialogs;
    friend class SocialDialogs;

    // Where a queued dialog waits for its reveal and where a hidden one goes, in world units.
    static constexpr engine::Vector3 kPark{1000.0f, 1000.0f, 1000.0f};
    // Runs an action of a dialog; a failure is reported and the dialog machinery goes on.
    static void RunGuarded(const std::function<void()>& action, const char* what);

    // The common pattern for a confirm dialog: it is made and scaled, its actions subscribed,
    // this manager its close method (then `extraClose`), and its reveal queued under `itemName`.
    ConfirmDialogScript* OpenConfirm(const std::string& record, const std::string& itemName,
                                     const std::function<ConfirmDialogScript*()>& build, std::function<void()> ok,
                                     std::function<void()> cancel, std::function<void()> extraClose = nullptr);
    // A popup of a layer above whose link is not installed (a build or test without that
    // layer): the request is recorded and logged, and `instead` runs so the flow goes on.
    void NoOpener(const std::string& record, const std::function<void()>& instead);
    void Subscribe(DialogScript* dialog, std::function<void()> extraClose = nullptr);
    engine::Routine PopupScalePop(engine::Ref<engine::GameObject> popup);
    engine::Routine RevealBottomPart(engine::Ref<engine::GameObject> bottom, engine::Ref<engine::GameObject> strip,
                                     std::function<void()> beforeStrip);
    engine::Routine HideRoutine(engine::Ref<engine::GameObject> dialog);
    void OnHideAnimationEnded(engine::Ref<engine::GameObject> dialog, std::function<void()> next);
    // Canvas units of the dialog per world unit of the UI camera.
    float CanvasUnitsPerWorld(engine::GameObject* popup) const;
    void ReadBackKey();

    std::vector<engine::Ref<DialogScript>> m_open;
    std::unique_ptr<DialogQueue> m_dialogQueue;
    engine::Tween::Ptr m_dimTween;
    engine::RoutineHandle m_bottomRoutine{};
    bool m_bottomRunning = false;
    engine::Ref<engine::GameObject> m_noConnection;
    // Reveals queued whose item has not started yet.
    int m_pendingReveals = 0;
    int m_nextSortingOrder = kDialogSortingOrder;
    int m_hideNumber = 0;
    static inline int s_backLock = 0;
    static inline engine::Ref<DialogManager> s_instance;
    static inline engine::Ref<DialogManager> s_mapInstance;
    std::unique_ptr<LevelDialogs> m_level;
    std::unique_ptr<BannerDialogs> m_banners;
    std::unique_ptr<MapMetaDialogs> m_mapMeta;
    std::unique_ptr<SocialDialogs> m_social;
};

TAMRIK_RESET_STATICS(DialogManager);

}  // namespace tamrik
