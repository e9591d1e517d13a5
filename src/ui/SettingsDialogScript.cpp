#include "ui/SettingsDialogScript.h"

#include <algorithm>
#include <cmath>

#include "app/OrientationManager.h"
#include "app/PindleAdPosition.h"
#include "app/PindleGame.h"
#include "core/BuildSettings.h"
#include "backend/NetworkHelper.h"
#include "core/Constants.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"
#include "data/UserType.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WGameSettings.h"
#include "level_features/AdvertBridge.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/SocialConnect.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
void Click() { AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple); }
GameObject* OffOverlay(Button* button) {
    Image* off = UiFactory::CreateImage("ToggleImage", button->transform(), "", {0, 0}, {110, 110},
                                        Color(0.1f, 0.1f, 0.1f, 0.55f));
    off->setRaycastTarget(false);
    return off->gameObject();
}
}  // namespace

SettingsDialogScript* SettingsDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("SettingsDialog", {600, 760});
    auto* d = dialog->AddComponent<SettingsDialogScript>();
    Button* header = DialogPanel::AddButton(dialog, "Header", WLocalization::Get("Settings"), {0, 310}, {420, 80},
                                            "UI/ButtonOrange");
    Wire(header, [d] { d->OnSettingsHeaderClick(); });
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {255, 325}, {70, 70}, "UI/ButtonRed");
    Wire(close, [d] { d->CancelClicked(); });
    d->ContentRect = UiFactory::CreateRect("Content", DialogPanel::TopSection(dialog), {0, -20}, {540, 560});

    Button* music = DialogPanel::AddButton(dialog, "MuteMusicButton", WLocalization::Get("Music"), {-130, 190},
                                           {220, 110}, "UI/Button");
    d->MuteMusicButton = music->gameObject();
    d->MusicOffImage = OffOverlay(music);
    Wire(music, [d] { d->ToggleMusic(); });
    Button* sound = DialogPanel::AddButton(dialog, "MuteSoundButton", WLocalization::Get("Sound"), {130, 190},
                                           {220, 110}, "UI/Button");
    d->MuteSoundButton = sound->gameObject();
    d->SoundOffImage = OffOverlay(sound);
    Wire(sound, [d] { d->ToggleSound(); });

    Button* login = DialogPanel::AddButton(dialog, "FacebookLoginButton", WLocalization::Get("Connect"), {0, 70},
                                           {460, 90}, "UI/Button");
    d->FacebookLoginButton = login->gameObject();
    Wire(login, [d] { d->OnFacebookConnectClick(); });
    Button* logout = DialogPanel::AddButton(dialog, "FacebookLogoutButton", WLocalization::Get("Disconnect"), {0, 70},
                                            {460, 90}, "UI/ButtonOrange");
    d->FacebookLogoutButton = logout->gameObject();
    Wire(logout, [d] { d->OnFacebookConnectClick(); });
    Button* name = DialogPanel::AddButton(dialog, "ChangeNameButton", WLocalization::Get("ChangeName"), {0, -35},
                                          {460, 90}, "UI/Button");
    d->ChangeNameButton = name->gameObject();
    Wire(name, [d] { d->OnChangeNameClick(); });
    Button* support = DialogPanel::AddButton(dialog, "SupportButton", WLocalization::Get("Support"), {-120, -140},
                                             {220, 90}, "UI/Button");
    Wire(support, [d] { d->OnSupportClick(); });
    Button* rate = DialogPanel::AddButton(dialog, "RateButton", WLocalization::Get("Rate"), {120, -140}, {220, 90},
                                          "UI/Button");
    Wire(rate, [d] { d->OnRateGameClick(); });
    Button* exit = DialogPanel::AddButton(dialog, "ExitButton", WLocalization::Get("Quit"), {0, -245}, {300, 90},
                                          "UI/ButtonRed");
    Wire(exit, [d] { d->OnExitGameClick(); });
    d->VersionText = DialogPanel::AddText(dialog, "VersionText", "", 22, {0, -335}, {560, 36});
    d->VersionText->gameObject()->SetActive(false);
    // Advert checks for testers: only in a debug build of the plugin bridge.
    Button* interstitial = DialogPanel::AddButton(dialog, "ShowInterstitialButton", "Interstitial", {-150, -375},
                                                  {260, 60}, "UI/ButtonOrange");
    Wire(interstitial, [d] { d->ShowInterstitial(); });
    Button* rewarded = DialogPanel::AddButton(dialog, "ShowRewardedVideoButton", "Rewarded video", {150, -375},
                                              {260, 60}, "UI/ButtonOrange");
    Wire(rewarded, [d] { d->ShowRewardedVideo(); });
    d->DebugAdvertButtons = {interstitial->gameObject(), rewarded->gameObject()};
    for (auto& b : d->DebugAdvertButtons) b->SetActive(false);
    return d;
}

void SettingsDialogScript::ArrangeDialog(DialogManager* manager) {
    m_manager = manager;
    UserIdHelper& ids = UserIdHelper::Instance();
    const bool noName = !ids.NickName() || ids.NickName()->empty();
    const bool changed = InventoryHelper::Instance().IsUserTypeExists(USER_TYPE_NAME_CHANGED);
    if (ChangeNameButton) ChangeNameButton->SetActive(!noName && !changed);
    if (MusicOffImage) MusicOffImage->SetActive(!UserSettings::Instance().IsMusicEnabled());
    if (SoundOffImage) SoundOffImage->SetActive(!UserSettings::Instance().IsFxEnabled());
    const bool connected = SocialConnect::Get().IsConnected();
    bool showLogin = !connected;
    if (engine::Application::platform() == RuntimePlatform::IPhonePlayer && !connected &&
        LevelHelper::Instance().GetMaxReachedCoreLevel() <= 5)
        showLogin = false;
    if (WGameSettings::isMainland) showLogin = false;
    if (FacebookLoginButton) FacebookLoginButton->SetActive(showLogin);
    if (FacebookLogoutButton) FacebookLogoutButton->SetActive(connected);
    // A debug build of the plugin bridge (its setting, when the bridge is not up yet).
    const PindleGame* bridge = PindleGame::Instance();
    const bool debugBuild = bridge ? bridge->isDebug : BuildSettings::GetBool(PindleGame::kDebugSetting);
    for (auto& b : DebugAdvertButtons)
        if (b) b->SetActive(debugBuild);
    // The popup grows to hold the debug row.
    if (debugBuild && ContentRect) ContentRect->setSizeDelta({ContentRect->sizeDelta().x, 700});
}

void SettingsDialogScript::ShowInterstitial() {
    // The result is only logged: no reward.
    IAdvertBridge::Current().ShowInterstitial(PindleAdPosition::POSITION_FREE_LIFE, [](bool success) {
        engine::Debug::Log(std::string("Pindle Interstitial Ad=====>") + (success ? "True" : "False"));
    });
}

void SettingsDialogScript::ShowRewardedVideo() {
    IAdvertBridge::Current().ShowRewardedVideo(PindleAdPosition::POSITION_FREE_LIFE, [](bool success) {
        engine::Debug::Log(std::string("Pindle Show RewardAd Ad=====>") + (success ? "True" : "False"));
    });
}

float SettingsDialogScript::TargetHeight(float contentHeight, bool portrait) {
    return std::min(std::max(contentHeight + 118.0f, 670.0f), portrait ? 900.0f : 860.0f);
}

void SettingsDialogScript::Update() {
    Transform* top = DialogPanel::TopSection(gameObject());
    RectTransform* rect = top ? top->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect || !ContentRect) return;
    const bool portrait = m_manager && m_manager->UiCamera ? OrientationManager::IsPortrait(m_manager->UiCamera.get()) : true;
    const float target = TargetHeight(ContentRect->sizeDelta().y, portrait);
    if (std::fabs(rect->sizeDelta().y - target) > 1.0f) rect->setSizeDelta({rect->sizeDelta().x, target});
}

void SettingsDialogScript::ToggleMusic() {
    Click();
    UserSettings& settings = UserSettings::Instance();
    const bool old = settings.IsMusicEnabled();
    settings.SetMusicEnabled(!old);
    LogManager::Debug(LogTags::DIALOG, "SettingsManager > Toggle Music:{0} ", old);
    if (MusicOffImage) MusicOffImage->SetActive(old);
}

void SettingsDialogScript::ToggleSound() {
    Click();
    UserSettings& settings = UserSettings::Instance();
    const bool old = settings.IsFxEnabled();
    settings.SetFxEnabled(!old);
    LogManager::Debug(LogTags::DIALOG, "SettingsManager > Toggle Sound:{0} ", old);
    if (SoundOffImage) SoundOffImage->SetActive(old);
}

void SettingsDialogScript::OnFacebookConnectClick() {
    Click();
    Ref<SettingsDialogScript> self = this;
    Ref<DialogManager> manager = m_manager;
    CloseAndExecute([manager] {
        if (!manager) return;
        if (!NetworkHelper::IsThereConnection()) {
            manager->ShowNoConnectionDialog();
            return;
        }
        DialogManager* dm = manager.get();
        if (SocialConnect::Get().IsConnected()) {
            manager->ShowFacebookAreYouSure([manager] {
                if (manager) SocialConnect::Get().StartLogout(manager.get());
            }, nullptr);
            return;
        }
        dm->Invoke("settingsLogin", [manager] {
            if (manager) SocialConnect::Get().StartLogin("settings", true, nullptr, manager.get());
        }, 0.2f);
    });
}

void SettingsDialogScript::OnChangeNameClick() {
    Click();
    UserIdHelper& ids = UserIdHelper::Instance();
    std::string alert;
    if (!ids.NickName() || ids.NickName()->empty()) alert = "ChangeNameNoName";
    else if (InventoryHelper::Instance().IsUserTypeExists(USER_TYPE_NAME_CHANGED)) alert = "ChangeNameUsed";
    if (!alert.empty()) {
        if (m_manager && ChangeNameButton)
            m_manager->ShowAlert(WLocalization::Get(alert), ChangeNameButton->transform()->position());
        return;
    }
    Ref<DialogManager> manager = m_manager;
    CloseAndExecute([manager] {
        if (manager) manager->ShowChangeNameDialog(nullptr, nullptr, "Settings", false);
    });
}

void SettingsDialogScript::OnSupportClick() {
    Click();
    Ref<DialogManager> manager = m_manager;
    CloseAndExecute([manager] {
        if (manager) manager->ShowSupportDialog("", "");
    });
}

void SettingsDialogScript::OnRateGameClick() {
    Click();
    const std::string url = Constants::StoreUrlString();
    if (url.empty()) {
        LogManager::Warning(LogTags::DIALOG, "No store page address is set: the rating page is not opened");
        return;
    }
    engine::Application::OpenURL(url);
}

void SettingsDialogScript::OnExitGameClick() {
    Click();
    engine::Application::Quit();
}

std::string SettingsDialogScript::VersionLine() {
    return "v" + std::to_string(WGameSettings::GetVersionNo()) + "_" + kPlatformText + " - " +
           std::to_string(UserIdHelper::Instance().UserId());
}

void SettingsDialogScript::OnSettingsHeaderClick() {
    if (m_headerTaps >= 5) {
        m_headerTaps = 0;
        if (VersionText && !VersionText->gameObject()->activeSelf()) {
            VersionText->setText(VersionLine());
            VersionText->gameObject()->SetActive(true);
        }
        return;
    }
    ++m_headerTaps;
}

// ---- The level's menu keys ----------------------------------------------------------------

void SettingsManager::Awake() { s_current = this; }

void SettingsManager::OnDestroy() {
    if (s_current == this) s_current = nullptr;
}

void SettingsManager::ToggleMenu(bool open, bool withoutAnimation, bool forceClose) {
    IsSettingsOpen = open;
    ++m_toggles;
    LogManager::Debug(LogTags::DIALOG, "SettingsManager > Toggle Settings Menu {0} without animation:{1} force close:{2}",
                      open, withoutAnimation, forceClose);
    AudioManager::Play(AudioTag::DailyBonusCardFly, PlayMode::Multiple);
}

void SettingsManager::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) && !DialogManager::BackButtonDisabled && !DialogManager::IsBackButtonDisabled()) {
        DialogManager* dialogs = DialogManager::Instance();
        if (DialogScript* top = dialogs ? dialogs->ActiveDialog() : nullptr) top->CancelClicked();
        else if (MenuButton && MenuButton->interactable() && IsSettingsActive()) ToggleMenu();
    }
    if (Input::GetKeyDown(KeyCode::Menu) && MenuButton && MenuButton->interactable()) ToggleMenu();
}

}  // namespace tamrik
