// The level's pause: switches for the sound effects and the music (a mark shows on a switch
// that is off), the exit that asks whether to leave the level, and the button that plays on.
#pragma once

#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class PausedDialog : public DialogScript {
public:
    engine::Ref<engine::ui::Text> TitleText;
    engine::Ref<engine::ui::Button> SoundButton;
    engine::Ref<engine::ui::Button> MusicButton;
    engine::Ref<engine::ui::Button> QuitButton;
    engine::Ref<engine::ui::Button> OkButton;
    // The switches' off looks (shown while the option is off) and their states in words.
    engine::Ref<engine::ui::Image> DisabledImageSound;
    engine::Ref<engine::ui::Image> DisabledImageMusic;
    engine::Ref<engine::ui::Text> SoundStateText;
    engine::Ref<engine::ui::Text> MusicStateText;

    static PausedDialog* Create();

    // Shows each off-mark while its setting is off.
    void ArrangeDialog();
    void Start() override;
    void SoundButtonClicked();
    void MusicButtonClicked();
    // Closes, then the level's canvas manager asks whether to leave the level.
    void QuitButtonClicked();
};

}  // namespace tamrik
