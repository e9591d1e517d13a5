/*
 * Builds and drives the tournament popups: standings with a claim mode, standings arranged from a
 * TournamentHelper, and an info popup with a countdown. In the star tournament popup, ArrangePopup
 * fixes the mode in m_forClaim, and a status reply then runs through OnStatusReceived,
 * BuildStandings and ShowList into the rows, the pinned own row and, in claim mode, the claim
 * panel. A claim goes from that panel to the event manager, and its reply grants the reward,
 * starts the matching animation and closes the popup. Replies and tweens can outlast a popup, so
 * their callbacks hold a Ref and test it first.
 */
#include "meta/tournament/TournamentDialogs.h"

#include <algorithm>
#include <cmath>

#include "backend/AccountCommands.h"
#include "backend/BackendCaller.h"
#include "core/LogManager.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "app/PindleGame.h"
#include "level/WGameSettings.h"
#include "meta/RewardFlights.h"
#include "meta/events/EventCommands.h"
#include "meta/events/GeneralEventManager.h"
#include "meta/events/RewardCheck.h"
#include "meta/league/EventPopups.h"
#include "meta/league/LeagueDialogs.h"
#include "meta/tournament/TournamentHelper.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/SparkBurst.h"
#include "ui/SharedImageLibrary.h"
#include "ui/SocialHelper.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;
namespace pb = zorbel::protobuf::message;

namespace {
// Shared by the list, the pinned row and the scroll sums. A row number becomes a scroll offset
// through this height, so the list and UpdateMyRowVisibility have to use the same value.
constexpr Vector2 kRowSize{540, 76};

double NowSeconds() { return double(WallClock::UtcNowMicros()) / 1e6; }

// Negative times count as zero. The factor turns seconds into 100-nanosecond ticks: 90 seconds
// become 900,000,000.
std::string Pretty(int64_t seconds) {
    return TimeHelper::GetPrettyTime(TimeSpan(std::max<int64_t>(0, seconds) * 10000000LL), false);
}

// May be null, so callers test it. It is looked up again at each use instead of being kept, since
// a popup can stay open while the events change.
StarTournamentEventManager* Tournament() { return GeneralEventManager::Instance().StarTournament(); }
}  // namespace

// ---- Standings --------------------------------------------------------------------------

StarTournamentListingDialogScript* StarTournamentListingDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("TournamentListingDialog", {620, 1000});
    auto* d = dialog->AddComponent<StarTournamentListingDialogScript>();
    d->TitleText = DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("Tournament"), 48, {0, 440}, {520, 76}, true);
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {265, 445}, {70, 70}, "UI/ButtonRed");
    d->CloseButton = close;
    d->CancelButton = close->gameObject();
    Wire(close, [d] { d->CancelClicked(); });
    d->TimeHolder = UiFactory::CreateRect("TimeHolder", DialogPanel::TopSection(dialog), {0, 375}, {480, 50})->gameObject();
    d->TimeLeftText = UiFactory::CreateText("TimeLeftText", d->TimeHolder->transform(), "", 30, {0, 0}, {480, 50},
                                            TextAnchor::MiddleCenter, UiFactory::DarkText());
    d->InfoText = DialogPanel::AddText(dialog, "InfoText", "", 26, {0, 330}, {540, 44});
    ScrollRect* scroll =
        UiFactory::CreateScrollView("TournamentScrollRect", DialogPanel::TopSection(dialog), {0, -20}, {570, 640});
    d->TournamentScrollRect = scroll;
    // The pinned own row sits on the view's bottom edge, above the list.
    ListingRowScript* mine = ListingRowScript::Create(DialogPanel::TopSection(dialog), kRowSize);
    mine->gameObject()->setName("MyRow");
    // The y comes to -256: the scroll view's centre at -20, less half its height of 640, plus the
    // row's 76 and 8 more. Moving or resizing the scroll view means changing this sum too.
    mine->MyRect->setAnchoredPosition({0, -20 - 320 + kRowSize.y + 8});
    mine->gameObject()->SetActive(false);
    d->MyRow = mine;
    d->LoadingAnimGO = DialogPanel::AddText(dialog, "LoadingAnimGO", WLocalization::Get("Loading"), 30, {0, -20}, {300, 60})
                           ->gameObject();
    BuildClaimPanel(dialog, d, [d] { d->OnClaimButtonPressed(); });
    return d;
}

// Worked out afresh on each call, so the answer can turn true while the popup is open. ShowList
// compares it with m_forClaim to notice that.
bool StarTournamentListingDialogScript::IsReadyToClaim() const {
    StarTournamentEventManager* t = Tournament();
    return t && t->Status() == StatefulEventManager::StatusJoined && t->Duration() <= 0;
}

// Arranges the popup before any standings are known. The rewards by rank have to be read here,
// because BuildStandings and ShowClaimPanel look them up when the reply comes in.
void StarTournamentListingDialogScript::ArrangePopup(DialogManager* manager, std::function<void()> onClose) {
    m_manager = manager;
    StarTournamentEventManager* t = Tournament();
    if (!t) {
        // Nothing to list: close at once, still telling the caller the popup closed.
        CloseAndExecute(std::move(onClose));
        return;
    }
    // A rank may have several rewards. They are kept in the order given, and the standings and the
    // claim panel use the first.
    if (auto rewards = t->GetRewards())
        for (const auto& r : *rewards) m_rewardsByRank[r.rank].push_back(r);
    t->InfoPopupAnimationPlayed();
    // The action is kept in two places: as a cancel action for closing by cancel, and in m_onClose
    // for the paths that close through CloseAndExecute and hand it to another dialog or an
    // animation.
    m_onClose = onClose;
    AddCancelAction(onClose);
    if (TournamentScrollRect) TournamentScrollRect->StopMovement();
    if (MyRow) MyRow->gameObject()->SetActive(false);
    if (InfoText) InfoText->setText(WLocalization::Get("TourKeepCollecting"));
    Ref<StarTournamentListingDialogScript> self = this;
    m_rows.Setup(TournamentScrollRect.get(), kRowSize, kTopMargin, [self](ListingRowScript& row, int index) {
        // The row filler reads m_entries when it is called, not when it is set up, so a new list
        // needs just a rebuild. The index test covers a row number outside the present list.
        if (!self || index < 0 || index >= int(self->m_entries.size())) return;
        const StarTournamentEntryData& e = self->m_entries[size_t(index)];
        const bool mine = self->m_myEntry && e.UserId == self->m_myEntry->UserId;
        // The player's own row goes through OwnShownName, which may prefer the local name. Other
        // rows show the back end's name, or the default one if that is empty.
        row.InitRow(index, self->AsRow(e), mine, mine ? self->OwnShownName(e.NickName) : e.NickName.empty() ? WGameSettings::GetDefaultName(false) : e.NickName);
    });
    // The mode is chosen once here. Claim mode starts no countdown, as the event's time has
    // already run out.
    if (IsReadyToClaim()) {
        ArrangeForClaim();
    } else {
        SendStatus();
        UpdateCountdown();
        InvokeRepeating("countdown", [this] { UpdateCountdown(); }, 1.0f, 1.0f);
    }
    m_waitingForList = false;
    m_fit.Setup(RectOf(DialogPanel::TopSection(gameObject())->gameObject()), RectOf(TournamentScrollRect->gameObject()),
                {TitleText->rectTransform(), RectOf(CancelButton.get()), RectOf(TimeHolder.get()), InfoText->rectTransform()},
                {RectOf(RewardHolder.get()), RectOf(ClaimButtonHolder.get()), MyRow->MyRect.get()}, kRowSize.y);
    m_fit.FitTo(manager ? manager->UiCamera.get() : nullptr, true);
    // The repeated fit outlives this call, so it holds the manager through a Ref and passes a null
    // camera once the manager is gone. Polling ten times a second picks up a changed screen
    // without an event for it.
    Ref<DialogManager> ref = manager;
    InvokeRepeating("orientation", [this, ref] { m_fit.FitTo(ref ? ref->UiCamera.get() : nullptr, false); }, 0.1f, 0.1f);
}

// Switches to the claim layout while the player's rank is still unknown. The cancel button is
// hidden and ShareButton stays disabled until ShowClaimPanel has the rank and the reward. The
// label starts as "Continue" and becomes "Claim" if a reward turns up.
void StarTournamentListingDialogScript::ArrangeForClaim() {
    m_forClaim = true;
    if (RewardHolder) RewardHolder->SetActive(true);
    if (ClaimButtonHolder) ClaimButtonHolder->SetActive(true);
    if (ClaimRankHolder) ClaimRankHolder->SetActive(false);
    if (ClaimButtonText) ClaimButtonText->setText(WLocalization::Get("Continue"));
    if (CancelButton) CancelButton->SetActive(false);
    if (ShareButton) ShareButton->setInteractable(false);
}

void StarTournamentListingDialogScript::SendStatus() {
    StarTournamentEventManager* t = Tournament();
    if (!t) return;
    ++m_statusRequests;
    // The reply may come after the popup has been destroyed; the Ref then tests false and the
    // reply is dropped.
    Ref<StarTournamentListingDialogScript> self = this;
    BackendCaller::Instance().Send({std::make_shared<StGetStatusCommand>(t->GroupId(), true, [self](bool success) {
        if (self) self->OnStatusReceived(success);
    })});
}

void StarTournamentListingDialogScript::GetListFromServer() {
    m_waitingForList = true;
    // Noted before the request goes out, so UpdateCountdown can measure how long the list has been
    // awaited.
    m_listRequestTime = NowSeconds();
    SendStatus();
}

// Turns the raw member list into ranked entries without touching the popup's state. The members
// come in by value, because the sort reorders them and the caller's list has to keep its order.
std::vector<StarTournamentEntryData> StarTournamentListingDialogScript::BuildStandings(
    std::vector<pb::StMemberInfo> members,
    const std::map<int, std::vector<StarTournamentEventManager::RewardItem>>& rewardsByRank, int64_t myUserId) {
    std::stable_sort(members.begin(), members.end(), [](const pb::StMemberInfo& a, const pb::StMemberInfo& b) {
        // More stars come first, and a tie goes to the lower user id, which keeps the order the
        // same from one reply to the next. Stars 12, 30, 12 for ids 5, 9, 3 give the order 9, 3,
        // 5.
        if (a.starcount() != b.starcount()) return a.starcount() > b.starcount();
        return a.userid() < b.userid();
    });
    std::vector<StarTournamentEntryData> out;
    for (size_t i = 0; i < members.size(); ++i) {
        const pb::StMemberInfo& m = members[i];
        StarTournamentEntryData e;
        e.NickName = m.nickname();
        e.TeamName = m.teamname();
        e.TeamBadge = m.teambadge();
        e.UserId = m.userid();
        e.IsCurrentUser = m.userid() == myUserId;
        e.TeamId = m.teamid();
        // The rank is the place in the sorted list, counted from 1, so members with equal stars
        // still get different ranks and different rewards.
        e.Rank = int(i) + 1;
        e.StarScore = m.starcount();
        // A rank without rewards leaves the entry's reward fields at their defaults. Where there
        // are several, the first stands for the rank, as in ShowClaimPanel.
        if (auto it = rewardsByRank.find(e.Rank); it != rewardsByRank.end() && !it->second.empty()) {
            e.RewardItemId = it->second.front().id;
            e.RewardAmount = it->second.front().amount;
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Takes the zero-based place in the standings and keeps the rank counted from 1: index 3 is rank
// 4.
void StarTournamentListingDialogScript::SetMyRank(const std::string& nickName, int index) {
    m_myRank = index + 1;
    m_myNickName = nickName;
}

void StarTournamentListingDialogScript::OnStatusReceived(bool success) {
    if (AlreadyCloseAndExecute()) return;
    StarTournamentEventManager* t = Tournament();
    // A failed request is no reason to close if the manager still holds a leaderboard from before;
    // that one is shown instead. The popup closes when there is no manager, or when the request
    // failed and nothing is held.
    if (!t || (!success && t->Leaderboard().empty())) {
        CloseThroughCancel();
        return;
    }
    if (LoadingAnimGO) LoadingAnimGO->SetActive(false);
    const int64_t me = UserIdHelper::Instance().UserId();
    std::vector<StarTournamentEntryData> entries = BuildStandings(t->Leaderboard(), m_rewardsByRank, me);
    // Cleared first, so that an own entry from an earlier reply does not survive a list the player
    // is missing from. ShowList takes an empty m_myEntry to mean just that.
    m_myEntry.reset();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].IsCurrentUser) {
            SetMyRank(entries[i].NickName, int(i));
            LogManager::Debug(LogTags::Events, "StarTournament Current user star count: {0}", entries[i].StarScore);
            m_myEntry = entries[i];
        }
    ShowList(std::move(entries));
}

// The reply, the watchdog and the claim can all end up here, so a popup that is already closing is
// left alone. The qualified call runs the base class's cancel step directly, without virtual
// dispatch.
void StarTournamentListingDialogScript::CloseThroughCancel() {
    if (AlreadyCloseAndExecute()) return;
    DialogScript::CancelClicked();
}

void StarTournamentListingDialogScript::ShowList(std::optional<std::vector<StarTournamentEntryData>> entries) {
    if (AlreadyCloseAndExecute()) return;
    // Say the popup opened with five seconds left, so m_forClaim is false, and the reply arrives
    // after the end: IsReadyToClaim is now true and the two differ. The popup then gives way to
    // the no-connection dialog.
    if (!entries || IsReadyToClaim() != m_forClaim) {
        // The event ended while the standings were open (or the other way round): this layout
        // no longer fits.
        LogManager::Error(LogTags::TOURNAMENT, " [TournamentListingDialogScript] The list does not fit the popup's layout");
        // Copied into locals because the action runs as the popup closes and must not reach into
        // its members.
        Ref<DialogManager> manager = m_manager;
        std::function<void()> onClose = m_onClose;
        CloseAndExecute([manager, onClose] {
            if (manager) manager->ShowNoConnectionDialog(onClose);
        });
        return;
    }
    if (LoadingAnimGO) LoadingAnimGO->SetActive(false);
    // The entries have to be in place before Build, since the row filler reads them by index.
    m_entries = std::move(*entries);
    // Lets Update begin its per-frame work and stops the watchdog in UpdateCountdown from closing
    // the popup.
    m_hasEntries = true;
    m_rows.Build(int(m_entries.size()));
    if (MyRow) {
        if (m_myEntry) {
            // InitRow counts rows from zero while the rank counts from one, hence the subtraction.
            // The visibility update comes last, as it reads the row's number and may hide the row
            // again at once.
            MyRow->InitRow(m_myRank - 1, AsRow(*m_myEntry), true, OwnShownName(m_myEntry->NickName));
            MyRow->gameObject()->SetActive(true);
            UpdateMyRowVisibility();
        } else {
            MyRow->gameObject()->SetActive(false);
        }
    }
    // A claim needs the player's own entry for its rank. Without one there is nothing to claim,
    // and the cancel button is hidden in this mode, so the popup closes itself.
    if (m_forClaim) {
        if (m_myEntry) {
            ShowClaimPanel();
        } else {
            LogManager::Error(LogTags::TOURNAMENT, " [TournamentListingDialogScript] My data is null. User Count: {0}",
                              int(m_entries.size()));
            CloseThroughCancel();
        }
    }
}

// Copies the fields a listing row shows. The team fields and IsCurrentUser are left out; whether
// the row is the player's own is passed to InitRow separately.
ListingEntry StarTournamentListingDialogScript::AsRow(const StarTournamentEntryData& e) const {
    ListingEntry row;
    row.MemberId = e.UserId;
    row.Rank = e.Rank;
    row.Score = e.StarScore;
    row.NickName = e.NickName;
    row.RewardItemId = e.RewardItemId;
    row.RewardAmount = e.RewardAmount;
    return row;
}

// Returns the name for the player's own row. It also has side effects: at the first mismatch in a
// run it may store a nickname, send it to the back end and log events.
std::string StarTournamentListingDialogScript::OwnShownName(const std::string& backendName) {
    UserIdHelper& ids = UserIdHelper::Instance();
    const std::string local = ids.NickName().value_or("");
    std::string shown = local;
    // The flag is set before anything is sent, because the row filler calls this method again
    // whenever it fills the own row, and each call would send another command. With "Fox" stored
    // locally and "Owl" at the back end, "Fox" is sent and shown.
    if (backendName != local && !WGameSettings::updateNamePatch) {
        // The local name and the back end's differ: mend it once per run.
        WGameSettings::updateNamePatch = true;
        // The back end's name is taken over just when there is no local one; otherwise the local
        // name wins.
        if (local.empty() && !backendName.empty()) ids.UpdateNickName(backendName);
        const std::string now = ids.NickName().value_or("");
        if (!now.empty()) {
            const std::string backend = backendName;
            BackendCaller::Instance().Send({CreateSocialUserCommand(now, [now, backend](int error) {
                // Zero means the name was accepted, and the user is refreshed only then. Both
                // events are logged whatever the result.
                if (error == 0) SocialHelper::RefreshUser();
                PindleGame::instance().Event("ChangeName", "CreateName_" + std::to_string(error));
                PindleGame::instance().Event("ChangeName", "NotMatch_" + now + "_" + backend);
            })});
        }
    }
    // Read again, since the block above may have stored a name by now. The event about a missing
    // name is limited to players past level 100.
    if (ids.NickName().value_or("").empty()) {
        shown = WGameSettings::GetDefaultName(true);
        if (LevelHelper::Instance().GetHighestLevelUserWon() > 100)
            PindleGame::instance().Event("ChangeName", "Empty_" + std::to_string(ids.UserId()));
    }
    if (shown.empty()) shown = WGameSettings::GetDefaultName(false);
    return shown;
}

// Tells whether the pinned copy of the own row is needed. The real row's bottom edge lies at the
// top margin plus rowHeight * (myRowNumber + 1), and the copy shows until the view's lower edge
// has passed that point by the slack. For row number 20, height 76 and a view of 640, that is 1596
// - 640 = 956, plus margin and slack. Once the list is scrolled beyond that, the copy stays
// hidden, even with the real row above the view.
bool StarTournamentListingDialogScript::PinnedRowShows(float contentY, float rowHeight, int myRowNumber,
                                                      float viewportHeight) {
    return contentY <= kTopMargin + kPinnedSlack + rowHeight * float(myRowNumber + 1) - viewportHeight;
}

void StarTournamentListingDialogScript::UpdateMyRowVisibility() {
    if (!MyRow || !m_myEntry) return;
    RectTransform* content = m_rows.Content();
    // There is no content to measure against yet, so the pinned row keeps its present state.
    if (!content) return;
    MyRow->gameObject()->SetActive(
        PinnedRowShows(content->anchoredPosition().y, kRowSize.y, MyRow->RowNumber, m_rows.ViewportHeight()));
}

void StarTournamentListingDialogScript::Update() {
    // Nothing to do until ShowList has filled the rows. After that the scroll position is read
    // each frame, first for the list and then for the pinned row.
    if (!m_hasEntries || m_rows.Rows().empty()) return;
    m_rows.UpdateVisible();
    UpdateMyRowVisibility();
}

// Runs once a second with two jobs: it writes the time left and it watches for a list that never
// comes. That is why the timer keeps going after the event has finished.
void StarTournamentListingDialogScript::UpdateCountdown() {
    if (m_forClaim || AlreadyCloseAndExecute()) return;
    StarTournamentEventManager* t = Tournament();
    // A missing tournament counts as finished, the same as a time that has run out.
    const int64_t remaining = t ? t->Duration() : 0;
    if (remaining <= 0) {
        if (TimeLeftText) TimeLeftText->setText(WLocalization::Get("CL_Finished"));
        if (InfoText) InfoText->setText(WLocalization::Get("TourHasFinished"));
    } else if (TimeLeftText) {
        TimeLeftText->setText(Pretty(remaining));
    }
    // The wait counts only from a list request and only while no list has been shown.
    if (!m_hasEntries && m_waitingForList && NowSeconds() - m_listRequestTime > kWatchdogSeconds) {
        LogManager::Error(LogTags::TOURNAMENT,
                          " [TournamentListingDialogScript] Tournament list did not get filled in 10 seconds!! ");
        // Stops the timer first, so no further tick comes while the popup is closing.
        CancelInvoke("countdown");
        CloseThroughCancel();
    }
}

// Fills the claim panel from the player's rank. The reward picked here is also the one
// ClaimTournamentRewards grants, so what is shown and what is given stay the same.
void StarTournamentListingDialogScript::ShowClaimPanel() {
    if (ClaimRankText) ClaimRankText->setText("# " + std::to_string(m_myRank));
    m_myReward.reset();
    if (auto it = m_rewardsByRank.find(m_myRank); it != m_rewardsByRank.end() && !it->second.empty())
        m_myReward = it->second.front();
    if (m_myReward) {
        // Coins for the first three ranks appear as a trophy. Rank 2 with coins shows the silver
        // trophy at full scale; rank 5 with coins shows the coin picture at 0.45, as does a
        // booster at any rank.
        const bool trophy = m_myReward->id == static_cast<int>(InventoryItemType::Coins) && m_myRank <= 3;
        if (ClaimRewardText) {
            ClaimRewardText->gameObject()->SetActive(true);
            ClaimRewardText->setText(RewardLabel(m_myRank, m_myReward->id, m_myReward->amount));
        }
        if (ClaimRewardImage) {
            ClaimRewardImage->gameObject()->SetActive(true);
            if (SharedImageLibrary* library = SharedImageLibrary::Instance()) {
                SpritePtr sprite = trophy ? (m_myRank == 1 ? library->GoldTrophy
                                             : m_myRank == 2 ? library->SilverTrophy
                                                             : library->BronzeTrophy)
                                          : library->GetSpriteByInventoryType(static_cast<InventoryItemType>(m_myReward->id));
                // With no sprite for the item the old picture stays. Otherwise the image takes the
                // new sprite's own size, since trophies and item pictures need not match, and the
                // scale below is applied on top.
                if (sprite) {
                    ClaimRewardImage->setSprite(sprite);
                    ClaimRewardImage->SetNativeSize();
                }
            }
            const float s = trophy ? 1.0f : 0.45f;
            ClaimRewardImage->transform()->setLocalScale({s, s, 1});
        }
        if (ClaimButtonText) ClaimButtonText->setText(WLocalization::Get("Claim"));
        if (NoneReward) NoneReward->SetActive(false);
    } else {
        if (NoneReward) NoneReward->SetActive(true);
        if (ClaimRewardImage) ClaimRewardImage->gameObject()->SetActive(false);
        if (ClaimRewardText) ClaimRewardText->gameObject()->SetActive(false);
        if (ClaimButtonText) ClaimButtonText->setText(WLocalization::Get("Continue"));
    }
    // Enabled after the rank and the reward are set, because a press goes straight on to claim
    // m_myReward.
    if (ShareButton) ShareButton->setInteractable(true);
    if (ClaimRankHolder) ClaimRankHolder->SetActive(true);
    m_claimPanelShown = true;
}

void StarTournamentListingDialogScript::OnClaimButtonPressed() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    // A second press while the claim is under way stops here. Without this test
    // ClaimTournamentRewards would return false and the popup would close in the middle of the
    // claim.
    if (m_claimSent) return;
    // False means no claim was started, so the button just closes the popup.
    if (!ClaimTournamentRewards()) CloseThroughCancel();
}

// Returns true once a claim has been handed to the manager; the popup is then closed from the
// reply, not by the caller. The state is tested again here, as the event may have changed since
// the panel was shown.
bool StarTournamentListingDialogScript::ClaimTournamentRewards() {
    StarTournamentEventManager* t = Tournament();
    if (!t || !IsReadyToClaim() || m_claimSent) return false;
    if (!m_myEntry) {
        LogManager::Debug(LogTags::TOURNAMENT, " [TournamentListingDialogScript] My Data is null ");
        return false;
    }
    // Set before the call, so the guard already holds if the manager answers at once. It is not
    // reset: one popup makes one claim.
    m_claimSent = true;
    if (ShareButton) ShareButton->setInteractable(false);
    if (CloseButton) CloseButton->setInteractable(false);
    Ref<StarTournamentListingDialogScript> self = this;
    // A rank without a reward still reports its claim to the manager. There is nothing to grant or
    // animate, so the popup closes the same way on success and on failure.
    if (!m_myReward) {
        t->ClaimRewards([self](bool success) {
            LogManager::Debug(LogTags::TOURNAMENT, "Tournament claim without a reward: {0}", success ? "done" : "failed");
            if (self) self->CloseThroughCancel();
        });
        return true;
    }
    // Copied, because the reply has to grant the reward even if the popup and its m_myReward are
    // gone by then.
    const StarTournamentEventManager::RewardItem reward = *m_myReward;
    // The map's coin panel shows the old balance until the reward's coins have landed.
    std::function<void()> release = m_manager ? m_manager->HoldCoinBalance() : std::function<void()>([] {});
    // Read before the claim and used for the log line alone.
    const int32_t oldBalance = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    const int rank = m_myRank;
    t->ClaimRewards([self, reward, oldBalance, rank, release](bool success) {
        if (!success) {
            LogManager::Warning(LogTags::TOURNAMENT, "Tournament claim was not confirmed");
            // The held balance is let go before the popup is tested, so the coin panel is not left
            // frozen when the popup no longer exists. Nothing is granted on this path.
            release();
            if (!self) return;
            Ref<DialogManager> manager = self->m_manager;
            std::function<void()> onClose = self->m_onClose;
            self->CloseAndExecute([manager, onClose] {
                if (manager) manager->ShowNoConnectionDialog(onClose);
            });
            return;
        }
        // Rewards were checked when they were read from the event's data.
        const bool granted = IsGrantableItem(reward.id, reward.amount);
        // The grant comes before the test of the popup, so closing the popup early does not cost
        // the player the reward. A reward that fails the check leaves the inventory alone and
        // takes the plain closing path below.
        if (granted) InventoryHelper::Instance().AddItemAmount(static_cast<InventoryItemType>(reward.id), reward.amount, true);
        const int32_t newBalance = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
        LogManager::Debug(LogTags::TOURNAMENT, "Tournament claimed: rank {0} balance {1} -> {2} reward {3} x{4}", rank,
                          oldBalance, newBalance, reward.id, reward.amount);
        // With no popup left there is no animation to wait for, so the balance is released right
        // away.
        if (!self) {
            release();
            return;
        }
        std::function<void()> onClose = self->m_onClose;
        const bool coins = granted && static_cast<InventoryItemType>(reward.id) == InventoryItemType::Coins;
        if (coins && self->m_manager && DialogManager::CelebratesTournamentRewards()) {
            // The celebration's coins fly into the coin panel; it lets the held balance go
            // when they have all landed, and the popup's close action runs after it.
            self->m_manager->ShowTournamentCelebration(rank, newBalance, reward.amount, onClose);
            // The celebration now owns the close action. Cleared here, or the timer below would
            // run it a second time.
            onClose = nullptr;
        } else if (granted && !coins && self->ClaimRewardImage) {
            // A booster flies from the popup to the map's avatar; the close action runs once it
            // has landed. Its amount rises from where the popup showed it.
            Image* image = self->ClaimRewardImage.get();
            // The text needs the label's position, and the flight the picture's sprite and object,
            // so both start before the originals are hidden below.
            if (self->ClaimRewardText) ShowBoosterText(self->ClaimRewardText->transform()->position(), reward.amount);
            RewardFlights::FlyBoosterToAvatar(self->m_manager.get(), image->sprite(), image->gameObject(),
                                              [release, onClose] {
                                                  // Held until the landing: the balance is released
                                                  // first and the close action follows, so whatever
                                                  // opens next finds the panel free again.
                                                  release();
                                                  if (onClose) onClose();
                                              });
            image->gameObject()->SetActive(false);
            if (self->ClaimRewardText) self->ClaimRewardText->gameObject()->SetActive(false);
            // Handed to the flight, so the timer below closes the popup without an action.
            onClose = nullptr;
        } else {
            release();
        }
        // The celebration, booster and plain paths all meet here, and the popup closes 0.2 seconds
        // later. The action is still set only on the plain path, where nothing else has taken it
        // over.
        self->Invoke("close", [self, onClose] {
            if (self) self->CloseAndExecute(onClose);
        }, 0.2f);
    });
    return true;
}

// Gives the scroll offset that puts the middle of the own row in the middle of the view. Row
// number 20 at height 76 in a view of 640 gives 1558 - 320 = 1238 plus the top margin. Row number
// 0 gives a negative figure unless the margin is large, and then stops at 0.
float StarTournamentListingDialogScript::UserScrollTarget() const {
    const engine::ui::RectTransform* content = TournamentScrollRect ? TournamentScrollRect->content() : nullptr;
    if (!content || !MyRow) return 0.0f;
    const float viewport = m_rows.ViewportHeight();
    const float rowHeight = m_rows.RowSize().y;
    const float target = kTopMargin + rowHeight * (float(MyRow->RowNumber) + 0.5f) - viewport * 0.5f;
    // The inner max matters when the list is shorter than the view: the upper bound would fall
    // below zero, and std::clamp is undefined when its bounds are the wrong way round.
    return std::clamp(target, 0.0f, std::max(0.0f, content->sizeDelta().y - viewport));
}

// Scrolls from the present offset to UserScrollTarget. The time is the distance divided by SPEED,
// so a far row takes longer than a near one and a list already in place takes no time.
void StarTournamentListingDialogScript::ScrollToUserAnimation() {
    engine::ui::RectTransform* content = TournamentScrollRect ? TournamentScrollRect->content() : nullptr;
    if (!content || !MyRow) return;
    const float target = UserScrollTarget();
    const float from = content->anchoredPosition().y;
    // The tween reads and writes through a Ref, since the content can be destroyed while it runs.
    Ref<engine::ui::RectTransform> rect = content;
    Tweens::To([rect] { return rect ? rect->anchoredPosition().y : 0.0f; },
               [rect](float y) {
                   if (rect) rect->setAnchoredPosition({0, y});
               },
               target, std::fabs(from - target) / SPEED)
        ->SetEase(TweenEase::InOutSine)
        ->SetTarget(this);
}

// Shows "+amount" rising from the given place. Fading in and growing take 0.2 seconds, the rise
// takes 2 seconds, and the fade-out runs from 1.2 to 1.6 seconds. The text is therefore invisible
// by the time its canvas is destroyed at the end of the rise.
void StarTournamentListingDialogScript::ShowBoosterText(engine::Vector3 position, int amount) {
    // On a canvas of its own, so the text outlives the popup that closes meanwhile.
    engine::ui::Canvas* canvas = UiFactory::CreateCanvas("BoosterText");
    // Placed above the dialogs' order, so the text is not covered by the popup it comes from.
    canvas->setSortingOrder(DialogManager::kDialogSortingOrder + 50);
    const float unit = 100.0f * canvas->scaleFactor();  // one world unit of the popup's scale
    Text* text = UiFactory::CreateText("Amount", canvas->transform(), "<b>+</b>" + std::to_string(amount), 44, {0, 0},
                                       {240, 70}, TextAnchor::MiddleCenter, Color(1, 1, 1, 0));
    // Keeps the text from catching taps meant for what lies under it.
    text->setRaycastTarget(false);
    Transform* t = text->transform();
    // Starts half a unit below the given position and ends half a unit above it, so the text
    // passes through the place where the popup showed the amount.
    t->setPosition({position.x, position.y - 0.5f * unit, position.z});
    t->setLocalScale({0.5f, 0.5f, 1});
    Ref<Text> label = text;
    Ref<engine::GameObject> root = canvas->gameObject();
    // Shared by the fade-in and the fade-out. They do not overlap, as the first ends at 0.2
    // seconds and the second waits until 1.2.
    auto alpha = [label](float a) {
        if (!label) return;
        Color c = label->color();
        c.a = a;
        label->setColor(c);
    };
    Tweens::To([] { return 0.0f; }, alpha, 1.0f, 0.2f);
    Tweens::Scale(t, 1.0f, 0.2f)->SetEase(TweenEase::OutSine);
    const float y0 = position.y - 0.5f * unit, y1 = position.y + 0.5f * unit;
    Tweens::To([y0] { return y0; },
               [label](float y) {
                   if (!label) return;
                   Transform* moving = label->transform();
                   // Just y is driven; x and z are read back each time and kept.
                   moving->setPosition({moving->position().x, y, moving->position().z});
               },
               y1, 2.0f)
        ->SetEase(TweenEase::InQuad)
        ->OnComplete([root] {
            // Destroys the canvas object and the text with it. The rise is the longest of these
            // tweens, so the cleanup hangs on its end.
            if (root) engine::Object::Destroy(root.get());
        });
    Tweens::To([] { return 1.0f; }, alpha, 0.0f, 0.4f)->SetDelay(1.2f);
}

// ---- Helper-driven standings --------------------------------------------------------------

// The badges of the first three ranks: the shared gold, silver and bronze trophies.
static std::vector<SpritePtr> TopRankBadges() {
    SharedImageLibrary* library = SharedImageLibrary::Instance();
    // With an empty list no rank passes the size tests in ShowRankBadge and ShowRank, so badges
    // stay hidden and rows show plain numbers.
    if (!library) return {};
    return {library->GoldTrophy, library->SilverTrophy, library->BronzeTrophy};
}

TournamentListingDialogScript* TournamentListingDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("TournamentHelperListingDialog", {620, 1000});
    auto* d = dialog->AddComponent<TournamentListingDialogScript>();
    DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("Tournament"), 48, {0, 440}, {520, 76}, true);
    Button* close = DialogPanel::AddButton(dialog, "CancelButton", "X", {265, 445}, {70, 70}, "UI/ButtonRed");
    d->CancelButton = close->gameObject();
    Wire(close, [d] { d->CancelClicked(); });
    d->TimeHolder = UiFactory::CreateRect("TimeHolder", DialogPanel::TopSection(dialog), {0, 375}, {480, 50})->gameObject();
    d->InfoText = DialogPanel::AddText(dialog, "InfoText", "", 26, {0, 330}, {540, 44});
    d->PromotionZone = DialogPanel::AddText(dialog, "PromotionZone", "", 22, {0, 280}, {540, 40})->gameObject();
    d->RelegationZone = DialogPanel::AddText(dialog, "RelegationZone", "", 22, {0, -320}, {540, 40})->gameObject();
    d->MyRow = UiFactory::CreateRect("MyRow", DialogPanel::TopSection(dialog), {0, -280}, kRowSize)->gameObject();
    d->BurstHolder = UiFactory::CreateRect("BurstHolder", DialogPanel::TopSection(dialog), {0, -380}, {200, 100})->gameObject();
    d->RewardHolder = UiFactory::CreateRect("RewardHolder", DialogPanel::TopSection(dialog), {0, -380}, {560, 110})->gameObject();
    d->BoosterRewardBg = UiFactory::CreateRect("BoosterRewardBg", d->RewardHolder->transform(), {0, 0}, {120, 100})->gameObject();
    Transform* reward = d->RewardHolder->transform();
    d->RankImage = UiFactory::CreateImage("RankImage", reward, "UI/Star", {-200, 0}, {90, 90});
    d->ClaimRewardImage = UiFactory::CreateImage("ClaimRewardImage", reward, "UI/Coin", {0, 0}, {90, 90});
    d->ClaimRewardText = UiFactory::CreateText("ClaimRewardText", reward, "", 36, {120, 0}, {160, 60}, TextAnchor::MiddleLeft,
                                               UiFactory::DarkText());
    d->ClaimRewardParticle = UiFactory::CreateRect("ClaimRewardParticle", reward, {0, 0}, {10, 10})->gameObject()->AddComponent<SparkBurst>();
    d->RewardIdleParticle = UiFactory::CreateRect("RewardIdleParticle", reward, {0, 0}, {10, 10})->gameObject()->AddComponent<SparkBurst>();
    d->RewardIdleParticle->count = 5;
    d->RewardIdleParticle->distance = 70.0f;
    GameObject* holder = UiFactory::CreateRect("ClaimButtonHolder", DialogPanel::TopSection(dialog), {0, -455}, {300, 80})->gameObject();
    d->ClaimButtonHolder = holder;
    Button* share = UiFactory::CreateButton("ShareButton", holder->transform(), WLocalization::Get("Claim"), {0, 0}, {280, 80});
    d->ShareButton = share;
    // The label is found by its child name. If there is no such child, ClaimButtonText stays unset
    // and the code that writes to it skips that step.
    if (Transform* t = share->transform()->Find("Text")) d->ClaimButtonText = t->gameObject()->GetComponent<Text>();
    Wire(share, [d] { d->OnClaimButtonPressed(); });
    // The reward and button holders start hidden; ArrangePopup shows them when the tournament can
    // be claimed.
    d->RewardHolder->SetActive(false);
    d->RankBadges = TopRankBadges();
    holder->SetActive(false);
    return d;
}

// Marks the listing as shown in the helper, stores the cancel action and picks the layout. The
// claimable state is read once, so a tournament that ends later does not change an open popup.
void TournamentListingDialogScript::ArrangePopup(DialogManager* manager, TournamentHelper& helper,
                                                 std::function<void()> onCancel) {
    m_manager = manager;
    helper.SetListingDialogAsShown();
    AddCancelAction(std::move(onCancel));
    if (MyRow) MyRow->SetActive(false);
    if (InfoText) InfoText->setText(WLocalization::Get("strTourKeepCollecting"));
    if (helper.IsTournamentClaimable()) {
        m_forClaim = true;
        if (BoosterRewardBg) BoosterRewardBg->SetActive(false);
        if (BurstHolder) BurstHolder->SetActive(false);
        if (RewardHolder) RewardHolder->SetActive(true);
        if (ClaimButtonHolder) ClaimButtonHolder->SetActive(true);
        if (ClaimButtonText) ClaimButtonText->setText(WLocalization::Get("Continue"));
        if (TimeHolder) TimeHolder->SetActive(false);
        // In claim mode the cancel button goes away and ShareButton is disabled here, so the popup
        // cannot be left by either button until one is enabled again.
        if (CancelButton) CancelButton->SetActive(false);
        if (ShareButton) ShareButton->setInteractable(false);
    }
    m_waitingForList = false;
}

void TournamentListingDialogScript::GetListFromServer() {
    m_waitingForList = true;
    m_listRequestTime = NowSeconds();
}

// Rank 1 uses index 0 of the badges. A rank below 1, one beyond the list or an unset sprite hides
// the image instead of leaving an old badge on it.
void TournamentListingDialogScript::ShowRankBadge(int rank) {
    if (!RankImage) return;
    const bool badge = rank >= 1 && rank <= int(RankBadges.size()) && RankBadges[size_t(rank - 1)];
    RankImage->gameObject()->SetActive(badge);
    if (badge) RankImage->setSprite(RankBadges[size_t(rank - 1)]);
}

// Starts the burst at the reward and flies the coins from it, then runs `done`. The idle sparks
// are stopped and the reward's picture and text hidden, so the flying coins take their place.
void TournamentListingDialogScript::CollectCoins(int amount, int coinCount, std::function<void()> done) {
    if (ClaimRewardParticle) ClaimRewardParticle->Play();
    if (RewardIdleParticle) {
        RewardIdleParticle->Stop();
        RewardIdleParticle->gameObject()->SetActive(false);
    }
    // Without a reward picture the coins start from the popup itself. The point is taken before
    // the picture is hidden below.
    engine::GameObject* from = ClaimRewardImage ? ClaimRewardImage->gameObject() : gameObject();
    const Vector3 at = m_manager ? m_manager->UiWorldPointOf(from) : Vector3{};
    if (ClaimRewardImage) ClaimRewardImage->gameObject()->SetActive(false);
    if (ClaimRewardText) ClaimRewardText->gameObject()->SetActive(false);
    // No manager means no flight, so `done` runs at once and the caller's next step still happens.
    if (!m_manager) {
        if (done) done();
        return;
    }
    // Ten orders above the popup's panel, so the coins fly over it.
    m_manager->PlayCoinCollectAnimation(amount, std::move(done), coinCount, at, "Dialogs", DialogPanel::kSortingOrder + 10, true);
}

TournamentListingRowScript* TournamentListingRowScript::Create(Transform* parent, Vector2 size) {
    RectTransform* rect = UiFactory::CreateRect("TournamentListingRow", parent, {0, 0}, size);
    auto* row = rect->gameObject()->AddComponent<TournamentListingRowScript>();
    row->CurrentRectTransform = rect;
    row->GreenFilter = UiFactory::CreateImage("GreenFilter", rect->transform(), "UI/Panel", {0, 0}, size,
                                              Color::FromBytes(160, 230, 140))->gameObject();
    // The badge and the order number share one spot at the row's left end, and the two arrows
    // share one at the right. ShowRank decides which of them is seen, so a new row should get that
    // call before it is shown.
    row->RankImage = UiFactory::CreateImage("RankImage", rect->transform(), "UI/Star", {-size.x * 0.5f + 40, 0}, {56, 56});
    row->OrderText = UiFactory::CreateText("OrderText", rect->transform(), "", 28, {-size.x * 0.5f + 40, 0}, {60, 50},
                                           TextAnchor::MiddleCenter, UiFactory::DarkText());
    row->NameText = UiFactory::CreateText("NameText", rect->transform(), "", 26, {-40, 0}, {260, 50}, TextAnchor::MiddleLeft,
                                          UiFactory::DarkText());
    row->StarCountText = UiFactory::CreateText("StarCountText", rect->transform(), "", 26, {130, 0}, {80, 50},
                                               TextAnchor::MiddleCenter, UiFactory::DarkText());
    row->RankUpArrow = UiFactory::CreateText("RankUpArrow", rect->transform(), "\u25B2", 26, {size.x * 0.5f - 30, 0}, {40, 40},
                                             TextAnchor::MiddleCenter, Color::FromBytes(52, 170, 52))->gameObject();
    row->RankDownImage = UiFactory::CreateText("RankDownImage", rect->transform(), "\u25BC", 26, {size.x * 0.5f - 30, 0},
                                               {40, 40}, TextAnchor::MiddleCenter, Color::FromBytes(214, 64, 52))->gameObject();
    row->TrophyScript = rect->gameObject()->AddComponent<TournamentListingRowTrophyScript>();
    row->RankSprites = TopRankBadges();
    return row;
}

// Shows either a badge or a number, and an arrow if the rank has changed. A lower number is
// better: from 7 to 4 gives the up arrow, from 4 to 7 the down arrow. A previous rank of 0 or less
// counts as unknown and shows neither.
void TournamentListingRowScript::ShowRank(int rank, int previousRank) {
    const bool badge = rank >= 1 && rank <= int(RankSprites.size()) && RankSprites[size_t(rank - 1)];
    if (RankImage) {
        RankImage->gameObject()->SetActive(badge);
        if (badge) RankImage->setSprite(RankSprites[size_t(rank - 1)]);
    }
    if (OrderText) {
        OrderText->gameObject()->SetActive(!badge);
        OrderText->setText(std::to_string(rank));
    }
    const bool moved = previousRank > 0 && previousRank != rank;
    if (RankUpArrow) RankUpArrow->SetActive(moved && rank < previousRank);
    if (RankDownImage) RankDownImage->SetActive(moved && rank > previousRank);
}

// The height taken by the zone labels now switched on: nothing, one or two times kZoneHeight. It
// changes when a label is toggled, so ask again after doing so.
float TournamentListingDialogScript::ZoneHeight() const {
    float h = 0;
    if (PromotionZone && PromotionZone->activeSelf()) h += kZoneHeight;
    if (RelegationZone && RelegationZone->activeSelf()) h += kZoneHeight;
    return h;
}

void TournamentListingDialogScript::ShowNoConnection() {
    if (m_manager) m_manager->ShowNoConnectionDialog();
}

// ---- Info popup -------------------------------------------------------------------------

TournamentInfoDialogScript* TournamentInfoDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("TournamentInfoDialog", {620, 640});
    auto* d = dialog->AddComponent<TournamentInfoDialogScript>();
    DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("Tournament"), 50, {0, 250}, {560, 80}, true);
    DialogPanel::AddText(dialog, "InfoText", WLocalization::Get("TourInfoText"), 30, {0, 90}, {540, 200});
    d->TimeLeftText = DialogPanel::AddText(dialog, "TimeLeftText", "", 34, {0, -60}, {480, 60}, true);
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {265, 255}, {70, 70}, "UI/ButtonRed");
    Wire(close, [d] { d->CancelClicked(); });
    Button* ok = DialogPanel::AddButton(dialog, "OkButton", WLocalization::Get("Play"), {0, -220}, {300, 96}, "UI/Button");
    Wire(ok, [d] { d->OkClicked(); });
    return d;
}

void TournamentInfoDialogScript::ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel) {
    AddOkAction(std::move(onOk));
    AddCancelAction(std::move(onCancel));
    // Fills the text at once, not a second late. If the event is already over, the timer started
    // below cancels itself on its first tick.
    UpdateCountdown();
    InvokeRepeating("countdown", [this] { UpdateCountdown(); }, 1.0f, 1.0f);
}

// Unlike the standings' countdown, this one has no list to watch for, so the timer ends with the
// event. A missing tournament counts as finished too.
void TournamentInfoDialogScript::UpdateCountdown() {
    StarTournamentEventManager* t = Tournament();
    const int64_t remaining = t ? t->Duration() : 0;
    if (remaining <= 0) {
        if (TimeLeftText) TimeLeftText->setText(WLocalization::Get("CL_Finished"));
        CancelInvoke("countdown");
        return;
    }
    if (TimeLeftText) TimeLeftText->setText(Pretty(remaining));
}

// ---- Openers ----------------------------------------------------------------------------

void EventDialogs::OpenLeagueInfo(DialogManager& dialogs, std::function<void()> done) {
    // The popup is arranged only if the helper returned one; otherwise `done` is not passed on.
    if (auto* d = OpenEventPopup<LeagueInfoDialogScript>(dialogs, "leagueInfoDialog",
                                                         [] { return LeagueInfoDialogScript::Create(); }))
        d->ArrangePopup(&dialogs, std::move(done));
}

void EventDialogs::OpenLeagueListing(DialogManager& dialogs, std::function<void()> done, bool flag) {
    // The last argument is the step that asks the server for the list. The dialog key is the same
    // one OpenTournamentListing uses, so a change to it concerns both.
    auto* d = OpenEventPopup<LeagueListingDialogScript>(
        dialogs, "tournamentListingDialog", [] { return LeagueListingDialogScript::Create(); },
        std::function<void(LeagueListingDialogScript&)>([](LeagueListingDialogScript& p) { p.GetListFromServer(); }));
    if (d) d->ArrangePopup(&dialogs, std::move(done), flag);
}

void EventDialogs::OpenTournamentListing(DialogManager& dialogs, std::function<void()> done) {
    // The same pattern as the league listing, with the star tournament's popup: create it, request
    // the standings, then arrange it.
    auto* d = OpenEventPopup<StarTournamentListingDialogScript>(
        dialogs, "tournamentListingDialog", [] { return StarTournamentListingDialogScript::Create(); },
        std::function<void(StarTournamentListingDialogScript&)>(
            [](StarTournamentListingDialogScript& p) { p.GetListFromServer(); }));
    if (d) d->ArrangePopup(&dialogs, std::move(done));
}

void EventDialogs::OpenTournamentInfo(DialogManager& dialogs, std::function<void()> ok, std::function<void()> cancel) {
    // Has no list to fetch, so it passes no request step, and it takes separate actions for OK and
    // cancel.
    if (auto* d = OpenEventPopup<TournamentInfoDialogScript>(dialogs, "tournamentInfoDialog",
                                                             [] { return TournamentInfoDialogScript::Create(); }))
        d->ArrangePopup(std::move(ok), std::move(cancel));
}

}  // namespace tamrik
