// Shared set-up of the tweening library's tests: a headless engine stepping 0.25 s frames,
// and the library's defaults put back after each test.
#pragma once

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace tween_test {

class TweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Tweens::Init();
        host().SetFrameSeconds(0.25);
    }
    void TearDown() override {
        engine::Tweens::Init();
        EngineTest::TearDown();
    }

    // A float that tweens write through a getter and setter, with every write kept.
    struct Probe {
        float value = 0.0f;
        std::vector<float> writes;
        std::function<float()> getter() {
            return [this] { return value; };
        }
        std::function<void(float)> setter() {
            return [this](float v) {
                value = v;
                writes.push_back(v);
            };
        }
    };

    engine::Tweener<float>::Ptr Linear(Probe& p, float end, float duration) {
        auto t = engine::Tweens::To(p.getter(), p.setter(), end, duration);
        t->SetEase(engine::TweenEase::Linear);
        return t;
    }

    std::vector<std::string> log;
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

}  // namespace tween_test
