// A sequence: tweens, intervals and callbacks laid out on one timeline and played as one
// tween (with its own delay, loops, ease and callbacks). Tweens placed in a sequence are
// played by it only. Build a sequence before it starts; once it has started it is fixed.
//
//   auto s = engine::Tweens::NewSequence();
//   s->Append(engine::Tweens::Scale(tr, 1.1f, 0.1f));
//   s->Append(engine::Tweens::Scale(tr, 1.0f, 0.1f));
//   s->InsertCallback(0.05f, [] { ... });
#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    using Ptr = std::shared_ptr<Sequence>;

    // Use Tweens::NewSequence(), which registers the sequence with the library.
    Sequence();

    // After everything placed so far.
    Ptr Append(Tween::Ptr tween);
    // At the same time as the tween appended, joined or inserted last.
    Ptr Join(Tween::Ptr tween);
    // At `position` seconds from the sequence's start.
    Ptr Insert(float position, Tween::Ptr tween);
    // An empty stretch after everything placed so far.
    Ptr AppendInterval(float seconds);
    Ptr AppendCallback(Callback fn);
    Ptr InsertCallback(float position, Callback fn);

    int itemCount() const { return int(m_items.size()); }

protected:
    void Render(double from, double to) override;
    void Rewind() override;
    void OnKilled() override;

private:
    bool CanChange(const char* what) const;
    bool Adopt(const Tween::Ptr& tween);
    void Place(double start, Tween::Ptr tween);
    void PlaceCallback(double position, Callback fn);
    void Forward(double a, double b);
    void Backward(double a, double b);

    struct Item {
        double start = 0.0;
        Tween::Ptr tween;  // or a callback
        Callback callback;
        bool fired = false;
    };
    std::vector<Item> m_items;
    double m_lastStart = 0.0;
    uint64_t m_renderSerial = 0;
};

}  // namespace engine
