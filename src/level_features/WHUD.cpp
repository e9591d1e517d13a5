#include "level_features/WHUD.h"

#include "engine/GameObject.h"
#include "core/WLocalization.h"
#include "level/WMain.h"
#include "level_features/WChakraNew.h"

namespace tamrik {

WHUD* WHUD::instance() {
    if (!s_instance) s_instance = engine::FindObjectOfType<WHUD>();
    return s_instance.get();
}

void WHUD::Awake() {
    if (!s_instance) s_instance = this;
}

void WHUD::ResetStatics() {
    s_instance = nullptr;
    isBoosterUnlockedTutorialActive = false;
    showBoostersRoot = showBooster1 = showBooster2 = showBooster3 = false;
    booster1FirstUse = booster2FirstUse = booster3FirstUse = false;
}

void WHUD::IncreseScore(int points, engine::Vector3 position, const std::string& label, uint32_t color,
                        const std::string&, int comboIndex) {
    if (WMain* main = WMain::Instance()) main->scoreInCurrentLevel += points;
    // Keep the record bounded over a long level.
    if (labels.size() >= 1024) labels.erase(labels.begin(), labels.begin() + 512);
    std::string text = label;
    if (points != 0) text += "\n+" + std::to_string(points);
    labels.push_back({points, position, text, color, comboIndex});
}

void WHUD::IncreseScoreTask(int count, engine::Vector3 position) {
    WMain* main = WMain::Instance();
    const int combo = main ? main->comboCounter : 0;
    int points = 50 * count;
    std::string label;
    switch (combo) {
        case 0:
            if (main) main->IncrementStrikeBonus(position);
            break;
        case 1: label = WLocalization::Get("combo") + " x1"; points += 1000; break;
        case 2: label = WLocalization::Get("combo") + " x2"; points += 1500; break;
        case 3: label = WLocalization::Get("nice"); points += 3000; break;
        case 4: label = WLocalization::Get("awesome"); points += 6000; break;
        case 5: label = WLocalization::Get("fantastic"); points += 12000; break;
        default: points = 0; break;
    }
    IncreseScore(points, position, label, 0, "", combo);
    WChakraNew::ActionHappenedStatic(count);
}

void WHUD::IncreseScoreSpecial(int count, engine::Vector3 position) {
    IncreseScore(50 * count, position, "", 0, "", -1);
    WChakraNew::ActionHappenedStatic(count);
}

void WHUD::IncreseScoreBooster(int count, engine::Vector3 position) {
    IncreseScore(100 * count + 1000, position, "", 0, "", -1);
    WChakraNew::ActionHappenedStatic(count);
}

void WHUD::BoosterCountersFix(int booster) {
    boostersBooked.push_back(booster);
    if (WMain* main = WMain::Instance()) main->boosterUsedCounter += 1;
}

}  // namespace tamrik
