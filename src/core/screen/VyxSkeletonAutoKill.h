// Destroys its object once the named animation of its skeleton has played once: the
// destruction is set, at the start, for that animation's length.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/SkeletonPlayer.h"

namespace tamrik {

class VyxSkeletonAutoKill : public engine::Component {
public:
    engine::Ref<engine::SkeletonPlayer> skeletonComponent;
    std::string animationName = "show";

    // An animation the skeleton does not have is reported, and the object stays.
    void Start() override;
};

}  // namespace tamrik
