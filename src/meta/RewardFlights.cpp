#include "meta/RewardFlights.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "ui/DialogManager.h"

namespace tamrik {

using engine::GameObject;
using engine::Vector3;

void RewardFlights::FlyBoosterToAvatar(DialogManager* dialogs, const engine::SpritePtr& sprite, GameObject* from,
                                       std::function<void()> done) {
    MapManager* map = MapManager::GetCurrentMapManager();
    MapPlayer* avatar = map && map->CurrentMapPageManager ? map->CurrentMapPageManager->CurrentMapPlayer.get() : nullptr;
    if (!avatar || !sprite || !dialogs || !dialogs->UiCamera) {
        if (done) done();
        return;
    }
    AudioManager::Play(AudioTag::LeagueClaimSuccess, PlayMode::Frame);
    // A picture of the interface camera's world, as tall as the popup showed it.
    GameObject* gift = GameObject::Create("BoosterGift");
    gift->setLayer(engine::LayerMask::UI);
    auto* renderer = gift->AddComponent<engine::SpriteRenderer>();
    renderer->setSprite(sprite);
    renderer->setSortingLayerName("Dialogs");
    renderer->setSortingOrder(200);
    gift->transform()->setPosition(dialogs->UiWorldPointOf(from));
    float height = 1.2f;
    if (engine::ui::RectTransform* rect = from ? engine::ui::RectOf(from) : nullptr) {
        auto* canvas = from->GetComponentInParent<engine::ui::Canvas>();
        const float screenPoints = rect->rect().height * (canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f);
        const float perPoint = 2.0f * dialogs->UiCamera->orthographicSize() / float(std::max(engine::Screen::height(), 1));
        if (screenPoints > 0) height = screenPoints * perPoint;
    }
    const float spriteHeight = sprite->size().y;
    const float scale = spriteHeight > 0 ? height / spriteHeight : 1.0f;
    gift->transform()->setLocalScale({scale, scale, 1});
    avatar->ReceiveGiftFromUi(gift, nullptr, std::move(done));
}

}  // namespace tamrik
