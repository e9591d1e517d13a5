// The game's easing functions. An Easer takes the normalised time of a motion (0 at its
// start, 1 at its end) and gives the eased fraction of the way, which the back and elastic
// eases take beyond 0..1. EaseType names the eases so that one can be chosen by number.
#pragma once

#include <functional>

namespace tamrik {

using Easer = std::function<float(float)>;

enum class EaseType : int {
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadInOut = 3,
    CubeIn = 4,
    CubeOut = 5,
    CubeInOut = 6,
    BackIn = 7,
    BackOut = 8,
    MiniBackIn = 9,
    MiniBackOut = 10,
    BackInOut = 11,
    ExpoIn = 12,
    ExpoOut = 13,
    ExpoInOut = 14,
    SineIn = 15,
    SineOut = 16,
    SineInOut = 17,
    ElasticIn = 18,
    ElasticOut = 19,
    ElasticInOut = 20,
    HollinBoucingIn = 21,
};

class Ease {
public:
    // The eases, made once. The Out, InOut and ElasticIn forms call their base eases through
    // these fields.
    static const Easer Linear;
    static const Easer QuadIn;
    static const Easer QuadOut;
    static const Easer QuadInOut;
    static const Easer CubeIn;
    static const Easer CubeOut;
    static const Easer CubeInOut;
    static const Easer BackIn;
    static const Easer BackOut;
    static const Easer MiniBackIn;
    static const Easer MiniBackOut;
    static const Easer BackInOut;
    static const Easer ExpoIn;
    static const Easer ExpoOut;
    static const Easer ExpoInOut;
    static const Easer SineIn;
    static const Easer SineOut;
    static const Easer SineInOut;
    static const Easer ElasticIn;
    static const Easer HollinBoucingIn;
    static const Easer ElasticOut;
    static const Easer ElasticInOut;

    // The ease of that name; Linear for 0 and for any value outside 1..21.
    static const Easer& FromType(EaseType type);
};

}  // namespace tamrik
