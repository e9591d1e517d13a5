// Which progress a level belongs to: the main map, a marketing level or a league level.
#pragma once

namespace tamrik {

enum class LevelProgressType : int { Default = 0, Marketing = 1, League = 2 };

}  // namespace tamrik
