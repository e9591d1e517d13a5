// The champions league's two popups. The info popup offers an open season to a player past
// the last map level, counts down the time left and joins on OK (asking for a nickname first
// when the player has none). The listing popup shows the player's group ranked by league
// score with the reward each rank earns and the time left; once the season is over it shows
// the player's final rank and reward, and its button claims the reward from the back end.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "engine/StaticState.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/league/ListingRows.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

class LeagueInfoDialogScript : public DialogScript {
public:
    engine::Ref<engine::ui::Text> TimeLeftText;

    static LeagueInfoDialogScript* Create();
    void ArrangePopup(DialogManager* manager, std::function<void()> onComplete);
    // The join flow; the popup has closed already when it starts.
    static void JoinClicked(engine::Ref<DialogManager> manager, std::function<void()> onComplete);
    // Back key and cancel leave the info popup open.
    void CancelClicked() override {}
    void UpdateCountdown();

private:
    static void OnJoinReply(engine::Ref<DialogManager> manager, std::function<void()> onComplete, bool success,
                            const pb::ClJoinResponseMessage* reply);
    engine::Ref<DialogManager> m_manager;
};

class LeagueListingDialogScript : public DialogScript, public ListingPopupFields {
public:
    static constexpr float kWatchdogSeconds = 10.0f;
    static constexpr float kTopMargin = 10.0f;

    engine::Ref<engine::GameObject> WelcomeText;
    engine::Ref<engine::ui::ScrollRect> LeagueScrollRect;

    static LeagueListingDialogScript* Create();
    void ArrangePopup(DialogManager* manager, std::function<void()> onClose, bool flag);
    // Asks the back end for the group's leaderboard (run when the reveal has ended).
    void GetListFromServer();
    void OnClaimClicked();
    // In the claim layout, once the claim panel shows, the back key claims; otherwise it
    // closes the popup like any other.
    void CancelClicked() override;
    void UpdateCountdown();
    void Update() override;

    // The entries from the league's sorted leaderboard, with the first reward of each rank.
    static std::vector<ListingEntry> BuildEntries(const std::vector<pb::ClMember>& members,
                                                  const std::optional<CLRewardsJson>& rewards);
    // The anchored y that brings the own row into view (only for ranks above 4).
    static std::optional<float> ScrollForRank(int rank, float rowHeight, float topMargin, float backgroundHeight);
    // The name a row shows: the own nickname ("Player" when empty), others' as sent
    // ("Zorbler" when empty).
    static std::string ShownName(const ListingEntry& entry, bool isMe);

    bool InitializedForClaim() const { return m_forClaim; }
    bool ClaimPanelShown() const { return m_claimPanelShown; }
    const std::vector<ListingEntry>& Entries() const { return m_entries; }
    const ListingRows& Rows() const { return m_rows; }
    const ListingPanelFit& Fit() const { return m_fit; }
    // A claim is on its way to the back end (one at a time, whichever popup sent it).
    static bool ClaimInFlight() { return s_claimInFlight; }
    static void ResetStatics() { s_claimInFlight = false; }

private:
    void ArrangeClaimLayout();
    void BuildEntriesAndShow();
    void ShowList(std::optional<std::vector<ListingEntry>> entries);
    void ShowClaimPanel();
    void OnClaimReply(bool success, std::function<void()> release);

    engine::Ref<DialogManager> m_manager;
    std::function<void()> m_onClose;
    std::map<int, std::vector<CLRewardItem>> m_rewardsByRank;
    std::optional<std::vector<CLRewardItem>> m_claimRewards;
    std::vector<ListingEntry> m_entries;
    ListingRows m_rows;
    ListingPanelFit m_fit;
    bool m_forClaim = false;
    bool m_claimPanelShown = false;
    bool m_claimSent = false;
    bool m_waitingForList = false;
    bool m_hasEntries = false;
    double m_listRequestTime = 0;
    static inline bool s_claimInFlight = false;
};

TAMRIK_RESET_STATICS(LeagueListingDialogScript);

}  // namespace tamrik
