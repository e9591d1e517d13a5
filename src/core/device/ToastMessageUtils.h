// A short text shown on screen for some seconds, in a copy of the template "Utils/ToastMessage":
// its first child is the panel, and the text sits on the first child of the panel's first
// child. Several toasts can be on screen at once.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace tamrik {

class ToastMessageUtils : public engine::Component {
public:
    enum class Position : int { top = 0, bottom = 1 };
    static constexpr const char* kTemplatePath = "Utils/ToastMessage";

    // The copy shown, or null (with a log line) when the template is not usable.
    static engine::GameObject* ShowMessage(const std::string& message, Position position, float duration);
    // Development messages: nothing is shown.
    static void ShowMessageLog(const std::string& message, Position position, float duration);
    // Anchors the panel at the middle of the top or bottom edge, 100 units inside.
    static void PlaceToast(engine::GameObject* panel, Position position);
    static void DestroyAfter(engine::GameObject* object, float seconds);

    // The game's own toast look, registered under kTemplatePath unless something else is
    // (ShowMessage does it on first use).
    static void RegisterDefaultTemplate();
};

}  // namespace tamrik
