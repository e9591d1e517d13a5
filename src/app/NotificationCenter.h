// The in-process event hub: one multicast event per topic. Observers are called in the order
// they were added; an observer added twice is called twice, and one removal (by its token,
// or by the key it was added with) takes out the copy added last. A raise works on the list
// as it was when the raise began.
//
// Six triggers are guarded (level started, won and failed, map awake, buy coins will open,
// login finished): an observer that throws is reported to the crash reporter, the observers
// after it are skipped for that raise, and the trigger returns normally. Every other trigger
// lets an observer's failure reach the code that raised the event.
#pragma once

#include <cstdint>
#include <string>

#include "app/EndLevelData.h"
#include "app/LevelProgressType.h"
#include "engine/Event.h"

namespace tamrik {

class NotificationCenter {
public:
    using Token = engine::Event<>::Token;
    using LevelWonDelegate = engine::Event<const EndLevelData&>::Handler;
    using LevelFailedDelegate = engine::Event<const EndLevelData&>::Handler;
    using LevelStartedHandler = engine::Event<LevelProgressType, int, bool>::Handler;
    using NewStarWonHandler = engine::Event<int, int, int>::Handler;

    // Store.
    engine::Event<const std::string&> OnPurchaseCompleted;            // product id
    engine::Event<const std::string&> OnPurchaseFailed;               // product id
    engine::Event<const std::string&> OnOfferFlowItemPurchaseAttempted;  // item
    engine::Event<const std::string&> OnBuyCoinsWillOpen;             // source
    engine::Event<> OnBuyButtonClicked;
    engine::Event<int> CoinClaimSucceed;                              // amount
    engine::Event<const std::string&, const std::string&, int> SpendingSucceed;
    // Levels: progress type, level number, replay of the last level.
    engine::Event<LevelProgressType, int, bool> OnLevelStarted;
    engine::Event<const EndLevelData&> OnLevelWon;
    engine::Event<const EndLevelData&> OnLevelFailed;
    // Level number, stars before, stars now.
    engine::Event<int, int, int> OnNewStarWon;
    // Map, dialogs and events.
    engine::Event<> OnStarChestClaimed;
    engine::Event<> OnInboxUpdated;
    engine::Event<> OnCrownEventFinished;
    engine::Event<> OnNoLivesPopUpSeen;
    engine::Event<> OnMapManagerAwake;
    engine::Event<> OnShowDialogPopupAnimation;
    // Old scene name, new scene name.
    engine::Event<const std::string&, const std::string&> OnSceneLoadingStarted;
    engine::Event<> OnFirstTimeSave;
    engine::Event<bool> OnHollinLoginFinished;  // success
    engine::Event<> OnGamePlayStarted;
    engine::Event<> OnGamePlayStoped;
    engine::Event<int, bool> OnUserLifeUpdated;
    engine::Event<> OnLevelUpChallengeUpdated;
    engine::Event<> OnEpisodeCompleted;
    engine::Event<> OnFriendsDataChanged;
    engine::Event<> OnBoosterAmountChanged;

    void TriggerPurchaseCompleted(const std::string& productId) { OnPurchaseCompleted.Invoke(productId); }
    void TriggerPurchaseFailed(const std::string& productId) { OnPurchaseFailed.Invoke(productId); }
    void TriggerOfferFlowItemPurchaseAttempted(const std::string& item) { OnOfferFlowItemPurchaseAttempted.Invoke(item); }
    void TriggerBuyCoinsWillOpen(const std::string& source);
    void TriggerBuyButtonClicked() { OnBuyButtonClicked.Invoke(); }
    void TriggerCoinClaimSucceed(int amount) { CoinClaimSucceed.Invoke(amount); }
    void TriggerSpendingSucceed(const std::string& a, const std::string& b, int amount) { SpendingSucceed.Invoke(a, b, amount); }
    void TriggerLevelStarted(LevelProgressType type, int level, bool replay);
    void TriggerLevelWon(const EndLevelData& data);
    void TriggerLevelFailed(const EndLevelData& data);
    void TriggerNewStarWon(int level, int starsBefore, int starsNow) { OnNewStarWon.Invoke(level, starsBefore, starsNow); }
    void TriggerStarChestClaimed() { OnStarChestClaimed.Invoke(); }
    void TriggerInboxUpdated() { OnInboxUpdated.Invoke(); }
    void TriggerCrownEventFinished() { OnCrownEventFinished.Invoke(); }
    void TriggerNoLivesPopUpSeen() { OnNoLivesPopUpSeen.Invoke(); }
    void TriggerMapManagerAwake();
    void TriggerShowDialogPopupManager() { OnShowDialogPopupAnimation.Invoke(); }
    void SceneLoadingStarted(const std::string& oldScene, const std::string& newScene) {
        OnSceneLoadingStarted.Invoke(oldScene, newScene);
    }
    // Once per process: saves the settings store, then raises OnFirstTimeSave.
    void TriggerFirstTimeSave();
    void TriggerHollinLoginFinished(bool success);
    void TriggerGamePlayStateChanged(bool started);
    void TriggerLifeUpdated(int value, bool flag) { OnUserLifeUpdated.Invoke(value, flag); }
    void TriggerLevelUpChallengeUpdated() { OnLevelUpChallengeUpdated.Invoke(); }
    void TriggerEpisodeCompleted() { OnEpisodeCompleted.Invoke(); }
    void FriendsDataChanged() { OnFriendsDataChanged.Invoke(); }
    void BoosterAmountChanged() { OnBoosterAmountChanged.Invoke(); }

    // Shorthands of the level events that return the token for the matching removal.
    Token AddLevelStartedObserver(LevelStartedHandler handler) { return OnLevelStarted.Add(std::move(handler)); }
    void RemoveLevelStartedObserver(Token token) { OnLevelStarted.Remove(token); }
    Token AddLevelWonObserver(LevelWonDelegate handler) { return OnLevelWon.Add(std::move(handler)); }
    void RemoveLevelWonObserver(Token token) { OnLevelWon.Remove(token); }
    Token AddLevelFailedObserver(LevelFailedDelegate handler) { return OnLevelFailed.Add(std::move(handler)); }
    void RemoveLevelFailedObserver(Token token) { OnLevelFailed.Remove(token); }
    Token AddNewStarWonObserver(NewStarWonHandler handler) { return OnNewStarWon.Add(std::move(handler)); }
    void RemoveNewStarWonObserver(Token token) { OnNewStarWon.Remove(token); }
};

}  // namespace tamrik
