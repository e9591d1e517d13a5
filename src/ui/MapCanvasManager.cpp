/*
 * A timer that re-arms itself every second reads the life state and writes it to one of two
 * panels, unlimited or counted, and the callback given to the no-more-lives dialog runs the same
 * refresh out of turn. Key presses are polled each frame and go to the open dialog first. The
 * layout components further down work from their own rectangle, scaler or image; the scaler and
 * the alignment component both report to the side panel's orientation object, one its scale and
 * the other its height.
 */
#include "ui/MapCanvasManager.h"
#include "app/PurchaseDialogTriggerType.h"

#include <algorithm>
#include <cmath>

#include "app/MapUiOrientation.h"
#include "app/OrientationManager.h"
#include "core/Constants.h"
#include "core/LogManager.h"
#include "core/StringFormatUtils.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/LifeStatusHelper.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AlertViewManager.h"
#include "ui/DialogManager.h"
#include "ui/MapPanels.h"

namespace tamrik {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

void MapCanvasManager::Awake() { s_current = this; }

void MapCanvasManager::OnDestroy() {
    if (s_current.get() == this) s_current = nullptr;
}

void MapCanvasManager::Start() { UpdateLivesLoop(); }

void MapCanvasManager::UpdateLivesLoop() {
    // The refresh comes before the increment, so the first cycle runs with tick 0 and logs at
    // once; the next logging cycles are those with tick 10, 20 and so on.
    UpdateLivesData();
    ++updateTick;
    Ref<MapCanvasManager> self = this;
    // Each run schedules only the next one, so the loop lives as long as this call is reached. The
    // callback tests the held reference before it uses the canvas.
    Invoke("UpdateLivesLoop", [self] {
        if (self) self->UpdateLivesLoop();
    }, 1.0f);
}

void MapCanvasManager::SetShown(GameObject* go, bool shown) {
    // Compares with the object's own flag, so the once-a-second refresh does not switch a panel
    // that already has the wanted state.
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void MapCanvasManager::UpdateLivesData() {
    LifeStatusHelper& lives = LifeStatusHelper::Instance();
    const bool logNow = updateTick % 10 == 0;
    const int unlimited = lives.GetUnlimitedLifeTime();
    if (unlimited > 0) {
        if (UnlimitedLivesTimeText) UnlimitedLivesTimeText->setText(StringFormatUtils::FormatSeconds(unlimited, true));
        SetShown(UnlimitedLivesTimePanel.get(), true);
        SetShown(LivesTimePanel.get(), false);
        if (logNow) {
            ++livesLogLines;
            LogManager::Debug(LogTags::LIFE, "MapCanvasManager > Has Unlimited Lives for: {0}", unlimited);
        }
        // The count and the countdown stay as last written while unlimited lives run; the first
        // refresh after that rewrites them.
        return;
    }
    SetShown(UnlimitedLivesTimePanel.get(), false);
    SetShown(LivesTimePanel.get(), true);
    const LifeData d = lives.CurrentLifeData();
    // A count of -1 shows as 0, and one above the maximum shows as the maximum and so takes the
    // "Full" branch below.
    const int count = std::clamp(d.LivesCount, 0, Constants::MaximumLives);
    if (LivesText) LivesText->setText(std::to_string(count));
    if (count < Constants::MaximumLives) {
        if (TimeText) TimeText->setText(StringFormatUtils::FormatSeconds(d.TimeLeft, false));
        if (logNow) {
            ++livesLogLines;
            LogManager::Debug(LogTags::LIFE, "MapCanvasManager > Time Left: {0} Current Lives {1}", d.TimeLeft, count);
        }
    } else {
        if (TimeText) TimeText->setText(WLocalization::Get("Full"));
        if (logNow) {
            ++livesLogLines;
            LogManager::Debug(LogTags::LIFE, "MapCanvasManager > Current Lives: {0}", count);
        }
    }
}

void MapCanvasManager::BuyLivesClicked() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    // Uses the unclamped count, so the comparison must also cover values above the maximum.
    if (LifeStatusHelper::Instance().CurrentLifeData().LivesCount >= Constants::MaximumLives) {
        // The alert sits 5 units below the panel: a panel at y 12 gives 7, and with no panel it is
        // -5.
        const float y = LivesTimePanel ? LivesTimePanel->transform()->position().y : 0.0f;
        AlertViewManager::ShowAlert(WLocalization::Get("LifesFull"), UiCamera.get(), {0, y - 5, 0});
        return;
    }
    Ref<MapCanvasManager> self = this;
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->ShowNoMoreLives([self] {
            if (self) self->UpdateLivesData();
        }, WLocalization::Get("MoreLives"), nullptr, nullptr, false);
}

void MapCanvasManager::BuyBalanceClicked() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    if (DialogManager* dialogs = DialogManager::Instance()) dialogs->ShowBuyCoinsDialog(nullptr, nullptr, PurchaseDialogTriggerType::MAP_BUTTON, 0);
}

void MapCanvasManager::Update() {
    DialogManager* dialogs = DialogManager::Instance();
    // Both the flag and the method must allow the back key. The menu key below does not look at
    // either.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !DialogManager::BackButtonDisabled &&
        !DialogManager::IsBackButtonDisabled()) {
        LogManager::Debug(LogTags::DIALOG, "SettingsPanel > Clicked on back button");
        if (dialogs) {
            // The top dialog decides what back means for it; the quit question comes up only when
            // no dialog is open.
            if (DialogScript* top = dialogs->ActiveDialog()) top->BackButtonClicked();
            else dialogs->ShowQuitLevelDialog([] { engine::Application::Quit(); }, nullptr, true);
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Menu) && dialogs && !dialogs->ActiveDialog())
        dialogs->ShowSettingsDialog();
}

// Takes a point in the interface camera's world, finds its screen pixel and returns the main
// camera's world point at that pixel. With either camera missing the point comes back unchanged.
Vector3 MapCanvasManager::PositionInMainCamera(Vector3 p) const {
    if (!UiCamera || !MainCamera) return p;
    return MainCamera->ScreenToWorldPoint(UiCamera->WorldToScreenPoint(p));
}

Vector3 MapCanvasManager::PositionInUiCamera(Vector3 p) const {
    if (!UiCamera || !MainCamera) return p;
    return UiCamera->ScreenToWorldPoint(MainCamera->WorldToScreenPoint(p));
}

// Factor that turns a main-camera length into an interface-camera length of the same size on
// screen, when both cameras fill the same viewport. Interface size 5 with main size 10 gives 0.5;
// a missing camera or a zero divisor gives 1.
float MapCanvasManager::GetUiCameraMainCameraRatio() const {
    if (!UiCamera || !MainCamera || MainCamera->orthographicSize() == 0) return 1.0f;
    return UiCamera->orthographicSize() / MainCamera->orthographicSize();
}

// ---- layout helpers --------------------------------------------------------------------------

void SafeAreaPositioner::Awake() {
    if (!OrientationManager::IsIphoneX()) return;
    if (TopPanelImage && LongTopSprite) {
        TopPanelImage->setSprite(LongTopSprite);
        engine::ui::RectTransform* rt = TopPanelImage->rectTransform();
        rt->setSizeDelta({rt->sizeDelta().x, 180});
    }
    if (engine::ui::RectTransform* own = engine::ui::RectOf(gameObject())) {
        // The offsets count from the anchors, so the top one is negative to move the edge down: a
        // TopSpace of 52 gives -52.
        own->setOffsetMin({0, BottomSpace});
        own->setOffsetMax({0, -TopSpace});
    }
}

void MapButtonScaler::Awake() { Check(); }
void MapButtonScaler::Update() { Check(); }

void MapButtonScaler::Check() {
    engine::ui::RectTransform* rt = engine::ui::RectOf(gameObject());
    if (!rt) return;
    const engine::Vector2 size{rt->rect().width, rt->rect().height};
    const float dx = size.x - m_lastSize.x, dy = size.y - m_lastSize.y;
    // Squared distance, so changes under 0.00001 units are ignored. The initial size of -1 by -1
    // differs from a real rectangle, which makes the first check apply the scale.
    if (dx * dx + dy * dy < 1e-10f) return;
    m_lastSize = size;
    // A height of 65 with a preferred 130 gives 0.5; a preferred height of zero or less keeps the
    // scale at 1.
    const float s = PreferredHeight > 0 ? size.y / PreferredHeight : 1.0f;
    transform()->setLocalScale({s, s, s});
    if (MapUiOrientation) MapUiOrientation->ScaleSpacing(s);
}

void LeftPanelButtonAlignment::Awake() {
    if (Scaler) m_orientation = Scaler->MapUiOrientation;
}

void LeftPanelButtonAlignment::OnEnable() {
    if (m_added || !Scaler) return;
    // The scaler may have had no orientation when Awake ran, so it is read again here. Without one
    // nothing is marked as added, and OnDisable then takes nothing away.
    if (!m_orientation) m_orientation = Scaler->MapUiOrientation;
    if (!m_orientation) return;
    m_orientation->AddTotalHeight(Scaler->PreferredHeight);
    m_added = true;
}

void LeftPanelButtonAlignment::OnDisable() {
    if (!m_added) return;
    // Takes off the scaler's PreferredHeight as it is now, so that value must not change while the
    // button is enabled or the panel's total drifts.
    if (m_orientation && Scaler) m_orientation->RemoveTotalHeight(Scaler->PreferredHeight);
    m_added = false;
}

void Rotate::Update() {
    engine::Transform* t = transform();
    engine::Vector3 e = t->localEulerAngles();
    // A speed of 2 over half a second turns it by 5 degrees.
    t->setLocalEulerAngles({e.x, e.y, e.z + speed * 5.0f * engine::Time::deltaTime()});
}

void RadialProgressBarCap::Update() {
    if (!ProgressBar) return;
    // A quarter fill gives 90 degrees, and the sign flips for a clockwise fill because positive z
    // turns counterclockwise.
    const float z = ProgressBar->fillAmount() * 360.0f;
    const engine::Vector3 e = transform()->localEulerAngles();
    transform()->setLocalEulerAngles({e.x, e.y, ProgressBar->fillClockwise() ? -z : z});
}

}  // namespace tamrik
