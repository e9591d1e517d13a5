/*
 * Delivers a text to the receiving components of a game object found by name, in a task posted to
 * the main thread. The object is looked up when the task runs, and the message is dropped if there
 * is none by then.
 */
#include "platform/PlatformMessages.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/World.h"

namespace platform {

void PlatformMessages::Send(const std::string& objectName, const std::string& method, const std::string& text) {
    // Captured by value, because the task can run after the caller's strings are gone.
    engine::MainThread::post([objectName, method, text] {
        engine::GameObject* target = engine::GameObject::Find(objectName);
        if (!target) return;
        // The receivers as they are now; one that goes away during delivery is skipped.
        std::vector<engine::Ref<engine::Component>> receivers;
        for (engine::Component* c : target->GetComponents<engine::Component>())
            if (dynamic_cast<IPlatformMessageReceiver*>(c)) receivers.emplace_back(c);
        for (auto& ref : receivers) {
            engine::Component* c = ref.get();
            if (!c) continue;
            auto* receiver = dynamic_cast<IPlatformMessageReceiver*>(c);
            engine::World::Get().Guard(c, method.c_str(), [&] { receiver->OnPlatformMessage(method, text); });
        }
    });
}

}  // namespace platform
