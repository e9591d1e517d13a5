#include "content/DailyChallengeMapButton.h"

#include <algorithm>

#include "app/OrientationManager.h"
#include "core/LogManager.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "content/MetaButtons.h"
#include "content/map/MapCanvasArt.h"
#include "core/audio/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/render/Sprite.h"
#include "map/MapManager.h"
#include "meta/MetaHelpers.h"
#include "meta/daily/DailyChallengeDialogScript.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "ui/DialogManager.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

float DailyChallengeMapButton::Progress(int current, int target) {
    if (target <= 0) return 0.0f;
    return std::clamp(float(current) / float(target), 0.0f, 1.0f);
}

std::string DailyChallengeMapButton::TypeSprite(DailyChallengeType type) {
    const int t = static_cast<int>(type);
    return t >= 1 && t <= 7 ? MapCanvasArt::ChallengeSprite(t) : std::string();
}

namespace {
void ShowType(Image* image, DailyChallengeType type) {
    if (!image) return;
    const std::string sprite = DailyChallengeMapButton::TypeSprite(type);
    image->setSprite(sprite.empty() ? nullptr : Sprites::TryLoad(sprite));
    image->setEnabled(!sprite.empty());
}
}  // namespace

DailyChallengeMapButton* DailyChallengeMapButton::AddTo(Transform* canvasRoot) {
    // A button of the right-hand column, under its meta buttons; hidden, it takes no room there.
    Transform* column = MetaButtons::SidePanel(canvasRoot, MetaButtons::Side::Right);
    RectTransform* rect = UiFactory::CreateRect("DailyChallengeButton", column, {0, 0}, {150, 120});
    GameObject* go = rect->gameObject();
    auto* layout = go->AddComponent<engine::ui::LayoutElement>();
    go->AddComponent<engine::ui::Canvas>();
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    // The tutorial's dark layer over the map, under the button lifted above it.
    const float cover = UiFactory::kCoverAnyScreen;
    Image* dim = UiFactory::CreateImage("TutorialDim", rect->transform(), "", {0, 0}, {cover, cover}, Color(0, 0, 0, 0.72f));
    dim->gameObject()->SetActive(false);
    // Built inactive-safe: the component wakes with its references set.
    RectTransform* root = UiFactory::CreateRect("Root", rect->transform(), {0, 0}, {150, 120});
    // A round button as the map's other event buttons: the task's picture on an orange disc,
    // the progress bar across the disc's foot, the time left in a dark strip under it.
    MapCanvasArt::Register();
    RectTransform* face = UiFactory::CreateRect("Button", root->transform(), {0, 0}, {130, 120});
    Image* disc = UiFactory::CreateImage("Disc", face->transform(), MapCanvasArt::kDiscChallenge, {0, 16}, {98, 98});
    auto* button = face->gameObject()->AddComponent<Button>();
    button->setTargetGraphic(disc);
    RectTransform* playing = UiFactory::CreateRect("StatePlaying", face->transform(), {0, 0}, {130, 120});
    Image* typePlaying = UiFactory::CreateImage("EventImagePlaying", playing->transform(), "", {0, 20}, {74, 74});
    typePlaying->setRaycastTarget(false);
    Image* bar = UiFactory::CreateImage("ProgressBack", playing->transform(), MapCanvasArt::kProgressBack, {0, -26}, {108, 24});
    bar->setType(ImageType::Sliced);
    bar->setRaycastTarget(false);
    Image* fill = UiFactory::CreateImage("ProgressImage", bar->transform(), MapCanvasArt::kProgressFill, {0, 0}, {102, 18});
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillOrigin(0);
    fill->setFillAmount(0.0f);
    fill->setRaycastTarget(false);
    UiFactory::CreateImage("TimeBack", playing->transform(), MapCanvasArt::kLabelBack, {0, -50}, {126, 28})->setRaycastTarget(false);
    Text* time = UiFactory::CreateText("TimeLeftText", playing->transform(), "", 18, {0, -50}, {118, 26});
    time->setFontStyle(FontStyle::Bold);
    time->setRaycastTarget(false);
    RectTransform* open = UiFactory::CreateRect("StateOpen", face->transform(), {0, 0}, {130, 120});
    Image* typeOpen = UiFactory::CreateImage("EventImageOpen", open->transform(), "", {0, 20}, {74, 74});
    typeOpen->setRaycastTarget(false);
    Image* claimBack = UiFactory::CreateImage("ClaimBack", open->transform(), "UI/Button", {0, -40}, {124, 44});
    claimBack->setType(ImageType::Sliced);
    claimBack->setRaycastTarget(false);
    Text* claim = UiFactory::CreateText("OpenText", open->transform(), WLocalization::Get("Claim"), 22, {0, -38}, {112, 34});
    claim->setFontStyle(FontStyle::Bold);
    claim->setRaycastTarget(false);
    RectTransform* collect = UiFactory::CreateRect("CollectHolder", root->transform(), {-70, 40}, {60, 60});
    UiFactory::CreateImage("CollectImage", collect->transform(), "UI/Star", {0, 0}, {52, 52});
    Text* collectText = UiFactory::CreateText("CollectText", collect->transform(), "", 24, {0, -30}, {60, 30});
    RectTransform* tutorial = UiFactory::CreateRect("Tutorial", rect->transform(), {-260, -180}, {360, 120});
    UiFactory::CreateImage("Back", tutorial->transform(), "UI/Panel", {0, 0}, {360, 120});
    UiFactory::CreateText("Text", tutorial->transform(), WLocalization::Get("DailyChallengeTutorial"), 24, {0, 0},
                          {330, 100}, TextAnchor::MiddleCenter, UiFactory::DarkText());
    auto* tutorialGroup = tutorial->gameObject()->AddComponent<engine::ui::CanvasGroup>();

    auto* b = go->AddComponent<DailyChallengeMapButton>();
    if (auto* facade = canvasRoot->gameObject()->GetComponent<MapCanvas>()) facade->DailyChallengeMapButton = b;
    b->Root = root->gameObject();
    b->StatePlaying = playing->gameObject();
    b->StateOpen = open->gameObject();
    b->EventImagePlaying = typePlaying;
    b->EventImageOpen = typeOpen;
    b->TimeLeftText = time;
    b->ProgressImage = fill;
    b->CollectHolder = collect->gameObject();
    b->CollectText = collectText;
    b->TutorialObject = tutorial->gameObject();
    b->TutorialDim = dim->gameObject();
    b->LayoutElement = layout;
    b->Canvas = go->GetComponent<engine::ui::Canvas>();
    b->CanvasGroup = group;
    b->TutorialCanvasGroup = tutorialGroup;
    b->TutorialObject->SetActive(false);
    b->CollectHolder->SetActive(false);
    Ref<DailyChallengeMapButton> self = b;
    button->onClick.Add([self] {
        if (self) self->OnMapButtonClick();
    });
    b->BuildLook(DailyChallengeMapButtonState::Hidden);
    b->m_state = DailyChallengeMapButtonState::Hidden;
    return b;
}

void DailyChallengeMapButton::Awake() {
    s_instance = this;
    m_helper = MetaHelpers::DailyChallenge();
    if (!m_subscribed) {
        m_subscribed = true;
        Ref<DailyChallengeMapButton> self = this;
        DailyChallengeDialogScript::OnDialogClosed.Add(this, [self] {
            if (self) self->UpdateAfterDialogClose();
        });
    }
    ApplyVisibility(false);
}

void DailyChallengeMapButton::OnDestroy() {
    DailyChallengeDialogScript::OnDialogClosed.RemoveAllKey(this);
    if (s_instance.get() == this) s_instance = nullptr;
    if (m_tutorialShown) DialogManager::HardEnableBackButton();
}

void DailyChallengeMapButton::Start() {
    if (!m_helper) return;
    if (m_helper->ShouldPlayMapButtonCollectAnimation) {
        BuildLook(DailyChallengeMapButtonState::Playing);
        m_state = DailyChallengeMapButtonState::Playing;
        SetBar(Progress(m_helper->GetCurrentAmount() - m_helper->LastGainedAmount, m_helper->GetTargetAmount()));
        m_waitingForCollect = true;
    } else {
        ApplyVisibility(m_helper->ShouldShowMapButton());
        m_waitingForCollect = false;
    }
    m_lastCheck = float(engine::Time::time());
}

void DailyChallengeMapButton::Update() {
    const float now = float(engine::Time::time());
    if (now - m_lastCheck <= 1.0f && m_lastCheck != 0.0f) return;
    m_lastCheck = now;
    if (!m_helper) return;
    const bool shown = m_helper->ShouldShowMapButton();
    ApplyVisibility(shown);
    // The map's dialog queue takes one tutorial job at a time and drops it once shown.
    if (shown && m_helper->ShouldShowTutorial()) m_helper->TryToShowTutorial();
    RefreshTime();
}

float DailyChallengeMapButton::barFill() const { return ProgressImage ? ProgressImage->fillAmount() : 0.0f; }

void DailyChallengeMapButton::SetBar(float fill) {
    if (ProgressImage) ProgressImage->setFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void DailyChallengeMapButton::ShowCurrentProgress() {
    if (m_helper) SetBar(Progress(m_helper->GetCurrentAmount(), m_helper->GetTargetAmount()));
}

void DailyChallengeMapButton::RefreshTime() {
    if (!m_timeTask || !m_helper || !TimeLeftText) return;
    const int64_t left = m_helper->LeftDuration();
    if (left > 0) TimeLeftText->setText(TimeHelper::GetPrettyTime(TimeSpan(left * 10000000LL), false));
}

void DailyChallengeMapButton::BuildLook(DailyChallengeMapButtonState look) {
    const DailyChallengeType type = m_helper ? m_helper->GetChallengeType() : DailyChallengeType::None;
    switch (look) {
        case DailyChallengeMapButtonState::Playing:
            Show(Root, true);
            Show(StatePlaying, true);
            Show(StateOpen, false);
            ShowType(EventImagePlaying.get(), type);
            ShowCurrentProgress();
            m_timeTask = true;
            RefreshTime();
            break;
        case DailyChallengeMapButtonState::Claim:
            Show(Root, true);
            Show(StatePlaying, false);
            Show(StateOpen, true);
            ShowType(EventImageOpen.get(), type);
            SetBar(1.0f);
            m_timeTask = false;
            if (Root) Tweens::PunchScale(Root->transform(), {0.12f, 0.12f, 0}, 0.5f, 6);
            break;
        default:
            Show(Root, false);
            m_timeTask = false;
            m_waitingForCollect = false;
            m_lastCheck = 0.0f;
            break;
    }
    if (LayoutElement)
        LayoutElement->setIgnoreLayout(look != DailyChallengeMapButtonState::Playing && look != DailyChallengeMapButtonState::Claim);
}

void DailyChallengeMapButton::ApplyVisibility(bool visible) {
    DailyChallengeMapButtonState wanted = DailyChallengeMapButtonState::Hidden;
    if (visible && m_helper)
        wanted = m_helper->IsClaimable() ? DailyChallengeMapButtonState::Claim : DailyChallengeMapButtonState::Playing;
    // A challenge completed by the last level keeps its playing look until its popup closed.
    if (wanted == DailyChallengeMapButtonState::Claim && m_waitingForCollect) return;
    if (wanted != m_state) {
        BuildLook(wanted);
        m_state = wanted;
    }
    if (wanted == DailyChallengeMapButtonState::Playing) {
        if (m_helper) ShowType(EventImagePlaying.get(), m_helper->GetChallengeType());
        if (!m_waitingForCollect) ShowCurrentProgress();
    }
}

void DailyChallengeMapButton::PlayChallengeCollectAnimation(DailyChallengeType type, int count, float duration,
                                                            std::function<void()> onComplete) {
    if (CollectText) CollectText->setText(std::to_string(count));
    if (CollectHolder)
        if (Transform* t = CollectHolder->transform()->Find("CollectImage")) ShowType(t->gameObject()->GetComponent<Image>(), type);
    Show(CollectHolder, true);
    if (CollectHolder) {
        Transform* t = CollectHolder->transform();
        t->setLocalScale({0.2f, 0.2f, 1});
        Tweens::Scale(t, 1.0f, 0.3f)->SetEase(TweenEase::OutBack);
    }
    Ref<DailyChallengeMapButton> self = this;
    Invoke("collectHit", [self] {
        if (self) self->PlayCollectHit();
    }, kCollectHitSeconds);
    Invoke("collectEnd", [self] {
        if (self) Show(self->CollectHolder, false);
    }, kCollectHitSeconds + 0.4f);
    if (onComplete) Invoke("collectDone", std::move(onComplete), duration);
}

void DailyChallengeMapButton::PlayChallengeCollectAnimation(int type, int count, float duration,
                                                            std::function<void()> onComplete) {
    PlayChallengeCollectAnimation(static_cast<DailyChallengeType>(type), count, duration, std::move(onComplete));
}

void DailyChallengeMapButton::PlayCollectHit() {
    AudioManager::Play(AudioTag::CollectHit, PlayMode::Frame);
    PlayProgressToCurrent();
    if (Root) Tweens::PunchScale(Root->transform(), {0.1f, 0.1f, 0}, 0.3f, 5);
}

void DailyChallengeMapButton::PlayProgressToCurrent() {
    if (!m_helper || !ProgressImage) return;
    const int target = m_helper->GetTargetAmount();
    const int current = m_helper->GetCurrentAmount();
    SetBar(Progress(current - m_helper->LastGainedAmount, target));
    Ref<Image> fill = ProgressImage;
    Ref<DailyChallengeMapButton> self = this;
    Tweens::To([fill] { return fill ? fill->fillAmount() : 0.0f; },
               [fill](float v) {
                   if (fill) fill->setFillAmount(v);
               },
               Progress(current, target), kProgressTweenSeconds)
        ->SetEase(TweenEase::Linear)
        ->SetTarget(ProgressImage.get())
        ->OnComplete([self] {
            if (!self || !self->m_helper) return;
            if (self->m_helper->IsClaimable()) {
                AudioManager::Play(AudioTag::CrownShine, PlayMode::Multiple);
                if (self->Root) Tweens::PunchScale(self->Root->transform(), {0.15f, 0.15f, 0}, 0.6f, 6);
            } else {
                self->m_waitingForCollect = false;
            }
        });
}

void DailyChallengeMapButton::ShowTutorial(Camera* camera, std::function<void()> onClose) {
    m_tutorialAction = std::move(onClose);
    Show(TutorialObject, true);
    Show(TutorialDim, true);
    if (!m_tutorialShown) DialogManager::HardDisableBackButton();
    if (Canvas) {
        Canvas->setOverrideSorting(true);
        Canvas->setSortingLayerName("LoadingScreen");
        Canvas->setSortingOrder(1);
    }
    if (CanvasGroup) CanvasGroup->setIgnoreParentGroups(true);
    if (m_helper) m_helper->SetTutorialShowed();
    LogManager::Debug(LogTags::CHALLENGES, "Daily Challenge tutorial shown.");
    if (TutorialCanvasGroup) {
        TutorialCanvasGroup->setAlpha(0.0f);
        Ref<engine::ui::CanvasGroup> group = TutorialCanvasGroup;
        Tweens::To([group] { return group ? group->alpha() : 1.0f; },
                   [group](float a) {
                       if (group) group->setAlpha(a);
                   },
                   1.0f, 0.3f)
            ->SetTarget(TutorialCanvasGroup.get());
    }
    m_tutorialShown = true;
    if (camera) OrientationManager::DisableOrientationChange(camera);
    if (TutorialObject) {
        const bool portrait = camera ? OrientationManager::IsPortrait(camera) : true;
        const auto* rect = gameObject()->GetComponent<RectTransform>();
        const float y = rect ? rect->anchoredPosition().y : 0.0f;
        const Vector3 at = !portrait ? Vector3{540, 0, 0} : (y > -500.0f ? Vector3{260, -180, 0} : Vector3{260, 180, 0});
        // The text sits to the button's left on this side of the screen.
        TutorialObject->transform()->setLocalPosition({-at.x, at.y, 0});
    }
}

void DailyChallengeMapButton::HideTutorial() {
    Show(TutorialObject, false);
    Show(TutorialDim, false);
    if (m_tutorialShown) DialogManager::HardEnableBackButton();
    if (m_helper) m_helper->SetTutorialShowed();
    if (Canvas) {
        Canvas->setSortingLayerName("Default");
        Canvas->setSortingOrder(0);
        Canvas->setOverrideSorting(false);
    }
    if (CanvasGroup) CanvasGroup->setIgnoreParentGroups(false);
    m_tutorialShown = false;
    OrientationManager::EnableOrientationChange();
}

void DailyChallengeMapButton::UpdateAfterDialogClose() {
    m_waitingForCollect = false;
    m_lastCheck = 0.0f;
}

void DailyChallengeMapButton::OnMapButtonClick() {
    DialogManager* dialogs = DialogManager::Instance();
    if (dialogs) dialogs->PlayButtonClickSfx();
    if (m_tutorialShown) HideTutorial();
    if (!dialogs) return;
    if (m_tutorialAction) {
        auto action = std::move(m_tutorialAction);
        m_tutorialAction = nullptr;
        dialogs->ShowDailyChallengeDialog("mapButton", action, action);
        return;
    }
    DailyChallengeHelper* helper = m_helper;
    dialogs->ShowDailyChallengeDialog(
        "mapButton",
        [helper] {
            if (!helper || !helper->IsPlayable()) return;
            if (MapManager* map = MapManager::GetCurrentMapManager()) map->OpenNextPreLevelDialog();
        },
        nullptr);
}

}  // namespace tamrik
