/*
 * Decides when some map tutorials are due and builds and runs the overlay that presents them.
 * Completion flags live in the property table, and the due checks combine them with the highest
 * level won. An overlay goes through Create, then Init, which leaves it all hidden, then the show
 * and fade calls that reveal its parts. Clicks lead to Remove, which runs once, plays the closing
 * tweens and destroys the object. Tweens started by the overlay are kept in one list so that
 * OnDestroy can stop them.
 */
#include "map/MapTutorial.h"

#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Physics2D.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/Camera.h"
#include "map/MapJobLinks.h"
#include "map/MapManager.h"
#include "ui/DailyBonusHelper.h"

namespace tamrik {

using namespace engine;

namespace {

// Stars that make the chest full; exactly 20 is enough.
constexpr int kStarChestCollectCount = 20;

void MarkDone(const char* key) { CoreLinks::Properties().UpdateOrCreateValueByKey(key, "1"); }
int HighestWon() { return LevelHelper::Instance().GetHighestLevelUserWon(); }

}  // namespace

bool MapTutorial::IsDone(const char* key) { return CoreLinks::Properties().FindValueByKey(key).has_value(); }

void MapTutorial::CompleteStarChestStartTutorial() { MarkDone(KeyStarChestStartTutorial); }
void MapTutorial::CompleteStarChestOpenTutorial() { MarkDone(KeyStarChestOpenTutorial); }
void MapTutorial::CompleteDailyBonusTutorial() { MarkDone(KeyDailyBonusTutorial); }
void MapTutorial::CompleteTeamChestTutorial() { MarkDone(KeyTeamChestTutorial); }
void MapTutorial::CompleteTeamTournamentTutorial() { MarkDone(KeyTeamTournamentTutorial); }

// The level must match exactly. A player who wins level 3 without finishing this tutorial is no
// longer offered it, though no flag is stored.
bool MapTutorial::ShouldDisplayStarChestStarTutorial() {
    return !IsDone(KeyStarChestStartTutorial) && HighestWon() == 2;
}

bool MapTutorial::ShouldDisplayStarChestOpenTutorial() {
    if (IsDone(KeyStarChestOpenTutorial)) return false;
    const int won = HighestWon();
    // This query also writes. The flag is stored before the availability check, so passing level
    // 18 retires the tutorial even while the star chest is unavailable. With 20 stars, 18 levels
    // won gives true; 19 stores the flag and gives false.
    if (won > 18) CompleteStarChestOpenTutorial();
    if (!MapJobLinks::Events().StarChestAvailable()) return false;
    return InventoryHelper::Instance().GetItemAmount(InventoryItemType::Stars) >= kStarChestCollectCount && won < 19;
}

bool MapTutorial::ShouldDisplayDailyBonusTutorial() {
    if (IsDone(KeyDailyBonusTutorial)) return false;
    const int won = HighestWon();
    // Also a query that writes: at 26 it depends on the bonus, at 27 it stores the flag and
    // returns false.
    if (won > 26) CompleteDailyBonusTutorial();
    return won == 26 && DailyBonusHelper::Instance().IsDailyBonusAvailable();
}

// No completion flag is involved, so this stays true for as long as level 9 is the highest won and
// the chest is held.
bool MapTutorial::ShouldDisplayMirlChestOpenTutorial() {
    return HighestWon() == 9 && MapJobLinks::Events().UserHasMirlChest();
}

// ---- The overlay ----------------------------------------------------------------------------

namespace {

// The backdrop's tap.
class MapTutorialBackdrop : public Component {
public:
    Ref<MapTutorial> Owner;
    // Taps on the panel are filtered out first; otherwise pressing the continue button could also
    // count as a backdrop tap and run the hidden callback.
    void OnMouseUpAsButton() override {
        if (!Owner || OnMessagePanel()) return;
        Owner->BackgroundClicked();
    }

private:
    // A tap on the message panel (its continue button) is the panel's, not the backdrop's.
    bool OnMessagePanel() const {
        if (!Owner->MessagePanel) return false;
        const Vector3 m = Input::mousePosition();
        // The raycast may hit a child such as the button or its label, so each hit is followed up
        // through its parents until the panel is found.
        for (const ui::RaycastResult& hit : ui::EventSystem::RaycastAll({m.x, m.y}))
            for (Transform* t = hit.gameObject ? hit.gameObject->transform() : nullptr; t; t = t->parent())
                if (t == Owner->MessagePanel->transform()) return true;
        return false;
    }
};

// Pieces share one layer and sorting layer, so the order alone decides what covers what: backdrop
// 0, message canvas 10, arrow 20.
SpriteRenderer* Piece(const char* name, Transform* parent, SpritePtr sprite, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->setLayer(LayerMask::UI);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSprite(std::move(sprite));
    r->setSortingLayerName("LoadingScreen");
    r->setSortingOrder(order);
    return r;
}

}  // namespace

MapTutorial* MapTutorial::Create(Camera* camera) {
    // If there is no current map manager either, the camera stays null and is passed on to the
    // canvas as such.
    if (!camera)
        if (MapManager* map = MapManager::GetCurrentMapManager()) camera = map->UiCamera.get();
    GameObject* root = GameObject::Create("MapTutorial");
    root->setLayer(LayerMask::UI);
    auto* tutorial = root->AddComponent<MapTutorial>();
    SpriteRenderer* backdrop = Piece("BlackBackground", root->transform(), Sprites::White(), 0);
    // The collider is one unit square and grows with the backdrop's scale, so it gets the camera's
    // size only once Init has run.
    backdrop->gameObject()->AddComponent<BoxCollider2D>()->setSize({1, 1});
    backdrop->gameObject()->AddComponent<MapTutorialBackdrop>()->Owner = tutorial;
    tutorial->BlackBackground = backdrop;

    GameObject* content = GameObject::Create("Content", root->transform());
    content->setLayer(LayerMask::UI);
    tutorial->Content = content;
    // A hundred canvas units to a world unit.
    GameObject* holder = GameObject::Create("MessageHolder", content->transform());
    holder->setLayer(LayerMask::UI);
    // At content scale 1 the 460 wide panel measures 4.6 world units. Init scales the content
    // further: a camera width of 10.8 gives 1.5, so the panel becomes 6.9 units wide.
    holder->transform()->setLocalScale({0.01f, 0.01f, 1.0f});
    ui::Canvas* canvas = ui::UiFactory::CreateCanvas("MessagePanel", ui::RenderMode::WorldSpace);
    canvas->transform()->SetParent(holder->transform(), false);
    canvas->gameObject()->setLayer(LayerMask::UI);
    canvas->setWorldCamera(camera);
    if (auto* raycaster = canvas->GetComponent<ui::GraphicRaycaster>()) raycaster->setEnabled(true);
    canvas->setSortingLayerName("LoadingScreen");
    canvas->setSortingOrder(10);
    ui::Image* panel = ui::UiFactory::CreateImage("Panel", canvas->transform(), "UI/Panel", {0, 0}, {460, 220});
    tutorial->MessageText = ui::UiFactory::CreateText("Message", panel->transform(), "", 30, {0, 30}, {420, 130},
                                                      TextAnchor::MiddleCenter, ui::UiFactory::DarkText());
    ui::Button* go = ui::UiFactory::CreateButton("ContinueButton", panel->transform(), WLocalization::Get("Continue"),
                                                 {0, -70}, {220, 70});
    // The handler holds a checked reference, so a click that comes after the overlay is gone does
    // nothing.
    Ref<MapTutorial> self = tutorial;
    go->onClick.Add([self] {
        if (self) self->OnClick();
    });
    tutorial->ContinueButton = go->gameObject();
    tutorial->MessagePanel = canvas->gameObject();

    GameObject* arrows = GameObject::Create("ArrowContainer", root->transform());
    arrows->setLayer(LayerMask::UI);
    tutorial->ArrowContainer = arrows;
    // The dropdown's arrow, turned to point up.
    SpriteRenderer* arrow = Piece("UpArrow", arrows->transform(), Sprites::TryLoad("UI/DropdownArrow"), 20);
    arrow->transform()->setLocalScale({1.2f, 1.2f, 1.0f});
    arrow->transform()->setLocalEulerAngles({0, 0, 180});
    tutorial->UpArrow = arrow->gameObject();
    return tutorial;
}

// Call this before the show methods: it switches the panel and arrow off and clears the backdrop,
// undoing anything already shown. The removed callback belongs to Remove and the hidden one to
// HideTutorial.
void MapTutorial::Init(const std::string& message, Vector3 position, std::function<void()> removed,
                       std::function<void()> hidden, float cameraWidth, float cameraHeight) {
    LogManager::Debug(LogTags::MapTutorial, "Showing Map Tutorial with message: {0}", message);
    m_removed = std::move(removed);
    m_hidden = std::move(hidden);
    if (Content) {
        const float s = cameraWidth / 7.2f;
        Content->transform()->setLocalScale({s, s, s});
        Content->transform()->setPosition(position);
    }
    if (BlackBackground) BlackBackground->transform()->setLocalScale({cameraWidth, cameraHeight, 1.0f});
    if (MessageText) MessageText->setText(message);
    SetBackdropAlpha(0.0f);
    if (MessagePanel) MessagePanel->SetActive(false);
    if (UpArrow) UpArrow->SetActive(false);
}

void MapTutorial::SetBackdropAlpha(float alpha) {
    if (BlackBackground) BlackBackground->setColor(Color{0, 0, 0, alpha});
}

void MapTutorial::ShowArrow(Vector3 position, float angle, float distance) {
    if (m_removing || !ArrowContainer || !UpArrow) return;
    // The container is turned, not the arrow, so the bobbing along the arrow's local y follows the
    // angle. At angle 0 it moves up by the distance and back; at 90 the same motion runs sideways.
    ArrowContainer->transform()->setLocalEulerAngles({0, 0, angle});
    UpArrow->SetActive(true);
    ArrowContainer->transform()->setPosition(position);
    Transform* arrow = UpArrow->transform();
    arrow->setLocalPosition({0, 0, 0});
    // Loops without end until OnDestroy kills it.
    m_tweens.push_back(Tweens::LocalMove(arrow, {0, distance, 0}, 0.5f)
                           ->SetEase(TweenEase::InOutSine)
                           ->SetLoops(-1, LoopType::Yoyo)
                           ->SetTarget(arrow));
}

void MapTutorial::ShowDialog(bool showContinue) {
    if (!MessagePanel) return;
    MessagePanel->SetActive(true);
    Transform* panel = MessagePanel->transform();
    // Starts from nothing, and the easing overshoots full size slightly before settling.
    panel->setLocalScale({0, 0, 0});
    m_tweens.push_back(Tweens::Scale(panel, 1.0f, 0.3f)->SetEase(TweenEase::OutBack)->SetTarget(panel));
    ShowContinueButton(showContinue);
}

void MapTutorial::ShowContinueButton(bool show) {
    if (ContinueButton) ContinueButton->SetActive(show);
}

void MapTutorial::FadeInBackground() {
    if (m_removing || !BlackBackground) return;
    Ref<SpriteRenderer> backdrop = BlackBackground;
    // Starts from the backdrop's current colour, so it continues from whatever alpha is set. The
    // lambdas hold their own reference and check it on each step.
    m_tweens.push_back(Tweens::ToAlpha([backdrop] { return backdrop ? backdrop->color() : Color{0, 0, 0, 0}; },
                                       [backdrop](Color c) {
                                           if (backdrop) backdrop->setColor(c);
                                       },
                                       kBackdropAlpha, kFadeSeconds)
                           ->SetTarget(this));
}

// Closes without the hidden callback; only the removed one runs. A backdrop tap runs both.
void MapTutorial::OnClick() {
    if (m_removing) return;
    Remove(false, kFadeSeconds);
}

void MapTutorial::BackgroundClicked() {
    if (!BackgroundCanBeClicked) return;
    // Hiding must come first, because HideTutorial does nothing once Remove has set its flag.
    HideTutorial();
    Remove(false, kFadeSeconds);
}

void MapTutorial::HideTutorial() {
    if (m_removing) return;
    gameObject()->SetActive(false);
    // The callback is taken out of the member before it runs, so a nested call back into this
    // method cannot run it twice.
    if (auto hidden = std::exchange(m_hidden, nullptr)) hidden();
}

// The first call wins and later ones are ignored, whatever their duration. In the fading case the
// removed callback runs as the fade begins, not when it ends, so the object still exists at that
// moment.
void MapTutorial::Remove(bool immediately, float duration) {
    if (m_removing) return;
    m_removing = true;
    std::function<void()> removed = std::exchange(m_removed, nullptr);
    if (immediately) {
        Object::Destroy(gameObject());
        if (removed) removed();
        return;
    }
    Ref<GameObject> self = gameObject();
    auto fade = [](Ref<SpriteRenderer> r, float duration) {
        return Tweens::ToAlpha([r] { return r ? r->color() : Color{0, 0, 0, 0}; },
                               [r](Color c) {
                                   if (r) r->setColor(c);
                               },
                               0.0f, duration);
    };
    if (BlackBackground) {
        // The end of the backdrop's fade is what destroys the overlay. Without a backdrop, a
        // delayed destroy of the same length takes its place.
        m_tweens.push_back(fade(BlackBackground, duration)->SetTarget(this)->OnComplete([self] {
            if (self) Object::Destroy(self.get());
        }));
    } else {
        Object::Destroy(gameObject(), duration);
    }
    if (Content)
        m_tweens.push_back(
            Tweens::Scale(Content->transform(), 0.0f, duration)->SetEase(TweenEase::InBack)->SetTarget(Content->transform()));
    // Extra sprites registered by the overlay's user fade along with the backdrop; empty entries
    // are skipped.
    for (const Ref<SpriteRenderer>& r : SpriteRenderers)
        if (r) m_tweens.push_back(fade(r, duration)->SetTarget(this));
    if (removed) removed();
}

void MapTutorial::OnDestroy() {
    // Stops what is still running, above all the endless arrow loop, before the objects it moves
    // are gone.
    for (const Tween::Ptr& t : m_tweens)
        if (t && t->IsActive()) t->Kill();
    m_tweens.clear();
}

void TutorialCellDisplayer::FadeIn() {
    // A missing corner is skipped and the rest still fade. These tweens are not stored anywhere,
    // so each one checks its corner before touching it. The final alpha of 160/255 is about 0.63.
    for (const Ref<SpriteRenderer>& corner : {TopLeft, TopRight, BottomLeft, BottomRight}) {
        if (!corner) continue;
        corner->setColor(Color{1, 1, 1, 0});
        Ref<SpriteRenderer> r = corner;
        Tweens::ToAlpha([r] { return r ? r->color() : Color{1, 1, 1, 0}; },
                        [r](Color c) {
                            if (r) r->setColor(c);
                        },
                        kCornerAlpha, kFadeSeconds)
            ->SetTarget(corner.get());
    }
}

}  // namespace tamrik
