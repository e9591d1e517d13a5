// What a floating score label does on screen: it rises a little and fades out over its life,
// and the emphasis its animator plays (a combo's name, a strike, a gap or charm bonus, a
// power-up announcement) swells it for a moment. The label's template and state table are
// registered here.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace tamrik {

class ScoreLabelView : public engine::Component {
public:
    static constexpr const char* kTemplate = "Level/ScoreLabel";
    static constexpr const char* kController = "ScoreLabel";
    static constexpr const char* kDefaultState = "ScoreLabel_in";
    // How far the label rises over its life, in canvas units.
    static constexpr float kRise = 70.0f;

    engine::Animator* animator = nullptr;
    engine::ui::CanvasGroup* group = nullptr;

    // A label closer than this to a newer one fades out at once, so labels never pile up into
    // an unreadable blot.
    static constexpr float kClearWidth = 150.0f;
    static constexpr float kClearHeight = 48.0f;
    static constexpr float kMakeRoomSeconds = 0.15f;

    // Whether a label at `older` is in the way of a new one at `newer`.
    static bool InTheWay(engine::Vector3 older, engine::Vector3 newer);

    // The swell of a state at a point of it (0..1): 1 for none.
    static float SwellFor(const char* state, float t);

    // Safe to call more than once.
    static void Register();

    void LateUpdate() override;

private:
    bool m_started = false;
    float m_age = 0.0f;
    engine::Vector3 m_baseScale{1, 1, 1};
    engine::Vector3 m_basePosition;
    float m_fadeLeft = -1.0f;  // seconds of its quick fade once a newer label took its place
};

}  // namespace tamrik
