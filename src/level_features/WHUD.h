// The level scene's heads-up display as the level core sees it: the score, the level clock,
// the booster buttons and the end-of-level hand-offs. This first form keeps the score and the
// level clock and remembers the labels and requests it was given, so the level plays and can
// be checked without the display's widgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tamrik {

class WHUD : public engine::Component {
public:
    // One score label the display was asked to show.
    struct ScoreLabel {
        int points = 0;
        engine::Vector3 position;
        std::string text;
        uint32_t color = 0;
        int comboIndex = 0;
    };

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

    // Adds the points to the level score and shows the label (an empty text shows none).
    void IncreseScore(int points, engine::Vector3 position, const std::string& label, uint32_t color,
                      const std::string& secondText, int comboIndex);
    // A match of `count` balls, scored by the combo counter.
    void IncreseScoreTask(int count, engine::Vector3 position);
    // Balls destroyed by a special ball: 50 each.
    void IncreseScoreSpecial(int count, engine::Vector3 position);
    // Balls destroyed by a booster: 100 each plus 1000.
    void IncreseScoreBooster(int count, engine::Vector3 position);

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
    std::vector<ScoreLabel> labels;

    void Awake() override;
    static void ResetStatics();

private:
    static inline engine::Ref<WHUD> s_instance;
};

}  // namespace tamrik
