// The map's meta buttons at the screen's upper corners: settings, inbox, the daily bonus
// while one is offered, the weekly VIP once unlocked, and the special offer while it runs.
#pragma once

namespace engine {
class Transform;
}

namespace tamrik {

class MetaButtons {
public:
    static void AddTo(engine::Transform* canvasRoot);
};

}  // namespace tamrik
