// The map's side panels: two columns of round buttons at the screen's edges, under the top
// bar. The left column holds settings, the inbox and the daily bonus while one is offered;
// the right one the weekly VIP once unlocked and the special offer while it runs. Buttons of
// other features are added with AddSideButton; a hidden button takes no room in its column.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace tamrik {

// A column that needs more height than its panel has (many offers and events at once on a
// landscape screen) is shrunk about its top until it fits, so that no button lies past the
// screen's top or bottom edge; a column that fits keeps its size. The
// columns keep clear of the map's bottom buttons on an upright screen only: on a landscape one
// nothing lies under them, and they run down to the edge. There the top bar stands between
// the columns, and a column runs up to the top edge beside it, unless the screen is too narrow
// for that and the bar would cover it.
class SideColumnFit : public engine::Component {
public:
    // The column's bottom over the screen's edge on a landscape screen; below 0, the same as
    // upright (the column keeps the bottom it was made with).
    float LandscapeBottom = -1;
    // The column's top under the screen's edge on a landscape screen (an offset, so at most 0);
    // above 0, the column's top is left as it is.
    float LandscapeTop = 1;
    void Awake() override;
    void LateUpdate() override;

private:
    bool RunsUnderTheTopBar() const;
    float m_uprightBottom = 0;
    float m_uprightTop = 0;
};

class MetaButtons {
public:
    enum class Side { Left, Right };
    // The side panels' width, and a button's height (icon and name).
    static constexpr float kPanelWidth = 130;
    static constexpr float kButtonHeight = 130;
    // The room a button's name has in the dark strip under it.
    static constexpr float kLabelWidth = 116;

    static void AddTo(engine::Transform* canvasRoot);
    // The column of a side ("LeftPanel" or "RightPanel" under the canvas's safe area), made
    // on first use.
    static engine::Transform* SidePanel(engine::Transform* canvasRoot, Side side);
    // A round button with its icon drawn on `base` and its name under it.
    static engine::ui::Button* AddSideButton(engine::Transform* panel, const std::string& name, const std::string& label,
                                             const std::string& icon, const std::string& base,
                                             std::function<void()> onClick);
};

}  // namespace tamrik
