/*
 * Builds the level's pause panel and turns its presses into changes of the user settings. The
 * sound and music states live in UserSettings and the dialog keeps no copy: Create makes and wires
 * the widgets, ArrangeDialog draws both switches from the settings, and each press writes the new
 * value and redraws its own switch. Leaving closes the dialog first and then hands over to the
 * level's canvas manager.
 */
#include "ui/PausedDialog.h"

#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/UserSettings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level_features/CanvasManager.h"
#include "ui/DialogPanel.h"

namespace tamrik {

// The press handlers hold the raw script pointer, so they must not outlive the dialog.
PausedDialog* PausedDialog::Create() {
    engine::GameObject* dialog = DialogPanel::Create("PausedDialog", {620, 600});
    auto* s = dialog->AddComponent<PausedDialog>();
    s->TitleText = DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("Paused"), 52, {0, 220}, {560, 80}, true);
    DialogPanel::Switch sound =
        DialogPanel::AddSwitch(dialog, "SoundButton", WLocalization::Get("Sound"), "UI/IconSound", {-140, 70}, {250, 110});
    DialogPanel::Switch music =
        DialogPanel::AddSwitch(dialog, "MusicButton", WLocalization::Get("Music"), "UI/IconMusic", {140, 70}, {250, 110});
    s->SoundButton = sound.button;
    s->MusicButton = music.button;
    // The off look comes as a game object while the field keeps its Image; ObjectOf goes back from
    // the image to the object when the look is shown or hidden.
    s->DisabledImageSound = sound.offLook->GetComponent<engine::ui::Image>();
    s->DisabledImageMusic = music.offLook->GetComponent<engine::ui::Image>();
    s->SoundStateText = sound.state;
    s->MusicStateText = music.state;
    s->QuitButton = DialogPanel::AddButton(dialog, "QuitButton", WLocalization::Get("Exit"), {0, -80}, {300, 96},
                                           "UI/ButtonRed");
    s->OkButton = DialogPanel::AddButton(dialog, "OkButton", WLocalization::Get("PlayOn"), {0, -200}, {300, 96},
                                         "UI/Button");
    Wire(s->SoundButton.get(), [s] { s->SoundButtonClicked(); });
    Wire(s->MusicButton.get(), [s] { s->MusicButtonClicked(); });
    Wire(s->QuitButton.get(), [s] { s->QuitButtonClicked(); });
    Wire(s->OkButton.get(), [s] { s->OkClicked(); });
    return s;
}

namespace {
engine::GameObject* ObjectOf(const engine::Ref<engine::ui::Image>& image) { return image ? image->gameObject() : nullptr; }
}  // namespace

void PausedDialog::ArrangeDialog() {
    DialogPanel::ShowSwitch(ObjectOf(DisabledImageSound), SoundStateText.get(), UserSettings::Instance().IsFxEnabled());
    DialogPanel::ShowSwitch(ObjectOf(DisabledImageMusic), MusicStateText.get(), UserSettings::Instance().IsMusicEnabled());
}

void PausedDialog::Start() {
    AudioManager::PauseSoundLoop(true);
    DialogScript::Start();
}

void PausedDialog::SoundButtonClicked() {
    // The old state is read before it is changed, and its inverse is both stored and drawn: when
    // the effects are on, false is written and the switch is drawn as off.
    const bool wasOn = UserSettings::Instance().IsFxEnabled();
    UserSettings::Instance().SetFxEnabled(!wasOn);
    DialogPanel::ShowSwitch(ObjectOf(DisabledImageSound), SoundStateText.get(), !wasOn);
}

void PausedDialog::MusicButtonClicked() {
    const bool wasOn = UserSettings::Instance().IsMusicEnabled();
    UserSettings::Instance().SetMusicEnabled(!wasOn);
    DialogPanel::ShowSwitch(ObjectOf(DisabledImageMusic), MusicStateText.get(), !wasOn);
}

void PausedDialog::QuitButtonClicked() {
    if (AlreadyCloseAndExecute()) return;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    CloseAndExecute([] {
        // The canvas manager is looked up when the callback runs, not at the press; without one
        // the dialog just closes.
        if (CanvasManager* canvas = CanvasManager::Instance()) canvas->OnOpenLoaderLevelClicked();
    });
}

}  // namespace tamrik
