// A level canvas link of the test's own: the running animations and the quit-level
// confirmation as the test sets them. Without a `quit` answer there is no confirmation to ask.
#pragma once

#include <functional>
#include <utility>

#include "level/LevelLinks.h"

namespace testing_support {

class LevelCanvasFake : public tamrik::ILevelCanvas {
public:
    using Answer = std::function<void()>;
    std::function<int()> running = [] { return 0; };
    std::function<void(Answer confirm, Answer cancel)> quit;

    LevelCanvasFake() = default;
    LevelCanvasFake(const LevelCanvasFake&) = delete;
    LevelCanvasFake& operator=(const LevelCanvasFake&) = delete;
    ~LevelCanvasFake() override {
        if (&tamrik::LevelLinks::Canvas() == this) tamrik::LevelLinks::SetCanvas(nullptr);
    }
    // Installs the fake (again after a reset of the game's state, which puts the game's back).
    void Install() { tamrik::LevelLinks::SetCanvas(this); }

    int TasksCountInAction() override { return running(); }
    bool ShowQuitLevelDialog(Answer confirm, Answer cancel) override {
        if (!quit) return false;
        quit(std::move(confirm), std::move(cancel));
        return true;
    }
};

}  // namespace testing_support
