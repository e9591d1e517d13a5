// Fixture: a fresh headless engine per test with a scene that holds the dialog layer (the
// interface camera, the animation queue, the dialog manager with its dim layer, the alerts),
// built as the game builds its scenes. Helpers queue items and open test dialogs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HelperLocator.h"
#include "content/DialogLayer.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiDriver.h"
#include "level_features/CanvasManager.h"
#include "support/EngineTest.h"
#include "ui/AlertViewManager.h"
#include "ui/AnimationQueueManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"

namespace dialogs_test {

using namespace tamrik;

class DialogTest : public testing_support::EngineTest {
protected:
    static constexpr const char* kScene = "DialogTestScene";

    virtual bool MapScene() const { return false; }

    void SetUp() override {
        EngineTest::SetUp();
        const bool map = MapScene();
        engine::SceneManager::RegisterScene(kScene, [map] {
            engine::GameObject* root = engine::GameObject::Create("DialogRoot");
            DialogLayer::AddToScene(root, map);
        });
        host().LoadScene(kScene);
        host().RunFrames(2);
        ASSERT_NE(Dialogs(), nullptr);
    }

    static DialogManager* Dialogs() { return DialogManager::Instance(); }
    static AnimationQueueManager* Queue() { return Dialogs()->CurrentAnimationQueueManager.get(); }
    engine::ui::UiDriver ui() { return engine::ui::UiDriver(host()); }
    static double Now() { return engine::Time::timeAsDouble(); }
    // The dialog's panel has popped up.
    static bool Revealed(const std::string& dialogName) {
        engine::GameObject* go = engine::GameObject::Find(dialogName);
        auto* d = go ? go->GetComponent<DialogScript>() : nullptr;
        return d && d->revealed();
    }
    static bool Exists(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    static std::string TextOf(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }
    void PressBack() { ui().Key(engine::KeyCode::Escape); }
};

}  // namespace dialogs_test
