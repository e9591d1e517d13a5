// The gum breaking off a ball: plays the gum's burst sound once and removes itself when its
// animation ("newAnimation") has played.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SkeletonPlayer;
}

namespace tamrik {

class VyxGummyBrokenFX : public engine::Component {
public:
    static constexpr const char* kAnimation = "newAnimation";

    engine::Ref<engine::SkeletonPlayer> armature;

    void Start() override;

private:
    engine::Routine DestroyAfterAnimation();
};

}  // namespace tamrik
