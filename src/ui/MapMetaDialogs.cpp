/*
 * Opens the map's popups and plays its reward animations, working mainly through the shared dialog
 * manager in m_dialogs. Some popups are created here with OpenMetaPopup and then filled by their
 * arrange call, which is where the caller's callbacks are handed over. Others are passed to the
 * layer returned by DialogLinks::Meta() or DialogLinks::Map(), looked up afresh on each call. When
 * that layer is null, the meta methods fall back to NoOpener, while the celebrations run their
 * done callback at once. The collect animations likewise finish at once when their target panel is
 * absent or the map scene is not showing.
 */
#include "ui/MapMetaDialogs.h"

#include <memory>

#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "data/InventoryHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "level/WGameSettings.h"
#include "ui/BasicJob.h"
#include "ui/ConfirmDialogs.h"
#include "ui/DailyBonusDialog.h"
#include "ui/DialogIcons.h"
#include "ui/DialogManager.h"
#include "ui/MapPanels.h"
#include "ui/MetaPopup.h"
#include "ui/OfferDialogs.h"
#include "ui/RateUsDialogs.h"
#include "ui/SettingsDialogScript.h"
#include "ui/SupportDialogScript.h"

namespace tamrik {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
// The update popup, filled for one occasion.
void OpenUpdatePopup(DialogManager& dialogs, const std::string& record, const std::string& objectName,
                     const std::string& itemName, const std::string& titleKey, const std::string& messageKey,
                     const std::string& okKey, std::function<void()> ok, std::function<void()> cancel,
                     bool cancellable) {
    // The creator lambda captures objectName by reference, so it is valid only while this call is
    // running and must not be stored.
    UpdateDialogScript* d = OpenMetaPopup<UpdateDialogScript>(dialogs, record, itemName,
                                                              [&] { return UpdateDialogScript::Create(objectName); });
    // With no popup, both callbacks are dropped unrun, so a caller can't count on either of them
    // being called.
    if (!d) return;
    if (d->Title) d->Title->setText(WLocalization::Get(titleKey));
    if (d->Message) d->Message->setText(WLocalization::Get(messageKey));
    if (d->OkButtonText) d->OkButtonText->setText(WLocalization::Get(okKey));
    d->ArrangePopup(std::move(ok), std::move(cancel), cancellable);
}
}  // namespace

// The setting is tested before anything is created: when it is off, the player gets the
// no-connection dialog, and email and body go unused.
void MapMetaDialogs::ShowSupportDialog(const std::string& email, const std::string& body) {
    if (!WGameSettings::isAvailableForSupport) {
        m_dialogs.ShowNoConnectionDialog();
        return;
    }
    SupportDialogScript* d =
        OpenMetaPopup<SupportDialogScript>(m_dialogs, "Support", "support", [] { return SupportDialogScript::Create(); });
    if (d) d->ArrangePopup(&m_dialogs, email, body);
}

void MapMetaDialogs::ShowSupportSentDialog() {
    m_dialogs.OpenConfirm("SupportSent", "supportsent", [] {
        return ConfirmDialogs::Create(
            ConfirmLookOf("SupportSentDialog", "SupportSentTitle", "SupportSentMessage", DialogIcons::kMailSent, "Ok"));
    }, nullptr, nullptr);
}

// The source only reaches the log. The action is handed over in the arrange call, so it is dropped
// unrun when no dialog comes back.
void MapMetaDialogs::ShowWeeklyVipDialog(std::function<void()> action, const std::string& source) {
    LogManager::Debug(LogTags::DIALOG, "Weekly VIP opened from {0}", source);
    WeeklyVipDialog* d = OpenMetaPopup<WeeklyVipDialog>(m_dialogs, "WeeklyVip", "settingsdialog",
                                                        [] { return WeeklyVipDialog::Create(); });
    if (d) d->ArrangeDialog(&m_dialogs, std::move(action));
}

void MapMetaDialogs::ShowNewLevelsDialog(std::function<void()> ok, std::function<void()> cancel) {
    OpenUpdatePopup(m_dialogs, "NewLevels", "NewLevelsDialog", "newlevels", "NewLevels1", "NewLevels2", "NewLevels3",
                    std::move(ok), std::move(cancel), true);
}

void MapMetaDialogs::ShowNewVersionDialog(std::function<void()> ok, std::function<void()> cancel) {
    OpenUpdatePopup(m_dialogs, "NewVersion", "NewVersionDialog", "newversion", "ForceUpdate1", "NewContent", "NewLevels3",
                    std::move(ok), std::move(cancel), true);
}

void MapMetaDialogs::ShowComingSoonDialog(std::function<void()> ok, std::function<void()> cancel) {
    // Not cancellable: one button, which runs the OK action.
    OpenUpdatePopup(m_dialogs, "ComingSoon", "ComingSoonDialog", "comingsoon", "ComingSoon", "MoreLevels", "Continue",
                    std::move(ok), std::move(cancel), false);
}

void MapMetaDialogs::ShowSettingsDialog() {
    SettingsDialogScript* d = OpenMetaPopup<SettingsDialogScript>(m_dialogs, "Settings", "settingsdialog",
                                                                  [] { return SettingsDialogScript::Create(); });
    if (d) d->ArrangeDialog(&m_dialogs);
}

void MapMetaDialogs::ShowRateUsDialog(std::function<void()> ok, std::function<void()> cancel) {
    LogManager::Debug(LogTags::DIALOG, "DialogManager > Rate Button Clicked");
    RateUsDialogScript* d =
        OpenMetaPopup<RateUsDialogScript>(m_dialogs, "RateUs", "rateus", [] { return RateUsDialogScript::Create(); });
    if (d) d->ArrangePopup(std::move(ok), std::move(cancel));
}

void MapMetaDialogs::ShowSpecailPackageDialog() {
    SpecialPackageDialog* d = OpenMetaPopup<SpecialPackageDialog>(m_dialogs, "SpecialPackage", "settingsdialog",
                                                                  [] { return SpecialPackageDialog::Create(); });
    if (d) d->ArrangeDialog(&m_dialogs);
}

// Picks one of two popups. With shouldUpdate true, OK gets updateAction and cancel gets action.
// With it false, updateAction is ignored and action serves as both OK and cancel, so it is copied
// there instead of moved: a move into one parameter could leave the other empty.
void MapMetaDialogs::UpdateUserAboutNewLevels(std::function<void()> action, bool shouldUpdate,
                                              std::function<void()> updateAction) {
    if (shouldUpdate) ShowNewLevelsDialog(std::move(updateAction), std::move(action));
    else ShowComingSoonDialog(action, action);
}

// Keeps at most one daily bonus page open by means of m_dailyBonusOpen, which is set here and
// cleared by the page's close event. A second call while the page is up does nothing.
void MapMetaDialogs::ShowDailyBounsDialog() {
    if (m_dailyBonusOpen) return;
    DailyBonusDialog* page = DailyBonusDialog::Create();
    if (!page) return;
    // Set only after the page exists. Were it set before a failed Create, no close event would
    // ever clear it and later calls would all return early.
    m_dailyBonusOpen = true;
    m_dialogs.asked.push_back("DailyBonus");
    // Paired with the decrement in the close handler: a counter of 1 becomes 2 while the page is
    // up and returns to 1 when it closes.
    m_dialogs.ActiveDialogCounter += 1;
    // The handler holds a Ref instead of this or a plain reference, so it can test whether the
    // manager still exists when the page closes, and it reaches the flag through the manager.
    engine::Ref<DialogManager> self = &m_dialogs;
    // Added before ArrangePopup, so a close that happens while the page is being arranged still
    // clears the flag and lowers the counter.
    page->OnCloseEvents.Add([self] {
        if (!self) return;
        self->MapMeta().m_dailyBonusOpen = false;
        self->ActiveDialogCounter -= 1;
    });
    page->ArrangePopup(&m_dialogs);
}


// The move of action sits in the branch that returns, so the fallback below still has the callback
// intact. The other methods that go through the meta layer follow the same pattern.
void MapMetaDialogs::ShowTreasureEventChestDetailDialog(const std::string& mode, std::function<void()> action) {
    LogManager::Debug(LogTags::DIALOG, "Treasure chest detail in mode {0}", mode);
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenTreasureChestPopup(m_dialogs, mode, std::move(action));
        return;
    }
    m_dialogs.NoOpener("TreasureChestDetail", action);
}

void MapMetaDialogs::ShowStarChestClaimPage(std::function<void()> closed) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenStarChestClaimPage(m_dialogs, std::move(closed));
        return;
    }
    m_dialogs.NoOpener("StarChestClaim", closed);
}

// The unnamed bool is accepted but has no effect on which page opens or how.
void MapMetaDialogs::ShowTreasureEventChestClaimPage(std::function<void()> closed, bool) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenTreasureClaimPage(m_dialogs, std::move(closed));
        return;
    }
    m_dialogs.NoOpener("TreasureClaim", closed);
}


void MapMetaDialogs::ShowLeagueInfoDialog(std::function<void()> done) {
    LogManager::Debug(LogTags::TOURNAMENT, "DialogManager > Show League Info: ");
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        // The name is recorded before the page is asked for, so the entry is there whatever the
        // opening call does.
        m_dialogs.asked.push_back("LeagueInfo");
        meta->OpenLeagueInfo(m_dialogs, std::move(done));
        return;
    }
    m_dialogs.NoOpener("LeagueInfo", done);
}

void MapMetaDialogs::ShowLeagueListingDialog(std::function<void()> done, bool flag) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        m_dialogs.asked.push_back("LeagueListing");
        meta->OpenLeagueListing(m_dialogs, std::move(done), flag);
        return;
    }
    m_dialogs.NoOpener("LeagueListing", done);
}

void MapMetaDialogs::ShowTournamentListingDialog(std::function<void()> done) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        m_dialogs.asked.push_back("TournamentListing");
        meta->OpenTournamentListing(m_dialogs, std::move(done));
        return;
    }
    m_dialogs.NoOpener("TournamentListing", done);
}

// With no meta layer, the fallback receives cancel and ok is discarded, so a missing page counts
// as declined and not as accepted. The crown and star chest info methods do the same.
void MapMetaDialogs::ShowTournamentInfoDialog(std::function<void()> ok, std::function<void()> cancel) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        m_dialogs.asked.push_back("TournamentInfo");
        meta->OpenTournamentInfo(m_dialogs, std::move(ok), std::move(cancel));
        return;
    }
    m_dialogs.NoOpener("TournamentInfo", cancel);
}


void MapMetaDialogs::ShowCrownInfoDialog(std::function<void()> ok, std::function<void()> cancel) {
    LogManager::Debug(LogTags::TOURNAMENT, "DialogManager > Show Crown Info: ");
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenCrownInfo(m_dialogs, std::move(ok), std::move(cancel));
        return;
    }
    m_dialogs.NoOpener("CrownInfo", cancel);
}

void MapMetaDialogs::ShowFortuneWheelDialog() {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenFortuneWheel(m_dialogs);
        return;
    }
    m_dialogs.NoOpener("FortuneWheel", nullptr);
}

// The fallback gets closed, not ok: a challenge that could not be shown is never treated as
// started.
void MapMetaDialogs::ShowDailyChallengeDialog(const std::string& mode, std::function<void()> ok,
                                              std::function<void()> closed) {
    LogManager::Debug(LogTags::DIALOG, "Daily challenge dialog in mode {0}", mode);
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenDailyChallenge(m_dialogs, mode, std::move(ok), std::move(closed));
        return;
    }
    m_dialogs.NoOpener("DailyChallenge", closed);
}


void MapMetaDialogs::ShowStarChestDialog(std::function<void()> ok, std::function<void()> cancel) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenStarChestInfo(m_dialogs, std::move(ok), std::move(cancel));
        return;
    }
    m_dialogs.NoOpener("StarChestInfo", cancel);
}


// Without a map layer there is nothing to build the job, so the request is dropped and the caller
// is not told.
void MapMetaDialogs::EnqueueMapJob(MapQueuedJob kind) {
    IDialogMap* map = DialogLinks::Map();
    if (!map) return;
    DialogManager::EnqueueDialogIfMapScene(map->MakeMapJob(kind));
}

// Without a map layer, done runs before this method returns, so a caller must be ready for it to
// be called synchronously. Only the log then uses rewardCoins; order and balanceAfter go unused.
void MapMetaDialogs::ShowTournamentCelebration(int order, int balanceAfter, int rewardCoins, std::function<void()> done) {
    if (IDialogMap* map = DialogLinks::Map()) {
        map->CelebrateTournament(m_dialogs, order, balanceAfter, rewardCoins, std::move(done));
        return;
    }
    LogManager::Debug(LogTags::TOURNAMENT, "Tournament reward of {0} coins, no celebration here", rewardCoins);
    if (done) done();
}

void MapMetaDialogs::ShowTournamentRewardCelebration(std::function<void()> done) {
    if (IDialogMap* map = DialogLinks::Map()) {
        map->CelebrateTournamentReward(m_dialogs, std::move(done));
        return;
    }
    if (done) done();
}

// The callbacks are passed to the store without a move because the store may refuse: onCancel is
// still needed for the no-connection dialog in that case. "BuyCoins" is recorded here only once
// the store page has opened.
void MapMetaDialogs::ShowBuyCoinsDialog(std::function<void()> onPurchase, std::function<void()> onCancel,
                                        const std::string& trigger, int requiredAmount) {
    LogManager::Debug(LogTags::DIALOG, "Coin store opened by {0} for {1} coins", trigger, requiredAmount);
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        if (meta->OpenStorePage(m_dialogs, onPurchase, onCancel, trigger, requiredAmount)) m_dialogs.asked.push_back("BuyCoins");
        else m_dialogs.ShowNoConnectionDialog(std::move(onCancel));
        return;
    }
    // Without the store's layer there is nothing to sell, as with an empty store.
    m_dialogs.NoOpener("BuyCoins", nullptr);
    // The cancel callback goes to this dialog alone. NoOpener was given null so that the same
    // callback is not handed to two places.
    m_dialogs.ShowNoConnectionDialog(std::move(onCancel));
}

namespace {
// The camera's centre moved sideways, on the z = 0 plane. With the camera at (1, 2) and an offset
// of 0.5 the result is (1.5, 2, 0); with no camera it is (0.5, 0, 0).
Vector3 UiCentre(DialogManager& dialogs, float xOffset) {
    if (!dialogs.UiCamera) return {xOffset, 0, 0};
    const Vector3 p = dialogs.UiCamera->transform()->position();
    return {p.x + xOffset, p.y, 0};
}
}  // namespace

// The panel is looked up only in the map scene. Elsewhere, or with no current panel, done runs at
// once and no coins fly, so a sequence waiting on it still continues.
void MapMetaDialogs::PlayCoinCollectAnimation(int amount, std::function<void()> done, int coinCount, Vector3 position,
                                              const std::string& sortingLayer, int sortingOrder, bool curved) {
    TopCoinPanelScript* panel = m_dialogs.IsMapScene ? TopCoinPanelScript::Current() : nullptr;
    if (!panel) {
        if (done) done();
        return;
    }
    // The balance is read from the inventory at this moment and passed beside amount, so it
    // reflects whatever the caller has or has not yet credited.
    panel->StartCoinCollectAnimation(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), amount,
                                     coinCount, position, std::move(done), sortingLayer, sortingOrder, curved);
}

// Gives a world point at z = 0 for an object, for use as an animation's start. A null object
// yields the UI camera's centre, or the origin when there is no camera either.
Vector3 MapMetaDialogs::UiWorldPointOf(GameObject* go) const {
    if (!go) return m_dialogs.UiCamera ? Vector3{m_dialogs.UiCamera->transform()->position().x, m_dialogs.UiCamera->transform()->position().y, 0} : Vector3{};
    // Brings pending layout up to date first; otherwise the position read next could be from
    // before the latest change.
    engine::ui::Canvas::ForceUpdateCanvases();
    Vector3 p = go->transform()->position();
    auto* canvas = go->GetComponentInParent<engine::ui::Canvas>();
    // On a screen-space overlay canvas, positions are in screen pixels and need converting, while
    // other modes already give world positions. The root canvas is asked because a nested canvas
    // takes its mode from it. Without a UI camera the point stays unconverted.
    if (canvas && canvas->rootCanvas()->effectiveMode() == engine::ui::RenderMode::ScreenSpaceOverlay && m_dialogs.UiCamera)
        p = m_dialogs.UiCamera->ScreenToWorldPoint({p.x, p.y, 0});
    return {p.x, p.y, 0};
}

// Stops the coin panel updating its balance and returns the function that lets it resume. The
// caller must keep that function and call it, since nothing here resumes updates otherwise. With
// no panel it returns a function that does nothing, so the result can be called without a check.
std::function<void()> MapMetaDialogs::HoldCoinBalance() {
    TopCoinPanelScript* panel = m_dialogs.IsMapScene ? TopCoinPanelScript::Current() : nullptr;
    if (!panel) return [] {};
    panel->DisableUpdatingBalance();
    Ref<TopCoinPanelScript> held = panel;
    // Shared by every copy of the returned function, so the release happens once overall: if two
    // copies are each called, the second sees true and returns. A flag held by value would be
    // separate in each copy.
    auto released = std::make_shared<bool>(false);
    return [held, released] {
        if (*released) return;
        *released = true;
        // The panel may be destroyed before the release is called, hence the Ref and this test.
        if (held) held->EnableUpdatingBalance();
    };
}

// Starts the coins from the camera's centre, shifted by xOffset, on a fixed sorting layer and
// order and without the curved path.
void MapMetaDialogs::PlayCoinCollectAnimationCenterCamera(int amount, std::function<void()> done, int coinCount,
                                                          float xOffset) {
    PlayCoinCollectAnimation(amount, std::move(done), coinCount, UiCentre(m_dialogs, xOffset), "LoadingScreen", 5, false);
}

// Lives fly to the inbox button. When there is none, done runs immediately and delay is not waited
// out.
void MapMetaDialogs::PlayLifeCollectAnimation(int amount, std::function<void()> done, float xOffset, float delay) {
    InboxButtonScript* inbox = m_dialogs.IsMapScene ? InboxButtonScript::Current() : nullptr;
    if (!inbox) {
        if (done) done();
        return;
    }
    inbox->StartLifeCollectAnimation(amount, UiCentre(m_dialogs, xOffset), std::move(done), delay);
}

// Differs from the plain life animation in its target, the life panel in place of the inbox
// button, and in passing hours where that one passes a count of lives.
void MapMetaDialogs::PlayUnlimiteLifeCollecTAnimation(int hours, std::function<void()> done, float xOffset, float delay) {
    LifePanelScript* panel = m_dialogs.IsMapScene ? LifePanelScript::Current() : nullptr;
    if (!panel) {
        if (done) done();
        return;
    }
    panel->StartLifeCollectAnimation(hours, UiCentre(m_dialogs, xOffset), std::move(done), delay);
}

}  // namespace tamrik
