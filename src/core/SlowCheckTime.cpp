/*
 * Update sets one flag per frame, and ShouldPass reads it through s_instance. A caller that runs
 * before Update in a frame still sees the value of the frame before.
 */
#include "core/SlowCheckTime.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace tamrik {

void SlowCheckTime::Init() {
    if (SlowCheckTime* old = s_instance.get()) engine::Object::Destroy(old->gameObject());
    engine::GameObject* go = engine::GameObject::Create("SlowTimeChecker");
    s_instance = go->AddComponent<SlowCheckTime>();
    engine::Object::DontDestroyOnLoad(go);
}

bool SlowCheckTime::ShouldPass() {
    SlowCheckTime* checker = s_instance.get();
    return checker && checker->m_shouldPass;
}

void SlowCheckTime::Update() { m_shouldPass = engine::Time::frameCount() % 20 == 0; }

}  // namespace tamrik
