// The settings popup (music and sound switches, the social-network account, change name,
// support, rating, quit, and a version line after six taps on the header), and the level's
// menu keys: Escape answers the dialog on top (or toggles the menu when none is open), the
// Menu key toggles the menu.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

class SettingsDialogScript : public DialogScript {
public:
    static constexpr const char* kPlatformText = "android";

    engine::Ref<engine::GameObject> MuteMusicButton;
    engine::Ref<engine::GameObject> MuteSoundButton;
    // The overlays shown while the option is off, and the switches' states in words.
    engine::Ref<engine::GameObject> MusicOffImage;
    engine::Ref<engine::GameObject> SoundOffImage;
    engine::Ref<engine::ui::Text> MusicStateText;
    engine::Ref<engine::ui::Text> SoundStateText;
    engine::Ref<engine::GameObject> FacebookLoginButton;
    engine::Ref<engine::GameObject> FacebookLogoutButton;
    engine::Ref<engine::GameObject> ChangeNameButton;
    engine::Ref<engine::ui::Text> VersionText;
    engine::Ref<engine::ui::RectTransform> ContentRect;
    // Shown in a debug build only.
    std::vector<engine::Ref<engine::GameObject>> DebugAdvertButtons;

    static SettingsDialogScript* Create();
    void ArrangeDialog(DialogManager* manager);

    void ToggleMusic();
    void ToggleSound();
    void OnFacebookConnectClick();
    void OnChangeNameClick();
    void OnSupportClick();
    void OnRateGameClick();
    void OnExitGameClick();
    void OnSettingsHeaderClick();
    // Debug build: shows an advert at the free-life place and logs how it closed.
    void ShowInterstitial();
    void ShowRewardedVideo();

    // The popup's height for its content: at least 670, content + 118, at most 900 in
    // portrait and 860 in landscape.
    static float TargetHeight(float contentHeight, bool portrait);
    // "v<version>_android - <user id>"
    static std::string VersionLine();

    void Update() override;

private:
    void ConnectToFacebook();
    // Puts the header at the popup's top and the rows that show, one under the other, evenly
    // over the room below it; hidden rows leave no gap. The content's height is their sum.
    void LayOut(float popupHeight);
    // Each row: its objects (side by side) and its height.
    struct Row {
        std::vector<engine::Ref<engine::GameObject>> items;
        float height = 0;
    };
    std::vector<Row> m_rows;
    engine::Ref<engine::GameObject> m_header, m_close;
    DialogManager* m_manager = nullptr;
    int m_headerTaps = 0;
};

// The level scene's menu controller: in this game its visible work is the device keys.
class SettingsManager : public engine::Component {
public:
    engine::Ref<engine::ui::Button> MenuButton;
    engine::Ref<engine::GameObject> MenuPanel;
    bool IsSettingsOpen = false;

    // The level scene's controller, when there is one.
    static SettingsManager* Current() { return s_current.get(); }

    void ToggleMenu() { ToggleMenu(!(MenuPanel && MenuPanel->activeSelf()), false, false); }
    void ToggleMenu(bool open, bool withoutAnimation, bool forceClose);
    bool IsSettingsActive() const { return MenuPanel && MenuPanel->activeInHierarchy(); }
    int toggles() const { return m_toggles; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int m_toggles = 0;
    static inline engine::Ref<SettingsManager> s_current;
};

}  // namespace tamrik
