/*
 * Builds a plain message panel with an OK button and, for a question, a Close button; OK runs the
 * dialog's OK path and Close its cancel path, both taken from DialogScript.
 */
#include "ui/PlaceholderDialog.h"

#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/DialogPanel.h"

namespace tamrik {

std::string PlaceholderDialog::Spaced(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A space goes before a capital only when the character before it is not one, so "ABTest"
        // stays whole; testing i > 0 first keeps name[i - 1] inside the string.
        if (i > 0 && c >= 'A' && c <= 'Z' && !(name[i - 1] >= 'A' && name[i - 1] <= 'Z')) out += ' ';
        out += c;
    }
    return out;
}

PlaceholderDialog* PlaceholderDialog::Create(const std::string& objectName, const std::string& title,
                                             bool twoButtons) {
    engine::GameObject* dialog = DialogPanel::Create(objectName, {560, 420});
    auto* script = dialog->AddComponent<PlaceholderDialog>();
    script->TitleText = DialogPanel::AddText(dialog, "TitleText", Spaced(title), 44, {0, 130}, {500, 80}, true);
    script->MessageText = DialogPanel::AddText(dialog, "MessageText", "Coming soon", 32, {0, 30}, {500, 80});
    // A lone OK stands in the middle; with two buttons it moves 120 left to mirror Close at 120
    // right.
    const float okX = twoButtons ? -120.0f : 0.0f;
    script->OkButton = DialogPanel::AddButton(dialog, "OkButton", WLocalization::Get("Ok"), {okX, -120}, {220, 96},
                                              "UI/Button");
    Wire(script->OkButton.get(), [script] { script->OkClicked(); });
    if (twoButtons) {
        script->CloseButton = DialogPanel::AddButton(dialog, "CloseButton", WLocalization::Get("Close"), {120, -120},
                                                     {220, 96}, "UI/ButtonOrange");
        Wire(script->CloseButton.get(), [script] { script->CancelClicked(); });
    }
    return script;
}

}  // namespace tamrik
