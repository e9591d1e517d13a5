/*
 * Creates a hidden black sheet with a matching collider, hands both to the BlackPanel component,
 * and makes a separate object that holds the score manager.
 */
#include "content/level/LevelPanels.h"

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level_features/BlackPanel.h"
#include "level_features/ScoreManager.h"

namespace tamrik {

using namespace engine;

BlackPanel* LevelPanels::AddToLevelScene() {
    GameObject* go = GameObject::Create("BlackPanel");
    // Between the level camera at z -10 and the shooter's replace areas at z -5, so the sheet
    // stands in front of those touch areas.
    go->transform()->setPosition({0.0f, 0.0f, -6.0f});
    auto* sheet = go->AddComponent<SpriteRenderer>();
    // One world unit square; the panel stretches it over the camera's view.
    sheet->setSprite(Sprites::White());
    sheet->setColor(BlackPanel::kTransparent);
    sheet->setSortingLayerName(kPanelLayer);
    sheet->setEnabled(false);
    auto* collider = go->AddComponent<BoxCollider2D>();
    collider->setSize({1.0f, 1.0f});
    collider->setEnabled(false);
    auto* panel = go->AddComponent<BlackPanel>();
    panel->CurrentBlackwindow = sheet;
    panel->CurrentCollider = collider;

    GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    return panel;
}

}  // namespace tamrik
