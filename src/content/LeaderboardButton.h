// The map's leaderboard button, under the meta buttons of the upper left corner.
#pragma once

namespace engine {
class Transform;
}

namespace tamrik {

class LeaderboardButton {
public:
    static void AddTo(engine::Transform* canvasRoot);
};

}  // namespace tamrik
