// The dragonfly of the dragonfly-cleared banner: it flies in over the title ("xlhjdhcc1"),
// hovers beating its wings ("xlhjdhcc2", looped) and flies off when the banner closes
// ("xlhjdhcc3"). The skeleton moves one bone, "Dragonfly"; the part named after it shows the
// level's dragonfly pictures, a wing beat frame by frame.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SkeletonPlayer;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace tamrik {

class BannerDragonfly : public engine::Component {
public:
    static constexpr const char* kSkeleton = "DragonflyBanner";
    static constexpr const char* kEnter = "xlhjdhcc1";
    static constexpr const char* kIdle = "xlhjdhcc2";
    static constexpr const char* kLeave = "xlhjdhcc3";
    // The wing beat's pictures, as the level draws its dragonflies.
    static constexpr const char* kBeatFrames = "Level/DragonflyBeat/";
    static constexpr int kBeatFrameCount = 8;
    static constexpr float kBeatFramesPerSecond = 24.0f;

    // The dragonfly on `parent` (the banner's panel), playing its entry and then its hover.
    static BannerDragonfly* Build(engine::Transform* parent);
    // Flies off.
    void Leave();

    engine::Ref<engine::SkeletonPlayer> player;
    engine::Ref<engine::ui::Image> body;

    void Update() override;

private:
    float m_time = 0.0f;
    int m_frame = -1;
};

}  // namespace tamrik
