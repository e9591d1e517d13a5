// The dialog manager's operations: each opens its dialog through the family that owns it (the
// level's banners, the dialogs of playing a level, the map and meta dialogs, the social ones),
// so that callers keep asking the scene's one manager.
#include "ui/BannerDialogs.h"
#include "ui/DialogManager.h"
#include "ui/LevelDialogs.h"
#include "ui/MapMetaDialogs.h"
#include "ui/SocialDialogs.h"

namespace tamrik {

using engine::GameObject;
using engine::Vector3;

// ---- The level's banners (BannerDialogs) ---------------------------------------------------

engine::Routine DialogManager::ShowGoalBanner(int level, std::function<void()> endAction) {
    // This is a plain function rather than a coroutine: it hands back the family's routine itself,
    // so whoever calls it holds the routine to be run. The body sits in this file because the
    // class header just forward-declares the families, and a call through m_banners needs the
    // complete type. It also needs m_banners to be set, as the pointer is used without a test.
    return m_banners->ShowGoalBanner(level, std::move(endAction));
}
// The last parameter, `resume` in the class, is unnamed here and goes no further: a call with true
// opens the same banner as a call with false.
void DialogManager::ShowSimpleBanner(SimpleBannerType type, int level, std::function<void()> endAction, bool) {
    // The action came in by value, so it is moved on instead of copied. After the move the
    // parameter must not be read again, which is why the hand-over is the last statement.
    m_banners->ShowSimpleBanner(type, level, std::move(endAction));
}
void DialogManager::ShowTimeIsUpDialog() { m_banners->ShowTimeIsUpDialog(); }
void DialogManager::ShowDragonflyLevelCleared() { m_banners->ShowDragonflyLevelCleared(); }
// Static on both sides: the text comes from the family's class and not from m_banners, so it can
// be asked for where no manager exists.
std::string DialogManager::GoalText() { return BannerDialogs::GoalText(); }
std::string DialogManager::GoalDescription(LevelType type) { return BannerDialogs::GoalDescription(type); }
void DialogManager::WidenInLandscape(GameObject* banner) { BannerDialogs::WidenInLandscape(banner); }

// ---- The dialogs of playing a level (LevelDialogs) -----------------------------------------

void DialogManager::ShowPausedDialog() { m_level->ShowPausedDialog(); }
void DialogManager::ShowLevelTutorialPage(const std::string& textKey) { m_level->ShowLevelTutorialPage(textKey); }
void DialogManager::ShowBlockDialog() { m_level->ShowBlockDialog(); }
// The class calls the third parameter `flag`; here it has the name quitGame. Arguments are matched
// by position, so the difference in names changes nothing for callers. The two actions have the
// same type, so swapping them would still compile: the OK action goes first.
void DialogManager::ShowQuitLevelDialog(std::function<void()> ok, std::function<void()> cancel, bool quitGame) {
    m_level->ShowQuitLevelDialog(std::move(ok), std::move(cancel), quitGame);
}

// Gathers the long argument list into one PrelevelRequest, the form the level family works with.
// The last three flags are unnamed and dropped, while watchAdsBooster does travel on in the
// request. Play and cancel are the actions a caller has to give; the class has defaults for the
// rest.
void DialogManager::ShowPrelevelDialog(int level, std::function<void()> play, std::function<void()> cancel,
                                       const std::vector<int>& boosters, bool closeOnPlay, bool watchAdsBooster, bool,
                                       bool, bool) {
    // Fields not assigned below keep the values PrelevelRequest starts with. A caller that needs
    // to set one of those uses the overload that takes a whole request.
    PrelevelRequest request;
    request.level = level;
    request.play = std::move(play);
    request.cancel = std::move(cancel);
    // Callers give the boosters as plain ints, which must be values of InventoryItemType, since
    // the cast does no lookup or check. Order and duplicates are kept: {3, 1, 3} appends three
    // entries in that order, and an empty list appends none.
    for (int type : boosters) request.boosters.push_back(static_cast<InventoryItemType>(type));
    request.closeOnPlay = closeOnPlay;
    request.watchAdsBooster = watchAdsBooster;
    // The request is a local that ends with this call, while the panel's actions run later.
    // Whatever the panel needs after this returns has to be copied out of it, not referred to.
    m_level->ShowPrelevelDialog(request);
}

// Passes the caller's request on unchanged, with none of the conversion the long overload does, so
// its boosters must already be InventoryItemType values.
void DialogManager::ShowPrelevelDialog(const PrelevelRequest& request) { m_level->ShowPrelevelDialog(request); }
void DialogManager::BuyPrelevelBooster(const PrelevelRequest& request, const Package& package) {
    m_level->BuyPrelevelBooster(request, package);
}
void DialogManager::ShowBuyBoosterDialog(std::function<void(const Package&)> onBuy, std::function<void()> onCancel,
                                         const Package& package) {
    // The package is passed twice over in effect: here by reference to describe the offer, and
    // later as the argument with which onBuy is called. The buying itself is left to that action.
    m_level->ShowBuyBoosterDialog(std::move(onBuy), std::move(onCancel), package);
}
void DialogManager::ShowBoosterInfoDialog(std::function<void()> action) { m_level->ShowBoosterInfoDialog(std::move(action)); }
// Three actions of one type surround the title, so a mix-up would compile. The order is lives
// earned, title, cancel, no connection; noConnection is what the class calls noLivesNoConnection.
void DialogManager::ShowNoMoreLives(std::function<void()> livesEarned, const std::string& title,
                                    std::function<void()> cancel, std::function<void()> noConnection, bool automatic) {
    m_level->ShowNoMoreLives(std::move(livesEarned), title, std::move(cancel), std::move(noConnection), automatic);
}
// Both actions default to null in the class, so the family can receive empty functions; moving an
// empty function leaves it empty. The pointer given back is a plain one: holding it does not keep
// the dialog alive.
OutOfMovesDialogScript* DialogManager::ShowOutOfMovesDialog(std::function<void()> ok, std::function<void()> cancel) {
    return m_level->ShowOutOfMovesDialog(std::move(ok), std::move(cancel));
}
LevelCompletedDialog* DialogManager::ShowLevelCompletedDialog(std::function<void()> okAction,
                                                              std::function<void()> cancelAction, bool firstShowing) {
    // The result is the family's pointer, handed through untouched, so a caller can go on to set
    // up the dialog it has just asked for.
    return m_level->ShowLevelCompletedDialog(std::move(okAction), std::move(cancelAction), firstShowing);
}
LevelFailedDialogScript* DialogManager::ShowLevelFailedDialog(std::function<void()> retryAction,
                                                              std::function<void()> exitAction, bool countAsFailure) {
    return m_level->ShowLevelFailedDialog(std::move(retryAction), std::move(exitAction), countAsFailure);
}
// Differs from ShowLevelCompletedDialog by one letter in the name and takes numbers instead of
// actions. Stars come first and score second; both are ints, so the compiler would not notice a
// swap.
void DialogManager::ShowLevelCompleteDialog(int stars, int score) { m_level->ShowLevelCompleteDialog(stars, score); }
// Shares its name with the overload above, and the argument count picks between them: one int
// comes here, two actions and a bool go there.
void DialogManager::ShowLevelFailedDialog(int score) { m_level->ShowLevelFailedDialog(score); }

// ---- Social dialogs (SocialDialogs) --------------------------------------------------------

void DialogManager::ShowFacebookAreYouSure(std::function<void()> ok, std::function<void()> cancel) {
    m_social->ShowFacebookAreYouSure(std::move(ok), std::move(cancel));
}
void DialogManager::ShowFacebookLogout(std::function<void()> action) { m_social->ShowFacebookLogout(std::move(action)); }
void DialogManager::ShowFacebookSuccessDialog(std::function<void()> action) {
    m_social->ShowFacebookSuccessDialog(std::move(action));
}
// Unlike the other Facebook dialogs here, the source text comes before the actions. It is passed
// by reference, so it has to outlive the call itself.
void DialogManager::ShowFacebookFailedDialog(const std::string& source, std::function<void()> ok,
                                             std::function<void()> cancel) {
    m_social->ShowFacebookFailedDialog(source, std::move(ok), std::move(cancel));
}
void DialogManager::ShowConnectToFacebookDialogQueued(std::function<void()> ok, std::function<void()> cancel) {
    m_social->ShowConnectToFacebookDialogQueued(std::move(ok), std::move(cancel));
}
void DialogManager::ShowTournamentNameDialog(std::function<void()> ok, std::function<void()> cancel,
                                             const std::string& title, bool cancellable, bool flag, int skinType) {
    // cancellable and flag are neighbouring bools followed by an int, and these types convert into
    // one another silently. Keep the order the same in the class, here and in the family when a
    // parameter is added.
    m_social->ShowTournamentNameDialog(std::move(ok), std::move(cancel), title, cancellable, flag, skinType);
}
// showLoading is the parameter the class declares as `flag`.
void DialogManager::ShowChangeNameDialog(std::function<void()> ok, std::function<void()> cancel,
                                         const std::string& source, bool showLoading) {
    m_social->ShowChangeNameDialog(std::move(ok), std::move(cancel), source, showLoading);
}
void DialogManager::ShowChangeNameSuccessDialog(std::function<void()> action) {
    m_social->ShowChangeNameSuccessDialog(std::move(action));
}
void DialogManager::ShowLeaderboardDialog() { m_social->ShowLeaderboardDialog(); }
// The closing action takes a bool that says whether lives were earned, so the caller can choose
// how to go on without asking the inbox afterwards.
void DialogManager::ShowInboxDialog(const std::string& source, std::function<void(bool)> closed) {
    m_social->ShowInboxDialog(source, std::move(closed));
}

// ---- Map and meta dialogs (MapMetaDialogs) -------------------------------------------------

void DialogManager::ShowBuyCoinsDialog(std::function<void()> onPurchase, std::function<void()> onCancel,
                                       const std::string& trigger, int requiredAmount) {
    // MoreBalanceButtonTapped in the class ends here too, so a change to this call affects both
    // ways into the coin store.
    m_mapMeta->ShowBuyCoinsDialog(std::move(onPurchase), std::move(onCancel), trigger, requiredAmount);
}
void DialogManager::ShowTreasureEventChestDetailDialog(const std::string& mode, std::function<void()> action) {
    m_mapMeta->ShowTreasureEventChestDetailDialog(mode, std::move(action));
}
void DialogManager::ShowStarChestClaimPage(std::function<void()> closed) {
    m_mapMeta->ShowStarChestClaimPage(std::move(closed));
}
void DialogManager::ShowTreasureEventChestClaimPage(std::function<void()> closed, bool flag) {
    m_mapMeta->ShowTreasureEventChestClaimPage(std::move(closed), flag);
}
void DialogManager::ShowLeagueInfoDialog(std::function<void()> done) { m_mapMeta->ShowLeagueInfoDialog(std::move(done)); }
void DialogManager::ShowLeagueListingDialog(std::function<void()> done, bool flag) {
    m_mapMeta->ShowLeagueListingDialog(std::move(done), flag);
}
void DialogManager::ShowTournamentListingDialog(std::function<void()> done) {
    m_mapMeta->ShowTournamentListingDialog(std::move(done));
}
void DialogManager::ShowTournamentInfoDialog(std::function<void()> ok, std::function<void()> cancel) {
    m_mapMeta->ShowTournamentInfoDialog(std::move(ok), std::move(cancel));
}
void DialogManager::ShowCrownInfoDialog(std::function<void()> ok, std::function<void()> cancel) {
    m_mapMeta->ShowCrownInfoDialog(std::move(ok), std::move(cancel));
}
void DialogManager::ShowStarChestDialog(std::function<void()> ok, std::function<void()> cancel) {
    m_mapMeta->ShowStarChestDialog(std::move(ok), std::move(cancel));
}
void DialogManager::ShowFortuneWheelDialog() { m_mapMeta->ShowFortuneWheelDialog(); }
void DialogManager::ShowDailyChallengeDialog(const std::string& mode, std::function<void()> ok,
                                             std::function<void()> closed) {
    m_mapMeta->ShowDailyChallengeDialog(mode, std::move(ok), std::move(closed));
}
// Static, so code that has no manager at hand can queue a map job. It names the job by its kind
// alone and needs no knowledge of the job's class.
void DialogManager::EnqueueMapJob(MapQueuedJob kind) { MapMetaDialogs::EnqueueMapJob(kind); }
// balanceAfter already includes the reward. With 500 coins before and a reward of 200, the call
// passes 700 and 200; passing 500 would leave the reward out of the balance.
void DialogManager::ShowTournamentCelebration(int order, int balanceAfter, int rewardCoins, std::function<void()> done) {
    m_mapMeta->ShowTournamentCelebration(order, balanceAfter, rewardCoins, std::move(done));
}
void DialogManager::ShowTournamentRewardCelebration(std::function<void()> done) {
    m_mapMeta->ShowTournamentRewardCelebration(std::move(done));
}
void DialogManager::ShowSupportDialog(const std::string& email, const std::string& body) {
    m_mapMeta->ShowSupportDialog(email, body);
}
void DialogManager::ShowSupportSentDialog() { m_mapMeta->ShowSupportSentDialog(); }
void DialogManager::ShowWeeklyVipDialog(std::function<void()> action, const std::string& source) {
    m_mapMeta->ShowWeeklyVipDialog(std::move(action), source);
}
void DialogManager::ShowNewLevelsDialog(std::function<void()> ok, std::function<void()> cancel) {
    m_mapMeta->ShowNewLevelsDialog(std::move(ok), std::move(cancel));
}
void DialogManager::ShowNewVersionDialog(std::function<void()> ok, std::function<void()> cancel) {
    m_mapMeta->ShowNewVersionDialog(std::move(ok), std::move(cancel));
}
void DialogManager::ShowComingSoonDialog(std::function<void()> ok, std::function<void()> cancel) {
    m_mapMeta->ShowComingSoonDialog(std::move(ok), std::move(cancel));
}
void DialogManager::UpdateUserAboutNewLevels(std::function<void()> action, bool shouldUpdate,
                                             std::function<void()> updateAction) {
    // The bool stands between the two actions: the general action goes first, and the one for
    // updating goes last.
    m_mapMeta->UpdateUserAboutNewLevels(std::move(action), shouldUpdate, std::move(updateAction));
}
void DialogManager::ShowSettingsDialog() { m_mapMeta->ShowSettingsDialog(); }
void DialogManager::ShowRateUsDialog(std::function<void()> ok, std::function<void()> cancel) {
    m_mapMeta->ShowRateUsDialog(std::move(ok), std::move(cancel));
}
void DialogManager::ShowSpecailPackageDialog() { m_mapMeta->ShowSpecailPackageDialog(); }
void DialogManager::ShowDailyBounsDialog() { m_mapMeta->ShowDailyBounsDialog(); }
void DialogManager::PlayCoinCollectAnimation(int amount, std::function<void()> done, int coinCount, Vector3 position,
                                             const std::string& sortingLayer, int sortingOrder, bool curved) {
    m_mapMeta->PlayCoinCollectAnimation(amount, std::move(done), coinCount, position, sortingLayer, sortingOrder,
                                        curved);
}
// This method is const, yet it can call the family freely, because a const unique_ptr does not
// make the object it points to const.
Vector3 DialogManager::UiWorldPointOf(GameObject* go) const { return m_mapMeta->UiWorldPointOf(go); }
// The function given back is the caller's means of ending the hold, so it must be kept and run
// once the coins are in, also on paths where the animation is skipped.
std::function<void()> DialogManager::HoldCoinBalance() { return m_mapMeta->HoldCoinBalance(); }
void DialogManager::PlayCoinCollectAnimationCenterCamera(int amount, std::function<void()> done, int coinCount,
                                                         float xOffset) {
    m_mapMeta->PlayCoinCollectAnimationCenterCamera(amount, std::move(done), coinCount, xOffset);
}
// xOffset comes before delay and both are floats defaulting to 0. A call with (1, done, 0.5f)
// therefore shifts the start by 0.5 and waits for nothing; a delay alone is written (1, done, 0,
// 0.5f).
void DialogManager::PlayLifeCollectAnimation(int amount, std::function<void()> done, float xOffset, float delay) {
    m_mapMeta->PlayLifeCollectAnimation(amount, std::move(done), xOffset, delay);
}
void DialogManager::PlayUnlimiteLifeCollecTAnimation(int hours, std::function<void()> done, float xOffset,
                                                     float delay) {
    // The first number is a length in hours, not a count of lives as in PlayLifeCollectAnimation,
    // though both are plain ints.
    m_mapMeta->PlayUnlimiteLifeCollecTAnimation(hours, std::move(done), xOffset, delay);
}

}  // namespace tamrik
