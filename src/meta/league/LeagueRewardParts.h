// Small parts of the league screens that scene templates place: a standings row drawn with
// sprites that shows one member and the reward of the rank (CLRewardsEntry), the amount label
// of a coin reward (RewardText), and the kick button, which hides itself at the first touch
// anywhere but on it (KickButton).
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "meta/league/ListingRows.h"
#include "ui/SharedImageLibrary.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace tamrik {

class RewardText : public engine::Component {
public:
    std::vector<engine::Ref<engine::TextRenderer>> TextFields;

    void Activate(bool active);
    // Shows the label with the amount in every field: plain, or grouped by thousands with a
    // blank ("12 500").
    void SetRewardAmount(int amount, bool grouped);
};

class CLRewardsEntry : public VerticalScrollEntry {
public:
    static constexpr int kCoinRanks = 3;

    engine::Ref<engine::GameObject> BackgroundSelf, BackgroundOther;
    engine::Ref<engine::TextRenderer> NicknameSelfText, NicknameOtherText, ScoreText, RankText, ItemAmount;
    engine::Ref<engine::GameObject> InventoryItemContainer;
    // The coin rewards of ranks 1, 2 and 3.
    std::vector<engine::Ref<engine::GameObject>> CoinsRewards;
    engine::Ref<RewardText> CoinRewardText;
    engine::Ref<engine::SpriteRenderer> MedalSpriteRenderer, InventoryItem, InventoryItemShadow;

    // `data` holds a ListingEntry; anything else is ignored.
    void SetContent(const std::any& data) override;
    // Ranks 1 to 3 show their medal and coin reward, the other ranks their rank and the item
    // they earn; the own entry has its own background and name label.
    void ShowEntry(const ListingEntry& entry);

private:
    std::optional<int64_t> m_ownId;
    // The item pictures' scales as placed: each item's own factor applies to these, so a row
    // shown again does not grow or shrink further.
    std::optional<engine::Vector3> m_itemScale, m_shadowScale;
};

class KickButton : public engine::Component {
public:
    static constexpr const char* kName = "KickButton";

    // Shows the button with its "Up" or its "Down" child.
    void Show(bool up);
    bool IsActive() const;
    void Hide();

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> m_camera;
};

}  // namespace tamrik
