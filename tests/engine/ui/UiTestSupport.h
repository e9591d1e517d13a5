// Fixture for interface tests: a headless engine with a 720 x 1280 screen, a driver that
// presses widgets by path, and helpers to build small widget trees.
#pragma once

#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineTest.h"

namespace ui_test {

class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(720, 1280);
        driver = std::make_unique<engine::ui::UiDriver>(host());
    }
    void TearDown() override {
        driver.reset();
        EngineTest::TearDown();
    }

    // A main camera at z -10 with 100 screen points per world unit.
    engine::Camera* MakeCamera(float orthoSize = 6.4f) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition({0, 0, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->setOrthographicSize(orthoSize);
        return cam;
    }

    // A button counting its clicks.
    engine::ui::Button* CountingButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                       int* clicks, engine::Vector2 size = {200, 100}) {
        auto* b = engine::ui::UiFactory::CreateButton(name, parent, name, pos, size);
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    std::unique_ptr<engine::ui::UiDriver> driver;
};

}  // namespace ui_test
