/*
 * Opens a tutorial overlay by its enum value, which indexes both the name table and the template
 * array. The copy goes under the in-game display root, or under the display itself when that root
 * is unset. Opening also raises two shared tutorial flags, which this class does not lower again.
 */
#include "level_features/HudOverlays.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level/WMetaData.h"
#include "level_features/WHUD.h"

namespace tamrik {

const char* HudOverlays::OverlayName(HudOverlay overlay) {
    // The names stand in the enum's order, because the value is used directly as the index; a new
    // overlay needs its name at the same place.
    static constexpr const char* kNames[] = {"Aim",      "Switch",    "DragonFly",        "Frozen",  "BoosterUnlocked",
                                             "Pearl",    "Skull",     "ShootVaduvor",     "ColorBomb", "FireBomb",
                                             "MineBall", "ShooterTranslate", "GemBall", "LavaBall", "ShootVaduvorMessage"};
    const int i = static_cast<int>(overlay);
    return i >= 0 && i < static_cast<int>(HudOverlay::Count) ? kNames[i] : "";
}

engine::GameObject* HudOverlays::OpenTutorialOverlay(HudOverlay overlay) {
    const int i = static_cast<int>(overlay);
    if (i < 0 || i >= static_cast<int>(HudOverlay::Count)) return nullptr;
    // The name is recorded before the template is checked, so an overlay without a template is
    // still listed, though it raises neither flag.
    overlaysOpened.push_back(OverlayName(overlay));
    const engine::Template* tmpl = tutorialOverlays[static_cast<size_t>(i)];
    if (!tmpl) {
        LogManager::Error(LogTags::Common, "The display has no {0} tutorial overlay; the level goes on without it",
                          OverlayName(overlay));
        return nullptr;
    }
    WHUD::isBoosterUnlockedTutorialActive = true;
    engine::GameObject* copy = engine::Instantiate(*tmpl);
    engine::Transform* root = m_hud.HUDInGame ? m_hud.HUDInGame->transform() : m_hud.transform();
    copy->transform()->SetParent(root, false);
    // Anchors on the parent's corners with a zero size delta make the copy exactly as large as its
    // parent.
    if (auto* rt = copy->GetComponent<engine::ui::RectTransform>()) {
        rt->setAnchorMin({0.0f, 0.0f});
        rt->setAnchorMax({1.0f, 1.0f});
        rt->setPivot({0.5f, 0.5f});
        rt->setSizeDelta({0.0f, 0.0f});
        rt->setAnchoredPosition({0.0f, 0.0f});
    }
    copy->transform()->setLocalRotation(engine::Quaternion::identity());
    copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    copy->transform()->setLocalPosition(engine::Vector3::zero());
    WMetaData::tutorialON = true;
    return copy;
}

}  // namespace tamrik
