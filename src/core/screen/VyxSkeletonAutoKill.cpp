/*
 * Looks up the animation once and leaves the wait to the engine's delayed destruction, so no
 * update per frame is needed.
 */
#include "core/screen/VyxSkeletonAutoKill.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"

namespace tamrik {

void VyxSkeletonAutoKill::Start() {
    engine::SkeletonPlayer* player = skeletonComponent.get();
    std::shared_ptr<const engine::SkeletonData> data = player ? player->skeletonData() : nullptr;
    const engine::SkeletonAnimation* animation = data ? data->FindAnimation(animationName) : nullptr;
    // A missing player, missing data and an unknown name all arrive here as null.
    if (!animation) {
        LogManager::Error(LogTags::Common, "{0} has no skeleton animation {1} to wait for", gameObject()->Path(),
                          animationName);
        return;
    }
    engine::Object::Destroy(gameObject(), animation->duration);
}

}  // namespace tamrik
