// The display's score: the counter that climbs to the level score, the bar with its three star
// markers and the full stars they light, and the floating label each increase pops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

class WHUD;

class HudScore {
public:
    // One score label the display popped (kept, newest last, for the level's record).
    struct ScoreLabel {
        int points = 0;
        engine::Vector3 position;
        std::string text;
        uint32_t color = 0;
        int comboIndex = 0;
    };

    explicit HudScore(WHUD& hud) : m_hud(hud) {}
    HudScore(const HudScore&) = delete;
    HudScore& operator=(const HudScore&) = delete;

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
    // The score at which the bar is full: the third star's.
    float scoreBarMax = 0.0f;
    std::vector<ScoreLabel> labels;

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
    // The bar's fill from WHUD::barScore.
    void UpdateScoreBar();
    // The text of a label: the label, then "\n+" and the points unless they are 0.
    static std::string ScoreLabelText(int points, const std::string& label);
    // The level's three star thresholds; empty when the level has no entry.
    static const std::vector<int>& StarThresholds();

private:
    engine::Routine CountScoreText();
    engine::Routine FillScoreBar(int step);
    engine::Routine PopScoreOnMatch3(int points, engine::Vector3 position, std::string label, uint32_t color,
                                     int comboIndex);
    engine::GameObject* StarMarker(int k) const;
    engine::GameObject* FullStar(int k) const;

    WHUD& m_hud;
    engine::RoutineHandle m_countRoutine;
};

}  // namespace tamrik
