// The tutorial levels: the map tutorial each level shows, the levels that give a booster, and
// where a depth mask sits in depth.
#pragma once

namespace engine {
class GameObject;
}

namespace tamrik {

enum class TutorialPanelShape : int { Normal = 0, Long = 1, Wide = 2 };

class TutorialLevels {
public:
    static constexpr int PrelevelBoosterShowLevel = 6;

    // The map tutorial of a level; 0 for a level without one.
    static int MapTutorialId(int level);
    static bool IsBoosterGiftLevel(int level);
    static bool IsTutorialBoosterLevel(int level);
    // Local z -0.5, x and y kept.
    static void SetZOfDepthMask(engine::GameObject* mask);
};

}  // namespace tamrik
