/*
 * Writes the player's current bone poses onto the descendants named after the bones. Each is set
 * from a remembered rest transform, so repeated calls do not add up.
 */
#include "engine/anim/SkeletonPoser.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/SkeletonPlayer.h"

namespace engine {

namespace {
// Searches depth first: a child's whole subtree comes before its next sibling, and the root itself
// is not tested.
Transform* FindDescendant(Transform* root, const std::string& name) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* c = root->GetChild(i);
        if (c->gameObject()->name() == name) return c;
        if (Transform* deeper = FindDescendant(c, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

void SkeletonPoser::Apply() {
    if (!player) player = GetComponent<SkeletonPlayer>();
    SkeletonPlayer* p = player.get();
    if (!p || !p->skeletonData()) return;
    for (const SkeletonBone& bone : p->skeletonData()->bones()) {
        Transform* part = FindDescendant(transform(), bone.name);
        if (!part) continue;
        auto it = m_rest.find(bone.name);
        // Taken before the first pose is written; a later reading would already contain a pose.
        if (it == m_rest.end())
            it = m_rest.emplace(bone.name, Rest{part->localPosition(), part->localScale(), part->localEulerAngles()}).first;
        const Rest& rest = it->second;
        const BonePose pose = p->CurrentBonePose(bone.name);
        // With rest x 3, pose x 20 and a factor of 0.1, the part stands at x 5.
        part->setLocalPosition(rest.position +
                               Vector3{pose.x * unitsPerSkeletonUnit, pose.y * unitsPerSkeletonUnit, 0.0f});
        part->setLocalScale({rest.scale.x * pose.scaleX, rest.scale.y * pose.scaleY, rest.scale.z});
        part->setLocalEulerAngles({rest.euler.x, rest.euler.y, rest.euler.z + pose.rotation});
        if (applyAlpha) applyAlpha(part, pose.alpha);
    }
}

}  // namespace engine
