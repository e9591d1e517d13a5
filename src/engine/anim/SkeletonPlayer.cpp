/*
 * Plays animations on independent tracks and fires their events and pass ends as time crosses
 * them. An advance scales the elapsed seconds, then takes the tracks in order through their start
 * delay, their current entry and any queued entries that fall due within the step. An entry's time
 * runs on across loops and is folded into one pass only when it is read for display. Handlers may
 * change tracks while events fire, so such changes raise the track's version, and playback stops
 * when the number differs.
 */
#include "engine/anim/SkeletonPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
// Entry times and event times meet within this much (frame times do not add up exactly).
constexpr double kEps = 1e-7;
// Bounds the passes one call to Play walks for a looping entry, so a tiny duration against a long
// step cannot hold up the frame.
constexpr double kMaxPasses = 1000.0;
// Ends a track's advance after this many hand-overs, which entries of zero length could otherwise
// chain without using up time.
constexpr int kMaxSwitches = 64;

const SkeletonAnimation& EmptyAnimation() {
    static const SkeletonAnimation empty{"<empty>", 0.0f, {}, {}};
    return empty;
}
}  // namespace

const std::string& TrackEntry::animationName() const { return m_animation->name; }
float TrackEntry::animationEnd() const { return m_animation->duration; }
bool TrackEntry::IsComplete() const { return m_time + kEps >= double(m_animation->duration); }

SkeletonPlayer::SkeletonPlayer(std::string skeletonName) : m_dataName(std::move(skeletonName)) { Resolve(); }

void SkeletonPlayer::setSkeletonData(std::string name) {
    m_dataName = std::move(name);
    Resolve();
}

void SkeletonPlayer::Resolve() {
    m_data = m_dataName.empty() ? nullptr : SkeletonData::Find(m_dataName);
    // The fixed key limits this to one warning per player, whichever name is missing.
    if (!m_data && !m_dataName.empty() && m_warned.insert("skeleton").second)
        Debug::LogWarning("SkeletonPlayer: no skeleton named '" + m_dataName + "' is registered");
}

void SkeletonPlayer::Awake() {
    if (!m_startName.empty() && !GetCurrent(0)) SetAnimation(0, m_startName, m_startLoop);
}

void SkeletonPlayer::Initialize() {
    ClearTracks();
    Resolve();
    if (!m_startName.empty()) SetAnimation(0, m_startName, m_startLoop);
}

SkeletonPlayer::Track& SkeletonPlayer::TrackAt(int track) {
    size_t i = size_t(std::max(0, track));
    if (i >= m_tracks.size()) m_tracks.resize(i + 1);
    return m_tracks[i];
}

TrackEntryPtr SkeletonPlayer::MakeEntry(int track, const std::string& name, bool loop) {
    // Looks again, so a skeleton registered after the player was set up is still found.
    if (!m_data) Resolve();
    auto e = std::make_shared<TrackEntry>();
    e->m_track = std::max(0, track);
    e->m_loop = loop;
    if (const SkeletonAnimation* a = m_data ? m_data->FindAnimation(name) : nullptr) {
        e->m_animation = a;
        // m_animation is a bare pointer into the skeleton, so the entry shares ownership of the
        // whole table and plays on if the player switches to another.
        e->m_keep = m_data;
        return e;
    }
    const SkeletonAnimation* a = nullptr;
    for (const SkeletonAnimation& s : *m_implicit)
        if (s.name == name) a = &s;
    if (!a) {
        std::string where = gameObject() ? gameObject()->Path() : std::string("?");
        Debug::LogWarning("SkeletonPlayer on " + where + ": skeleton '" + m_dataName + "' has no animation '" + name +
                          "'; it plays for " + std::to_string(SkeletonAnimation::kDefaultDuration) + " s");
        // Kept under its name, so later requests reuse it and the warning comes once per name.
        SkeletonAnimation& made = m_implicit->emplace_back();
        made.name = name;
        a = &made;
    }
    e->m_animation = a;
    e->m_keep = m_implicit;
    return e;
}

TrackEntryPtr SkeletonPlayer::SetAnimation(int track, const std::string& name, bool loop) {
    TrackEntryPtr e = MakeEntry(track, name, loop);
    Track& t = TrackAt(track);
    t.queue.clear();
    t.current = e;
    ++t.version;
    return e;
}

TrackEntryPtr SkeletonPlayer::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    TrackEntryPtr e = MakeEntry(track, name, loop);
    Track& t = TrackAt(track);
    ++t.version;
    TrackEntryPtr last = t.queue.empty() ? t.current : t.queue.back();
    if (!last) {
        // Nothing plays: it starts now, after its delay.
        e->m_delay = std::max(0.0f, delay);
        t.current = e;
        return e;
    }
    double d = delay;
    if (d <= 0.0) {
        // Counted from where the previous entry will next complete a pass.
        double dur = last->m_animation->duration;
        double complete = last->m_time;
        if (dur > 0.0) {
            // A looping entry of 2 s at time 3 next completes at 4, so a delay of -0.5 starts the
            // new one at 3.5. kEps makes a time a hair short of a pass end count as past it.
            if (last->m_loop) complete = dur * (1.0 + std::floor(last->m_time / dur + kEps));
            else if (last->m_time < dur) complete = dur;
        }
        d = std::max(0.0, d + complete);
    }
    e->m_delay = d;
    t.queue.push_back(e);
    return e;
}

TrackEntryPtr SkeletonPlayer::SetEmptyAnimation(int track, float /*mixDuration*/) {
    auto e = std::make_shared<TrackEntry>();
    e->m_track = std::max(0, track);
    e->m_animation = &EmptyAnimation();
    e->m_empty = true;
    Track& t = TrackAt(track);
    t.queue.clear();
    t.current = e;
    ++t.version;
    return e;
}

void SkeletonPlayer::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= m_tracks.size()) return;
    Track& t = m_tracks[size_t(track)];
    t.current.reset();
    t.queue.clear();
    ++t.version;
}

void SkeletonPlayer::ClearTracks() {
    for (size_t i = 0; i < m_tracks.size(); ++i) ClearTrack(int(i));
}

TrackEntryPtr SkeletonPlayer::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= m_tracks.size()) return nullptr;
    return m_tracks[size_t(track)].current;
}

float SkeletonPlayer::GetAnimationDuration(const std::string& name) const {
    std::shared_ptr<const SkeletonData> d = m_data ? m_data : SkeletonData::Find(m_dataName);
    const SkeletonAnimation* a = d ? d->FindAnimation(name) : nullptr;
    return a ? a->duration : 0.0f;
}

const SkeletonBone* SkeletonPlayer::FindBone(const std::string& name) const {
    std::shared_ptr<const SkeletonData> d = m_data ? m_data : SkeletonData::Find(m_dataName);
    return d ? d->FindBone(name) : nullptr;
}

bool SkeletonPlayer::GetBoneWorldPosition(const std::string& name, Vector3& out) const {
    const SkeletonBone* b = FindBone(name);
    if (!b) return false;
    const BonePose pose = CurrentBonePose(name);
    out = transform()->TransformPoint(Vector3{b->x + pose.x, b->y + pose.y, 0.0f});
    return true;
}

BonePose SkeletonPlayer::CurrentBonePose(const std::string& bone, int track) const {
    TrackEntryPtr e = GetCurrent(track);
    if (!e || e->m_empty || !e->m_animation) return {};
    return e->m_animation->PoseAt(bone, CurrentTime(track));
}

std::string SkeletonPlayer::CurrentAnimationName(int track) const {
    TrackEntryPtr e = GetCurrent(track);
    return e && !e->m_empty ? e->animationName() : std::string();
}

float SkeletonPlayer::CurrentTime(int track) const {
    TrackEntryPtr e = GetCurrent(track);
    if (!e) return 0.0f;
    double dur = e->m_animation->duration;
    if (dur <= 0.0) return 0.0f;
    // With a 2 s duration and time 5, a looping entry reads 1 and a non-looping one holds at 2.
    return float(e->m_loop ? std::fmod(e->m_time, dur) : std::min(e->m_time, dur));
}

bool SkeletonPlayer::Play(Track& track, TrackEntry& entry, double from, double to) {
    struct Item {
        double time;
        int order;  // events before the pass end at the same moment
        const SkeletonEventData* event;
    };
    std::vector<Item> items;
    const double dur = entry.m_animation->duration;
    // The window leaves out its start and takes in its end, so an event on the border of two steps
    // fires in the first only. A fresh entry also takes in the start, or events at time 0 would be
    // lost.
    const double lo = entry.m_fresh ? from - kEps : from + kEps;
    const double hi = to + kEps;
    auto inWindow = [&](double t) { return entry.m_fresh ? (t >= lo && t <= hi) : (t > lo && t <= hi); };
    if (dur <= 0.0) {
        // With no length there is no time to cross, so everything fires once, when the entry first
        // plays.
        if (entry.m_fresh) {
            for (const SkeletonEventData& e : entry.m_animation->events) items.push_back({from, 0, &e});
            items.push_back({from, 1, nullptr});
        }
    } else if (!entry.m_loop) {
        for (const SkeletonEventData& e : entry.m_animation->events)
            if (e.time <= dur + kEps && inWindow(e.time)) items.push_back({e.time, 0, &e});
        if (inWindow(dur)) items.push_back({dur, 1, nullptr});
    } else {
        // A fresh window starts just below 0, and the clamp keeps that from giving pass -1.
        double first = std::floor(std::max(0.0, lo) / dur);
        double last = std::min(std::floor(hi / dur), first + kMaxPasses);
        for (double k = first; k <= last; k += 1.0) {
            for (const SkeletonEventData& e : entry.m_animation->events)
                if (inWindow(k * dur + e.time)) items.push_back({k * dur + e.time, 0, &e});
            // Pass k begins where pass k - 1 ends, so k = 0 has no end to report. From 1.5 to 4.5
            // with a 2 s duration, Complete fires at 2 and 4.
            if (k >= 1.0 && inWindow(k * dur)) items.push_back({k * dur, 1, nullptr});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.time < b.time || (a.time == b.time && a.order < b.order);
    });
    // Cleared before handlers run, so events at the start are not due again if one of them cuts
    // this call short.
    entry.m_fresh = false;
    const unsigned version = track.version;
    for (const Item& it : items) {
        entry.m_time = std::max(from, it.time);
        if (it.event) {
            World::Get().Guard(this, "skeleton event", [&] { CustomEvent.Invoke(entry, *it.event); });
        } else {
            World::Get().Guard(this, "skeleton complete", [&] { Complete.Invoke(entry); });
        }
        if (!alive() || track.version != version || track.current.get() != &entry) return false;
    }
    entry.m_time = to;
    return true;
}

void SkeletonPlayer::AdvanceTrack(size_t index, double seconds) {
    Track& t = m_tracks[index];  // tracks sit in a deque: handlers adding tracks leave this in place
    // This copy keeps the entry alive while it plays, even if a handler replaces it.
    TrackEntryPtr e = t.current;
    if (!e) return;
    double remaining = seconds;
    if (e->m_delay > 0.0) {
        double used = std::min(remaining, e->m_delay);
        e->m_delay -= used;
        remaining -= used;
        if (e->m_delay > kEps) return;
        e->m_delay = 0.0;
    }
    for (int n = 0; n < kMaxSwitches; ++n) {
        TrackEntryPtr next = t.queue.empty() ? nullptr : t.queue.front();
        const double t0 = e->m_time;
        const double t1 = t0 + remaining;
        if (!next || next->m_delay > t1 + kEps) {
            Play(t, *e, t0, t1);
            return;
        }
        // The queued entry takes over part way through this advance.
        const double at = std::max(next->m_delay, t0);
        // With the old entry at 0.8, a step of 0.5 and a delay of 1.0, the old one plays its last
        // 0.2 and the new one gets 0.3. A false result means the queue may have changed, so `next`
        // may no longer be its front.
        if (!Play(t, *e, t0, at)) return;
        t.queue.pop_front();
        ++t.version;
        remaining = std::max(0.0, t1 - at);
        // The delay has been served; left in place, the next advance would wait it out again.
        next->m_delay = 0.0;
        next->m_time = 0.0;
        next->m_fresh = true;
        t.current = next;
        e = next;
    }
}

void SkeletonPlayer::Advance(double seconds) {
    const double dt = std::max(0.0, seconds * double(m_timeScale));
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        AdvanceTrack(i, dt);
        // A handler may have destroyed or disabled the player, and later tracks then stay where
        // they are.
        if (!alive() || !isActiveAndEnabled()) return;
    }
}

}  // namespace engine
