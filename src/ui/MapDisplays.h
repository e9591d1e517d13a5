// Small map components that a scene binds: side displays stacked in two columns (a crowded
// left column hands one display to the right), a coin counter, the crown display, the base of
// the chest displays, notice badges, a floating notice text, the collecting coin's look, and
// the five-tab page container.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/image/Sorting.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/StaticState.h"
#include "engine/render/Sprite.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "ui/ExtendedButtons.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class Template;
class TextRenderer;
class Transform;
namespace ui {
class Canvas;
class Text;
}
}  // namespace engine

namespace tamrik {

enum class MapSide { Left = 0, Right = 1 };

class MapDisplayController;

class MapDisplay : public engine::Component {
public:
    engine::Ref<MapDisplayController> Controller;
    MapSide Side = MapSide::Left;
    float HeightOffset = 0;

    void SetTutorialMembers(engine::Transform* member, float drop) {
        m_tutorialMember = member;
        m_drop = drop;
    }
    virtual bool CanBeSwapped() const { return false; }
    // Places the display at a row of its column: rows are 1.8 apart, below the first place.
    void Place(int row, float offset, float x);
    void OnMapDisplayUpdated(int row, float offset, float x) { Place(row, offset, x); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform* m_tutorialMember = nullptr;
    float m_drop = 0;
    bool m_hasBase = false;
    float m_baseY = 0;
};

class MapDisplayController : public engine::Component {
public:
    std::vector<engine::Ref<MapDisplay>> MapDisplays;
    float Left = -2.8f;
    float Right = 2.8f;

    void OnMapDisplaysChange();
    int ActiveCount(MapSide side) const { return side == MapSide::Left ? m_left : m_right; }
    // 1-based index of the display moved to the other side; 0 when none.
    int SwappedIndex() const { return m_swapped; }

private:
    void StackDisplays();
    void BalanceSides();
    int m_left = 0, m_right = 0;
    int m_swapped = 0;
};

// "+1" style notices: the text pops in, rises one unit over 2 s and fades out from 2.5 s.
class FadingAndFloatingText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> TextItSelf;
    engine::Ref<engine::ui::Text> Shadow;
    void SetPosition(engine::Vector3 p) { m_start = p; }
    void DoAnimation();
    void OnEnable() override { DoAnimation(); }

private:
    engine::Vector3 m_start;
    engine::Sequence::Ptr m_sequence;
    bool m_animating = false;
};

// A count badge that shows only above 0.
class AskLifeNotificationIcon : public engine::Component {
public:
    engine::Ref<engine::ui::Text> CountText;
    engine::Ref<engine::GameObject> CountBackground;
    void Awake() override { UpdateCount(0); }
    void UpdateCount(int n);
};

// Shows only the crown of the crown rush's stage (none for stage 0).
class CrownDisplay : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Crowns;
    void PrepareCrown(int stage);
};

// Five pages side by side (shop, inbox, map, social, leaderboard as slides -2 ... 2) with the
// bottom bar's buttons sliding to the row of the page shown, the chosen tab lit and its icon
// punched, and the social tab liftable above a blocker that takes the other tabs' touches.
class ContainerManager : public engine::Component {
public:
    enum class MapPage { Shop = 0, Lives = 1, Map = 2, Leaderboard = 3, Settings = 4 };
    static constexpr int kSocialFocusShift = 300;
    float PageTransitionDuration = 0.3f;
    float MenuTransitionDuration = 0.3f;
    engine::Transform* Container = nullptr;
    std::vector<engine::Transform*> Pages;     // the five page roots, in slide order
    // The nine bar items in order: shop, separator, inbox, separator, map, separator, social,
    // separator, leaderboard.
    std::vector<engine::Transform*> BarItems;
    engine::Transform* Highlight = nullptr;
    // The bar; its local x scale is the bar's scale when set (else BarScale).
    engine::Transform* BottomPanel = nullptr;
    // Per page, in slide order.
    std::vector<engine::Ref<engine::Collider2D>> TabColliders;
    std::vector<engine::Ref<engine::GameObject>> PassiveTabs;
    std::vector<engine::Ref<engine::GameObject>> ActiveTabs;
    std::vector<engine::Transform*> ActiveIcons;
    std::vector<engine::Transform*> ShadowsRight;
    std::vector<engine::Transform*> ShadowsLeft;
    engine::Ref<engine::GameObject> BottomPanelBlocker;
    engine::Ref<engine::GameObject> SocialButtonPinkBorder1;
    engine::Ref<engine::GameObject> SocialButtonPinkBorder2;
    // The camera's world width (the bar's and the pages' unit) and whether the screen has a
    // notch; whoever binds the container supplies them.
    float Width = 7.2f;
    bool HasNotch = false;
    float BarScale = 1;
    engine::Event<MapPage> PageWillBeActive;
    engine::Event<MapPage> PageOpened;

    static MapPage PageOf(int slide);
    // The bar's x positions for a slide (in units of W / bar scale / 6).
    static const std::array<float, 9>& BarRow(int slide);
    void Start() override;
    void SlideToPosition(int p);
    void SlideToNext(int direction);
    void OnSwipe(int direction);
    void SlideToNearest();
    int CurrentSlideNo() const { return m_slide; }
    MapPage GetActivePage() const { return PageOf(m_slide); }
    MapPage GetCurrentMapPage() const { return PageOf(m_slide); }
    MapPage PreviousMapPage() const { return PageOf(m_previous); }
    // Lifts the social tab above the blocker (the other tabs take no touches) or puts it back.
    void FocusSocial(bool focus);
    int SocialFocusShift() const { return m_socialShift; }
    void KillTweens();

private:
    void Apply();
    int m_slide = 0;
    int m_previous = -1;
    int m_socialShift = 0;
    engine::Sequence::Ptr m_sequence;
};

// The coins figure of the map: the cached balance less the coins still flying in; each hit
// takes one flight's worth off the delay and pulses the figure (at most every other frame).
// With a particle template, each pulse also plays a sparkle at the coin for a second (five
// kept in the scene's pool).
class MapCoinsDisplay : public engine::Component {
public:
    static constexpr int kParticlePool = 5;
    static constexpr float kParticleSeconds = 1.0f;

    engine::Template* CoinCollectParticle = nullptr;
    engine::Ref<engine::ui::Text> CoinText;
    engine::Transform* CoinTransform = nullptr;
    void Start() override;
    // Refreshes on the frames the every-20th-frame check leaves alone.
    void Update() override;
    void Refresh();
    void PlayHitAnimation(int n);

private:
    void PlayParticle();
    engine::Sequence::Ptr m_pulse;
    int m_lastHitFrame = -1000;
};

// A count badge shown and hidden by its owner.
class ChatHelpNotificationIcon : public engine::Component {
public:
    engine::Ref<engine::ui::Text> CountText;
    engine::Ref<engine::GameObject> Background;
    void UpdateCount(int n);
    void Show();
    void Hide();
};

// A tab of a tab bar: its selected or unselected look, and a pop when chosen.
class TabButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> SelectedContainer;
    engine::Ref<engine::GameObject> NotSelectedContainer;
    engine::Transform* Label = nullptr;
    void Select(bool selected, bool animate);
};

class TabPage : public engine::Component {
public:
    virtual void Deactivate() { gameObject()->SetActive(false); }
    virtual void Activate() { gameObject()->SetActive(true); }
    virtual void Prepare() {}
};

// The base of a queued map animation: by default nothing to do, and done at once.
class MapAnimation {
public:
    explicit MapAnimation(std::function<void(bool)> onComplete) : OnComplete(std::move(onComplete)) {}
    virtual ~MapAnimation() = default;
    std::function<void(bool)> OnComplete;
    virtual bool WillProcess() { return false; }
    virtual void Process(int, int) {
        if (OnComplete) OnComplete(true);
    }
};

struct TouchBounds {
    engine::Vector2 Size;
    engine::Vector2 Offset;
};

// A pressable chest: it shrinks while held and clicks with a sound when let go inside.
class MapChestButton : public BaseButton {
public:
    bool CanBeAnimated = true;
    engine::Event<> m_OnClick;
    void ButtonDown() override;
    void ButtonUp(bool isClick) override;
    void PerformAction() override;
};

// The look of a coin that starts to fly: its spin from a random point, and a fade from a dark
// gold to full colour.
class CollectCoin : public engine::Component {
public:
    engine::Ref<engine::Animator> CoinAnimator;
    engine::Ref<engine::SpriteRenderer> CoinSpriteRenderer;
    void OnEnable() override;
    void ChangeSortingLayer(const std::string& layer, int order);
    // The layer and order of a sorting pair.
    void ChangeSortingLayer(const Sorting& sorting);
};

// Plays one of its particle systems from an animation event.
class MapAnimationParticleTrigger : public engine::Component {
public:
    std::array<engine::Ref<engine::ParticleSystem>, 9> Systems;
    void TriggerParticles(int n);  // 1 ... 9
};

// A level's star on the map with its trail and shadow, its picture, and the curves of its
// flight (flat at 0 over [0, 1] until a scene sets them).
struct LevelStar {
    engine::Ref<engine::ParticleSystem> TrailParticle;
    engine::Ref<engine::SpriteRenderer> StarSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> ShadowSpriteRenderer;
    engine::SpritePtr StarSprite;
    engine::AnimationCurve StartScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    engine::AnimationCurve EndMoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
};

enum class MapChestState { Initial = 0, Collect = 1, Open = 2 };

// The base of a chest shown on the map: its open button, the contents shown when it opens, the
// container it collects into, and the pictures and canvases it lifts above others. A kind of
// chest says how it shows its state in UpdateDisplay, which also runs when the game comes back
// from the background.
class MapChestDisplay : public engine::Component {
public:
    static constexpr float kPulseScale = 0.9f;
    static constexpr float kPulseSeconds = 0.6f;

    engine::Ref<MapChestButton> OpenButton;
    engine::Ref<engine::GameObject> OpenContent;
    engine::Ref<engine::GameObject> CollectContainer;
    engine::Ref<engine::ParticleSystem> OpenParticle;
    std::vector<engine::Ref<engine::SpriteRenderer>> SpriteRenderers;
    std::vector<engine::Ref<engine::ui::Canvas>> TextRenderers;
    MapChestState State = MapChestState::Initial;

    virtual void UpdateDisplay() = 0;

    void SetClickOnceCallback(std::function<void()> action) { m_clickOnce = std::move(action); }
    bool HasClickOnceCallback() const { return static_cast<bool>(m_clickOnce); }
    // The open button's local z.
    void ChangeButtonDepth(float z);
    // Lifts every set picture and canvas by n in its sorting layer.
    void IncreaseSortingOrder(int n);
    // With true, the display breathes: x and y to 0.9 and back every 0.6 s, without end.
    void Pulse(bool on);
    bool Pulsing() const;

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

protected:
    // Runs the stored click action and forgets it: a second call does nothing.
    bool RunClickOnceCallback();

private:
    std::function<void()> m_clickOnce;
    engine::Tween::Ptr m_pulse;
};

// The settings button's notice dot.
class MapSettingsDisplay : public engine::Component {
public:
    engine::Ref<engine::GameObject> NotificationIndicator;
    void ActivateNotificationIndicator(bool on) {
        if (NotificationIndicator) NotificationIndicator->SetActive(on);
    }
};

}  // namespace tamrik
