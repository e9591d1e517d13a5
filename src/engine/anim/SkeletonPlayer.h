// Plays a registered skeleton's named animations on numbered tracks. Each track has a current
// entry and a queue: `SetAnimation` replaces what the track plays at once, `AddAnimation`
// queues an entry that takes over `delay` seconds after the one before it started (a delay of
// 0 or less counts from that one's end). The time an advance crosses fires the animation's
// events and, at the end of every pass, `Complete`. An animation the skeleton does not know
// plays for a default duration, with a warning, so code waiting for its end still moves on.
// Nothing is drawn here: the drawing layer reads the current animation and its time, or the
// bone poses (SkeletonPoser applies them to parts named after the bones).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class TrackEntry {
public:
    const std::string& animationName() const;
    int trackIndex() const { return m_track; }
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    // Seconds since the entry started playing (delays not counted).
    float trackTime() const { return float(m_time); }
    // Seconds still to wait before it plays (queued entries: after the previous one started).
    float delay() const { return float(m_delay); }
    // Seconds of one pass.
    float animationEnd() const;
    // At least one pass has been played to its end.
    bool IsComplete() const;
    bool isEmptyAnimation() const { return m_empty; }

private:
    friend class SkeletonPlayer;
    const SkeletonAnimation* m_animation = nullptr;
    std::shared_ptr<const void> m_keep;  // whatever owns the animation
    int m_track = 0;
    bool m_loop = false;
    bool m_empty = false;
    double m_time = 0.0;
    double m_delay = 0.0;
    bool m_fresh = true;  // not advanced yet: events at time 0 are still due
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class SkeletonPlayer : public AnimatedBehaviour {
public:
    SkeletonPlayer() = default;
    explicit SkeletonPlayer(std::string skeletonName);

    const std::string& skeletonDataName() const { return m_dataName; }
    void setSkeletonData(std::string name);
    std::shared_ptr<const SkeletonData> skeletonData() const { return m_data; }

    // The animation track 0 starts with on waking and on Initialize (empty: none).
    const std::string& animationName() const { return m_startName; }
    void setAnimationName(std::string name) { m_startName = std::move(name); }
    bool startingLoop() const { return m_startLoop; }
    void setStartingLoop(bool loop) { m_startLoop = loop; }
    // Empties every track and starts the starting animation again.
    void Initialize();

    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
    // Plays nothing on the track, through an empty entry (which completes at once).
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();
    // The track's current entry, or null.
    TrackEntryPtr GetCurrent(int track) const;

    float timeScale() const { return m_timeScale; }
    void setTimeScale(float s) { m_timeScale = s; }
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }

    // Seconds of one pass of a named animation; 0 when the skeleton has none.
    float GetAnimationDuration(const std::string& name) const;
    const SkeletonBone* FindBone(const std::string& name) const;
    // A bone's pose in what the track plays now (the rest pose when nothing plays or the
    // animation has no keys for it).
    BonePose CurrentBonePose(const std::string& bone, int track = 0) const;
    // A bone's position in the world (through the player's transform), its rest position
    // moved by its pose on track 0; false for no such bone.
    bool GetBoneWorldPosition(const std::string& name, Vector3& out) const;

    // For drawing: what track 0 (or another) shows and how far into its pass it is.
    std::string CurrentAnimationName(int track = 0) const;
    float CurrentTime(int track = 0) const;

    // Every pass's end, and the animations' own events.
    Event<TrackEntry&> Complete;
    Event<TrackEntry&, const SkeletonEventData&> CustomEvent;

    void Awake() override;
    void Advance(double seconds) override;

private:
    struct Track {
        TrackEntryPtr current;
        std::deque<TrackEntryPtr> queue;
        unsigned version = 0;  // changes whenever the track is set, queued onto or cleared
    };

    void Resolve();
    TrackEntryPtr MakeEntry(int track, const std::string& name, bool loop);
    Track& TrackAt(int track);
    // Plays `entry` over its window; false when a handler changed the track (or the player).
    bool Play(Track& track, TrackEntry& entry, double from, double to);
    void AdvanceTrack(size_t index, double seconds);

    std::string m_dataName;
    std::shared_ptr<const SkeletonData> m_data;
    std::string m_startName;
    bool m_startLoop = false;
    float m_timeScale = 1.0f;
    Color m_color = Color::white();
    std::deque<Track> m_tracks;  // a deque: growing it leaves existing tracks in place
    std::shared_ptr<std::deque<SkeletonAnimation>> m_implicit = std::make_shared<std::deque<SkeletonAnimation>>();
    std::set<std::string> m_warned;
};

}  // namespace engine
