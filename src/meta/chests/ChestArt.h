// The reward chest of the star chest and treasure pages, drawn and animated in code: its
// pictures (base, lid, glow, shadow, sparks; gold for the star chest, dark wood for the
// treasure), and the skeleton its pages play: the drop "xl", the idles "dj1" to "dj5", and
// the card ejections "kx1" (first card), "kx2" (middle cards), "kx3" (last card) and "kx4"
// (open and waiting between cards), with "ShowParticle" events and the "burst" bone at the
// chest's mouth.
#pragma once

#include <string>

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
}

namespace tamrik {

class ChestArt {
public:
    enum class Style { Star, Treasure };

    static constexpr const char* kSkeleton = "RewardChest";
    static constexpr const char* kSpark = "Chest/Spark";
    // A white disc (for rings and radial fills).
    static constexpr const char* kDisc = "Chest/Disc";
    // Skeleton units are page units (the 720 x 1280 reference).
    static constexpr float kMouthY = 40.0f;

    // Registers the pictures and the skeleton; safe to call more than once.
    static void Register();
    static std::string SpriteName(Style style, const std::string& part);
    // Builds the chest's parts under `parent` (the parts the skeleton's bones pose) and its
    // skeleton player; returns the chest's root.
    static engine::ui::RectTransform* Build(engine::Transform* parent, Style style, float y);
};

}  // namespace tamrik
