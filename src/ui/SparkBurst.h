// A burst of sparks on an interface canvas: `count` sparks fly out from the object's place up
// to `distance` units and fade within `duration` seconds. It can also keep bursting, for a
// running sparkle, until stopped.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tamrik {

class SparkBurst : public engine::Component {
public:
    int count = 12;
    float distance = 220.0f;
    float duration = 0.6f;
    engine::Color tint = engine::Color::white();
    std::string sprite = "FX/Spark";

    void Play();
    // A burst every `interval` seconds until Stop.
    void PlayLooping(float interval);
    void Stop();
    bool looping() const { return m_looping; }
    int plays() const { return m_plays; }

private:
    int m_plays = 0;
    bool m_looping = false;
};

}  // namespace tamrik
