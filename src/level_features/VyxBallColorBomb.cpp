#include "level_features/VyxBallColorBomb.h"

#include "engine/GameObject.h"

namespace tamrik {

void VyxBallColorBomb::DetachAndExplode(WBallType hitType) {
    explodedOn = hitType;
    transform()->SetParent(nullptr, true);
    engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
