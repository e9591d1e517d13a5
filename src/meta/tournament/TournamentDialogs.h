// The star tournament's popups. The standings show the player's group: every member's rank,
// name, stars and the reward the rank earns, a countdown to the event's end, and the player's
// own row pinned at the bottom while the real one is scrolled out of view below. After the
// event, when the player had joined, the same popup opens in its claim layout: the final rank
// and reward, and a button that claims the reward from the back end. The info popup announces
// a tournament the player has not joined yet and counts down to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "meta/events/EventManagers.h"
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

struct StarTournamentEntryData {
    std::string NickName;
    std::string TeamName;
    std::string TeamBadge;
    bool IsCurrentUser = false;
    int64_t UserId = 0;
    int TeamId = 0;
    int Rank = 0;
    int StarScore = 0;
    int RewardItemId = 0;
    int RewardAmount = 0;
};

class StarTournamentListingDialogScript : public DialogScript, public ListingPopupFields {
public:
    static constexpr float kTopMargin = 60.0f;
    static constexpr float kPinnedSlack = -10.0f;
    static constexpr float kWatchdogSeconds = 10.0f;

    engine::Ref<engine::ui::Text> InfoText;
    engine::Ref<engine::ui::ScrollRect> TournamentScrollRect;
    engine::Ref<engine::ui::Button> CloseButton;
    engine::Ref<ListingRowScript> MyRow;
    engine::Ref<engine::GameObject> TimeHolder;

    DialogType GetDialogType() const override { return DialogType::TournamentListing; }
    static StarTournamentListingDialogScript* Create();
    void ArrangePopup(DialogManager* manager, std::function<void()> onClose);
    // Asks the back end for the group's standings (run when the reveal has ended).
    void GetListFromServer();
    void OnClaimButtonPressed();
    void SetMyRank(const std::string& nickName, int index);
    static constexpr float SPEED = 3000.0f;
    // Scrolls the list so that the player's own row stands in the middle of the view, at
    // SPEED units a second (no caller in the game; the template may bind it).
    void ScrollToUserAnimation();
    // The scroll target of that animation for the current list.
    float UserScrollTarget() const;
    // A "+amount" that rises and fades from a point of the interface (a booster claimed).
    static void ShowBoosterText(engine::Vector3 position, int amount);
    void UpdateCountdown();
    void Update() override;

    // The standings: stars descending, equal stars by the lower user id; ranks 1, 2, 3 ...
    // never shared; each with the first reward of its rank.
    static std::vector<StarTournamentEntryData> BuildStandings(
        std::vector<zorbel::protobuf::message::StMemberInfo> members,
        const std::map<int, std::vector<StarTournamentEventManager::RewardItem>>& rewardsByRank, int64_t myUserId);
    // Whether the pinned own row shows at this scroll (the real row is still below the view).
    static bool PinnedRowShows(float contentY, float rowHeight, int myRowNumber, float viewportHeight);

    bool InitializedForClaim() const { return m_forClaim; }
    bool ClaimPanelShown() const { return m_claimPanelShown; }
    const std::vector<StarTournamentEntryData>& Entries() const { return m_entries; }
    const ListingRows& Rows() const { return m_rows; }
    const ListingPanelFit& Fit() const { return m_fit; }
    int MyRank() const { return m_myRank; }
    int StatusRequests() const { return m_statusRequests; }

private:
    bool IsReadyToClaim() const;
    void ArrangeForClaim();
    void SendStatus();
    void OnStatusReceived(bool success);
    void ShowList(std::optional<std::vector<StarTournamentEntryData>> entries);
    void UpdateMyRowVisibility();
    void ShowClaimPanel();
    bool ClaimTournamentRewards();
    void CloseThroughCancel();
    std::string OwnShownName(const std::string& backendName);
    ListingEntry AsRow(const StarTournamentEntryData& e) const;

    engine::Ref<DialogManager> m_manager;
    std::function<void()> m_onClose;
    std::map<int, std::vector<StarTournamentEventManager::RewardItem>> m_rewardsByRank;
    std::vector<StarTournamentEntryData> m_entries;
    std::optional<StarTournamentEntryData> m_myEntry;
    std::optional<StarTournamentEventManager::RewardItem> m_myReward;
    ListingRows m_rows;
    ListingPanelFit m_fit;
    int m_myRank = 0;
    std::string m_myNickName;
    bool m_forClaim = false;
    bool m_claimPanelShown = false;
    bool m_claimSent = false;
    bool m_waitingForList = false;
    bool m_hasEntries = false;
    double m_listRequestTime = 0;
    int m_statusRequests = 0;
};

class TournamentHelper;
class SparkBurst;

// The trophy part of a row of the helper-driven layout: its pictures, set in the template.
class TournamentListingRowTrophyScript : public engine::Component {
public:
    engine::SpritePtr GoldTrophy, SilverTrophy, BronzeTrophy;
    std::vector<engine::SpritePtr> RewardSprites;
    engine::Ref<engine::ui::Image> TrophyImage;
    engine::Ref<engine::GameObject> BoosterRewardBg;
    engine::Ref<engine::ui::Text> RewardText;
};

// A row of the helper-driven layout: the rank as a badge (the template's sprite of the rank,
// or the number past the last badge) and an arrow up or down when the rank moved.
class TournamentListingRowScript : public engine::Component {
public:
    engine::Ref<engine::ui::Text> StarCountText;
    engine::Ref<engine::ui::Text> NameText;
    engine::Ref<engine::GameObject> GreenFilter;
    engine::Ref<engine::ui::Image> RankImage;
    engine::Ref<engine::GameObject> RankUpArrow;
    engine::Ref<engine::GameObject> RankDownImage;
    engine::Ref<engine::ui::RectTransform> CurrentRectTransform;
    engine::Ref<TournamentListingRowTrophyScript> TrophyScript;
    engine::Ref<engine::ui::Text> OrderText;
    std::vector<engine::SpritePtr> RankSprites;
    int RowNumber = -1;

    static TournamentListingRowScript* Create(engine::Transform* parent, engine::Vector2 size);
    // `previousRank` 0: no earlier rank to compare with.
    void ShowRank(int rank, int previousRank);
};

// The second standings layout, driven by the tournament helper's phase instead of the
// manager: its template has promotion and relegation zones. The dialog manager does not open
// it; the game's standings are the popup above.
class TournamentListingDialogScript : public DialogScript {
public:
    static constexpr float kZoneHeight = 70.0f;

    engine::Ref<engine::ui::Text> InfoText;
    engine::Ref<engine::GameObject> MyRow;
    engine::Ref<engine::GameObject> BoosterRewardBg;
    engine::Ref<engine::GameObject> BurstHolder;
    engine::Ref<engine::GameObject> RewardHolder;
    engine::Ref<engine::GameObject> ClaimButtonHolder;
    engine::Ref<engine::GameObject> TimeHolder;
    engine::Ref<engine::GameObject> CancelButton;
    engine::Ref<engine::ui::Text> ClaimButtonText;
    engine::Ref<engine::ui::Button> ShareButton;
    engine::Ref<engine::GameObject> PromotionZone;
    engine::Ref<engine::GameObject> RelegationZone;
    engine::Ref<engine::ui::Image> RankImage;
    engine::Ref<engine::ui::Image> ClaimRewardImage;
    engine::Ref<engine::ui::Text> ClaimRewardText;
    engine::Ref<SparkBurst> ClaimRewardParticle;
    engine::Ref<SparkBurst> RewardIdleParticle;
    std::vector<engine::SpritePtr> RankBadges;

    DialogType GetDialogType() const override { return DialogType::TournamentListing; }
    static TournamentListingDialogScript* Create();
    // The claim panel's badge of a rank (ranks past the badges show none).
    void ShowRankBadge(int rank);
    // The reward's coins burst from the claim panel into the map's coin panel; `done` runs
    // once they have landed.
    void CollectCoins(int amount, int coinCount, std::function<void()> done);
    void ArrangePopup(DialogManager* manager, TournamentHelper& helper, std::function<void()> onCancel);
    // Marks the list as asked for; nothing is sent.
    void GetListFromServer();
    void OnClaimButtonPressed() {}
    void OnRankInfoClicked() {}
    // 70 for each zone that shows.
    float ZoneHeight() const;
    void ShowNoConnection();
    bool InitializedForClaim() const { return m_forClaim; }
    bool WaitingForList() const { return m_waitingForList; }

private:
    engine::Ref<DialogManager> m_manager;
    bool m_forClaim = false;
    bool m_waitingForList = false;
    double m_listRequestTime = 0;
};

class TournamentInfoDialogScript : public DialogScript {
public:
    engine::Ref<engine::ui::Text> TimeLeftText;

    DialogType GetDialogType() const override { return DialogType::TournamentInfo; }
    static TournamentInfoDialogScript* Create();
    void ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel);
    void UpdateCountdown();
};

// The league and tournament popups as the dialog manager opens them (through the meta link
// the start-up installs).
class EventDialogs {
public:
    static void OpenLeagueInfo(DialogManager& dialogs, std::function<void()> done);
    static void OpenLeagueListing(DialogManager& dialogs, std::function<void()> done, bool flag);
    static void OpenTournamentListing(DialogManager& dialogs, std::function<void()> done);
    static void OpenTournamentInfo(DialogManager& dialogs, std::function<void()> ok, std::function<void()> cancel);
};

}  // namespace tamrik
