/*
 * Registers the label template with its animator states, then animates a label from its own
 * LateUpdate. On its first update a label records where it was placed and settles with its
 * neighbours: it either hands its points to one of them and destroys itself, or starts their quick
 * fade. From then on scale, height and opacity are computed afresh from its age, the animator's
 * state and two timers. One table of emphases supplies both the controller's states and the swell
 * sizes, so the two agree on names.
 */
#include "content/level/ScoreLabelView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level_features/WHUD.h"
#include "engine/Math.h"

namespace tamrik {

using namespace engine;

namespace {
// `length` is the state's time in seconds; `swell` is the extra scale at its peak, so 0.45 means
// 1.45 times the size.
struct Emphasis {
    const char* state;
    float length;
    float swell;
};
constexpr Emphasis kEmphases[] = {
    {"Combo_nice", 0.6f, 0.45f},    {"Combo_awesome", 0.7f, 0.65f}, {"Combo_fantastic", 0.8f, 0.9f},
    {"Strike", 0.5f, 0.5f},         {"GapBonus", 0.5f, 0.35f},      {"BonusCharm", 0.6f, 0.45f},
    {"Powerups_label_in", 0.5f, 0.3f},
};

GameObject* BuildLabel() {
    ui::RectTransform* rt = ui::UiFactory::CreateRect("ScoreLbl", nullptr, {0, 0}, {420, 120});
    GameObject* go = rt->gameObject();
    go->setLayer(LayerMask::UI);
    auto* animator = go->AddComponent<Animator>();
    animator->setController(ScoreLabelView::kController);
    auto* group = go->AddComponent<ui::CanvasGroup>();
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    auto* view = go->AddComponent<ScoreLabelView>();
    view->animator = animator;
    view->group = group;
    ui::Text* text = ui::UiFactory::CreateText("Text", go->transform(), "", 34, {0, 0}, {420, 120});
    text->setFontStyle(FontStyle::Bold);
    text->setHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    text->setVerticalOverflow(ui::VerticalWrapMode::Overflow);
    text->setColor(Color::FromBytes(255, 246, 214));
    auto* outline = text->gameObject()->AddComponent<ui::Outline>();
    outline->setEffectDistance({2.0f, -2.0f});
    return go;
}
}  // namespace

int ScoreLabelView::EmphasisOf(const char* state) {
    for (size_t i = 0; i < std::size(kEmphases); ++i)
        if (std::strcmp(kEmphases[i].state, state) == 0) return static_cast<int>(i);
    return -1;
}

// Half a sine wave: 1 at both ends and the full swell in the middle. For Combo_nice, 0 gives 1,
// 0.5 gives 1.45, and times past 1 stay at about 1.
float ScoreLabelView::SwellAt(int emphasis, float t) {
    if (emphasis < 0) return 1.0f;
    return 1.0f + kEmphases[static_cast<size_t>(emphasis)].swell * std::sin(engine::kPi * std::clamp(t, 0.0f, 1.0f));
}

float ScoreLabelView::SwellFor(const char* state, float t) { return SwellAt(EmphasisOf(state), t); }

void ScoreLabelView::Register() {
    if (Templates::TryFind(kTemplate)) return;
    auto controller = AnimatorController::Define(kController);
    controller->AddState(kDefaultState, WHUD::kLabelLifetime);
    // An emphasis plays once and falls back to the default state, which has no entry in the table
    // and so no swell.
    for (const Emphasis& e : kEmphases) controller->AddState(e.state, e.length).Then(kDefaultState);
    controller->SetDefaultState(kDefaultState);
    Templates::Register(kTemplate, BuildLabel);
}

bool ScoreLabelView::InTheWay(Vector3 older, Vector3 newer) {
    return std::fabs(older.x - newer.x) < kClearWidth && std::fabs(older.y - newer.y) < kClearHeight;
}

long long ScoreLabelView::BarePoints(const std::string& text) {
    static constexpr std::string_view kLead = "\n+";
    // At least one digit must follow the lead, and at most 15 may, which keeps the number built
    // below well within a long long. The digits of "\n+250" build up as 2, 25, 250.
    if (text.size() <= kLead.size() || text.size() > kLead.size() + 15 || text.compare(0, kLead.size(), kLead) != 0)
        return -1;
    long long points = 0;
    for (size_t i = kLead.size(); i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        points = points * 10 + (text[i] - '0');
    }
    return points;
}

ui::Text* ScoreLabelView::LabelText() const { return gameObject()->GetComponentInChildren<ui::Text>(true); }

// Needs a label that already shows bare points, since a -1 would be counted into the sum. 100
// taking in 50 becomes 150. The age is left alone, so a merged label still fades at its original
// time.
void ScoreLabelView::TakeIn(long long points) {
    m_points += points;
    const std::string text = "\n+" + std::to_string(m_points);
    if (ui::Text* label = LabelText()) label->setText(text);
    gameObject()->setName("HUDlbl" + text);
    m_bumpAge = 0.0f;
}

void ScoreLabelView::LateUpdate() {
    // The display places the label right after making it; its motion starts from there. The
    // older labels in its way under the same display make room.
    if (!m_started) {
        m_started = true;
        m_baseScale = transform()->localScale();
        m_basePosition = transform()->localPosition();
        if (ui::Text* label = LabelText()) m_points = BarePoints(label->text());
        std::vector<ScoreLabelView*> inTheWay;
        // Labels that have not started yet have no recorded place, and those already fading are
        // leaving anyway. Local positions can be compared only under the same parent.
        for (ScoreLabelView* other : FindObjectsOfType<ScoreLabelView>())
            if (other != this && other->m_started && other->m_fadeLeft < 0.0f &&
                other->transform()->parent() == transform()->parent() &&
                InTheWay(other->transform()->localPosition(), m_basePosition))
                inTheWay.push_back(other);
        // Bare points coming where a young bare-points label shows join its sum; this one goes.
        if (m_points >= 0)
            for (ScoreLabelView* other : inTheWay)
                if (other->m_points >= 0 && other->m_age < kMergeSeconds) {
                    other->TakeIn(m_points);
                    // Hidden at once, and the return skips the quick fade below, so the other
                    // labels in the way stay.
                    if (group) group->setAlpha(0.0f);
                    Object::Destroy(gameObject());
                    return;
                }
        for (ScoreLabelView* other : inTheWay) other->m_fadeLeft = kMakeRoomSeconds;
    }
    m_age += Time::deltaTime();
    const float life = m_age / WHUD::kLabelLifetime;
    float swell = 1.0f;
    if (animator) {
        // The state's emphasis is looked up again only when the state shown changes.
        const std::string& state = animator->CurrentStateName(0);
        if (state != m_state) {
            m_state = state;
            m_emphasis = EmphasisOf(state.c_str());
        }
        swell = SwellAt(m_emphasis, animator->CurrentNormalizedTime(0));
    }
    if (m_bumpAge >= 0.0f) {
        m_bumpAge += Time::deltaTime();
        if (m_bumpAge < kBumpSeconds) swell *= 1.0f + kBumpSwell * std::sin(engine::kPi * m_bumpAge / kBumpSeconds);
        else m_bumpAge = -1.0f;
    }
    // Pops in over its first tenth of a second, rises, and fades over its last half second.
    const float pop = std::min(1.0f, m_age / 0.1f);
    // Computed from the stored base, not the current value, so the factors do not build up from
    // frame to frame.
    transform()->setLocalScale(m_baseScale * (pop * swell));
    transform()->setLocalPosition(m_basePosition + Vector3{0.0f, kRise * std::min(life, 1.0f), 0.0f});
    float alpha = std::clamp((WHUD::kLabelLifetime - m_age) / 0.5f, 0.0f, 1.0f);
    if (m_fadeLeft >= 0.0f) {
        // Stops at 0 because a negative value means no quick fade. Taking the lower alpha keeps a
        // label in its final fade from brightening again.
        m_fadeLeft = std::max(0.0f, m_fadeLeft - Time::deltaTime());
        alpha = std::min(alpha, m_fadeLeft / kMakeRoomSeconds);
    }
    if (group) group->setAlpha(alpha);
}

}  // namespace tamrik
