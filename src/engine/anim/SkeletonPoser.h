// Poses the parts of a skeleton drawn from separate pieces: every bone of the skeleton player
// on the same object moves, turns and scales the descendant named after it, against the rest
// transform the part had when the poser first saw it. A part's alpha goes to `applyAlpha`
// (the drawing layer knows what shows the part).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class SkeletonPlayer;
class Transform;

class SkeletonPoser : public Component {
public:
    Ref<SkeletonPlayer> player;
    std::function<void(Transform* part, float alpha)> applyAlpha;
    // Skeleton units per unit of the parts' parent space.
    float unitsPerSkeletonUnit = 1.0f;

    // Applies the current poses now (also done every late update).
    void Apply();
    // Forgets the rest transforms, so the parts' present transforms become their rest.
    void ForgetRest() { m_rest.clear(); }

    void LateUpdate() override { Apply(); }

private:
    struct Rest {
        Vector3 position;
        Vector3 scale;
        Vector3 euler;
    };
    std::map<std::string, Rest> m_rest;
};

}  // namespace engine
