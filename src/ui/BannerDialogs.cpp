/*
 * Shows the strips that open and close a level. ShowSimpleBanner builds a goal, win or lost
 * banner, sets it off to the left and starts BannerShow, which slides it to the middle and holds
 * it. The end of that task or a tap starts BannerHide once, which moves the banner out to the
 * right, runs the caller's end action and puts the panel away. EndTimeIsUp works differently: it
 * pauses the level, queues the reveal of its popup and lets two timed calls finish it. m_banner
 * refers to the simple banner on show, and the hider window is faded in and out around it.
 */
#include "ui/BannerDialogs.h"

#include <memory>

#include "app/OrientationManager.h"
#include "core/Format.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "core/motion/Auto.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WEndLevel.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WSceneGame.h"
#include "level_features/WHUD.h"
#include "level_features/WVaduvor.h"
#include "ui/BannerDragonfly.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/ScreenFitting.h"
#include "ui/TextLooks.h"

namespace tamrik {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

engine::Routine BannerDialogs::ShowGoalBanner(int level, std::function<void()> endAction) {
    co_yield engine::WaitFrames(3);
    // The level type and the HUD are read when the banner is built, so they are those found after
    // the three frames. BannerHide runs endAction later.
    ShowSimpleBanner(SimpleBannerType::GoalBanner, level, std::move(endAction));
}

engine::Routine BannerDialogs::BannerShow(Ref<GameObject> banner) {
    // Ending here still finishes the task, so the hide follows and fades the hider out.
    if (!banner) co_return;
    co_yield Auto::MoveTo(banner->transform(), Vector3{0, 0, 0}, 0.5f, EaseType::MiniBackOut);
    co_yield engine::WaitSeconds(0.25);
    co_yield engine::WaitSeconds(0.25);
    // With the two waits above, the banner holds for 0.25 + 0.25 + 1.7 = 2.2 seconds after its
    // slide, unless a tap stops the task.
    const double until = engine::Time::timeAsDouble() + 1.7;
    while (engine::Time::timeAsDouble() < until) co_yield engine::WaitNextFrame();
}

engine::Routine BannerDialogs::BannerHide(Ref<GameObject> banner, std::function<void()> endAction) {
    if (!banner) {
        // ShowSimpleBanner has faded the hider in, so it must fade out even when the banner is
        // gone. endAction does not run on this path.
        m_dialogs.FadeOutHiderWindow();
        co_return;
    }
    const bool portrait = OrientationManager::IsPortrait(m_dialogs.UiCamera.get());
    const float units = m_dialogs.CanvasUnitsPerWorld(banner.get());
    // The distance is given in world units and scaled to the canvas: at 100 canvas units per world
    // unit the banner ends at x = 2000 in portrait and 3000 in landscape.
    co_yield Auto::MoveTo(banner->transform(), Vector3{(portrait ? 20.0f : 30.0f) * units, 0, 0}, 0.8f,
                          EaseType::MiniBackIn);
    co_yield engine::WaitSeconds(0.3);
    m_dialogs.FadeOutHiderWindow();
    co_yield engine::WaitSeconds(0.3);
    // Tested again because the banner may have been destroyed during the waits.
    if (!banner) co_return;
    // Lowered ahead of endAction, so code called from there already finds this banner counted as
    // closed.
    m_dialogs.ActiveDialogCounter -= 1;
    // Out of sight and counted closed: the level plays (and may pause) from here.
    if (m_banner == banner) m_banner = nullptr;
    co_yield engine::WaitSeconds(0.3);
    DialogManager::RunGuarded(endAction, "banner end");
    // endAction may have destroyed the banner, hence one more test before it is touched.
    if (banner) {
        banner->transform()->setLocalPosition(DialogManager::kPark * units);
        // The banner is the panel's top section; its parent is the popup's root, and that is what
        // gets switched off.
        if (GameObject* root = banner->transform()->parent() ? banner->transform()->parent()->gameObject() : nullptr)
            root->SetActive(false);
    }
    // If endAction has opened another banner, m_banner refers to that one and must stay.
    if (m_banner == banner) m_banner = nullptr;
}

std::string BannerDialogs::GoalDescription(LevelType type) {
    switch (type) {
        case LevelType::TIMED: return WLocalization::Get("goal_timed");
        case LevelType::DRAGONFLY: return WLocalization::Get("goal_dragonfly");
        case LevelType::VADUVOR: return WLocalization::Get("goal_boss");
        // DESTROY_ALL has no case of its own and gets this general text.
        default: return WLocalization::Get("clear_all");
    }
}

// The banner's picture is a child of its own behind the texts, so that in landscape it
// stretches across the wider screen while the texts and the badge keep their size.
void BannerDialogs::WidenInLandscape(GameObject* banner) {
    // Callers run this before they add texts, so the new picture comes ahead of them among the
    // children. Without a top section or an image on it the banner stays as it was.
    engine::Transform* top = DialogPanel::TopSection(banner);
    auto* section = top ? top->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
    if (!section) return;
    const engine::Vector2 size = section->rectTransform()->sizeDelta();
    // Sprite, type and colour are copied over before the section is blanked below; after that they
    // could no longer be read from it.
    engine::ui::Image* picture = engine::ui::UiFactory::CreateImage("BgImage", top, "", {0, 0}, size);
    picture->setSprite(section->sprite());
    picture->setType(section->type());
    picture->setColor(section->color());
    // The section stays as the banner's touch area, drawn by nothing.
    section->setSprite(nullptr);
    section->setColor(engine::Color(1, 1, 1, 0));
    // Before it wakes, as a template sets it.
    top->gameObject()->SetActive(false);
    // The component is added while the section is inactive, so BgImage is already set when the
    // section is switched on again.
    top->gameObject()->AddComponent<BannerOrientationArranger>()->BgImage = picture->gameObject();
    top->gameObject()->SetActive(true);
}

std::string BannerDialogs::GoalText() {
    const WMain* main = WMain::Instance();
    switch (WMetaData::GetCurrentLevelType()) {
        case LevelType::DESTROY_ALL: return WLocalization::Get("clear_all");
        case LevelType::TIMED:
            // Without a WMain the time counts as 0, as does the number of dragonflies in the next
            // case. Five dragonflies left read as "x5".
            return HudClock::FloatSecondsToTimeFormat(main ? main->currentLevel.timeToCompleteLevel : 0.0f);
        case LevelType::DRAGONFLY: return "x" + std::to_string(main ? main->dragonFlyLeftToCollect : 0);
        case LevelType::VADUVOR: return "x" + std::to_string(WVaduvor::GetNumerOfStandsLeft());
        default: return "";
    }
}

void BannerDialogs::ShowSimpleBanner(SimpleBannerType type, int level, std::function<void()> endAction) {
    // Indexed by the value of SimpleBannerType without a check, so the order here must follow the
    // enum's.
    static constexpr const char* kRecords[] = {"GoalBanner", "WinBanner", "LostBanner"};
    const char* record = kRecords[static_cast<int>(type)];
    // Recorded before the popup is created, so the request is listed even if no popup comes of it.
    m_dialogs.asked.push_back(record);
    LogManager::Debug(LogTags::DIALOG, "Banner {0} of level {1}", record, level);
    // The banner: a strip across the screen with the level's goal (its own dialog builds the
    // goal texts by level type later); a tap on it ends its wait.
    GameObject* root = m_dialogs.CreatePopup(
        [&] {
            GameObject* go = DialogPanel::Create("SimpleBanner", {720, 240});
            go->AddComponent<DialogScript>();
            WidenInLandscape(go);
            DialogPanel::AddText(go, "TitleText", Format(WLocalization::Get("LevelTitle"), level), 52, {0, 62},
                                 {660, 80}, true);
            // Win and lost banners need no goal: they get one line under the title and return
            // here.
            if (type != SimpleBannerType::GoalBanner) {
                const std::string text = WLocalization::Get(type == SimpleBannerType::WinBanner ? "BannerWon" : "BannerLost");
                DialogPanel::AddText(go, "GoalText", text, 36, {0, -40}, {660, 60});
                return go;
            }
            // The goal: the level type's picture with its amount (the time, the dragonflies, the
            // boss's stands), and in words what to do.
            const LevelType levelType = WMetaData::GetCurrentLevelType();
            const WHUD* hud = WHUD::instance();
            std::string badge;
            switch (levelType) {
                case LevelType::TIMED: badge = hud ? hud->clock.LevelTypeTimed : ""; break;
                case LevelType::DRAGONFLY: badge = hud ? hud->clock.LevelTypeRelease : ""; break;
                case LevelType::VADUVOR: badge = hud ? hud->clock.LevelTypeVaduvor : ""; break;
                // Without a HUD the badge name is empty; the row below closes up when no sprite is
                // loaded.
                default: badge = hud ? hud->clock.LevelTypeClear : ""; break;
            }
            const bool amount = levelType == LevelType::TIMED || levelType == LevelType::DRAGONFLY ||
                                levelType == LevelType::VADUVOR;
            // x is the left edge of the free space in the row. With badge and amount, the badge
            // spans -300 to -200, the amount -188 to -48, and x ends at -38. Each part left out
            // leaves its width to the words.
            float x = -300;
            if (engine::SpritePtr sprite = engine::Sprites::TryLoad(badge)) {
                DialogPanel::AddImage(go, "LevelTypeImage", badge, {x + 50, -38}, {100, 100})->setSprite(sprite);
                x += 112;
            }
            if (amount) {
                engine::ui::Text* goal = DialogPanel::AddText(go, "GoalText", GoalText(), 44, {x + 70, -38}, {140, 70}, true);
                goal->setAlignment(engine::TextAnchor::MiddleLeft);
                x += 150;
            }
            // The words fill the row from x to 340. From x = -38 they are 378 wide around 151;
            // with neither badge nor amount, x = -300 gives 640 around 20.
            engine::ui::Text* words = DialogPanel::AddText(go, "GoalDescription", GoalDescription(levelType), 32,
                                                           {(x + 340) * 0.5f, -38}, {340 - x, 110});
            words->setAlignment(engine::TextAnchor::MiddleLeft);
            // Long translations shrink from size 32 to no less than 22 to fit the box.
            words->setResizeTextForBestFit(true);
            words->setResizeTextMinSize(22);
            return go;
        },
        DialogManager::PopupKind::Banner);
    if (!root) return;
    engine::Transform* top = DialogPanel::TopSection(root);
    const bool portrait = OrientationManager::IsPortrait(m_dialogs.UiCamera.get());
    const float units = m_dialogs.CanvasUnitsPerWorld(top->gameObject());
    // Placed before the show starts, as BannerShow only sets the target at the middle. Coming from
    // the negative side and leaving to the positive one, the banner crosses the screen in one
    // direction.
    top->setLocalPosition({(portrait ? -15.0f : -30.0f) * units, 0, 0});
    Ref<GameObject> banner = top->gameObject();
    m_banner = banner;
    Task task(BannerShow(banner), false, LifeTime::Scene, 0.0f);
    // The hide starts once: when the show has run out, or at once on a tap.
    auto hiding = std::make_shared<bool>(false);
    Ref<DialogManager> self = &m_dialogs;
    // The tap and the task's end each hold a copy of this function, so the flag is shared between
    // them; a plain captured bool would let each copy start a hide of its own.
    auto hide = [self, banner, endAction, hiding] {
        if (*hiding || !self) return;
        *hiding = true;
        // The helper is reached through the manager just tested, not through a captured this.
        self->StartRoutine(self->Banners().BannerHide(banner, endAction));
    };
    auto* tap = top->gameObject()->AddComponent<engine::ui::Button>();
    tap->onClick.Add([task, hide] {
        Task t = task;
        // If the stop raises the task's finished callback, that already starts the hide, and the
        // call below then returns at the flag.
        t.Stop();
        hide();
    });
    if (type == SimpleBannerType::WinBanner) {
        AudioManager::Play(AudioTag::CheerClip, PlayMode::Frame);
        AudioManager::PlayStinger(Stingers::StingerCelebration, false);
    } else if (type == SimpleBannerType::LostBanner) {
        AudioManager::Play(AudioTag::StingerFailClip, PlayMode::Multiple);
    }
    // Attached before the start, so the hide follows even a show that ends at once, as with a
    // destroyed banner.
    task.AddFinished([hide](bool, Task&) { hide(); });
    m_dialogs.FadeInHiderWindow();
    task.Start();
}

namespace {
// The banner title's scale over its life: a pop to 0.9 (in-cubic), 1.05 and 1; the hold of
// the countdown; then 1.05, 0.9 and a shrink to nothing (in-cubic).
class BannerTitleScale : public engine::Component {
public:
    // Each stretch begins at the value the last one ended on, so the scale does not jump. At t =
    // 0.18 it is 0.9 * 0.5 cubed = 0.1125; at 0.408, halfway through the next stretch, 0.975. The
    // countdown must last at least 0.528 seconds, or the shrink would be entered partway through.
    static float ScaleAt(float t) {
        const auto inCubic = [](float a, float b, float u) { return a + (b - a) * u * u * u; };
        const auto linear = [](float a, float b, float u) { return a + (b - a) * u; };
        if (t < 0.36f) return inCubic(0.0f, 0.9f, t / 0.36f);
        if (t < 0.456f) return linear(0.9f, 1.05f, (t - 0.36f) / 0.096f);
        if (t < 0.528f) return linear(1.05f, 1.0f, (t - 0.456f) / 0.072f);
        const float end = DialogManager::kBannerCountdownSeconds;
        if (t < end) return 1.0f;
        if (t < end + 0.096f) return linear(1.0f, 1.05f, (t - end) / 0.096f);
        if (t < end + 0.168f) return linear(1.05f, 0.9f, (t - end - 0.096f) / 0.072f);
        if (t < end + 0.528f) return inCubic(0.9f, 0.0f, (t - end - 0.168f) / 0.36f);
        return 0.0f;
    }
    void Update() override {
        // Time counts from the title's own updates, while the timed calls in EndTimeIsUp count
        // from when they are set up.
        m_elapsed += engine::Time::deltaTime();
        const float k = ScaleAt(m_elapsed);
        transform()->setLocalScale({k, k, 1.0f});
    }

private:
    float m_elapsed = 0.0f;
};
}  // namespace

void BannerDialogs::EndTimeIsUp(const std::string& record, const std::string& objectName,
                                const std::string& itemName) {
    // The banner pauses the level and stops the music; its title pops, stays for the
    // countdown, shrinks away, and a moment later the level goes on to its end by the cause.
    AudioManager::StopSong();
    WMain::isGamePaused = true;
    WMain::PopupTimeIsUpShown = true;
    AudioManager::Play(record == "TimeIsUp" ? AudioTag::TimeEndLevel : AudioTag::DragonflyEndLevel, PlayMode::Frame);
    // Any record other than "TimeIsUp" gives the dragonfly's title and figure, so the string
    // passed in decides more than the log entry.
    const bool dragonfly = record != "TimeIsUp";
    Ref<DialogScript> dialog = nullptr;
    Ref<BannerDragonfly> fly = nullptr;
    GameObject* go = m_dialogs.CreatePopup(
        [&] {
            GameObject* root = DialogPanel::Create(objectName, {620, 260});
            // The builder fills dialog and fly through references to locals, and the test after
            // CreatePopup relies on their being set by then.
            dialog = root->AddComponent<DialogScript>();
            WidenInLandscape(root);
            engine::ui::Text* title = DialogPanel::AddText(
                root, "TitleText", WLocalization::Get(dragonfly ? "DragonflyLevelCleared" : "TimeIsUp"), 56, {0, 0},
                {580, 100}, true);
            TextLooks::Arched(title, 12);
            title->gameObject()->AddComponent<BannerTitleScale>();
            // Matches ScaleAt(0), so the title does not show at full size before its first update.
            title->transform()->setLocalScale({0.0f, 0.0f, 1.0f});
            if (dragonfly) fly = BannerDragonfly::Build(DialogPanel::TopSection(root));
            return root;
        },
        DialogManager::PopupKind::Other);
    if (!go || !dialog) return;
    m_dialogs.asked.push_back(record);
    dialog->AddOkAction([] {
        // The flags are cleared before a popup is opened, so the code called here finds the level
        // unpaused. A cause other than WIN or LOOSE opens nothing.
        WMain::isGamePaused = false;
        WMain::PopupTimeIsUpShown = false;
        if (WEndLevel::GetEndGameCause() == WEndLevel::EndGameCause::WIN) WSceneGame::OpenPopupLevelComplete();
        else if (WEndLevel::GetEndGameCause() == WEndLevel::EndGameCause::LOOSE) WEndLevel::OpenRewindPopup();
    });
    m_dialogs.Subscribe(dialog.get());
    m_dialogs.QueuePopupReveal(itemName, DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
    // The countdown runs from the banner's opening: its end starts the title's shrink (and sends
    // the dragonfly off), and the level goes on a second after the shrink.
    if (fly) m_dialogs.Invoke("DragonflyLeaves", [fly] {
        if (fly) fly->Leave();
    }, DialogManager::kBannerCountdownSeconds);
    // Closes the banner without a tap and raises the OK event once the close is through. The
    // dialog is tested both times, since it may be gone when the timer fires or when the close
    // ends.
    m_dialogs.Invoke("TimeIsUp", [dialog] {
        if (dialog) dialog->CloseAndExecute([d = dialog] {
            if (d) d->OnOkButtonClickedEvents.Invoke();
        });
    }, DialogManager::kBannerCountdownSeconds + DialogManager::kBannerShrinkSeconds +
           DialogManager::kBannerAfterShrinkSeconds);
}

// The first argument must stay exactly "TimeIsUp", as EndTimeIsUp compares it to choose clip,
// title and dragonfly.
void BannerDialogs::ShowTimeIsUpDialog() { EndTimeIsUp("TimeIsUp", "TimeIsUpDialog", "settingsdialog"); }
void BannerDialogs::ShowDragonflyLevelCleared() {
    EndTimeIsUp("DragonflyLevelCleared", "DragonflyLevelClearedDialog", "facebooklogout");
}

}  // namespace tamrik
