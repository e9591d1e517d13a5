/*
 * Keeps a process-wide table of scene builders by name and the event raised with a built scene's
 * name. Both load calls only pass the name to the World; running the builder and raising the event
 * are separate steps, Build and RaiseLoaded. Each logs a std::exception thrown inside it instead
 * of passing it to the caller.
 */
#include "engine/Scene.h"

#include <map>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {
std::map<std::string, SceneManager::Builder>& scenes() {
    static std::map<std::string, SceneManager::Builder> s;
    return s;
}
Event<const std::string&>& loadedEvent() {
    static Event<const std::string&> e;
    return e;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { scenes()[name] = std::move(builder); }
// The handlers of sceneLoaded go too: they belong to the run that added them.
void SceneManager::ResetStatics() {
    scenes().clear();
    loadedEvent().Clear();
}
bool SceneManager::HasScene(const std::string& name) { return scenes().count(name) > 0; }
void SceneManager::LoadScene(const std::string& name) { World::Get().RequestSceneLoad(name); }
AsyncOperation SceneManager::LoadSceneAsync(const std::string& name) {
    World::Get().RequestSceneLoad(name);
    // Asked for during frame 10, the operation holds 11, so isDone turns true once frameCount
    // reaches 11.
    return AsyncOperation(Time::frameCount() + 1);
}
const std::string& SceneManager::activeSceneName() { return World::Get().activeScene(); }
Event<const std::string&>& SceneManager::sceneLoaded() { return loadedEvent(); }

void SceneManager::Build(const std::string& name) {
    auto it = scenes().find(name);
    // A name nobody registered builds nothing and logs nothing; HasScene tells beforehand.
    if (it == scenes().end()) return;
    try {
        it->second();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Building scene ") + name + " failed: " + e.what());
    }
}

void SceneManager::RaiseLoaded(const std::string& name) {
    try {
        loadedEvent().Invoke(name);
    } catch (const std::exception& e) {
        Debug::LogException(std::string("sceneLoaded handler: ") + e.what());
    }
}

bool AsyncOperation::isDone() const { return Time::frameCount() >= m_doneFrame; }

}  // namespace engine
