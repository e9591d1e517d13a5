/*
 * Plays the shooter through queued pointer input, choosing each shot from the balls now on the
 * paths. Act is meant to be called once a frame and spreads a shot over several calls: one
 * presses, the next releases, a few wait, and then a new target is picked. It tries the boss
 * first, then a blast for the fire ball, then the best run for the loaded or the next ball, and
 * last a throw into the open. These searches share one test for a clear line, and Click turns the
 * chosen field point into a press, with an aiming error for a human.
 */
#include "ScriptedPlayer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WShooter.h"
#include "level/WShooterInput.h"
#include "level_features/WVaduvor.h"
#include "engine/Math.h"
#include "level/PathBalls.h"

namespace tamrik {

namespace {
constexpr float kBallRadius = 0.32f;

// Whether the straight line from `from` to `to` passes clear of every ball but the target.
bool ClearOfEveryBall(engine::Vector2 from, engine::Vector2 to, const WBall* target,
                      const std::vector<ScriptedPlayer::SeenBall>& balls) {
    // The clearance is 2 * 0.32 * 0.95 = 0.608, a little under the ball diameter of 0.64, so a
    // ball that would barely be grazed does not rule out the shot.
    return ScriptedPlayer::ClearLine(from, to, target, balls, 2.0f * kBallRadius * 0.95f);
}
// Some path's leading ball has rolled past this share of its path.
bool BallsNearAHole(float share) {
    WMain* main = WMain::Instance();
    if (!main) return false;
    for (WLevelPath* path : main->levelPaths) {
        if (!path || path->pathCordinatesArray.empty()) continue;
        // positionInPath is an index into the path's samples: with 1000 samples and a share of
        // 0.7, a ball at 750 counts and one at 650 does not.
        if (WBall* last = path->GetLastBallInPath())
            if (static_cast<float>(last->positionInPath) > share * static_cast<float>(path->pathCordinatesArray.size()))
                return true;
    }
    return false;
}
}  // namespace

// Takes the positions once, so a search can test many lines without working them out again. The
// entries point at the game's own balls and hold places of this moment, so the list should not be
// kept over a frame. Without a main it is empty, which makes any line look clear.
std::vector<ScriptedPlayer::SeenBall> ScriptedPlayer::BallsInSight() {
    std::vector<SeenBall> seen;
    WMain* main = WMain::Instance();
    if (!main) return seen;
    WBall::ParentMatrix parentMatrix;
    ForEachPathBall(*main, [&](WBall* ball) {
        const engine::Vector3 p = ball->WorldPositionFast(parentMatrix);
        seen.push_back({ball, {p.x, p.y}});
    });
    return seen;
}

// Adapter for callers that hold plain balls; the pointers must not be null.
bool ScriptedPlayer::ClearLine(engine::Vector2 from, engine::Vector2 to, const WBall* target,
                               const std::vector<WBall*>& balls, float clearance) {
    std::vector<SeenBall> seen;
    seen.reserve(balls.size());
    for (WBall* b : balls) {
        const engine::Vector3 p = b->WorldPositionFast();
        seen.push_back({b, {p.x, p.y}});
    }
    return ClearLine(from, to, target, seen, clearance);
}

bool ScriptedPlayer::ClearLine(engine::Vector2 from, engine::Vector2 to, const WBall* target,
                               const std::vector<SeenBall>& balls, float clearance) {
    const engine::Vector2 d = to - from;
    const float len2 = d.sqrMagnitude();
    // Shooter and target at the same place: there is nothing in between, and the division by len2
    // below would be by zero.
    if (len2 <= 0.0f) return true;
    for (const SeenBall& b : balls) {
        // The target is told apart by its pointer. With a null target, as for the boss or a throw,
        // each ball on the paths can block.
        if (b.ball == target) continue;
        const engine::Vector2 p = b.at;
        // t is how far along the line the ball's nearest point lies, 0 at the shooter and 1 at the
        // target. For a line from (0, 0) to (0, 10) and a ball at (0.5, 4), t is 0.4 and the
        // distance 0.5, which blocks at a clearance of 0.608.
        const float t = ((p - from).x * d.x + (p - from).y * d.y) / len2;
        // Balls behind the shooter or beyond the target cannot stop the shot.
        if (t <= 0.0f || t >= 1.0f) continue;
        // Balls level with the last 3 percent of the line do not block either. On a line of 10
        // units that is the last 0.3, where the target's neighbours in the chain lie.
        const engine::Vector2 closest = from + d * t;
        // Closer than a ball diameter to the line before the target: the shot would hit it.
        if ((p - closest).magnitude() < clearance && t < 0.97f) return false;
    }
    return true;
}

std::optional<ScriptedPlayer::Target> ScriptedPlayer::FindBossTarget() {
    WVaduvor* boss = WVaduvor::Instance();
    WMain* main = WMain::Instance();
    WShooter* shooter = WShooter::instance();
    // Null when there is no boss, so testing character first in the condition below also guards
    // the uses of boss after it.
    engine::GameObject* character = boss ? boss->VaduvorCharactedInGame.get() : nullptr;
    if (!character || !main || !shooter || !boss->bossShown || boss->moveState != WVaduvor::BossMoveState::STANDING ||
        WVaduvor::GetNumerOfStandsLeft() == 0)
        return std::nullopt;
    const engine::Vector3 s3 = shooter->transform()->position(), b3 = character->transform()->position();
    if (!ClearOfEveryBall({s3.x, s3.y}, {b3.x, b3.y}, nullptr, BallsInSight())) return std::nullopt;
    // The run length is 0 because a hit on the boss builds no run; Act uses only the point.
    return Target{{b3.x, b3.y, 0.0f}, 0};
}

engine::Vector3 ScriptedPlayer::FindThrowPoint() {
    WMain* main = WMain::Instance();
    WShooter* shooter = WShooter::instance();
    if (!shooter) return {};
    const engine::Vector3 s3 = shooter->transform()->position();
    const engine::Vector2 from{s3.x, s3.y};
    const std::vector<SeenBall> balls = main ? BallsInSight() : std::vector<SeenBall>{};
    // Straight up first, then ever wider to either side.
    using engine::kPi;
    for (int k = 0; k < 24; ++k) {
        // Steps of 15 degrees that switch sides: k = 0 gives 0, 1 gives 15, 2 gives -15, 3 gives
        // 30, and 23 gives 180. The 24 tries go once round the circle.
        const float turn = float((k + 1) / 2) * (k % 2 ? 1.0f : -1.0f) * kPi / 12.0f;
        // The line is tested over 16 units, but the point returned lies only 2 units out on the
        // same line, since the press needs just the direction.
        const engine::Vector2 to = from + engine::Vector2{-std::sin(turn), std::cos(turn)} * 16.0f;
        if (ClearOfEveryBall(from, to, nullptr, balls)) {
            const engine::Vector2 aim = from + engine::Vector2{-std::sin(turn), std::cos(turn)} * 2.0f;
            return {aim.x, aim.y, 0.0f};
        }
    }
    // All directions are blocked, so the ball goes straight up regardless.
    return {s3.x, s3.y + 2.0f, 0.0f};
}

// Finds the ball furthest along its path that a straight shot can reach, whatever its colour.
std::optional<ScriptedPlayer::Target> ScriptedPlayer::FindBlastTarget() {
    WMain* main = WMain::Instance();
    WShooter* shooter = WShooter::instance();
    if (!main || !shooter) return std::nullopt;
    const engine::Vector3 s3 = shooter->transform()->position();
    const std::vector<SeenBall> balls = BallsInSight();
    std::optional<Target> best;
    // Below any real share, so a ball at the very start of its path can still be chosen.
    float bestDanger = -1.0f;
    for (WLevelPath* path : main->levelPaths) {
        if (!path || !path->chainOfAllBalls || path->pathCordinatesArray.empty()) continue;
        const float samples = static_cast<float>(path->pathCordinatesArray.size());
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            if (!cn->Value) continue;
            for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) {
                WBall* ball = bn->Value;
                const float danger = static_cast<float>(ball->positionInPath) / samples;
                // Comes before the line test because that one walks all the balls. On a tie the
                // ball found first stays.
                if (danger <= bestDanger) continue;
                const engine::Vector3 p3 = ball->WorldPositionFast();
                if (!ClearOfEveryBall({s3.x, s3.y}, {p3.x, p3.y}, ball, balls)) continue;
                bestDanger = danger;
                best = Target{{p3.x, p3.y, 0.0f}, 0};
            }
        }
    }
    return best;
}

// Splits each chain into runs of compatible balls and scores those the given type can join, plus
// those that start with an exploding ball. Returns the best one in a clear line, or nothing.
std::optional<ScriptedPlayer::Target> ScriptedPlayer::FindTarget(WBallType type) {
    WMain* main = WMain::Instance();
    WShooter* shooter = WShooter::instance();
    if (!main || !shooter || ToInt(type) > 20) return std::nullopt;
    const engine::Vector3 s3 = shooter->transform()->position();
    const engine::Vector2 from{s3.x, s3.y};
    const std::vector<SeenBall> balls = BallsInSight();
    std::optional<Target> best;
    float bestScore = -1e9f;
    for (WLevelPath* path : main->levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        const int samples = static_cast<int>(path->pathCordinatesArray.size());
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            WChain* chain = cn->Value.get();
            if (!chain) continue;
            // The loop has no step of its own: bn jumps to the ball after the run at the end of
            // the body, so a continue added in between would hang it.
            for (auto* bn = chain->First(); bn;) {
                // One run of compatible balls at a time.
                WBall* first = bn->Value;
                int run = 0;
                // Starts at bn, so the walk moves on by at least one ball even when the run counts
                // none.
                auto* end = bn;
                for (auto* it = bn; it && WBall::AreCompatibleTypes(it->Value, first); it = it->Next()) {
                    ++run;
                    end = it;
                }
                auto* after = end->Next();
                // A ball that blows up its neighbours when hit is worth a run of three.
                const bool explodes = first->type == WBallType::mine_ball || first->type == WBallType::ball_firework ||
                                      first->type == WBallType::ball_startBomb ||
                                      first->type == WBallType::ball_startRocket;
                if ((WBall::AreCompatibleTypes(first, type) && !WBall::IsSpecial(first)) || explodes) {
                    // Aim at the run's middle ball, led by the chain's movement over the flight.
                    auto* mid = bn;
                    // A run of 1 stays on its ball, a run of 3 moves one on to the true middle,
                    // and a run of 4 moves two on to the third ball.
                    for (int k = 0; k < run / 2; ++k) mid = mid->Next();
                    WBall* ball = mid->Value;
                    const engine::Vector3 p3 = ball->WorldPositionFast();
                    const float dist = (engine::Vector2{p3.x, p3.y} - from).magnitude();
                    // The shot covers 0.02 * 2.2 * speedOfBallShot units in a tick: at speed 10
                    // that is 0.44, so 4.4 units take 10 ticks. The floor of 1 keeps a speed of 0
                    // from dividing by zero.
                    const float flightTicks = dist / (0.02f * 2.2f * std::max(1, main->currentLevel.speedOfBallShot));
                    // The chain's speed is taken as samples per tick, so speed 2 over 10 ticks
                    // leads by 20 samples.
                    const int lead = static_cast<int>(static_cast<float>(chain->Speed()) * flightTicks);
                    // Keeps the led index on the path near both ends. The inner max keeps the
                    // upper bound from dropping below the lower one when the path has no samples,
                    // in which case the aim stays on the ball's present place.
                    const int index = std::clamp(ball->positionInPath + lead, 0, std::max(0, samples - 1));
                    engine::Vector3 aim = p3;
                    if (samples > 0) {
                        const auto& sm = path->pathCordinatesArray[static_cast<size_t>(index)];
                        aim = {sm[0], sm[1], 0.0f};
                    }
                    if (ClearOfEveryBall(from, {aim.x, aim.y}, ball, balls)) {
                        // Longer runs first; among equals the one nearest the hole.
                        const float danger = samples > 0 ? static_cast<float>(ball->positionInPath) / samples : 0.0f;
                        // The shot ball joins the run, so a run of 2 is worth 3. The full worth
                        // goes into the target, where the swap and pair decisions read it.
                        const int worth = explodes ? 3 : run + 1;
                        // Worth counts up to 3 and the place on the path adds at most 5 points, so
                        // place cannot outweigh length. A pair at 0.9 gets 20 + 4.5 = 24.5 and a
                        // three at 0.1 gets 30.5; a worth of 6 scores like a worth of 3.
                        const float score = static_cast<float>(std::min(worth, 3)) * 10.0f + danger * 5.0f;
                        if (score > bestScore) {
                            bestScore = score;
                            best = Target{aim, worth};
                        }
                    }
                }
                bn = after;
            }
        }
    }
    return best;
}

// Swaps only to gain a run of three that the loaded ball lacks. With 2 against 3 it swaps, with 3
// against 5 it does not, though the perfect player would.
bool ScriptedPlayer::HumanSwaps(const std::optional<Target>& mine, const std::optional<Target>& other) {
    return other && other->runLength >= 3 && (!mine || mine->runLength < 3);
}

// Rotates the aim about from, counterclockwise for positive degrees, and keeps its distance and z.
// From (0, 0), an aim at (2, 0) turned by 90 degrees becomes (0, 2).
engine::Vector3 ScriptedPlayer::TurnAim(engine::Vector3 from, engine::Vector3 aim, double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    const double dx = double(aim.x) - from.x, dy = double(aim.y) - from.y;
    return {float(from.x + dx * c - dy * s), float(from.y + dx * s + dy * c), aim.z};
}

// Queues the press only. The release comes from the next Act, which is told to do so by
// m_released.
void ScriptedPlayer::Click(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (m_human) {
        if (WShooter* shooter = WShooter::instance()) {
            // aimErrorDegrees is the standard deviation, so about two shots in three fall within
            // it. Each click draws anew from m_rng, which makes the order of draws part of a
            // seeded run.
            std::normal_distribution<double> error(0.0, m_human->aimErrorDegrees);
            world = TurnAim(shooter->transform()->position(), world, error(m_rng));
        }
    }
    const engine::Vector2 s = FieldPress(world);
    // The move goes first, so the pointer is already at the spot when the press arrives.
    engine::Input::QueuePointerMove(s);
    engine::Input::QueuePointerDown(s);
    m_released = false;
}

engine::Vector2 ScriptedPlayer::FieldPress(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    // A press on the display (a booster button, the chakra crystal) would not reach the field:
    // press nearer the shooter along the same aim instead.
    if (WShooter* shooter = WShooter::instance(); shooter && !engine::ui::EventSystem::RaycastAll({s.x, s.y}).empty()) {
        const engine::Vector3 from = shooter->transform()->position();
        const engine::Vector3 d = world - from;
        const float length = engine::Vector2{d.x, d.y}.magnitude();
        // Keeps the direction but presses 1.2 units from the shooter: for an offset of (3, 4),
        // length 5, the point becomes (0.72, 0.96). A point almost on the shooter has no direction
        // to keep, so it is left as it is.
        if (length > 1e-3f) s = camera->WorldToScreenPoint(from + d * (1.2f / length));
    }
    return {s.x, s.y};
}

// Works as a small state machine on m_released, m_waitFrames and m_nextPressTime, and does at most
// one thing per call: release, wait, swap or press. The release must come first, since a press
// left down would hold up everything else.
void ScriptedPlayer::Act() {
    if (!m_released) {
        // Release where the press went down: the shooter fires on the release.
        const engine::Vector3 m = engine::Input::mousePosition();
        engine::Input::QueuePointerUp({m.x, m.y});
        m_released = true;
        // Two calls pass before the shooter is looked at again, for the perfect player as well.
        m_waitFrames = 2;
        if (m_human) {
            std::uniform_real_distribution<double> reaction(m_human->reactionMin, m_human->reactionMax);
            // A human also waits a random reaction time in game seconds, drawn once per shot or
            // swap and not on each frame.
            m_nextPressTime = engine::Time::timeAsDouble() + reaction(m_rng);
        }
        return;
    }
    if (m_waitFrames > 0) {
        --m_waitFrames;
        return;
    }
    if (m_human && engine::Time::timeAsDouble() < m_nextPressTime) return;
    WShooter* shooter = WShooter::instance();
    if (!shooter || !shooter->CanShoot() || !shooter->currentBallToShoot) return;
    const WBallType current = shooter->currentBallToShoot->type;
    if (const auto boss = FindBossTarget()) {
        const auto match = FindTarget(current);
        // The boss comes first unless the loaded ball completes a run of three while some chain is
        // past 70 percent of its path.
        if (!(match && match->runLength >= 3 && BallsNearAHole(0.7f))) {
            ++shotsQueued;
            Click(boss->point);
            return;
        }
    }
    if (current == WBallType::firechakra_ball) {
        // The fire ball cannot be swapped away: it blasts where it lands.
        ++shotsQueued;
        const engine::Vector3 s = shooter->transform()->position();
        const auto blast = FindBlastTarget();
        // With no ball in a clear line, the fire ball goes straight up.
        Click(blast ? blast->point : engine::Vector3{s.x, s.y + 2.0f, 0.0f});
        return;
    }
    const WBallType next = shooter->nextBallToShoot ? shooter->nextBallToShoot->type : WBallType::any;
    const auto mine = FindTarget(current);
    std::optional<Target> other;
    // The same type would find the same target, so the second search is skipped and no swap
    // follows.
    if (next != current) other = FindTarget(next);
    // A ball that carries an armed booster (the twister, the fire bomb) cannot be swapped away:
    // it is shot, as a player shoots it.
    engine::Transform* carried = shooter->currentBallToShoot->transform();
    const bool armed = carried->Find("TwisterBall") || carried->Find("ZorbelFireBomb");
    // -1 for no target ranks below any run, so a next ball with somewhere to go beats a loaded one
    // without.
    const int mineRun = mine ? mine->runLength : -1;
    const int otherRun = other ? other->runLength : -1;
    // The comparison is strict: equal runs do not swap, which keeps the two balls from changing
    // places over and over.
    const bool swap = !armed && (m_human ? HumanSwaps(mine, other) : otherRun > mineRun);
    if (swap) {
        WShooterInput::StartSwap(shooter);
        ++swaps;
        // Leaves the swap three calls to settle. The shot is then chosen afresh, with the balls as
        // they stand by that time.
        m_waitFrames = 3;
        if (m_human) {
            std::uniform_real_distribution<double> reaction(m_human->reactionMin, m_human->reactionMax);
            m_nextPressTime = engine::Time::timeAsDouble() + reaction(m_rng);
        }
        return;
    }
    // Every pair lengthens the chain by a ball: the perfect player builds one at a time and
    // waits a little for a match before the next.
    const double now = engine::Time::timeAsDouble();
    const bool pair = mine && mine->runLength < 3;
    // Returns without a press, so later calls look again and shoot at once if a run of three turns
    // up before kPairPause is over. A human does not hold back like this.
    if (!m_human && pair && now - m_lastPairTime < kPairPause) return;
    if (pair) m_lastPairTime = now;
    ++shotsQueued;
    if (mine) {
        Click(mine->point);
    } else {
        // Nothing to build on: throw the ball away off the field, where no chain is in the way.
        Click(FindThrowPoint());
    }
}

}  // namespace tamrik
