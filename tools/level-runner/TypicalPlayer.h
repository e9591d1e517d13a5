// A typical player for headless runs, beside the best-case one of ScriptedPlayer: it plays with
// a person's limits. It sees only what is on the screen (the balls out of the entry and short of
// the hole, the shooter's current and next ball) and looks at the front of each chain, the end
// nearest its hole: there it picks a run of two or three of its colour (the frontmost it sees,
// not the best of all runs), or puts its ball by a single one. It leads the target by the speed
// it has watched the ball move with, a guess whose error grows with the distance, and its hand
// adds an error of its own. It waits between shots as long as a person takes to look, choose and
// click, now and then shoots at some other ball of its colour, swaps with the right button when
// only the next ball has a use near the front, fires a bomb from the booster row when a chain
// comes near its hole, and draws every chance from its own seed, so a run repeats.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "level/WBallType.h"

namespace tamrik {

class WBall;

class TypicalPlayer {
public:
    // Each knob's default and the reason for it; every one is a level-runner option.
    struct Knobs {
        // --reaction MIN MAX: seconds from a shot to the next press. A person who is not
        // hurrying looks at the chain, picks a target, moves the mouse and clicks about once a
        // second; 0.6 s is a quick look, 1.2 s a slow one.
        double reactionMin = 0.6;
        double reactionMax = 1.2;
        // --front-balls N: how many balls from the front of a chain a person takes in when
        // choosing, about two or three runs: the eye stays where the danger is.
        int frontBalls = 10;
        // --wrong-picks SHARE: the share of shots that go at some other visible ball of the
        // colour (a misread colour, a hurried choice, a run that looked longer): one in ten.
        double wrongPicks = 0.1;
        // --aim-error DEG: the hand's error, as the standard deviation of the shot's angle. A
        // mouse aimed at a ball a few centimetres away on the screen strays by about 2 degrees.
        double aimErrorDegrees = 2.0;
        // --lead-error SHARE: how far off the lead is, as the standard deviation of its relative
        // error per world unit of distance (a ball eight units away is led with a 120 % error):
        // the farther the target, the worse a person judges where it will be.
        double leadErrorPerUnit = 0.15;
        // --watch SECONDS: how long a ball is watched to judge its speed on the screen; a chain
        // that just stopped or turned back is still led by what was seen before.
        double watchSeconds = 0.4;
        // --swap-seconds S: the pause after a swap before the next press (the swap's animation
        // and a second look at the new ball).
        double swapSeconds = 0.4;
        // --booster-at SHARE: a chain's front past this share of its path is "near the hole":
        // where a person reaches for a booster.
        double boosterAt = 0.8;
        // --defend-at SHARE: on a boss level, a chain's front past this share of its path
        // draws the shots away from the boss: a person defends first when the balls come close.
        double defendAt = 0.6;
        // --boosters N: bombs held at the start of a level and fired when a chain nears its hole.
        // A player past the bomb's unlock level gets boosters from chests, the daily bonus and
        // events now and then, and keeps one for a tight spot.
        int boosters = 1;
        uint32_t seed = 1;
    };

    explicit TypicalPlayer(const Knobs& knobs) : m_knobs(knobs), m_rng(knobs.seed) {}

    // Called once per frame before the frame runs: watches the balls and queues the pointer
    // events of its move.
    void Act();

    // A run of balls of the colour along one chain, counted from the front (index 0 is the
    // frontmost ball the player sees).
    struct Run {
        int first = 0;
        int length = 0;
    };
    // The runs of `colour` among `fromFront` (touching balls in order from the front; a gap
    // ends a run: `gapAfter[i]` is true when ball i and ball i + 1 do not touch), within the
    // first `window` balls.
    static std::vector<Run> RunsFromFront(const std::vector<WBallType>& fromFront, const std::vector<bool>& gapAfter,
                                          WBallType colour, int window);
    // The run a person picks: the frontmost one of two balls or more, else the frontmost single
    // ball; -1 when there is none.
    static int PickRun(const std::vector<Run>& runs);
    // Where to aim at a ball seen at `at` that moves with `velocity` (world units a second), the
    // shot flying `flightSeconds`, the lead misjudged by `leadError` (a share: 0.2 leads 20 %
    // too far, -1 not at all).
    static engine::Vector3 LeadPoint(engine::Vector3 at, engine::Vector3 velocity, double flightSeconds,
                                     double leadError);
    // Whether a person swaps: the current ball has nothing to build on near the front and the
    // next has, and there was no swap since the last shot.
    static bool Swaps(bool currentHasUse, bool nextHasUse, bool swappedSinceShot);

    // Parses the knob option at argv[i] (and its values, moving i past them) into `knobs`; false
    // with `error` empty when argv[i] is no knob option, false with a message for a bad value.
    static bool ParseKnob(int argc, char** argv, int& i, Knobs& knobs, std::string& error);
    static const char* const kKnobUsage;

    int shots = 0;
    int swaps = 0;
    int wrongPicks = 0;
    int boostersUsed = 0;

private:
    struct Seen {
        WBall* ball = nullptr;
        engine::Vector3 at;
        engine::Vector3 velocity;
        float share = 0.0f;  // of its path covered
    };
    struct Track {
        double time = 0.0;
        engine::Vector3 at;
        double previousTime = -1.0;
        engine::Vector3 previousAt;
    };
    struct Choice {
        Seen target;
        int runLength = 0;
    };

    void Watch();
    // The visible balls of each path, frontmost first.
    const std::vector<std::vector<Seen>>& Paths() const { return m_paths; }
    std::optional<Choice> Choose(WBallType colour, int window) const;
    bool LooksClear(engine::Vector3 from, engine::Vector3 to, const WBall* target) const;
    std::optional<Seen> FrontTarget() const;
    float FrontShare() const;
    bool TryBooster();
    void Shoot(const Seen& target);
    void ShootAt(engine::Vector3 world);
    void Press(engine::Vector2 screen, int button);
    double Draw(double lo, double hi);
    double Normal(double sigma);

    Knobs m_knobs;
    std::mt19937 m_rng;
    std::unordered_map<const WBall*, Track> m_tracks;
    std::vector<std::vector<Seen>> m_paths;
    std::optional<int> m_pressedButton;
    engine::Vector2 m_pressedAt;
    double m_nextPressTime = 0.0;
    bool m_swappedSinceShot = false;
    bool m_boosterArmed = false;
};

}  // namespace tamrik
