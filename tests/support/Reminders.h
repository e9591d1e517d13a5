// The reminders the game plans when it loses focus: a game context is made, the focus goes, and
// the text of "local_notifications.json" in the data folder is returned (empty when none was
// written). The caller gives the focus back with `engine::Application::SimulateFocus(true)`.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "app/GameApplicationContext.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"

namespace testing_support {

inline std::string PlannedRemindersOnFocusLoss(engine::HeadlessHost& host, const std::string& dataDir) {
    engine::GameObject* go = engine::GameObject::Create("GameAppContext");
    go->AddComponent<tamrik::GameApplicationContext>();
    engine::Application::SimulateFocus(false);
    host.RunFrames(1);
    std::ifstream in(dataDir + "/local_notifications.json");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
