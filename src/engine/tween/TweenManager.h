// The tweening library's registry and its once-per-frame step (right after Update). Game
// code uses engine::Tweens; this is the machinery behind it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Defaults given to every new tween, and the room kept for running tweens.
struct TweenSettings {
    TweenEase defaultEase = TweenEase::OutQuad;  // sequences play linearly unless told otherwise
    LoopType defaultLoopType = LoopType::Restart;
    bool defaultAutoKill = true;
    bool defaultUnscaled = false;
    int tweenCapacity = 200;
    int sequenceCapacity = 50;
    // Misuse (changing a running sequence, controlling a tween inside one) is logged as a
    // warning; off leaves only errors.
    bool logWarnings = true;
};

class TweenManager {
public:
    static TweenManager& Get();

    void Init(const TweenSettings& settings);
    const TweenSettings& settings() const { return m_settings; }

    void Add(std::shared_ptr<Tween> tween);
    // Advances every running top-level tween by the frame's delta.
    void Step();

    int Kill(const void* target, bool complete);
    int Complete(const void* target);
    int KillAll(bool complete);
    int CompleteAll();
    // Drops every tween without callbacks (the application is quitting).
    void Clear();

    bool IsTweening(const void* target) const;
    int ActiveCount() const;
    int PlayingCount() const;

    void Warn(const std::string& message) const;

    // While one is alive, tweens move without firing callbacks (silent jumps).
    struct SilentScope {
        SilentScope() { ++Get().silentDepth; }
        ~SilentScope() { --Get().silentDepth; }
        SilentScope(const SilentScope&) = delete;
        SilentScope& operator=(const SilentScope&) = delete;
    };
    int silentDepth = 0;

private:
    TweenManager();
    std::vector<std::shared_ptr<Tween>> Snapshot(const void* target, bool all) const;
    void Compact();

    TweenSettings m_settings;
    std::vector<std::shared_ptr<Tween>> m_tweens;  // creation order
    bool m_stepping = false;
};

}  // namespace engine
