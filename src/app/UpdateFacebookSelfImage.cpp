#include "app/UpdateFacebookSelfImage.h"

#include "app/HelperLocator.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace tamrik {

void UpdateFacebookSelfImage::Start() {
    engine::Ref<UpdateFacebookSelfImage> self = this;
    const std::string id = UserIdHelper::Instance().FacebookId().value_or("");
    HelperLocator::GetPersistedFriendsHelper().SetFacebookImage(id, [self](engine::SpritePtr sprite, const std::string&) {
        if (!self || !sprite) return;
        if (auto* renderer = self->gameObject()->GetComponent<engine::SpriteRenderer>()) renderer->setSprite(sprite);
        if (auto* image = self->gameObject()->GetComponent<engine::ui::Image>()) image->setSprite(sprite);
    });
}

}  // namespace tamrik
