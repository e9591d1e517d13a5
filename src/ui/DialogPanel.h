// The look the dialogs share: an interface canvas with a canvas group (switched off as one
// when the dialog closes) and a panel in the middle ("TopSection") holding the dialog's
// texts, pictures and buttons. The dim layer under it belongs to the scene's dialog manager. Every part has a fixed name, so the dialogs and
// tests find it by path ("LevelCompletedDialog/TopSection/ContinueButton").
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DialogPanel {
public:
    // Sort order of the dialogs' canvases: in front of the scene's own interface.
    static constexpr int kSortingOrder = 100;

    // A new dialog object (an overlay canvas named `name`) with a panel of `size` canvas units.
    static engine::GameObject* Create(const std::string& name, engine::Vector2 size);
    static engine::Transform* TopSection(engine::GameObject* dialog);

    static engine::ui::Text* AddText(engine::GameObject* dialog, const std::string& name, const std::string& text,
                                     int fontSize, engine::Vector2 position, engine::Vector2 size, bool bold = false);
    static engine::ui::Button* AddButton(engine::GameObject* dialog, const std::string& name, const std::string& label,
                                         engine::Vector2 position, engine::Vector2 size, const std::string& sprite);
    static engine::ui::Image* AddImage(engine::GameObject* dialog, const std::string& name, const std::string& sprite,
                                       engine::Vector2 position, engine::Vector2 size);
    // A coin's picture before a price or a balance, as a child of its text ("Coin"), so that
    // it shows and hides with it; the text moves right by half the picture, so that the two
    // stand centred where the text stood. PlaceCoin puts the picture just before the text as
    // it now reads; call it after each change of the text.
    static engine::ui::Image* AddCoin(engine::ui::Text* text, float size);
    // An on/off switch for the music or the sound: a button with the switch's picture, its
    // name and its state in words ("On", "Off"); while off, its off look ("ToggleImage": a
    // grey plate under the picture and texts, a red stroke through the picture) shows.
    struct Switch {
        engine::ui::Button* button = nullptr;
        engine::GameObject* offLook = nullptr;
        engine::ui::Text* state = nullptr;
    };
    static Switch AddSwitch(engine::GameObject* dialog, const std::string& name, const std::string& label,
                            const std::string& icon, engine::Vector2 position, engine::Vector2 size);
    // Shows the switch's state: the off look and the words.
    static void ShowSwitch(engine::GameObject* offLook, engine::ui::Text* state, bool on);
    // A row of a panel's column: its objects (those shown stand side by side, centred, `gap`
    // apart) and its height.
    struct StackRow {
        std::vector<engine::GameObject*> items;
        float height = 0;
        float gap = 40;
    };
    // Puts the rows that show anything one under the other between the panel heights `top`
    // and `bottom`, sharing the spare room evenly above, between and below them (at least
    // `minGap` between two), so a hidden row leaves no empty band. Returns the height the
    // shown rows take with `minGap` between them.
    static float Stack(const std::vector<StackRow>& rows, float top, float bottom, float minGap);
    // What `Stack` would return.
    static float StackHeight(const std::vector<StackRow>& rows, float minGap);
    static void PlaceCoin(engine::ui::Text* text);
};

}  // namespace tamrik
