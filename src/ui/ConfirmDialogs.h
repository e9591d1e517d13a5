// The small dialogs of the confirm kind: a title, a picture that tells what happened, a
// message and one or two buttons, with a close cross in the corner that answers like the
// second button. Each is filled from the text tables by its opener; the booster information
// lists the advert boosters with their pictures and what they do.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/DialogPanel.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

struct ConfirmLook {
    std::string objectName;
    std::string title;
    std::string message;
    // A sprite shown between the title and the message (none: the message moves up).
    std::string picture;
    std::string okLabel;
    // Empty: the OK button alone, in the middle.
    std::string cancelLabel;
};

// The parts a confirm-looking dialog is made of, for the script that drives it.
struct ConfirmParts {
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* message = nullptr;
    engine::ui::Image* picture = nullptr;
    engine::ui::Text* okText = nullptr;
    engine::ui::Text* cancelText = nullptr;
};

class ConfirmDialogs {
public:
    static ConfirmDialogScript* Create(const ConfirmLook& look);
    // The same look driven by a script of its own kind `T` (OK and the close cross or the
    // second button call its OkClicked and CancelClicked).
    template <class T>
    static T* Make(const ConfirmLook& look, ConfirmParts& parts) {
        engine::GameObject* dialog = DialogPanel::Create(look.objectName, {kWidth, HeightOf(look)});
        T* script = dialog->AddComponent<T>();
        parts = Fill(dialog, script, look);
        return script;
    }
    // "BoosterInfoDialog": the three boosters an advert earns before a level, each with its
    // picture, name and what it does, and an OK button.
    static ConfirmDialogScript* CreateBoosterInfo();
    // The pictures of the advert boosters, in their order (1 to 3), as the pre-level dialog
    // shows them.
    static const char* AdvertBoosterIcon(int index);

    static constexpr float kWidth = 600.0f;
    static constexpr float kTitleWidth = 420.0f;
    // Brings the text's size down (to 22 at the least) until it stands on one line of `width`.
    static void FitToWidth(engine::ui::Text* text, float width);

private:
    static float HeightOf(const ConfirmLook& look);
    static ConfirmParts Fill(engine::GameObject* dialog, DialogScript* script, const ConfirmLook& look);
};

}  // namespace tamrik
