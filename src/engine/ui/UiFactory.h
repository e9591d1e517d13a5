// Builders for the usual widget trees, so scenes and tests do not repeat them. Every object
// gets the name given (children get fixed names: "Text", "Label", "Placeholder", "Viewport",
// "Content", ...), so a test can find it by path. Sprites are looked up by name; a missing
// one draws as a plain rectangle.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace engine::ui {

class Button;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;

class UiFactory {
public:
    // A canvas with a scaler (matching `reference`, weight `match` between width 0 and
    // height 1) and a raycaster. Camera canvases use `camera` (the main camera when null).
    static Canvas* CreateCanvas(const std::string& name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                                Camera* camera = nullptr, Vector2 reference = {720, 1280}, float match = 0.5f);
    // An empty rectangle centred on its parent's centre at `position`.
    static RectTransform* CreateRect(const std::string& name, Transform* parent, Vector2 position = {0, 0},
                                     Vector2 size = {100, 100});
    // Sliced when the sprite has borders.
    static Image* CreateImage(const std::string& name, Transform* parent, const std::string& sprite, Vector2 position,
                              Vector2 size, Color color = Color::white());
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                            Vector2 position, Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter,
                            Color color = Color::white());
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Vector2 position,
                                Vector2 size, const std::string& sprite = "UI/Button");
    static Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label, Vector2 position,
                                Vector2 size, bool isOn = true);
    static InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder,
                                        Vector2 position, Vector2 size);
    // A vertical (or horizontal) scroll view; put items under its "Viewport/Content".
    static ScrollRect* CreateScrollView(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                                        bool vertical = true);
    static Dropdown* CreateDropdown(const std::string& name, Transform* parent, const std::vector<std::string>& options,
                                    Vector2 position, Vector2 size);
    // How far a button's label stands inside the button's rectangle: left, bottom (the
    // plate's lower lip), right, top.
    static constexpr Vector4 kLabelInset{14.0f, 11.0f, 14.0f, 5.0f};
    // The size (both corners across, both corners up) below which a plate's corners shrink.
    static constexpr Vector2 kLabelInsetCorners{72.0f, 66.0f};
    // Text colour for labels on light panels.
    static Color DarkText() { return Color::FromBytes(62, 35, 32); }
    // A side of a square that covers any screen from a widget anywhere on it (a dim layer under
    // a lifted button at one edge of a landscape screen).
    static constexpr float kCoverAnyScreen = 10000.0f;
};

}  // namespace engine::ui
