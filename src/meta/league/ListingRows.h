// The rows of the league and tournament standings: one row shows a member's rank, name, score
// and the reward the rank earns; the list keeps only the rows near the visible window alive,
// taking them from a pool of its own and giving them back when they scroll far out of view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace tamrik {

// One member as a standings row shows it.
struct ListingEntry {
    int64_t MemberId = 0;
    int Rank = 0;
    int Score = 0;
    std::string NickName;
    int RewardItemId = 0;  // 0: this rank earns nothing
    int RewardAmount = 0;
};

// What the league's and the tournament's standings popups both show around their list: the
// title and time left, the loading spinner, and the claim panel (final rank, reward, claim
// button) that replaces the list's buttons once the season is over.
struct ListingPopupFields {
    engine::Ref<engine::ui::Text> TitleText;
    engine::Ref<engine::ui::Text> TimeLeftText;
    engine::Ref<engine::GameObject> LoadingAnimGO;
    engine::Ref<engine::GameObject> ClaimButtonHolder;
    engine::Ref<engine::GameObject> RewardHolder;
    engine::Ref<engine::GameObject> ClaimRankHolder;
    engine::Ref<engine::GameObject> NoneReward;
    engine::Ref<engine::GameObject> CancelButton;
    engine::Ref<engine::ui::Text> ClaimRankText;
    engine::Ref<engine::ui::Text> ClaimRewardText;
    engine::Ref<engine::ui::Text> ClaimButtonText;
    engine::Ref<engine::ui::Image> ClaimRewardImage;
    engine::Ref<engine::ui::Button> ShareButton;
};

class ListingRowScript : public engine::Component {
public:
    static constexpr size_t kMaxNameChars = 15;

    engine::Ref<engine::ui::Text> StarCountText;
    engine::Ref<engine::ui::Text> NameText;
    engine::Ref<engine::GameObject> GreenFilter;
    engine::Ref<engine::GameObject> RewardItemContainer;
    engine::Ref<engine::ui::Image> TrophyImage;
    engine::Ref<engine::ui::Text> RewardText;
    engine::Ref<engine::ui::Text> OrderText;         // ranks 1 to 3
    engine::Ref<engine::ui::Text> RegularOrderText;  // ranks from 4
    engine::Ref<engine::ui::RectTransform> MyRect;
    int RowNumber = -1;
    ListingEntry Entry;

    // `shownName` is the name as the caller decided to show it (at most 15 characters of it
    // show, control characters dropped, markup shown as typed).
    void InitRow(int rowNumber, const ListingEntry& entry, bool isMe, const std::string& shownName);
    // The reward as the row shows it: a trophy with the plain amount for coins in ranks 1 to
    // 3, else the item's icon with "x" and the amount; nothing without a reward.
    void ShowReward();

    // A row object under `parent`, `size` canvas units.
    static ListingRowScript* Create(engine::Transform* parent, engine::Vector2 size);
};

// The reward text of a rank: the plain amount for coins in ranks 1 to 3, else "x" + amount.
std::string RewardLabel(int rank, int itemId, int amount);

// On tall portrait screens (height at least 1.65 times the width) the standings show one row
// more: the panel and the list grow by a row, the parts above the list move up and those below
// it down by half a row. Landscape screens get the size the popup was arranged at; other
// portrait screens keep what they have.
class ListingPanelFit {
public:
    static constexpr float kTallRatio = 1.65f;

    void Setup(engine::ui::RectTransform* panel, engine::ui::RectTransform* list,
               std::vector<engine::ui::RectTransform*> above, std::vector<engine::ui::RectTransform*> below,
               float rowHeight);
    void Fit(bool portrait, float heightOverWidth);
    // Fits to the camera's view when its orientation changed since the last call (or always
    // when forced).
    void FitTo(const engine::Camera* camera, bool force);
    bool Grown() const { return m_grown; }

private:
    struct Part {
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Vector2 position;
        engine::Vector2 size;
    };
    static Part Keep(engine::ui::RectTransform* rect);
    void Apply();
    Part m_panel, m_list;
    std::vector<Part> m_above, m_below;
    float m_row = 0;
    bool m_grown = false;
    int m_lastPortrait = -1;
};

class ListingRows {
public:
    static constexpr float kRecycleBeyond = 400;
    static constexpr float kSpawnWithin = 240;
    static constexpr int kFirstRows = 7;
    static constexpr int kMaxPassesPerFrame = 10;

    using Fill = std::function<void(ListingRowScript& row, int index)>;

    void Setup(engine::ui::ScrollRect* scroll, engine::Vector2 rowSize, float topMargin, Fill fill);
    // Every live row back to the pool, then rows 0 .. min(count, 7) - 1, the content sized
    // for `count` rows and scrolled to the top.
    void Build(int count);
    // One frame's work: at most ten passes, each recycling or spawning at either end, while a
    // pass changed something. Returns the passes that changed something.
    int UpdateVisible();
    void Clear();

    const std::vector<engine::Ref<ListingRowScript>>& Rows() const { return m_rows; }
    int Count() const { return m_count; }
    engine::Vector2 RowSize() const { return m_rowSize; }
    float TopMargin() const { return m_top; }
    float ViewportHeight() const;
    engine::ui::RectTransform* Content() const;

private:
    ListingRowScript* Spawn(int index, bool atEnd);
    void Recycle(ListingRowScript* row);

    engine::Ref<engine::ui::ScrollRect> m_scroll;
    engine::Vector2 m_rowSize{540, 80};
    float m_top = 0;
    Fill m_fill;
    int m_count = 0;
    std::vector<engine::Ref<ListingRowScript>> m_rows;
    std::vector<engine::Ref<ListingRowScript>> m_pool;
};

}  // namespace tamrik
