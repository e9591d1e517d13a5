// The dialogs of the map and the meta game: the popups of the layers above (the store page,
// the chests, the league and tournament screens, the crown rush, the fortune wheel, the daily
// challenge), opened through the links the start-up installs; the map's own jobs and
// celebrations through the map's link; the update popups, the weekly VIP and special package
// offers, the daily bonus page, settings, support and the rating popup; and the rewards that
// fly into the map's panels. The scene's dialog manager owns one and opens these through it.
#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "ui/DialogLinks.h"

namespace engine {
class GameObject;
}

namespace tamrik {

class DialogManager;

class MapMetaDialogs {
public:
    explicit MapMetaDialogs(DialogManager& dialogs) : m_dialogs(dialogs) {}

    // ---- Through the meta link (without it: recorded, logged, and the flow goes on) ----
    void ShowBuyCoinsDialog(std::function<void()> onPurchase, std::function<void()> onCancel,
                            const std::string& trigger, int requiredAmount);
    void ShowTreasureEventChestDetailDialog(const std::string& mode, std::function<void()> action);
    void ShowStarChestClaimPage(std::function<void()> closed);
    void ShowTreasureEventChestClaimPage(std::function<void()> closed, bool flag);
    void ShowLeagueInfoDialog(std::function<void()> done);
    void ShowLeagueListingDialog(std::function<void()> done, bool flag);
    void ShowTournamentListingDialog(std::function<void()> done);
    void ShowTournamentInfoDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowCrownInfoDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowStarChestDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowFortuneWheelDialog();
    void ShowDailyChallengeDialog(const std::string& mode, std::function<void()> ok, std::function<void()> closed);

    // ---- Through the map link ----
    static void EnqueueMapJob(MapQueuedJob kind);
    void ShowTournamentCelebration(int order, int balanceAfter, int rewardCoins, std::function<void()> done);
    void ShowTournamentRewardCelebration(std::function<void()> done);

    // ---- The meta popups of this layer ----
    void ShowSupportDialog(const std::string& email, const std::string& body);
    void ShowSupportSentDialog();
    void ShowWeeklyVipDialog(std::function<void()> action, const std::string& source);
    void ShowNewLevelsDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowNewVersionDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowComingSoonDialog(std::function<void()> ok, std::function<void()> cancel);
    void UpdateUserAboutNewLevels(std::function<void()> action, bool shouldUpdate, std::function<void()> updateAction);
    void ShowSettingsDialog();
    void ShowRateUsDialog(std::function<void()> ok, std::function<void()> cancel);
    void ShowSpecailPackageDialog();
    // One at a time: the page counts as an open dialog while it shows.
    void ShowDailyBounsDialog();

    // ---- Rewards flying into the map's panels ----
    void PlayCoinCollectAnimation(int amount, std::function<void()> done, int coinCount, engine::Vector3 position,
                                  const std::string& sortingLayer, int sortingOrder, bool curved);
    engine::Vector3 UiWorldPointOf(engine::GameObject* go) const;
    std::function<void()> HoldCoinBalance();
    void PlayCoinCollectAnimationCenterCamera(int amount, std::function<void()> done, int coinCount, float xOffset);
    void PlayLifeCollectAnimation(int amount, std::function<void()> done, float xOffset, float delay);
    void PlayUnlimiteLifeCollecTAnimation(int hours, std::function<void()> done, float xOffset, float delay);

private:
    DialogManager& m_dialogs;
    bool m_dailyBonusOpen = false;
};

}  // namespace tamrik
