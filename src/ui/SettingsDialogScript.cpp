/*
 * Builds the settings popup, keeps its size fitted to the rows that show, and answers the level's
 * device keys. Create makes the widgets once and records them as rows; ArrangeDialog then stores
 * the manager and picks what shows from the user's current state. From there Update measures the
 * rows each frame and resizes the popup, so a handler only has to show or hide an object. Handlers
 * that lead to another dialog hand their next step to CloseAndExecute, holding a reference to the
 * manager instead of this popup. SettingsManager stands apart and passes Escape to the top dialog
 * before its own menu.
 */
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
// TargetHeight adds the same 118 as a literal, so the two must change together or the rows no
// longer fit the popup's height.
constexpr float kHeaderRoom = 118.0f;
constexpr float kRowGap = 14.0f;
}  // namespace

// Builds the widgets but not their state: ArrangeDialog must follow, as it sets the manager, the
// switches' looks and which buttons show. The button callbacks hold the bare pointer d, so they
// are valid only as long as this component lives.
SettingsDialogScript* SettingsDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("SettingsDialog", {600, 670});
    auto* d = dialog->AddComponent<SettingsDialogScript>();
    // The header is a button so that its taps can be counted for the version line.
    Button* header = DialogPanel::AddButton(dialog, "Header", WLocalization::Get("Settings"), {0, 290}, {420, 80},
                                            "UI/ButtonOrange");
    Wire(header, [d] { d->OnSettingsHeaderClick(); });
    d->m_header = header->gameObject();
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {255, 305}, {70, 70}, "UI/ButtonRed");
    Wire(close, [d] { d->CancelClicked(); });
    d->m_close = close->gameObject();
    d->ContentRect = UiFactory::CreateRect("Content", DialogPanel::TopSection(dialog), {0, -20}, {540, 400});

    // The switches show their state: the picture struck through and "Off" on a grey plate, or
    // "On" on a green one.
    DialogPanel::Switch music = DialogPanel::AddSwitch(dialog, "MuteMusicButton", WLocalization::Get("Music"),
                                                       "UI/IconMusic", {-130, 0}, {240, 110});
    d->MuteMusicButton = music.button->gameObject();
    d->MusicOffImage = music.offLook;
    d->MusicStateText = music.state;
    Wire(music.button, [d] { d->ToggleMusic(); });
    DialogPanel::Switch sound = DialogPanel::AddSwitch(dialog, "MuteSoundButton", WLocalization::Get("Sound"),
                                                       "UI/IconSound", {130, 0}, {240, 110});
    d->MuteSoundButton = sound.button->gameObject();
    d->SoundOffImage = sound.offLook;
    d->SoundStateText = sound.state;
    Wire(sound.button, [d] { d->ToggleSound(); });

    // Login and logout sit at the same place and share one row below. ArrangeDialog never shows
    // both, since login needs the user to be disconnected and logout needs the opposite.
    Button* login = DialogPanel::AddButton(dialog, "FacebookLoginButton", WLocalization::Get("Connect"), {0, 0},
                                           {460, 90}, "UI/Button");
    d->FacebookLoginButton = login->gameObject();
    Wire(login, [d] { d->OnFacebookConnectClick(); });
    Button* logout = DialogPanel::AddButton(dialog, "FacebookLogoutButton", WLocalization::Get("Disconnect"), {0, 0},
                                            {460, 90}, "UI/ButtonOrange");
    d->FacebookLogoutButton = logout->gameObject();
    Wire(logout, [d] { d->OnFacebookConnectClick(); });
    Button* name = DialogPanel::AddButton(dialog, "ChangeNameButton", WLocalization::Get("ChangeName"), {0, 0},
                                          {460, 90}, "UI/Button");
    d->ChangeNameButton = name->gameObject();
    Wire(name, [d] { d->OnChangeNameClick(); });
    Button* support = DialogPanel::AddButton(dialog, "SupportButton", WLocalization::Get("Support"), {-120, 0},
                                             {220, 90}, "UI/Button");
    Wire(support, [d] { d->OnSupportClick(); });
    Button* rate = DialogPanel::AddButton(dialog, "RateButton", WLocalization::Get("Rate"), {120, 0}, {220, 90},
                                          "UI/Button");
    Wire(rate, [d] { d->OnRateGameClick(); });
    Button* exit = DialogPanel::AddButton(dialog, "ExitButton", WLocalization::Get("Quit"), {0, 0}, {300, 90},
                                          "UI/ButtonRed");
    Wire(exit, [d] { d->OnExitGameClick(); });
    d->VersionText = DialogPanel::AddText(dialog, "VersionText", "", 22, {0, 0}, {560, 36});
    // Hidden until the header has been tapped often enough. Its row is registered all the same, so
    // showing the text is enough for the next Update to make room for it.
    d->VersionText->gameObject()->SetActive(false);
    // Advert checks for testers: only in a debug build of the plugin bridge.
    Button* interstitial = DialogPanel::AddButton(dialog, "ShowInterstitialButton", "Interstitial", {-140, 0},
                                                  {260, 60}, "UI/ButtonOrange");
    Wire(interstitial, [d] { d->ShowInterstitial(); });
    Button* rewarded = DialogPanel::AddButton(dialog, "ShowRewardedVideoButton", "Rewarded video", {140, 0},
                                              {260, 60}, "UI/ButtonOrange");
    Wire(rewarded, [d] { d->ShowRewardedVideo(); });
    d->DebugAdvertButtons = {interstitial->gameObject(), rewarded->gameObject()};
    for (auto& b : d->DebugAdvertButtons) b->SetActive(false);
    // Records one row for LayOut. The order of the calls is the order from top to bottom, and each
    // height repeats the one given to the widgets above, so a resized button needs its row changed
    // too.
    auto row = [d](std::vector<GameObject*> items, float height) {
        Row r;
        for (GameObject* go : items) r.items.push_back(go);
        r.height = height;
        d->m_rows.push_back(std::move(r));
    };
    row({music.button->gameObject(), sound.button->gameObject()}, 110);
    row({login->gameObject(), logout->gameObject()}, 90);
    row({name->gameObject()}, 90);
    row({support->gameObject(), rate->gameObject()}, 90);
    row({exit->gameObject()}, 90);
    row({d->VersionText->gameObject()}, 36);
    row({interstitial->gameObject(), rewarded->gameObject()}, 60);
    return d;
}

// The manager is kept as a plain pointer for the later clicks. The account and name buttons are
// decided here only, so a change of that state while the popup is open does not show until this
// runs again.
void SettingsDialogScript::ArrangeDialog(DialogManager* manager) {
    m_manager = manager;
    UserIdHelper& ids = UserIdHelper::Instance();
    // The missing nickname is tested before the empty one, because the second test reads through
    // it.
    const bool noName = !ids.NickName() || ids.NickName()->empty();
    const bool changed = InventoryHelper::Instance().IsUserTypeExists(USER_TYPE_NAME_CHANGED);
    if (ChangeNameButton) ChangeNameButton->SetActive(!noName && !changed);
    DialogPanel::ShowSwitch(MusicOffImage.get(), MusicStateText.get(), UserSettings::Instance().IsMusicEnabled());
    DialogPanel::ShowSwitch(SoundOffImage.get(), SoundStateText.get(), UserSettings::Instance().IsFxEnabled());
    const bool connected = SocialConnect::Get().IsConnected();
    // Login is offered to a disconnected user, with two exceptions below. On an iPhone it waits
    // until the highest core level reached is above 5, so level 5 hides it and level 6 shows it.
    // The mainland setting hides it everywhere. Neither exception touches the logout button, so a
    // connected user can still disconnect.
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
    // Lays the popup out at once for the buttons just shown or hidden, without waiting for the
    // next frame.
    Update();
}

// Positions are measured from the popup's centre, so the top edge is half the height. At 670 the
// top is 335, which puts the header at 285 and the close button at 300, replacing the places given
// in Create.
void SettingsDialogScript::LayOut(float popupHeight) {
    const float top = popupHeight * 0.5f;
    if (m_header) m_header->GetComponent<RectTransform>()->setAnchoredPosition({0, top - 50});
    if (m_close) m_close->GetComponent<RectTransform>()->setAnchoredPosition({255, top - 35});
    std::vector<DialogPanel::StackRow> rows;
    for (const Row& r : m_rows) {
        DialogPanel::StackRow row;
        for (const auto& go : r.items) row.items.push_back(go.get());
        row.height = r.height;
        rows.push_back(std::move(row));
    }
    // The rows get the popup's height less kHeaderRoom; the 18 added to both ends only moves that
    // span up. At 670 it runs from 235 down to -317, which is 552, or 670 - 118.
    const float content = DialogPanel::Stack(rows, top - kHeaderRoom + 18.0f, -top + 18.0f, kRowGap);
    // Update reads this height back to size the popup, so it must be set before TargetHeight is
    // asked.
    if (ContentRect) ContentRect->setSizeDelta({ContentRect->sizeDelta().x, content});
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

// The floor is applied first and the cap last. Content of 500 gives 618 and is raised to 670; 700
// gives 818 and stays; 800 gives 918 and is cut to 900 in portrait or 860 in landscape.
float SettingsDialogScript::TargetHeight(float contentHeight, bool portrait) {
    return std::min(std::max(contentHeight + 118.0f, 670.0f), portrait ? 900.0f : 860.0f);
}

// Runs every frame because the visible rows and the screen's orientation can both change while the
// popup is open.
void SettingsDialogScript::Update() {
    Transform* top = DialogPanel::TopSection(gameObject());
    RectTransform* rect = top ? top->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect || !ContentRect) return;
    // The rows first (their height is the content's), then the popup's height for them.
    LayOut(rect->sizeDelta().y);
    // Without a manager or its camera the orientation is unknown, and the portrait cap is used.
    const bool portrait = m_manager && m_manager->UiCamera ? OrientationManager::IsPortrait(m_manager->UiCamera.get()) : true;
    const float target = TargetHeight(ContentRect->sizeDelta().y, portrait);
    // A difference of up to one unit is left alone, so rounding does not cause a resize each
    // frame.
    if (std::fabs(rect->sizeDelta().y - target) > 1.0f) {
        rect->setSizeDelta({rect->sizeDelta().x, target});
        // The first pass placed everything for the old height, so the header and the rows are
        // placed again from the new top edge.
        LayOut(target);
    }
}

// Flips the stored setting and redraws the switch from the new value. The log line carries the
// value from before the click.
void SettingsDialogScript::ToggleMusic() {
    Click();
    UserSettings& settings = UserSettings::Instance();
    const bool old = settings.IsMusicEnabled();
    settings.SetMusicEnabled(!old);
    LogManager::Debug(LogTags::DIALOG, "SettingsManager > Toggle Music:{0} ", old);
    DialogPanel::ShowSwitch(MusicOffImage.get(), MusicStateText.get(), !old);
}

void SettingsDialogScript::ToggleSound() {
    Click();
    UserSettings& settings = UserSettings::Instance();
    const bool old = settings.IsFxEnabled();
    settings.SetFxEnabled(!old);
    LogManager::Debug(LogTags::DIALOG, "SettingsManager > Toggle Sound:{0} ", old);
    DialogPanel::ShowSwitch(SoundOffImage.get(), SoundStateText.get(), !old);
}

// Serves both the login and the logout button: what happens depends on whether the user is
// connected when the callback runs, not on which button was pressed.
void SettingsDialogScript::OnFacebookConnectClick() {
    Click();
    Ref<SettingsDialogScript> self = this;
    // The callback may outlive this popup, so it holds the manager by reference and checks it
    // before use.
    Ref<DialogManager> manager = m_manager;
    CloseAndExecute([manager] {
        if (!manager) return;
        // Tested before either branch, so with no connection neither the login nor the logout
        // question begins.
        if (!NetworkHelper::IsThereConnection()) {
            manager->ShowNoConnectionDialog();
            return;
        }
        DialogManager* dm = manager.get();
        if (SocialConnect::Get().IsConnected()) {
            // Logout starts only from this confirmation callback. It runs later still, hence the
            // second check of the manager.
            manager->ShowFacebookAreYouSure([manager] {
                if (manager) SocialConnect::Get().StartLogout(manager.get());
            }, nullptr);
            return;
        }
        // The delayed login is scheduled on the manager, so it does not depend on the popup that
        // is being closed.
        dm->Invoke("settingsLogin", [manager] {
            if (manager) SocialConnect::Get().StartLogin("settings", true, nullptr, manager.get());
        }, 0.2f);
    });
}

// Repeats the two tests that ArrangeDialog used for the button, since the state may have changed
// since then. A missing name is reported ahead of a name change already used.
void SettingsDialogScript::OnChangeNameClick() {
    Click();
    UserIdHelper& ids = UserIdHelper::Instance();
    std::string alert;
    if (!ids.NickName() || ids.NickName()->empty()) alert = "ChangeNameNoName";
    else if (InventoryHelper::Instance().IsUserTypeExists(USER_TYPE_NAME_CHANGED)) alert = "ChangeNameUsed";
    if (!alert.empty()) {
        // The alert appears at the button and the popup stays open, so the refusal returns before
        // CloseAndExecute.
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

// Unlike the support and change-name handlers, this one leaves the popup open behind the store
// page.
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
    // The test comes before the count: five taps bring the counter to 5, and the sixth lands here
    // and resets it. There is no time limit between taps.
    if (m_headerTaps >= 5) {
        m_headerTaps = 0;
        // The text is filled in only when it is first shown. Once it is visible, another six taps
        // just reset the counter.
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
    // Clears the shared reference only if it is still this object. A newer controller may have
    // registered itself before this one is destroyed, and it must stay current.
    if (s_current == this) s_current = nullptr;
}

// Records the state asked for. A call that repeats the present state is still counted, logged and
// heard.
void SettingsManager::ToggleMenu(bool open, bool withoutAnimation, bool forceClose) {
    IsSettingsOpen = open;
    ++m_toggles;
    LogManager::Debug(LogTags::DIALOG, "SettingsManager > Toggle Settings Menu {0} without animation:{1} force close:{2}",
                      open, withoutAnimation, forceClose);
    AudioManager::Play(AudioTag::DailyBonusCardFly, PlayMode::Multiple);
}

void SettingsManager::Update() {
    // Either block on the back button stops the whole branch, for dialogs and menu alike. An open
    // dialog takes the key first, so the menu does not react behind it. With no dialog, the menu
    // must already be active, so the toggle then asks for it to close.
    if (Input::GetKeyDown(KeyCode::Escape) && !DialogManager::BackButtonDisabled && !DialogManager::IsBackButtonDisabled()) {
        DialogManager* dialogs = DialogManager::Instance();
        // The top dialog's back handling: its cancel, but for the rewind offer, where the key
        // gives up as the give-up button does (a bare close would leave the level paused).
        if (DialogScript* top = dialogs ? dialogs->ActiveDialog() : nullptr) top->BackButtonClicked();
        else if (MenuButton && MenuButton->interactable() && IsSettingsActive()) ToggleMenu();
    }
    // The Menu key ignores the back-button blocks and any open dialog; it needs only a menu button
    // that can be pressed.
    if (Input::GetKeyDown(KeyCode::Menu) && MenuButton && MenuButton->interactable()) ToggleMenu();
}

}  // namespace tamrik
