/*
 * Lays tweens and callbacks out along one timeline and moves them when the base tween calls
 * Render. The building calls go through CanChange, so the item list is fixed once playing starts
 * and a pass can refer to items by index. Render bends the span by the sequence's ease and hands
 * it to Forward or Backward, which sort the items due and send each tween to its own local time
 * with GotoTime.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
struct Event {
    double time;
    size_t index;
    double local;  // the tween's own time to go to
};
}  // namespace

// Sequences keep real time along their timeline unless given an ease.
Sequence::Sequence() { m_ease = TweenEase::Linear; }

bool Sequence::CanChange(const char* what) const {
    if (IsActive() && !IsStarted()) return true;
    TweenManager::Get().Warn(std::string("A sequence can't ") + what + " once it has started or been killed");
    return false;
}

bool Sequence::Adopt(const Tween::Ptr& tween) {
    if (!CanChange("take new tweens")) return false;
    if (!tween || !tween->IsActive() || tween.get() == this) {
        TweenManager::Get().Warn("A sequence was given a missing or killed tween");
        return false;
    }
    if (tween->m_parent || tween->IsStarted()) {
        TweenManager::Get().Warn("A tween that has started or sits in a sequence can't be placed in another");
        return false;
    }
    // An endless tween has an infinite FullDuration, which would make the sequence's own length
    // infinite too.
    if (tween->m_loops < 0) {
        TweenManager::Get().Warn("An endless tween placed in a sequence plays once");
        tween->m_loops = 1;
    }
    tween->m_parent = this;
    return true;
}

// FullDuration counts the tween's delay and loops. Appending 2 s, joining 3 s and appending again
// starts the three at 0, 0 and 3, as m_duration is the furthest end so far.
void Sequence::Place(double start, Tween::Ptr tween) {
    const double end = start + tween->FullDuration();
    Item item;
    item.start = start;
    item.tween = std::move(tween);
    m_items.push_back(std::move(item));
    m_lastStart = start;
    m_duration = std::max(m_duration, end);
}

Sequence::Ptr Sequence::Append(Tween::Ptr tween) {
    if (Adopt(tween)) Place(m_duration, std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

Sequence::Ptr Sequence::Join(Tween::Ptr tween) {
    if (Adopt(tween)) Place(m_lastStart, std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

Sequence::Ptr Sequence::Insert(float position, Tween::Ptr tween) {
    if (Adopt(tween)) Place(std::max(0.0f, position), std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

Sequence::Ptr Sequence::AppendInterval(float seconds) {
    if (CanChange("grow") && seconds > 0.0f) m_duration += seconds;
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

Sequence::Ptr Sequence::AppendCallback(Callback fn) {
    PlaceCallback(m_duration, std::move(fn));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

Sequence::Ptr Sequence::InsertCallback(float position, Callback fn) {
    PlaceCallback(std::max(0.0f, position), std::move(fn));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::PlaceCallback(double position, Callback fn) {
    if (!CanChange("take new callbacks") || !fn) return;
    Item item;
    item.start = position;
    item.callback = std::move(fn);
    m_duration = std::max(m_duration, item.start);
    m_items.push_back(std::move(item));
}

void Sequence::Render(double from, double to) {
    // The sequence's own ease bends its timeline.
    auto map = [this](double x) {
        if (m_duration <= 0.0 || EaseIsLinear()) return x;
        return static_cast<double>(EaseAt(static_cast<float>(x / m_duration))) * m_duration;
    };
    // An ease that swings back can put b before a while time runs forward, so the mapped ends
    // choose the direction. Equal ends count as forward, which lets a sequence of no length fire
    // its callbacks at 0.
    const double a = map(from), b = map(to);
    if (b >= a) Forward(a, b);
    else Backward(a, b);
}

// Plays from a to b (a <= b): callbacks passed and tweens reached fire in time order; a tween
// still running at b is written last at b's place among the events.
void Sequence::Forward(double a, double b) {
    (void)a;
    std::vector<Event> events;
    events.reserve(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& it = m_items[i];
        if (!it.tween) {
            if (!it.fired && it.start <= b) events.push_back({it.start, i, 0.0});
            continue;
        }
        Tween& c = *it.tween;
        if (c.m_killed || it.start > b) continue;
        const double local = std::min(b - it.start, c.FullDuration());
        // A tween not yet started goes on even at local time 0, so that it starts.
        if (c.m_started && c.m_elapsed == local) continue;
        // With b at 1.0, a tween over 0..0.4, a callback at 0.5 and a tween over 0.3..2 get the
        // times 0.4, 0.5 and 1.0; the last goes to local time 0.7.
        events.push_back({it.start + local, i, local});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.time < y.time; });
    // A callback may move the sequence and so run a nested pass, which raises the serial and makes
    // this one stop. The pointer below keeps the sequence alive if a callback drops the last other
    // holder.
    const uint64_t serial = ++m_renderSerial;
    Tween::Ptr keep = shared_from_this();
    for (const Event& e : events) {
        Item& it = m_items[e.index];
        if (!it.tween) {
            // Set before the call, so a nested pass doesn't fire it again. It is set in silence
            // too, when Fire calls nothing.
            it.fired = true;
            Fire(it.callback, "sequence");
        } else if (it.tween->TargetAlive()) {
            it.tween->GotoTime(e.local);
        }
        // Killed, or moved again by one of its own callbacks: that call did the rest.
        if (m_killed || serial != m_renderSerial) return;
    }
}

// Plays back from a to b (a > b): tweens are put back latest first; callbacks past b are
// armed again for the next pass forward.
void Sequence::Backward(double a, double b) {
    (void)a;
    std::vector<Event> events;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& it = m_items[i];
        if (!it.tween) {
            if (it.start > b) it.fired = false;
            continue;
        }
        Tween& c = *it.tween;
        if (c.m_killed || !c.m_started) continue;
        const double local = std::clamp(b - it.start, 0.0, c.FullDuration());
        if (c.m_elapsed == local) continue;
        events.push_back({it.start, i, local});
    }
    // Where two tweens write the same property, the one that starts earlier writes last and its
    // value stands.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.time > y.time; });
    const uint64_t serial = ++m_renderSerial;
    Tween::Ptr keep = shared_from_this();
    for (const Event& e : events) {
        Item& it = m_items[e.index];
        if (it.tween->TargetAlive()) it.tween->GotoTime(e.local);
        if (m_killed || serial != m_renderSerial) return;
    }
}

// Runs between Restart loops. It calls Backward directly, past the ease, so that the children are
// taken to their starts.
void Sequence::Rewind() {
    TweenManager::SilentScope quiet;
    Backward(m_duration, 0.0);
}

// Kill refuses a tween that has a parent, so the children are marked directly.
void Sequence::OnKilled() {
    for (Item& it : m_items)
        if (it.tween) it.tween->MarkKilled();
}

}  // namespace engine
