/*
 * Answers questions about level numbers from a fixed table and a short list of levels, and sets
 * the local depth of a mask.
 */
#include "level_features/TutorialLevels.h"

#include <map>

#include "engine/GameObject.h"

namespace tamrik {

namespace {
const std::map<int, int>& Table() {
    // Built once, on the first call, and constant afterwards.
    static const std::map<int, int> table = [] {
        std::map<int, int> t{{1, 1},   {2, 2},   {3, 4},   {4, 6},   {5, 8},   {6, 9},   {8, 10},  {9, 12},
                             {12, 13}, {16, 15}, {19, 16}, {23, 17}, {25, 18}, {31, 19}, {33, 20}, {46, 21},
                             {61, 22}, {91, 25}, {106, 26}, {121, 27}, {151, 29}, {166, 30}, {221, 33}, {261, 34},
                             {301, 35}, {861, 49}, {1561, 66}, {1621, 67}, {1701, 68}, {1801, 69}, {1901, 70},
                             {2001, 71}, {2101, 72}, {2201, 73}, {2301, 74}, {2501, 75}, {2701, 76}};
        // Every 40 levels from 341 to 781, and from 901 to 1501.
        for (int level = 341, id = 36; level <= 781; level += 40, ++id) t[level] = id;
        // The id goes up by one per step: 901 gives 50, 941 gives 51 and 1501 gives 65, just below
        // the 66 listed for 1561. The loop before it ends with 47 at level 781.
        for (int level = 901, id = 50; level <= 1501; level += 40, ++id) t[level] = id;
        return t;
    }();
    return table;
}
}  // namespace

int TutorialLevels::MapTutorialId(int level) {
    // Only exact level numbers match, so level 7 gives 0 and not the tutorial of level 6.
    auto it = Table().find(level);
    return it == Table().end() ? 0 : it->second;
}

bool TutorialLevels::IsBoosterGiftLevel(int level) {
    switch (level) {
        case 5:
        case 8:
        case 12:
        case 19:
        case 25:
        case 33: return true;
        default: return false;
    }
}

// Level 5 gives a booster but is left out here, which leaves 8, 12, 19, 25 and 33.
bool TutorialLevels::IsTutorialBoosterLevel(int level) { return level != 5 && IsBoosterGiftLevel(level); }

void TutorialLevels::SetZOfDepthMask(engine::GameObject* mask) {
    if (!mask) return;
    const engine::Vector3 p = mask->transform()->localPosition();
    mask->transform()->setLocalPosition({p.x, p.y, -0.5f});
}

}  // namespace tamrik
