// Store rows drawn with sprites straight from the sales tables: a bundle (title, coins, price,
// badge, coin picture and up to six booster cells) and a coin pack. A touch on the row's
// collider hands the bundle or pack id to the row's click handler.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/SalesData.h"
#include "data/InventoryItemType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace tamrik {

using StoreEntryClick = std::function<void(const std::string& id)>;

// The coins as a row shows them: thousands apart by a smaller blank ("12<size=-2> </size>500").
std::string StoreEntryCoinsText(int coins);

// One booster cell of a bundle entry.
class BundleBoosterItem : public engine::Component {
public:
    struct IconLayout {
        engine::Vector3 position;
        engine::Vector3 scale;
    };

    engine::Ref<engine::TextRenderer> CountText;
    engine::Ref<engine::GameObject> ExtraImage;  // optional; only unlimited lives show it
    engine::Ref<engine::SpriteRenderer> CurrentSpriteRenderer;  // the booster's icon
    engine::Ref<engine::SpriteRenderer> BackgroundSpriteRenderer;

    // The icon's place and size in the cell by item type; none for a type without its own.
    static std::optional<IconLayout> LayoutOf(InventoryItemType type);
    // Unlimited lives show their hours, any other booster "x" and the count.
    void SetContent(InventoryItemType type, int count, int hours);
    void Hide();
};

// What both entries do with a touch: the entry's collider takes it and the click handler
// gets the entry's bundle or pack id.
class StoreEntryTouch : public engine::Component {
public:
    std::string BundleId;
    int Order = 0;

    // Runs the click handler with the id, when there is one.
    void OnClick();
    void EnableColliders();
    void DisableColliders();
    void ChangeColliderTag(const std::string& tag);

    void OnMouseUpAsButton() override { OnClick(); }
    void OnDestroy() override { m_onClick = nullptr; }

protected:
    virtual engine::Collider2D* TouchCollider() const = 0;

    StoreEntryClick m_onClick;
};

class BundleEntry : public StoreEntryTouch {
public:
    static constexpr int kBoosterCells = 6;
    struct PictureLayout {
        engine::Vector3 position;
        engine::Vector3 scale;
    };

    engine::Ref<engine::TextRenderer> TitleText, CoinsText, PriceText, BadgeText;
    std::vector<engine::Ref<BundleBoosterItem>> BoosterItems;
    engine::Ref<engine::Collider2D> ButtonCollider;
    engine::Ref<engine::GameObject> CoinCollectPosition;
    engine::Ref<engine::SpriteRenderer> CoinsSpriteRenderer;
    engine::Ref<engine::GameObject> Badge;

    int CoinAmount = 0;

    // The coin picture's place and size by the bundle's order (1 to 6); none for another.
    static std::optional<PictureLayout> PictureOf(int order);
    void SetContent(const BundlePackage& bundle, const std::string& priceText, StoreEntryClick onClick);

protected:
    engine::Collider2D* TouchCollider() const override;
};

class CoinsEntry : public StoreEntryTouch {
public:
    engine::Ref<engine::TextRenderer> CoinsText, PriceText;
    engine::Ref<engine::Collider2D> Collider;
    engine::Ref<engine::GameObject> CoinCollectPosition;

    void SetContent(const std::string& packId, int coins, const std::string& priceText, int order,
                    StoreEntryClick onClick);

protected:
    engine::Collider2D* TouchCollider() const override;
};

}  // namespace tamrik
