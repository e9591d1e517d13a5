// What a floating score label does on screen: it rises a little and fades out over its life,
// and the emphasis its animator plays (a combo's name, a strike, a gap or charm bonus, a
// power-up announcement) swells it for a moment. Labels never pile up: bare points that come
// at once in one place join into one sum, and a newer label makes the older ones in its way
// fade. The label's template and state table are registered here.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
namespace ui {
class CanvasGroup;
class Text;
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
    // A label that shows bare points ("+N") and is younger than this takes in the points of a
    // bare-points label that comes in its way: several at once read as one "+sum".
    static constexpr float kMergeSeconds = 0.8f;
    // The swell and length of the bump a label plays when it takes in more points.
    static constexpr float kBumpSwell = 0.3f;
    static constexpr float kBumpSeconds = 0.25f;

    // Whether a label at `older` is in the way of a new one at `newer`.
    static bool InTheWay(engine::Vector3 older, engine::Vector3 newer);

    // The points of a label's text when it shows nothing but them ("\n+N"), else -1.
    static long long BarePoints(const std::string& text);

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
    long long m_points = -1;   // the bare points shown (with those taken in), or -1
    float m_bumpAge = -1.0f;   // seconds since it last took in points, or -1
    // The animator's state last shown and its emphasis (an index of the emphases, or -1).
    std::string m_state;
    int m_emphasis = -1;

    static int EmphasisOf(const char* state);
    static float SwellAt(int emphasis, float t);

    engine::ui::Text* LabelText() const;
    // Shows `points` more in this label's sum.
    void TakeIn(long long points);
};

}  // namespace tamrik
