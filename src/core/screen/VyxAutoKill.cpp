/*
 * Sums frame times and destroys the whole object when the limit is reached.
 */
#include "core/screen/VyxAutoKill.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace tamrik {

void VyxAutoKill::Update() {
    elapsed += engine::Time::deltaTime();
    if (time <= elapsed) engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
