/*
 * Builds the league's info and standings popups and runs the two exchanges behind them, joining a
 * season and claiming its reward. Joining goes from the info popup through JoinClicked() and
 * OnJoinReply() to the league page on the map. The standings go from the back end into the league
 * helper, then through BuildEntriesAndShow() and ShowList() into the rows, and on to the claim
 * panel once the season can be claimed. Replies may come after a popup has gone, so callbacks hold
 * Refs and test them, and the caller's completion callback is handed on from step to step.
 */
#include "meta/league/LeagueDialogs.h"

#include <algorithm>
#include <cmath>

#include "backend/BackendCaller.h"
#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "data/InventoryHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WGameSettings.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "meta/ChampionsLeagueCommands.h"
#include "meta/events/RewardCheck.h"
#include "meta/league/EventPopups.h"
#include "meta/league/LeaguePage.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/DialogSkin.h"
#include "ui/MapPanels.h"
#include "ui/SharedImageLibrary.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// The row table, the screen fit and the scroll offset all take the row height from here; they must
// agree, or the list would open at the wrong row.
constexpr Vector2 kRowSize{540, 76};

double NowSeconds() { return double(WallClock::UtcNowMicros()) / 1e6; }

std::string Pretty(int64_t seconds, bool withLabel) {
    // TimeSpan takes ticks of 100 nanoseconds, so 90 seconds become 900,000,000. A negative time
    // is shown as zero.
    return TimeHelper::GetPrettyTime(TimeSpan(std::max<int64_t>(0, seconds) * 10000000LL), withLabel);
}

// Does nothing when no map is up. A join blocks the map before its request, and the failed exits
// of OnJoinReply() unblock it.
void BlockMap(bool block) {
    if (MapManager* map = MapManager::GetCurrentMapManager()) {
        if (block) map->CancelAllTouches();
        else map->EnableAllTouches();
    }
}

ChampionsLeagueHelper& League() { return *ChampionsLeagueHelper::Instance(); }
}  // namespace

// ---- Info popup -------------------------------------------------------------------------

LeagueInfoDialogScript* LeagueInfoDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("LeagueInfoDialog", {620, 640});
    auto* d = dialog->AddComponent<LeagueInfoDialogScript>();
    DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("LegendsArena"), 50, {0, 250}, {560, 80}, true);
    DialogPanel::AddText(dialog, "InfoText", WLocalization::Get("LeagueInfoText"), 30, {0, 90}, {540, 200});
    d->TimeLeftText = DialogPanel::AddText(dialog, "TimeLeftText", "", 34, {0, -60}, {480, 60}, true);
    Button* ok = DialogPanel::AddButton(dialog, "OkButton", WLocalization::Get("LeagueJoin"), {0, -220}, {300, 96},
                                        "UI/Button");
    Wire(ok, [d] { d->OkClicked(); });
    return d;
}

void LeagueInfoDialogScript::ArrangePopup(DialogManager* manager, std::function<void()> onComplete) {
    m_manager = manager;
    Ref<DialogManager> ref = manager;
    // The action holds the manager and the callback but not this popup, so the join can go on
    // after the popup has closed.
    AddOkAction([ref, onComplete] { JoinClicked(ref, onComplete); });
    // Run once by hand, as the first repeat comes a second later and the text starts empty.
    UpdateCountdown();
    InvokeRepeating("countdown", [this] { UpdateCountdown(); }, 1.0f, 1.0f);
}

void LeagueInfoDialogScript::UpdateCountdown() {
    const int64_t remaining = ChampionsLeagueHelper::Instance()->Duration();
    if (remaining <= 0) {
        if (TimeLeftText) TimeLeftText->setText(WLocalization::Get("Finished"));
        CancelInvoke("countdown");
        return;
    }
    if (TimeLeftText) TimeLeftText->setText(Pretty(remaining, true));
}

// Tests the season, the connection and the nickname in that order, and sends the request only when
// all three hold. Each failed test hides the loader and hands onComplete to another dialog, so the
// flow waiting on it is not dropped.
void LeagueInfoDialogScript::JoinClicked(Ref<DialogManager> manager, std::function<void()> onComplete) {
    if (!manager) return;
    // Asked at the click, since the season may have closed while the popup was open.
    if (!League().CanJoin()) {
        manager->HideLoader();
        manager->ShowNoConnectionDialog(onComplete, WLocalization::Get("LeagueFinishedError"));
        return;
    }
    if (!NetworkHelper::IsThereConnection()) {
        manager->HideLoader();
        manager->ShowNoConnectionDialog(
            [manager, onComplete] {
                if (manager) manager->ShowLeagueInfoDialog(onComplete);
            },
            WLocalization::Get("LeagueNoConnection"));
        return;
    }
    const auto& nick = UserIdHelper::Instance().NickName();
    if (!nick || nick->empty()) {
        manager->HideLoader();
        // The first callback runs the whole join again from the top, as season and connection may
        // have changed while the name was typed; the second goes back to the info popup.
        manager->ShowTournamentNameDialog([manager, onComplete] { JoinClicked(manager, onComplete); },
                                          [manager, onComplete] {
                                              if (manager) manager->ShowLeagueInfoDialog(onComplete);
                                          },
                                          "LegendsArena", false, true, static_cast<int>(SkinType::League));
        return;
    }
    manager->ShowLoader(false);
    BlockMap(true);
    BackendCaller::Instance().Send({std::make_shared<CLJoinCommand>(
        [manager, onComplete](bool success, const pb::ClJoinResponseMessage* reply) {
            OnJoinReply(manager, onComplete, success, reply);
        })});
}

// The success flag is ignored: a null reply stands for a failed call, and the reply's own status
// decides the rest.
void LeagueInfoDialogScript::OnJoinReply(Ref<DialogManager> manager, std::function<void()> onComplete, bool,
                                         const pb::ClJoinResponseMessage* reply) {
    if (manager) manager->HideLoader();
    // A failed join still ends the popup's flow, so a map job waiting on it goes on.
    if (!reply) {
        BlockMap(false);
        if (onComplete) onComplete();
        return;
    }
    if (reply->status() != pb::SUCCESS) {
        BlockMap(false);
        // The dialog takes over onComplete; with no manager to show it, the callback runs here
        // instead, so it is handed on once either way.
        if (manager) manager->ShowNoConnectionDialog(onComplete, WLocalization::Get("LeagueNoConnection"));
        else if (onComplete) onComplete();
        return;
    }
    LogManager::Debug(LogTags::ChampionsLeague, "League joined");
    // The join is recorded locally before the status request goes out. A reply without a standings
    // list passes null.
    League().JoinChampionsLeague(reply->has_leaderboard() ? &reply->leaderboard() : nullptr);
    // The handler reaches the helper through its singleton and captures nothing, so it does not
    // matter whether the popup still exists when the status arrives.
    BackendCaller::Instance().Send({std::make_shared<CLGetStatusCommand>(
        [](bool, const pb::ClStatusResponseMessage* status) {
            if (status) ChampionsLeagueHelper::Instance()->UpdateStatusFromBackend(*status);
        })});
    MapManager* map = MapManager::GetCurrentMapManager();
    MapPageManager* pages = map ? map->CurrentMapPageManager.get() : nullptr;
    // Each link of the chain may be absent, and a gap anywhere leaves the page null, which leads
    // to the reload below.
    LeaguePage* page = pages && pages->LeaguePage ? pages->LeaguePage->GetComponent<LeaguePage>() : nullptr;
    if (!page) {
        // The map was built without the league page: a reload shows it.
        BlockMap(false);
        League().ShouldUpdateMapScene();
        if (onComplete) onComplete();
        return;
    }
    // Page and player are both put into their starting state before the animation that moves them
    // begins. The player may be absent; the page may not.
    page->PrepareForAppear();
    MapPlayer* player = pages->CurrentMapPlayer.get();
    if (player) player->PrepareForLevelUp();
    Ref<LeaguePage> pageRef = page;
    Ref<MapPlayer> playerRef = player;
    Ref<GameObject> pageObject = pages->LeaguePage;
    // Two animations in a row, the page and then its play button, with onComplete at the end of
    // the second. If the page has gone in between, onComplete runs at once.
    page->RunAppear(playerRef, pageObject, [pageRef, onComplete] {
        if (pageRef) pageRef->PlayButtonAppearAnimation(onComplete);
        else if (onComplete) onComplete();
    });
}

// ---- Listing popup ----------------------------------------------------------------------

LeagueListingDialogScript* LeagueListingDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("LeagueListingDialog", {620, 1000});
    auto* d = dialog->AddComponent<LeagueListingDialogScript>();
    d->TitleText = DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("LegendsArena"), 48, {0, 440}, {520, 76}, true);
    Button* close = DialogPanel::AddButton(dialog, "CancelButton", "X", {265, 445}, {70, 70}, "UI/ButtonRed");
    d->CancelButton = close->gameObject();
    Wire(close, [d] { d->CancelClicked(); });
    d->TimeLeftText = DialogPanel::AddText(dialog, "TimeLeftText", "", 30, {0, 375}, {480, 50});
    d->WelcomeText = DialogPanel::AddText(dialog, "WelcomeText", WLocalization::Get("LeagueWelcome"), 26, {0, 330},
                                          {540, 44})->gameObject();
    ScrollRect* scroll = UiFactory::CreateScrollView("LeagueScrollRect", DialogPanel::TopSection(dialog), {0, -20}, {570, 640});
    d->LeagueScrollRect = scroll;
    // Stands in the middle of the list area until ShowList() has rows to put there.
    d->LoadingAnimGO = DialogPanel::AddText(dialog, "LoadingAnimGO", WLocalization::Get("Loading"), 30, {0, -20}, {300, 60})
                           ->gameObject();
    // Built for every listing but hidden; ArrangeClaimLayout() or ShowClaimPanel() turns it on.
    BuildClaimPanel(dialog, d, [d] { d->OnClaimClicked(); });
    return d;
}

void LeagueListingDialogScript::ArrangePopup(DialogManager* manager, std::function<void()> onClose, bool) {
    m_manager = manager;
    // Kept besides the cancel action because the claim and the change to the claim layout close
    // the popup without a cancel and must pass the callback on themselves.
    m_onClose = onClose;
    AddCancelAction(onClose);
    if (LeagueScrollRect) LeagueScrollRect->StopMovement();
    Ref<LeagueListingDialogScript> self = this;
    m_rows.Setup(LeagueScrollRect.get(), kRowSize, kTopMargin, [self](ListingRowScript& row, int index) {
        // The table may ask for a row while the entries are fewer than it expects or the popup is
        // gone; such a row is left as it is.
        if (!self || index < 0 || index >= int(self->m_entries.size())) return;
        const ListingEntry& e = self->m_entries[size_t(index)];
        const bool isMe = e.MemberId == UserIdHelper::Instance().UserId();
        row.InitRow(index, e, isMe, ShownName(e, isMe));
    });
    if (League().CanClaim()) {
        ArrangeClaimLayout();
    } else {
        // The countdown also carries the list watchdog, so both run in this layout only.
        UpdateCountdown();
        InvokeRepeating("countdown", [this] { UpdateCountdown(); }, 1.0f, 1.0f);
    }
    // Keeps the watchdog quiet until GetListFromServer() has stamped its request time.
    m_waitingForList = false;
    if (WelcomeText) WelcomeText->SetActive(League().Status() == ClStatusType::OPEN);
    m_fit.Setup(RectOf(DialogPanel::TopSection(gameObject())->gameObject()), RectOf(LeagueScrollRect->gameObject()),
                {TitleText->rectTransform(), RectOf(CancelButton.get()), TimeLeftText->rectTransform(), RectOf(WelcomeText.get())},
                {RectOf(RewardHolder.get()), RectOf(ClaimButtonHolder.get())}, kRowSize.y);
    Camera* camera = manager ? manager->UiCamera.get() : nullptr;
    m_fit.FitTo(camera, true);
    Ref<DialogManager> ref = manager;
    // The fit is repeated ten times a second, so a change of the view while the popup is open is
    // picked up.
    InvokeRepeating("orientation", [this, ref] { m_fit.FitTo(ref ? ref->UiCamera.get() : nullptr, false); }, 0.1f, 0.1f);
}

// Puts the popup into its claim form before the result is known: no close button, the rank hidden
// and the claim button visible but dead. ShowClaimPanel() fills in the reward and enables the
// button.
void LeagueListingDialogScript::ArrangeClaimLayout() {
    m_forClaim = true;
    if (RewardHolder) RewardHolder->SetActive(true);
    if (ClaimButtonHolder) ClaimButtonHolder->SetActive(true);
    if (ClaimButtonText) ClaimButtonText->setText(WLocalization::Get("Continue"));
    if (TimeLeftText) TimeLeftText->setText(WLocalization::Get("CL_Finished"));
    if (CancelButton) CancelButton->SetActive(false);
    if (ClaimRankHolder) ClaimRankHolder->SetActive(false);
    if (ShareButton) ShareButton->setInteractable(false);
}

void LeagueListingDialogScript::UpdateCountdown() {
    if (m_forClaim || AlreadyCloseAndExecute()) return;
    const int64_t remaining = League().Duration();
    if (remaining <= 0) {
        if (TimeLeftText) TimeLeftText->setText(WLocalization::Get("CL_Finished"));
        // The result may come later than the end of the season. Until then the repeat stays on and
        // asks again each second.
        if (League().CanClaim()) {
            // The season ended while the standings were open and the result has come: this
            // popup goes and a new one opens in its claim layout, which offers the claim once.
            CancelInvoke("countdown");
            // Copied out of the popup, because the callback runs while it closes. The new listing
            // gets the same onClose, so the caller hears of the end only when that one closes.
            Ref<DialogManager> manager = m_manager;
            std::function<void()> onClose = m_onClose;
            CloseAndExecute([manager, onClose] {
                if (manager) manager->ShowLeagueListingDialog(onClose, false);
            });
            return;
        }
    } else if (TimeLeftText) {
        TimeLeftText->setText(Pretty(remaining, true));
    }
    // Counts only from a sent request to the first list, and closes through CancelClicked() so
    // that the cancel actions run.
    if (!m_hasEntries && m_waitingForList && NowSeconds() - m_listRequestTime > kWatchdogSeconds) {
        LogManager::Error(LogTags::LEAGUE, " [LeagueListingDialogScript] League list did not get filled in 10 seconds!! ");
        CancelInvoke("countdown");
        CancelClicked();
    }
}

void LeagueListingDialogScript::GetListFromServer() {
    m_waitingForList = true;
    m_listRequestTime = NowSeconds();
    if (League().DidClaim) return;
    Ref<LeagueListingDialogScript> self = this;
    BackendCaller::Instance().Send({std::make_shared<CLGetLeaderboardCommand>(
        [self](bool success, const pb::ClGetLeaderboardResponseMessage* reply) {
            // The reply can come after the popup was destroyed or while it is closing; in both
            // cases the list is dropped.
            if (!self || self->AlreadyCloseAndExecute()) return;
            if (!success || !reply) {
                // Closed as a cancel, so whoever waits on the listing hears it closed.
                engine::Event<> cancel = self->OnCancelButtonClickedEvents;
                self->CloseAndExecute([cancel] { cancel.Invoke(); });
                return;
            }
            // The helper is updated first because BuildEntriesAndShow() reads the standings, the
            // rewards and the player's rank from it, not from the reply.
            League().UpdateLeaderboardFromDialog(reply->has_leaderboard() ? &reply->leaderboard() : nullptr);
            self->BuildEntriesAndShow();
        })});
}

// The rank is the member's place in the list, so the list must come in sorted. Equal scores still
// get different ranks: 50, 50, 40 become 1, 2, 3.
std::vector<ListingEntry> LeagueListingDialogScript::BuildEntries(const std::vector<pb::ClMember>& members,
                                                                  const std::optional<CLRewardsJson>& rewards) {
    std::map<int, std::vector<CLRewardItem>> byRank;
    if (rewards)
        for (const CLRewardItem& r : rewards->rewards) byRank[r.rank].push_back(r);
    std::vector<ListingEntry> out;
    int k = 1;
    for (const pb::ClMember& m : members) {
        ListingEntry e;
        try {
            e.MemberId = std::stoll(m.id());
        } catch (const std::exception&) {
            // A member whose id holds no usable number stays in the list with id 0; skipping the
            // entry would move everyone behind it up a rank and onto another reward.
            e.MemberId = 0;
        }
        e.Score = m.score();
        e.Rank = k;
        e.NickName = m.nickname();
        // A rank may have several rewards; the row shows the first one in the order they were
        // listed.
        if (auto it = byRank.find(k); it != byRank.end() && !it->second.empty()) {
            e.RewardItemId = it->second.front().id;
            e.RewardAmount = it->second.front().amount;
        }
        out.push_back(std::move(e));
        ++k;
    }
    return out;
}

// The player's own name comes from the device, not from the standings, so a row for the player
// shows the current nickname even if the list holds an older one.
std::string LeagueListingDialogScript::ShownName(const ListingEntry& entry, bool isMe) {
    if (isMe) {
        const auto& nick = UserIdHelper::Instance().NickName();
        return nick && !nick->empty() ? *nick : WGameSettings::GetDefaultName(true);
    }
    return entry.NickName.empty() ? WGameSettings::GetDefaultName(false) : entry.NickName;
}

// Gives the content offset that brings the player's row into view, or nothing for ranks 1 to 4,
// where the list stays at its top. Rank 10 with rows of 76, no margin and a view of 640: 76 * 7 =
// 532, less half the remainder of 640 / 76 (32 / 2 = 16), gives 516. The height test also keeps
// fmod from a zero divisor.
std::optional<float> LeagueListingDialogScript::ScrollForRank(int rank, float rowHeight, float topMargin,
                                                              float backgroundHeight) {
    if (rank <= 4 || rowHeight <= 0) return std::nullopt;
    return rowHeight * float(rank - 3) + topMargin - 0.5f * std::fmod(backgroundHeight, rowHeight);
}

void LeagueListingDialogScript::BuildEntriesAndShow() {
    // Emptied first, as the loop below appends and a second list would otherwise double the
    // rewards of each rank.
    m_rewardsByRank.clear();
    const auto& board = League().Leaderboard();
    if (!board) {
        // No standings at all closes the popup as a cancel, while an empty list is shown as one
        // without rows.
        ShowList(std::nullopt);
        return;
    }
    const std::optional<CLRewardsJson> rewards = League().GetRewards();
    if (rewards)
        for (const CLRewardItem& r : rewards->rewards) m_rewardsByRank[r.rank].push_back(r);
    ShowList(BuildEntries(*board, rewards));
}

void LeagueListingDialogScript::ShowList(std::optional<std::vector<ListingEntry>> entries) {
    if (AlreadyCloseAndExecute()) return;
    if (!entries) {
        LogManager::Error(LogTags::LEAGUE, "Listing dialog users are null!");
        CloseAndExecute([cancel = OnCancelButtonClickedEvents] { cancel.Invoke(); });
        return;
    }
    if (LoadingAnimGO) LoadingAnimGO->SetActive(false);
    m_entries = std::move(*entries);
    m_hasEntries = true;
    // The entries must be in place before this, since the row callback reads them by index.
    m_rows.Build(int(m_entries.size()));
    const int rank = League().CurrentLeagueRank();
    if (RectTransform* content = m_rows.Content())
        if (auto y = ScrollForRank(rank, kRowSize.y, kTopMargin, m_rows.ViewportHeight()))
            content->setAnchoredPosition({content->anchoredPosition().x, *y});
    // Asked again here, because the season may have ended while the request was under way.
    if (League().CanClaim()) {
        if (rank > 0) {
            ShowClaimPanel();
        } else {
            LogManager::Error(LogTags::LEAGUE, " [LeagueListingDialogScript] My data is null. User Count: {0}",
                              int(m_entries.size()));
            // Without a rank there is no reward to look up and nothing to claim, so the popup
            // closes as a cancel.
            CloseAndExecute([cancel = OnCancelButtonClickedEvents] { cancel.Invoke(); });
        }
    }
}

void LeagueListingDialogScript::ShowClaimPanel() {
    const int rank = League().CurrentLeagueRank();
    m_claimRewards.reset();
    // Left unset when the reward was already claimed or the rank has none; the panel then says so
    // and its button reads "Continue" instead of "Claim".
    if (!League().DidClaim)
        if (auto it = m_rewardsByRank.find(rank); it != m_rewardsByRank.end() && !it->second.empty())
            m_claimRewards = it->second;
    if (RewardHolder) RewardHolder->SetActive(true);
    if (ClaimButtonHolder) ClaimButtonHolder->SetActive(true);
    if (ClaimRankText) ClaimRankText->setText("# " + std::to_string(rank));
    if (m_claimRewards) {
        const CLRewardItem& first = m_claimRewards->front();
        if (ClaimRewardText) {
            ClaimRewardText->gameObject()->SetActive(true);
            // Item type 1 is shown as a trophy, and its label takes a rank of at most 3 to match
            // the three trophies: rank 7 passes 3 here and gets the bronze sprite below. Other
            // items pass the real rank.
            ClaimRewardText->setText(RewardLabel(first.id == 1 ? std::min(rank, 3) : rank, first.id, first.amount));
        }
        if (ClaimRewardImage) {
            ClaimRewardImage->gameObject()->SetActive(true);
            if (SharedImageLibrary* library = SharedImageLibrary::Instance()) {
                SpritePtr sprite = first.id == 1 ? (rank == 1 ? library->GoldTrophy
                                                    : rank == 2 ? library->SilverTrophy
                                                                : library->BronzeTrophy)
                                                 : library->GetSpriteByInventoryType(static_cast<InventoryItemType>(first.id));
                if (sprite) {
                    ClaimRewardImage->setSprite(sprite);
                    ClaimRewardImage->SetNativeSize();
                }
            }
            // Applied on top of the sprite's native size, so the inventory icons are cut to 45
            // percent and the trophies keep their full size.
            const float s = first.id == 1 ? 1.0f : 0.45f;
            ClaimRewardImage->transform()->setLocalScale({s, s, 1});
        }
        if (NoneReward) NoneReward->SetActive(false);
        if (ClaimButtonText) ClaimButtonText->setText(WLocalization::Get("Claim"));
    } else {
        if (NoneReward) NoneReward->SetActive(true);
        if (ClaimRewardText) ClaimRewardText->gameObject()->SetActive(false);
        if (ClaimRewardImage) ClaimRewardImage->gameObject()->SetActive(false);
        if (ClaimButtonText) ClaimButtonText->setText(WLocalization::Get("Continue"));
    }
    if (ShareButton) ShareButton->setInteractable(true);
    if (ClaimRankHolder) ClaimRankHolder->SetActive(true);
    // OnClaimClicked() refuses to run before this is set, so no claim can go out before the reward
    // has been looked up.
    m_claimPanelShown = true;
}

void LeagueListingDialogScript::CancelClicked() {
    if (AlreadyCloseAndExecute()) return;
    if (League().CanClaim() && m_forClaim) {
        // The claim is the way out of the claim layout; before its panel shows, the popup
        // closes like any other, and once a claim is on its way nothing more happens.
        if (m_claimSent || s_claimInFlight) return;
        if (m_claimPanelShown) {
            OnClaimClicked();
            return;
        }
    }
    DialogScript::CancelClicked();
}

void LeagueListingDialogScript::OnClaimClicked() {
    // m_claimSent keeps this popup to one claim, even after a failed reply. s_claimInFlight is
    // shared by all listings, so a newly opened one cannot send a second claim while the first is
    // unanswered.
    if (AlreadyCloseAndExecute() || m_claimSent || s_claimInFlight || !m_claimPanelShown || !League().CanClaim()) return;
    m_claimSent = true;
    s_claimInFlight = true;
    if (m_manager) m_manager->ShowLoader(false);
    if (ShareButton) ShareButton->setInteractable(false);
    // The map's coin panel shows the old balance until the reward's coins have landed.
    std::function<void()> release = m_manager ? m_manager->HoldCoinBalance() : std::function<void()>([] {});
    Ref<LeagueListingDialogScript> self = this;
    BackendCaller::Instance().Send({std::make_shared<CLClaimCommand>([self, release](bool success) {
        // Cleared whether or not the popup still exists, or no later listing could claim. The
        // balance hold is likewise released when the popup has gone.
        s_claimInFlight = false;
        if (self) self->OnClaimReply(success, release);
        else release();
    })});
}

void LeagueListingDialogScript::OnClaimReply(bool success, std::function<void()> release) {
    if (m_manager) m_manager->HideLoader();
    Ref<DialogManager> manager = m_manager;
    std::function<void()> onClose = m_onClose;
    if (!release) release = [] {};
    if (!success) {
        LogManager::Warning(LogTags::LEAGUE, "League claim was not confirmed");
        release();
        // Nothing was granted or marked as claimed. The dialog takes over onClose, so the caller
        // goes on after the message.
        CloseAndExecute([manager, onClose] {
            if (manager) manager->ShowNoConnectionDialog(onClose, WLocalization::Get("LeagueNoConnection"));
        });
        return;
    }
    std::optional<CLRewardItem> reward;
    // The same first reward the panel showed; further rewards of the rank are not granted here.
    if (m_claimRewards && !m_claimRewards->empty()) reward = m_claimRewards->front();
    int coins = 0;
    const int leagueId = League().LeagueId();
    // The back end has confirmed the claim: the reward is granted now, so that nothing that
    // happens to the popup while it closes can lose it.
    {
        // The mark is kept per league and user, and is set even when there is no reward to grant.
        StoreProperty("LeagueEndEvt" + std::to_string(leagueId) + std::to_string(UserIdHelper::Instance().UserId()), "1");
        if (reward) {
            // A reward outside the known items or the amount range is logged and skipped, yet the
            // claim still counts as done.
            if (IsGrantableItem(reward->id, reward->amount)) {
                InventoryHelper::Instance().AddItemAmount(static_cast<InventoryItemType>(reward->id), reward->amount, true);
                LogManager::Debug(LogTags::LEAGUE, "League reward granted: item {0} amount {1}", reward->id, reward->amount);
                // Stays 0 for a refused reward or another item, and that alone decides whether the
                // coin flight below runs.
                if (static_cast<InventoryItemType>(reward->id) == InventoryItemType::Coins) coins = reward->amount;
            } else {
                LogManager::Error(LogTags::LEAGUE, "League reward refused: item {0} amount {1}", reward->id, reward->amount);
            }
        }
        ChampionsLeagueHelper::Instance()->RewardsClaimed();
    }
    if (coins <= 0) {
        release();
        CloseAndExecute(onClose);
        return;
    }
    // Once the popup has gone, ten coins fly from the middle of the view into the coin panel
    // with the map's touches held; the panel counts up as they land.
    CloseAndExecute([manager, onClose, release, coins] {
        // The panel is looked up only after the popup has closed. Off the map, or without a panel,
        // the hold is released and the caller goes on without the flight.
        TopCoinPanelScript* panel = manager && manager->IsMapScene ? TopCoinPanelScript::Current() : nullptr;
        Ref<MapManager> map = MapManager::GetCurrentMapManager();
        if (!panel) {
            release();
            if (onClose) onClose();
            return;
        }
        if (map) map->HardCancelTouch();
        Vector3 from = manager->UiCamera ? manager->UiCamera->transform()->position() : Vector3{};
        from.z = 0;
        // Read after the grant, so it already includes the new coins.
        const int balance = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
        // The end callback undoes things in order: the balance hold, then the map's touches, then
        // the caller's callback, which finds the map usable again.
        panel->StartCoinCollectAnimation(balance, coins, 10, from, [release, map, onClose] {
            release();
            if (map) map->HardEnableTouch();
            if (onClose) onClose();
        }, "Default", 5, false);
    });
}

void LeagueListingDialogScript::Update() {
    // Skipped until ShowList() has built the rows.
    if (m_hasEntries) m_rows.UpdateVisible();
}

}  // namespace tamrik
