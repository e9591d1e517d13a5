#include "ui/OutOfMovesDialogScript.h"

#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/DialogPanel.h"

namespace tamrik {

OutOfMovesDialogScript* OutOfMovesDialogScript::Create() {
    engine::GameObject* dialog = DialogPanel::Create("OutOfMovesDialog", {620, 630});
    auto* script = dialog->AddComponent<OutOfMovesDialogScript>();
    script->TitleText = DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("pop_level_rewind_title"), 52,
                                             {0, 220}, {560, 80}, true);
    script->MessageText = DialogPanel::AddText(dialog, "MessageText", WLocalization::Get("rewind_description"), 34,
                                               {0, 50}, {540, 200});
    script->FreeButton = DialogPanel::AddButton(dialog, "FreeButton", WLocalization::Get("PlayOn"), {0, -120},
                                                {330, 104}, "UI/Button");
    script->GiveUpButton = DialogPanel::AddButton(dialog, "GiveUpButton", WLocalization::Get("GiveUp"), {0, -240},
                                                  {260, 84}, "UI/ButtonRed");
    Wire(script->FreeButton.get(), [script] {
        AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
        script->OkClicked();
    });
    Wire(script->GiveUpButton.get(), [script] { script->CancelClicked(); });
    return script;
}

}  // namespace tamrik
