// The map's buttons of the timed events, one per event, in two short columns at the screen's
// sides: star tournament, league rank, crown rush, treasure hunt and fortune wheel. Each
// decides once a second whether it shows and what time it prints, and a tap opens its event's
// popup. Hidden buttons leave no gap in their column.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/MapCanvas.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Canvas;
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace tamrik {

// What every event button has: the object shown and hidden and its time text.
class EventMapButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> EventButton;
    engine::Ref<engine::ui::Text> TimeLeftText;

    // Shows or hides the button object; nothing when it is already so.
    void SetButtonVisible(bool visible);
    bool IsButtonVisible() const;
    // Re-evaluates the button (once a second while the map shows).
    virtual void Refresh() = 0;
    virtual void OnButtonClicked() = 0;

    void Start() override;

protected:
    void SetTime(const std::string& text);
};

class TournamentButtonScript : public EventMapButton, public ITournamentMapButton {
public:
    engine::Ref<engine::ui::Text> OrderText;
    engine::Ref<engine::ui::Text> StarText;
    bool syncPending = false;
    static constexpr float kCollectSeconds = 1.8f;

    // The stars of a won level arrive at the button; onComplete runs 1.8 s later.
    void PlayTournamentCollectStarAnimation(int stars, std::function<void()> onComplete) override;
    // The map's tournament button, where there is one.
    static TournamentButtonScript* OnMap();
    // The map canvas reaches the button from the after-level jobs.
    void Awake() override;

    // The button shows for a tournament the player can reach; an unjoined one only while at
    // least three hours remain.
    static bool ShouldShow(bool hacked, bool hasTournament, int nextLevel, int minLevel, int32_t status,
                           int64_t duration);
    void Refresh() override;
    void OnButtonClicked() override;
    // The end of a tournament that was seen running asks the back end once.
    int EndSyncsSent() const { return m_endSyncs; }

private:
    engine::Routine SyncAfterEnd();
    engine::Routine DropStar(int i, int n);
    int m_endSyncs = 0;
};

class LeagueButtonScript : public EventMapButton, public ILeagueMapButton {
public:
    engine::Ref<engine::ui::Text> HeaderText;
    bool allowedVisible = true;
    bool statusCheckPending = true;

    void SetVisible(bool visible) override { allowedVisible = visible; }
    void Awake() override;
    // The map's league button, where there is one.
    static void SetVisibleOnMap(bool visible);
    void Refresh() override;
    void OnButtonClicked() override;
    int StatusChecksSent() const { return m_checks; }

private:
    engine::Routine CheckStatusAfterEnd();
    bool m_headerHidden = false;
    int m_checks = 0;
};

class CrownEventEnterButtonScript : public EventMapButton {
public:
    void Refresh() override;
    void OnButtonClicked() override;
};

class TreasureEventMapButtonScript : public EventMapButton, public ITreasureMapButton {
public:
    static constexpr float kCollectSeconds = 0.6f;
    // The icon's animation states.
    static constexpr const char* kCollect = "Base Layer.buttonCollect";
    static constexpr const char* kStop = "Base Layer.buttonStop";
    static constexpr const char* kOpenIdle = "Base Layer.openIdle";

    bool stopPending = false;

    void Refresh() override;
    void OnButtonClicked() override;
    // The chest opens and idles open while the reward waits to be claimed.
    void ClaimAnimation();
    // The icon stops; when the button is hidden the stop plays when it next shows.
    void StopAnimation() override;
    // A won level's progress reaches the button; onComplete runs when it has played.
    void PlayLevelWin(std::function<void()> onComplete) override;
    const std::string& PlayingState() const { return m_state; }
    // The map's treasure button, where there is one.
    static TreasureEventMapButtonScript* OnMap();
    void Awake() override;

private:
    void Play(const char* state);
    std::string m_state;
    engine::Tween::Ptr m_tween;
};

// The wheel's button, with its one-time tutorial: a dark layer over the map with a note,
// and the button lifted above it until the player taps the wheel.
class FortuneWheelMapButton : public EventMapButton, public IFortuneWheelMapButton {
public:
    // The tutorial overlay; it goes for good at the first tap of the wheel.
    engine::Ref<engine::GameObject> TutorialGO;
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void OnButtonClicked() override;
    // Shows the tutorial when the wheel's helper asks for it and the wheel can be spun.
    void ShowTutorial() override;
    // The overlay itself: map touches off, the note shown, the button lifted above it.
    void OpenTutorial();
    bool IsTutorialActive() override;
    // Re-evaluates at once whether the button shows (after the wheel's dialog has closed).
    void StartOrStopAnimation() override;

private:
    void BuildTutorial();
    std::string m_savedLayer;
    int m_savedOrder = 0;
};

// Shows a badge's picture only while its text says something.
class BadgeFollowsText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    void LateUpdate() override;
};

// Lays out one side column: the visible buttons stacked from the top.
class EventButtonColumn : public engine::Component {
public:
    float spacing = 100.0f;
    void LateUpdate() override;
};

class EventMapButtons {
public:
    // A button's place in a side column: the height it takes while it shows.
    static constexpr float kSlotWidth = 130.0f;
    static constexpr float kSlotHeight = 130.0f;

    // The buttons' looks, drawn with the map canvas's art: a glossy disc per event with the
    // event's picture on it, the time left in a dark strip under it, and a gold badge for a
    // rank. (A name without art shows as a plain disc.)
    static constexpr const char* kDiscCrown = "MapUi/EventDiscCrown";
    static constexpr const char* kDiscTreasure = "MapUi/EventDiscTreasure";
    static constexpr const char* kDiscWheel = "MapUi/EventDiscWheel";
    static constexpr const char* kDiscTournament = "MapUi/EventDiscTournament";
    static constexpr const char* kDiscLeague = "MapUi/EventDiscLeague";
    static constexpr const char* kIconCrown = "MapUi/EventCrown";
    static constexpr const char* kIconTreasure = "MapUi/EventChest";
    static constexpr const char* kIconWheel = "MapUi/EventWheel";
    static constexpr const char* kIconTournament = "MapUi/EventCup";
    static constexpr const char* kIconLeague = "MapUi/EventLaurel";
    static constexpr const char* kTimeStrip = "MapUi/LabelBack";
    static constexpr const char* kRankBadge = "MapUi/RankBadge";

    // The buttons in the map canvas's side columns (tournament and league on the left, crown
    // rush, treasure hunt and fortune wheel on the right), lined up with the canvas's other
    // side buttons; and the league page's template.
    static void AddTo(engine::Transform* canvasRoot, engine::Transform* leftColumn, engine::Transform* rightColumn);
    // The same on a canvas without side columns: two columns of their own.
    static void AddTo(engine::Transform* canvasRoot);

private:
    static void AddButtons(engine::Transform* canvasRoot, engine::Transform* left, engine::Transform* right,
                           bool sideColumns);
};

}  // namespace tamrik
