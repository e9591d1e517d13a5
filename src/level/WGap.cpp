/*
 * Lays straight segments over the stretches between neighbouring chains and tests a shot's line
 * against them to award a bonus. PopupateGaps fills the shared gapSegments list from the balls'
 * current path positions, and CheckGapNew only reads it, so the list must be rebuilt after the
 * chains move. The gap length stored with a segment becomes the bonus table's key through
 * GapSizeKey and GapSizeKeyText.
 */
#include "level/WGap.h"

#include <algorithm>
#include <cmath>

#include "level/LevelSounds.h"
#include "core/WLocalization.h"
#include "level/WBall.h"
#include "level/WChainOfChains.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMaths.h"
#include "level_features/WHUD.h"

namespace tamrik {

void WGap::PopupateGaps() {
    gapSegments.clear();
    WMain* main = WMain::Instance();
    if (!main) return;
    for (WLevelPath* path : main->levelPaths) {
        if (!path || !path->chainOfAllBalls || path->chainOfAllBalls->Count() == 0) continue;
        const auto& samples = path->pathCordinatesArray;
        if (samples.empty()) continue;
        const int lastIndex = static_cast<int>(samples.size()) - 1;
        for (auto* cn = path->chainOfAllBalls->First(); cn && cn->Next(); cn = cn->Next()) {
            WChain* rear = cn->Value.get();
            WChain* front = cn->Next()->Value.get();
            if (!rear || !front || rear->Count() == 0 || front->Count() == 0) continue;
            const int a = rear->Last()->Value->positionInPath;
            const int e = std::min(front->First()->Value->positionInPath, lastIndex);
            // Both ends index the samples, so they are held within them; when the front ball lies
            // behind this start, the loop adds nothing.
            int i = std::max(a, 0);
            const int distance = std::abs(i - e);
            // Pieces of at most MaxSegmentLength steps from the rear ball to the front ball.
            while (i <= e) {
                const int end = std::min(e, i + MaxSegmentLength);
                // Each piece carries the whole gap's length: 100 to 7100 gives pieces ending at
                // 3100, 6100 and 7100, all with distance 7000.
                gapSegments.push_back({{samples[i][0], samples[i][1]}, {samples[end][0], samples[end][1]}, distance});
                if (end == e) break;
                i += MaxSegmentLength;
            }
        }
    }
}

float WGap::GapSizeKey(float distance) {
    const double missing = (static_cast<double>(distance) - 640.0) / 640.0;
    // Rounds to tenths before choosing a key: 1600 steps give 1.5, while 1650 give 1.6 and so key
    // 2.
    const double k = std::nearbyint(missing * 10.0) / 10.0;
    if (k <= 1.5) return 1.5f;
    return static_cast<float>(std::min(std::nearbyint(k), 10.0));
}

std::string WGap::GapSizeKeyText(float key) {
    if (key == std::floor(key)) return std::to_string(static_cast<int>(key));
    return "1.5";
}

void WGap::CheckGapNew(engine::Vector3 shotPosition, engine::Vector3 shooterBallPosition) {
    if (gapSegments.empty()) return;
    for (const GapSegment& segment : gapSegments) {
        const engine::Vector3 x =
            WMaths::GetLineIntersection(shotPosition.xy(), shooterBallPosition.xy(), segment.left, segment.right);
        // The zero vector stands for no crossing.
        if (x == engine::Vector3::zero()) continue;
        if (engine::Vector2::Distance(x.xy(), shotPosition.xy()) < WMaths::GetRadiusOfBall()) continue;
        LevelSounds::Play(AudioTag::GapBonusScore, PlayMode::Frame);
        const auto& table = WGameSettings::gapValuesAndSize;
        const auto it = table.find(GapSizeKeyText(GapSizeKey(static_cast<float>(segment.distance))));
        const int points = it != table.end() ? it->second : 0;
        if (WHUD* hud = WHUD::instance()) hud->IncreseScore(points, x, WLocalization::Get("gap_bonus"), 0x0000FFFFu, "", -2);
        return;
    }
}

}  // namespace tamrik
