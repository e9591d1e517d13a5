// The level maker's scene: a 1920 x 1080 screen whose top-left 1366 x 768 pixels are the
// editing area (one editor pixel per screen pixel), the level's parameters in two columns to
// its right, and the level, path and save controls below it.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Selectable;
}

namespace tamrik {

class LevelMakerUi {
public:
    static constexpr const char* kName = "LevelMaker";
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    // Registers the scene.
    static void Register();
    // Builds the scene's objects (what loading the scene does).
    static void Build();
};

// Reports a widget's press and release, for buttons that act while they are held.
class HoldRelay : public engine::Component {
public:
    engine::Ref<engine::ui::Selectable> target;
    std::function<void()> onDown, onUp;
    void Update() override;

private:
    bool m_down = false;
};

}  // namespace tamrik
