// The start screen's row of meta buttons under the top bar: settings, inbox, the daily bonus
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
