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

PausedDialog* PausedDialog::Create() {
    engine::GameObject* dialog = DialogPanel::Create("PausedDialog", {620, 600});
    auto* s = dialog->AddComponent<PausedDialog>();
    s->TitleText = DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("Paused"), 52, {0, 220}, {560, 80}, true);
    s->SoundButton = DialogPanel::AddButton(dialog, "SoundButton", WLocalization::Get("Sound"), {-140, 70}, {220, 110},
                                            "UI/Button");
    s->MusicButton = DialogPanel::AddButton(dialog, "MusicButton", WLocalization::Get("Music"), {140, 70}, {220, 110},
                                            "UI/Button");
    s->DisabledImageSound = DialogPanel::AddImage(dialog, "SoundButton/DisabledImageSound", "UI/ButtonRed",
                                                  {-140, 135}, {60, 16});
    s->DisabledImageMusic = DialogPanel::AddImage(dialog, "MusicButton/DisabledImageMusic", "UI/ButtonRed",
                                                  {140, 135}, {60, 16});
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

void PausedDialog::ArrangeDialog() {
    if (DisabledImageSound) DisabledImageSound->gameObject()->SetActive(!UserSettings::Instance().IsFxEnabled());
    if (DisabledImageMusic) DisabledImageMusic->gameObject()->SetActive(!UserSettings::Instance().IsMusicEnabled());
}

void PausedDialog::Start() {
    AudioManager::PauseSoundLoop(true);
    DialogScript::Start();
}

void PausedDialog::SoundButtonClicked() {
    const bool wasOn = UserSettings::Instance().IsFxEnabled();
    UserSettings::Instance().SetFxEnabled(!wasOn);
    if (DisabledImageSound) DisabledImageSound->gameObject()->SetActive(wasOn);
}

void PausedDialog::MusicButtonClicked() {
    const bool wasOn = UserSettings::Instance().IsMusicEnabled();
    UserSettings::Instance().SetMusicEnabled(!wasOn);
    if (DisabledImageMusic) DisabledImageMusic->gameObject()->SetActive(wasOn);
}

void PausedDialog::QuitButtonClicked() {
    if (AlreadyCloseAndExecute()) return;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    CloseAndExecute([] {
        if (CanvasManager* canvas = CanvasManager::Instance()) canvas->OnOpenLoaderLevelClicked();
    });
}

}  // namespace tamrik
