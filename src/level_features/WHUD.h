// The level scene's heads-up display: the score with its counter, bar, stars and floating
// labels, the level clock, the booster buttons and the end-of-level hand-offs. The score part
// lives in WHUD.cpp; the display's other parts add their operations in files of their own.
// The display works without its widgets too (a test's bare display): every widget is looked
// at only while it is set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class WHUD : public engine::Component {
public:
    // One score label the display popped (kept, newest last, for the level's record).
    struct ScoreLabel {
        int points = 0;
        engine::Vector3 position;
        std::string text;
        uint32_t color = 0;
        int comboIndex = 0;
    };

    // Style of a score label: 0 to 5 a match's combo counter, or one of these.
    static constexpr int kStyleNone = -1;
    static constexpr int kStyleGapBonus = -2;
    static constexpr int kStyleStrike = -3;
    static constexpr int kStyleCharm = -4;

    // Seconds a floating label waits before it shows, and how long it lives.
    static constexpr float kLabelDelay = 0.3f;
    static constexpr float kLabelLifetime = 3.0f;
    // Length of the score bar in canvas units; the star markers sit along it.
    static constexpr float kScoreBarLength = 780.0f;

    static WHUD* instance();

    static inline bool isBoosterUnlockedTutorialActive = false;
    static inline bool showBoostersRoot = false;
    static inline bool showBooster1 = false;
    static inline bool showBooster2 = false;
    static inline bool showBooster3 = false;
    static inline bool booster1FirstUse = false;
    static inline bool booster2FirstUse = false;
    static inline bool booster3FirstUse = false;

    float tempTimeInLevel = 0.0f;
    float maxAmount = 0.0f;
    int FreeEgoCount = 0;

    // ---- Score ---------------------------------------------------------------------------
    // The widgets, set by the level scene.
    engine::Ref<engine::ui::Text> CurrentScoreText;
    engine::Ref<engine::ui::Image> ScoreFillBar;
    // Star markers on the bar (each with a VyxScoreBarStar) and the full stars they light.
    engine::Ref<engine::GameObject> ScoreStarEmpty1;
    engine::Ref<engine::GameObject> ScoreStarEmpty2;
    engine::Ref<engine::GameObject> ScoreStarEmpty3;
    engine::Ref<engine::GameObject> ScoreStarFull1;
    engine::Ref<engine::GameObject> ScoreStarFull2;
    engine::Ref<engine::GameObject> ScoreStarFull3;
    // The floating label: a text with an outline in its children and an animator on its root.
    const engine::Template* ScoreLbl = nullptr;

    // The level score before the last increase, the points of that increase, and how far the
    // counter has climbed toward it (0 to 0.5 s).
    int tempStartScoreOnAdding = 0;
    int tempDifferenceOfScoreOnAdding = 0;
    float tempTimeCounterForIncreasingScore = 0.0f;
    // What the score counter shows while it climbs.
    int displayedScore = 0;
    // What the bar shows; shared by every bar routine of the level.
    static inline int barScore = 0;
    // The score at which the bar is full: the third star's.
    float scoreBarMax = 0.0f;

    // Adds the points to the level score: pops the label, climbs the counter and the bar, and
    // lights every star whose threshold the increase reaches.
    void IncreseScore(int points, engine::Vector3 position, const std::string& label, uint32_t color,
                      const std::string& secondText, int comboIndex);
    // A match of `count` balls, scored by the combo counter.
    void IncreseScoreTask(int count, engine::Vector3 position);
    // Balls destroyed by a special ball: 50 each.
    void IncreseScoreSpecial(int count, engine::Vector3 position);
    // Balls destroyed by a booster: 100 each plus 1000.
    void IncreseScoreBooster(int count, engine::Vector3 position);
    // The floating label of an increase.
    void CreateScoreLabel(int points, engine::Vector3 position, const std::string& label, uint32_t color,
                          const std::string& secondText, int comboIndex);
    // The score's start: counter "0", bar empty, the level's stars read and their markers placed.
    void SetUpScore();
    // The bar's fill from barScore.
    void UpdateScoreBar();
    // The text of a label: the label, then "\n+" and the points unless they are 0.
    static std::string ScoreLabelText(int points, const std::string& label);
    // The level's three star thresholds; empty when the level has no entry.
    static std::vector<int> StarThresholds();

    std::vector<ScoreLabel> labels;

    // ---- Boosters ------------------------------------------------------------------------
    void SetBoosterButtonsInteractable(bool interactable) { boosterButtonsInteractable = interactable; }
    void ActivateBoosterCancelButton(bool show) { boosterCancelButtonShown = show; }
    // Books one use of in-level booster 1, 2 or 3.
    void BoosterCountersFix(int booster);

    // The tutorial overlays the display was asked to open, by name, until it draws them.
    void CreateShootVaduvorTutorialRoot() { overlaysOpened.push_back("ShootVaduvor"); }
    std::vector<std::string> overlaysOpened;

    bool boosterButtonsInteractable = false;
    bool boosterCancelButtonShown = false;
    std::vector<int> boostersBooked;

    void Awake() override;
    // The display's start, in order; each part of the display adds its step here.
    void Start() override;
    static void ResetStatics();

private:
    engine::Routine CountScoreText();
    engine::Routine FillScoreBar(int step);
    engine::Routine PopScoreOnMatch3(int points, engine::Vector3 position, std::string label, uint32_t color,
                                     int comboIndex);
    engine::GameObject* StarMarker(int k) const;
    engine::GameObject* FullStar(int k) const;

    engine::RoutineHandle m_countRoutine;
    static inline engine::Ref<WHUD> s_instance;
};

}  // namespace tamrik
