// The players' leaderboard popup: tabs of players ranked by their highest reached level, with
// their league level beside it, the own row highlighted and the own rank under the list. It
// shows the stored leaderboard at once, asks the back end for all leaderboards once, and
// shows the stored list again when the answer is in.
//
// Each tab's list keeps only the rows near the visible window: on a new list the rows from
// eight before to eight after the own row are built, and every frame rows that scrolled far
// out are returned to the pool and rows coming into view are taken from it.
#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/DialogScript.h"
#include "ui/SocialHelper.h"

namespace engine {
class Template;
}
namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

enum class LeaderboardPanelType : int { Global = 0, Local = 1, Friends = 2, GlobalLastSeason = 3 };

class LeaderboardRowView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::ui::Text> LeagueLevelText;
    engine::Ref<engine::ui::Text> SpecialOrder;
    engine::Ref<engine::ui::Text> Order;
    engine::Ref<engine::GameObject> GreenFilter;
    engine::Ref<engine::GameObject> LeagueLevelGo;
    engine::Ref<engine::ui::Text> NameText;
    engine::Ref<engine::ui::RectTransform> MyRectTransform;
    int RowNumber = 0;
    std::optional<PlayersLeaderboardScrollItemData> item;

    // The name shown for a player without one.
    static constexpr const char* kNoName = "Zorbler";

    void InitRow(int rowNumber, const PlayersLeaderboardScrollItemData& data);
};

class LeaderboardInnerPanel : public engine::Component {
public:
    LeaderboardPanelType PanelType = LeaderboardPanelType::Global;
    engine::Ref<engine::GameObject> NoConnectionWarningGo;
    engine::Ref<engine::GameObject> LoadingAnimation;
    int focusIndex = -1;

    virtual void InitPanel() = 0;
    virtual void SetActive(bool active) = 0;
};

class LeaderboardPanel : public LeaderboardInnerPanel {
public:
    static constexpr int rowsAroundFocus = 8;
    static constexpr engine::Vector2 topMargin{0, 4};
    static constexpr engine::Vector2 rowSize{0, 110};
    static inline float recycleDistance = 0;
    static inline float spawnDistance = 0;

    // The row template the pool makes the rows from.
    static engine::Template& RowTemplate();

    // The scrolled content; its scroll view's viewport is the visible window.
    engine::Ref<engine::ui::RectTransform> ScrollContent;

    void InitPanel() override;
    void SetActive(bool active) override;
    void PopulateRowData(std::vector<PlayersLeaderboardScrollItemData> items, int focus);
    // One step of the window; true when it changed the live rows.
    bool WindowStep();

    const std::vector<PlayersLeaderboardScrollItemData>& items() const { return m_items; }
    // The row numbers of the live rows, in display order.
    std::vector<int> LiveRowNumbers() const;
    LeaderboardRowView* LiveRow(int rowNumber) const;
    bool isInitialized() const { return m_initialized; }
    bool hasData() const { return m_hasData; }
    bool hasPending() const { return m_pendingItems.has_value(); }
    engine::ui::RectTransform* content() const { return m_content.get(); }
    engine::ui::RectTransform* viewport() const { return m_viewport.get(); }

    void Update() override;

private:
    void RefreshStatus();
    void Spawn(int index, bool append);
    void Recycle(LeaderboardRowView* row);

    engine::Ref<engine::ui::RectTransform> m_content;
    engine::Ref<engine::ui::RectTransform> m_viewport;
    engine::Ref<engine::ui::ScrollRect> m_scrollRect;
    std::vector<PlayersLeaderboardScrollItemData> m_items;
    // The row at the top of the view, from the scroll position.
    int FirstVisibleRow() const;
    std::list<engine::Ref<LeaderboardRowView>> m_rowViews;
    bool m_initialized = false;
    bool m_isActive = false;
    bool m_hasData = false;
    std::optional<std::vector<PlayersLeaderboardScrollItemData>> m_pendingItems;
    int m_pendingFocus = -1;
};

class LeaderboardDialog : public DialogScript {
public:
    engine::Ref<engine::ui::RectTransform> DialogCanvasRect;
    std::vector<engine::Ref<engine::GameObject>> SelectedTabs;
    std::vector<engine::Ref<LeaderboardInnerPanel>> InnerPanels;
    engine::Ref<LeaderboardPanel> GlobalPanel;
    engine::Ref<LeaderboardPanel> LastSeasonGlobalPanel;
    engine::Ref<LeaderboardPanel> LocalPanel;
    engine::Ref<engine::ui::Text> YourRankText;
    engine::Ref<engine::GameObject> InnerPanelHolder;

    static LeaderboardDialog* Create();
    void ArrangeDialog(DialogManager* manager, engine::Camera* camera);
    void OnTabSelected(int tab);
    void OpenLastSeason();
    void CloseLastSeason();
    engine::Routine GetListFromServer();
    // Shows the stored global list (the request's answer; the flag is not consulted).
    void UpdateLeaderboardScroll(bool success);
    void LeaderboardUpdater(std::vector<PlayersLeaderboardScrollItemData> global, int globalFocus,
                            std::vector<PlayersLeaderboardScrollItemData> lastSeason, int lastSeasonFocus,
                            std::vector<PlayersLeaderboardScrollItemData> local, int localFocus);
    void OnInviteClicked() {}
    void BackButtonClicked() override { CancelClicked(); }
    // The popup's size for the orientation: in portrait on a screen of ratio 1.5 or less
    // (long side over short side), 80 units lower.
    static engine::Vector2 SizeFor(engine::Vector2 arranged, bool portrait, float ratio);

    void Update() override;
    void OnDestroy() override;

private:
    void ResizeForOrientation();
    DialogManager* m_manager = nullptr;
    engine::Camera* m_camera = nullptr;
    bool m_isPortrait = true;
    engine::Vector2 m_arrangedCanvasSize{};
    float m_watch = 0;
    bool m_arranged = false;
};

}  // namespace tamrik
