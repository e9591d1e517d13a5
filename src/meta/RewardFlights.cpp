/*
 * Sends a won booster's picture from a popup to the map's avatar, with a burst of sparks where it
 * starts. The picture is rebuilt as a world sprite as large as the popup showed it, then handed
 * with the burst and the callback to the avatar, which carries out the flight. When something the
 * flight needs is missing the callback runs at once, so a caller waiting for it can go on.
 */
#include "meta/RewardFlights.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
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
    // World height used when the source has no rectangle or one without height.
    float height = 1.2f;
    if (engine::ui::RectTransform* rect = from ? engine::ui::RectOf(from) : nullptr) {
        auto* canvas = from->GetComponentInParent<engine::ui::Canvas>();
        // Canvas points become screen pixels through the root canvas's scale factor, then world
        // units through perPoint, as an orthographic camera spans twice its size over the screen's
        // height. With a size of 5 and 1280 pixels, one pixel is 10 / 1280 = 0.0078 units, so 128
        // pixels make 1 unit. The height is taken as at least 1 to keep the division defined.
        const float screenPoints = rect->rect().height * (canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f);
        const float perPoint = 2.0f * dialogs->UiCamera->orthographicSize() / float(std::max(engine::Screen::height(), 1));
        if (screenPoints > 0) height = screenPoints * perPoint;
    }
    // Divides out the sprite's own height: a sprite 2 units tall shown at 1 gets scale 0.5, and
    // one without height keeps scale 1.
    const float spriteHeight = sprite->size().y;
    const float scale = spriteHeight > 0 ? height / spriteHeight : 1.0f;
    gift->transform()->setLocalScale({scale, scale, 1});
    avatar->ReceiveGiftFromUi(gift, ClaimBurst(gift->transform()->position(), height), std::move(done));
}

GameObject* RewardFlights::ClaimBurst(Vector3 at, float size) {
    // Sparks burst from where the reward leaves and fade as it flies; the flight removes them
    // when the reward lands.
    GameObject* go = GameObject::Create("ClaimRewardParticle");
    go->setLayer(engine::LayerMask::UI);
    go->transform()->setPosition(at);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->setSprite(engine::Sprites::Load("FX/Spark"));
    ps->setSortingLayerName("Dialogs");
    // One below the gift's 200, so the sparks are drawn behind the reward.
    ps->setSortingOrder(199);
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = {0.35f, 0.7f};
    ps->main.startSpeed = {size * 1.5f, size * 3.5f};
    ps->main.startSize = {size * 0.12f, size * 0.3f};
    ps->main.startColor = engine::Color(1.0f, 0.95f, 0.6f, 1.0f);
    ps->main.startColor2 = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    ps->sizeOverLifetime.enabled = true;
    // No steady stream: 24 sparks leave at time zero and the last is gone after at most 0.7
    // seconds, the longest lifetime.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 24}};
    ps->Play();
    return go;
}

}  // namespace tamrik
