/*
 * Turns what is on the screen into pointer events, at most one press or one release per call of
 * Act. Each call first rebuilds the list of visible balls per path, frontmost first, and the
 * choosing methods then read that list rather than the level. A chosen target passes through a
 * lead, an angular error and a screen press, and the press is held over to the next call, which
 * releases it and sets the earliest time of the following one. All chances come from one
 * generator, so adding, dropping or reordering a draw changes the rest of a seeded run.
 */
#include "TypicalPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ScriptedPlayer.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDriver.h"
#include "data/InventoryHelper.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"
#include "level_features/WVaduvor.h"

namespace tamrik {

namespace {
// In world units, while the constants below count path samples: the same ball is 0.64 here and 640
// there, so the two measures must not be mixed.
constexpr float kBallDiameter = 0.64f;
// Path samples a ball is from its neighbour when they touch (a ball's diameter is 640), with
// room for a seam that is closing.
constexpr int kTouching = 700;
// A ball still half under the entry's mouth, or going down the hole, is not one to aim at.
constexpr int kHiddenAtEntry = 640;
constexpr int kHiddenAtHole = 320;
// A person sees a ball plainly in the way of a shot, not one that grazes the line: a ball counts
// as in the way when its centre lies within this of the line (a clean miss needs a diameter).
constexpr float kPlainlyInTheWay = 0.6f * kBallDiameter;
// A ball seen moving more than this many world units a second was a ball taken from the pool
// and put somewhere else, not one that moved.
constexpr float kNoBallMovesThatFast = 12.0f;

// Tests the centre of a ball, the edges of the screen included. With no main camera nothing counts
// as visible, so Watch then lists no balls.
bool OnScreen(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return s.x >= 0 && s.y >= 0 && s.x <= float(engine::Screen::width()) && s.y <= float(engine::Screen::height());
}

// The current ball carries a booster that is fired, not swapped: the bomb, the shock wave, the
// twister.
bool CarriesBooster(WBall* ball) {
    if (!ball) return false;
    engine::Transform* t = ball->transform();
    return t->Find("ZorbelBallBomb") || t->Find("ZorbelFireBomb") || t->Find("TwisterBall");
}

// A level speed of 5 gives 11 world units a second. The floor of 1 keeps the result above zero,
// which Shoot needs because it divides by it.
double ShotSpeed() {
    WMain* main = WMain::Instance();
    // World units a second: the shot moves 2.2 x its speed x the tick length each tick.
    return 2.2 * std::max(1, main ? main->currentLevel.speedOfBallShot : 1);
}
}  // namespace

// The numbers in brackets repeat the defaults of Knobs by hand; a default changed there has to be
// changed here too.
const char* const TypicalPlayer::kKnobUsage =
    "typical player: --reaction MIN MAX (0.6 1.2) --front-balls N (10) --wrong-picks SHARE (0.1) --aim-error DEG (2)\n"
    "                --lead-error SHARE (0.15) --watch S (0.4) --swap-seconds S (0.4) --booster-at SHARE (0.8)\n"
    "                --defend-at SHARE (0.6) --boosters N (1)";

// A false return has two meanings, told apart by the error text, which is why it is cleared first:
// left empty, the caller may try the option elsewhere; filled, the option was a knob with a bad
// value.
bool TypicalPlayer::ParseKnob(int argc, char** argv, int& i, Knobs& knobs, std::string& error) {
    error.clear();
    const std::string a = argv[i];
    struct Real {
        const char* name;
        double* value;
        double lo, hi;
    };
    // The entries point into the caller's knobs, so a match is parsed straight into its field.
    // Both limits are also quoted in the error message.
    const Real reals[] = {
        {"--wrong-picks", &knobs.wrongPicks, 0.0, 1.0},       {"--aim-error", &knobs.aimErrorDegrees, 0.0, 45.0},
        {"--lead-error", &knobs.leadErrorPerUnit, 0.0, 10.0}, {"--watch", &knobs.watchSeconds, 0.05, 5.0},
        {"--swap-seconds", &knobs.swapSeconds, 0.0, 10.0},    {"--booster-at", &knobs.boosterAt, 0.0, 1.0},
        {"--defend-at", &knobs.defendAt, 0.0, 1.0},
    };
    // Moves i onto the value before parsing it, so after success i stands on the last argument
    // used and the caller's own loop step goes on to the next option.
    auto real = [&](const std::string& name, double lo, double hi, double& out) {
        if (i + 1 >= argc) {
            error = name + " needs a number";
            return false;
        }
        const std::string v = argv[++i];
        if (!engine::ParseFiniteNumber(v, lo, hi, out)) {
            char range[64];
            std::snprintf(range, sizeof range, " needs a number from %g to %g", lo, hi);
            error = name + range + ", not \"" + v + "\"";
            return false;
        }
        return true;
    };
    for (const Real& r : reals)
        if (a == r.name) return real(a, r.lo, r.hi, *r.value);
    if (a == "--reaction") {
        // Both times go into locals first, so a bad second number or a reversed pair leaves the
        // knobs as they were. Equal times are accepted and give a fixed pause.
        double lo = 0, hi = 0;
        if (!real(a, 0.05, 10.0, lo) || !real(a, 0.05, 10.0, hi)) return false;
        if (hi < lo) {
            error = "--reaction needs its shortest time first";
            return false;
        }
        knobs.reactionMin = lo;
        knobs.reactionMax = hi;
        return true;
    }
    if (a == "--front-balls" || a == "--boosters") {
        if (i + 1 >= argc) {
            error = a + " needs a count";
            return false;
        }
        const std::string v = argv[++i];
        long long n = 0;
        // Zero boosters is a valid wish, but a window of zero front balls would leave nothing to
        // choose from, so that count starts at 1.
        const long long lo = a == "--boosters" ? 0 : 1;
        if (!engine::ParseWholeNumber(v, lo, 100, n)) {
            error = a + " needs a whole number from " + std::to_string(lo) + " to 100, not \"" + v + "\"";
            return false;
        }
        (a == "--boosters" ? knobs.boosters : knobs.frontBalls) = int(n);
        return true;
    }
    return false;
}

std::vector<TypicalPlayer::Run> TypicalPlayer::RunsFromFront(const std::vector<WBallType>& fromFront,
                                                             const std::vector<bool>& gapAfter, WBallType colour,
                                                             int window) {
    // With red, red, blue, red all touching, red gives the runs {0, 2} and {3, 1}; a gap after
    // ball 0 splits the first into {0, 1} and {1, 1}. A run that crosses the window's end counts
    // just the balls inside it. Reading gapAfter at i - 1 is in range because an earlier run must
    // exist before it is read.
    std::vector<Run> runs;
    const int n = std::min(int(fromFront.size()), window);
    for (int i = 0; i < n; ++i) {
        if (!WBall::AreCompatibleTypes(fromFront[size_t(i)], colour)) continue;
        const bool joins = !runs.empty() && runs.back().first + runs.back().length == i &&
                           !gapAfter[size_t(i - 1)];
        if (joins) ++runs.back().length;
        else runs.push_back({i, 1});
    }
    return runs;
}

// Order beats length: runs of 1, 3 and 5 balls give index 1, the run of 3. The result is an index
// into runs, not into the balls.
int TypicalPlayer::PickRun(const std::vector<Run>& runs) {
    for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].length >= 2) return int(i);
    return runs.empty() ? -1 : 0;
}

engine::Vector3 TypicalPlayer::LeadPoint(engine::Vector3 at, engine::Vector3 velocity, double flightSeconds,
                                         double leadError) {
    // A flight of 0.5 s with an error of 0.2 leads by 0.6 s, so a ball moving at 2 units a second
    // is aimed at 1.2 units ahead. An error below -1 makes the lead negative and the aim falls
    // behind the ball.
    const float lead = float(flightSeconds * (1.0 + leadError));
    return {at.x + velocity.x * lead, at.y + velocity.y * lead, at.z};
}

bool TypicalPlayer::Swaps(bool currentHasUse, bool nextHasUse, bool swappedSinceShot) {
    // The last condition stops the two balls from being exchanged again and again as the chain
    // moves, with no shot in between; ShootAt lifts it.
    return !currentHasUse && nextHasUse && !swappedSinceShot;
}

// The range must not be reversed, which is one reason ParseKnob refuses a longest reaction time
// below the shortest.
double TypicalPlayer::Draw(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }

// A sigma of zero returns before the distribution is built, since it needs a positive deviation.
// No number is drawn then, so turning an error off also shifts the later chances of the same seed.
double TypicalPlayer::Normal(double sigma) {
    return sigma > 0 ? std::normal_distribution<double>(0.0, sigma)(m_rng) : 0.0;
}

void TypicalPlayer::Watch() {
    // Cleared before the early return, so without a running level the choosing methods find no
    // balls instead of those of an earlier frame.
    m_paths.clear();
    WMain* main = WMain::Instance();
    if (!main) return;
    const double now = engine::Time::timeAsDouble();
    std::unordered_map<const WBall*, Track> kept;
    for (WLevelPath* path : main->levelPaths) {
        // Added before the checks, so a path with no chain still has its empty entry; readers of
        // m_paths must allow for empty lists.
        m_paths.emplace_back();
        if (!path || !path->chainOfAllBalls) continue;
        const int length = int(path->pathCordinatesArray.size());
        if (length == 0) continue;
        std::vector<Seen>& seen = m_paths.back();
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            if (!cn->Value) continue;
            for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) {
                WBall* ball = bn->Value;
                if (!ball || ball->ballState != WBall::BallState::INPATH || !ball->gameObject()->activeSelf() ||
                    ball->positionInPath < kHiddenAtEntry || ball->positionInPath >= length - kHiddenAtHole)
                    continue;
                const engine::Vector3 at = ball->WorldPositionFast();
                if (!OnScreen(at)) continue;
                // Its speed as watched: from where it was a watch's length ago.
                Track track;
                // A track holds two samples: time and at are the newer one, previousTime and
                // previousAt the older, with -1 meaning there is no older one yet. A ball not seen
                // in the last frame starts afresh.
                if (auto it = m_tracks.find(ball); it != m_tracks.end()) track = it->second;
                else track = {now, at, -1.0, at};
                // The 0.05 s of slack leaves room when little time has passed. After 0.4 s a ball
                // may have moved 12 x 0.45 = 5.4 units; beyond that its history belongs to another
                // place and would give a wild speed.
                if (track.previousTime >= 0 &&
                    (at - track.previousAt).magnitude() > kNoBallMovesThatFast * float(now - track.previousTime + 0.05))
                    track = {now, at, -1.0, at};
                // Once the newer sample is a watch old it becomes the older one. The speed is
                // therefore an average over roughly one to two watch lengths, which is why it lags
                // when a chain stops or turns.
                if (now - track.time >= m_knobs.watchSeconds) {
                    track.previousTime = track.time;
                    track.previousAt = track.at;
                    track.time = now;
                    track.at = at;
                }
                engine::Vector3 velocity{};
                // Until there is an older sample the first sighting serves instead. In the first
                // 0.1 s the velocity stays zero and the ball is aimed at where it stands, since so
                // short a span would make a poor guess.
                const double since = track.previousTime >= 0 ? now - track.previousTime : now - track.time;
                const engine::Vector3 from = track.previousTime >= 0 ? track.previousAt : track.at;
                if (since > 0.1) velocity = (at - from) * float(1.0 / since);
                kept[ball] = track;
                seen.push_back({ball, at, velocity, float(ball->positionInPath) / float(length)});
            }
        }
        // Choose, FrontShare and FrontTarget all rely on this order: they take the first entry as
        // the front and stop early on it.
        std::sort(seen.begin(), seen.end(),
                  [](const Seen& a, const Seen& b) { return a.ball->positionInPath > b.ball->positionInPath; });
    }
    // Replaces the old map whole, which drops the tracks of balls not seen this frame, so the map
    // does not grow with balls that have left.
    m_tracks = std::move(kept);
}

// Balls of all paths can block, not just those of the target's own path. The line runs to the
// place given, not to the led point. With a null target no ball is exempt, as for the boss.
bool TypicalPlayer::LooksClear(engine::Vector3 from, engine::Vector3 to, const WBall* target) const {
    std::vector<WBall*> balls;
    for (const auto& path : m_paths)
        for (const Seen& s : path) balls.push_back(s.ball);
    return ScriptedPlayer::ClearLine({from.x, from.y}, {to.x, to.y}, target, balls, kPlainlyInTheWay);
}

std::optional<TypicalPlayer::Choice> TypicalPlayer::Choose(WBallType colour, int window) const {
    WShooter* shooter = WShooter::instance();
    // Types outside 1 to 6 are not matched by colour; Act sends those above 6 at the front
    // instead.
    if (!shooter || ToInt(colour) < 1 || ToInt(colour) > 6) return std::nullopt;
    const engine::Vector3 from = shooter->transform()->position();
    // Every path's front, the one nearest its hole first.
    std::vector<size_t> order;
    for (size_t p = 0; p < m_paths.size(); ++p)
        if (!m_paths[p].empty()) order.push_back(p);
    std::sort(order.begin(), order.end(),
              [this](size_t a, size_t b) { return m_paths[a].front().share > m_paths[b].front().share; });
    // A single ball is kept back while the remaining paths are searched, so a pair on a path
    // farther from its hole wins over a single on the nearest one. Among singles the path nearest
    // its hole wins.
    std::optional<Choice> single;
    for (size_t p : order) {
        const std::vector<Seen>& seen = m_paths[p];
        std::vector<WBallType> types;
        std::vector<bool> gaps;
        for (size_t i = 0; i < seen.size(); ++i) {
            types.push_back(seen[i].ball->type);
            // The last ball always ends a run. Positions 640 apart touch, 701 apart do not; a ball
            // left out by Watch opens such a gap too, so balls on either side of it are not
            // joined.
            gaps.push_back(i + 1 >= seen.size() ||
                           seen[i].ball->positionInPath - seen[i + 1].ball->positionInPath > kTouching);
        }
        std::vector<Run> runs = RunsFromFront(types, gaps, colour, window);
        // A run it sees a ball in the way of is passed over for the next.
        runs.erase(std::remove_if(runs.begin(), runs.end(),
                                  [&](const Run& r) {
                                      // The middle ball stands for the run: for first 4 and length
                                      // 3 it is ball 5, for length 2 the rear one of the pair. The
                                      // target below must use the same index, or the line checked
                                      // would not be the line shot.
                                      const Seen& s = seen[size_t(r.first + r.length / 2)];
                                      return !LooksClear(from, s.at, s.ball);
                                  }),
                   runs.end());
        const int pick = PickRun(runs);
        if (pick < 0) continue;
        const Run& r = runs[size_t(pick)];
        // The length includes the ball about to be shot, so a pair gives 3, the value Act compares
        // against when it decides on a swap.
        const Choice choice{seen[size_t(r.first + r.length / 2)], r.length + 1};
        if (r.length >= 2) return choice;
        if (!single) single = choice;
    }
    return single;
}

std::optional<TypicalPlayer::Seen> TypicalPlayer::FrontTarget() const {
    WShooter* shooter = WShooter::instance();
    if (!shooter) return std::nullopt;
    const engine::Vector3 from = shooter->transform()->position();
    std::optional<Seen> best;
    for (const auto& path : m_paths)
        for (const Seen& s : path) {
            // Shares fall along the path, so once one is no better than the best found, the rest
            // of this path cannot be either.
            if (best && s.share <= best->share) break;
            if (LooksClear(from, s.at, s.ball)) {
                best = s;
                break;
            }
        }
    return best;
}

// Gives 0 when no ball is visible, which reads as no danger.
float TypicalPlayer::FrontShare() const {
    float share = 0.0f;
    for (const auto& path : m_paths)
        if (!path.empty()) share = std::max(share, path.front().share);
    return share;
}

void TypicalPlayer::Press(engine::Vector2 screen, int button) {
    engine::Input::QueuePointerMove(screen);
    engine::Input::QueuePointerDown(screen, button);
    // Remembered so that the next Act can release the same button at the same point; until then no
    // other press is made.
    m_pressedButton = button;
    m_pressedAt = screen;
}

void TypicalPlayer::ShootAt(engine::Vector3 world) {
    // The hand's error is added here, so it also touches shots at the boss and balls thrown away,
    // which are not led.
    if (WShooter* shooter = WShooter::instance())
        world = ScriptedPlayer::TurnAim(shooter->transform()->position(), world, Normal(m_knobs.aimErrorDegrees));
    Press(ScriptedPlayer::FieldPress(world), 0);
    ++shots;
    m_swappedSinceShot = false;
}

void TypicalPlayer::Shoot(const Seen& target) {
    WShooter* shooter = WShooter::instance();
    if (!shooter) return;
    const engine::Vector3 from = shooter->transform()->position();
    // Measured in the plane, without depth. At 8 units the default 0.15 per unit gives a deviation
    // of 1.2, and at 11 units a second the flight takes about 0.73 s. The time is that to the
    // ball's present place, not to the led point.
    const double distance = (engine::Vector2{target.at.x, target.at.y} - engine::Vector2{from.x, from.y}).magnitude();
    const double leadError = Normal(m_knobs.leadErrorPerUnit * distance);
    ShootAt(LeadPoint(target.at, target.velocity, distance / ShotSpeed(), leadError));
}

// True means a press was queued and Act must end its move there; false leaves the frame free for a
// shot. The press is not counted in shots.
bool TypicalPlayer::TryBooster() {
    WHUD* hud = WHUD::instance();
    if (!hud || m_boosterArmed || !WHUD::showBooster1 || !hud->boosters.boosterButtonsInteractable ||
        WChakraNew::currentProgress >= 1.0f || hud->BoosterBtns.empty())
        return false;
    // The row counts from 0 and the booster calls below from 1, so button 0 and number 1 are the
    // same booster.
    engine::ui::Button* bomb = hud->BoosterBtns[0].get();
    if (!bomb || !bomb->interactable() || !bomb->gameObject()->activeInHierarchy()) return false;
    // Only a bomb it holds (or the free one of the bomb's own level): the buy dialog is not
    // what a person in a hurry opens.
    if (hud->boosters.GeFreeBoostersNumber(1) <= 0 && !HudBoosters::IsBoosterUnlockLevel(1, WMetaData::currentLevel) &&
        InventoryHelper::Instance().GetItemAmount(hud->boosters.BoosterItemType(1)) <= 0)
        return false;
    const auto point = engine::ui::UiDriver::ScreenPointOf(bomb->gameObject());
    if (!point) return false;
    Press(*point, 0);
    ++boostersUsed;
    m_boosterArmed = true;
    return true;
}

void TypicalPlayer::Act() {
    Watch();
    // Press and release fall in different calls, so the game runs a frame with the button down.
    // The pause is counted from the release.
    const double now = engine::Time::timeAsDouble();
    if (m_pressedButton) {
        // Release where the press went down: the shooter fires (or the button acts) on it.
        engine::Input::QueuePointerUp(m_pressedAt, *m_pressedButton);
        const bool swap = *m_pressedButton == 1;
        m_pressedButton.reset();
        m_nextPressTime = now + (swap ? m_knobs.swapSeconds : Draw(m_knobs.reactionMin, m_knobs.reactionMax));
        // After the bomb's button a short pause replaces the reaction time. The reaction time was
        // drawn all the same, so the sequence of chances still moves on by one.
        if (m_boosterArmed && !swap) m_nextPressTime = now + m_knobs.swapSeconds;
        return;
    }
    if (now < m_nextPressTime) return;
    WShooter* shooter = WShooter::instance();
    WMain* main = WMain::Instance();
    if (!shooter || !main || !shooter->CanShoot() || !shooter->currentBallToShoot) return;
    WBall* current = shooter->currentBallToShoot.get();

    // A ball that carries a booster, the chakra's fire or a combo's reward goes at the chain
    // nearest its hole.
    if (CarriesBooster(current) || ToInt(current->type) > 6) {
        // These balls skip the colour choice, the boss and the wrong picks, and go for the
        // frontmost ball with a clear line.
        m_boosterArmed = false;
        if (const auto front = FrontTarget()) Shoot(*front);
        else ShootAt(ScriptedPlayer::FindThrowPoint());
        return;
    }
    m_boosterArmed = false;
    const bool nearHole = FrontShare() >= float(m_knobs.boosterAt);
    if (nearHole && TryBooster()) return;

    const auto mine = Choose(current->type, m_knobs.frontBalls);
    // The boss, when it stands in plain sight, unless a chain comes close and the ball has a use
    // there.
    if (WVaduvor* boss = WVaduvor::Instance()) {
        engine::GameObject* character = boss->VaduvorCharactedInGame.get();
        // Both parts are needed: with the front at 0.7 and the default 0.6, a ball with a use goes
        // to the chain, while one without a use may still go at the boss.
        const bool defend = FrontShare() >= float(m_knobs.defendAt) && mine;
        if (character && boss->bossShown && boss->moveState == WVaduvor::BossMoveState::STANDING &&
            WVaduvor::GetNumerOfStandsLeft() > 0 && !defend) {
            const engine::Vector3 at = character->transform()->position();
            if (OnScreen(at) && LooksClear(shooter->transform()->position(), at, nullptr)) {
                ShootAt({at.x, at.y, 0.0f});
                return;
            }
        }
    }
    // Now and then the shot goes at some other ball of its colour.
    if (Draw(0.0, 1.0) < m_knobs.wrongPicks) {
        std::vector<const Seen*> ofColour;
        for (const auto& path : m_paths)
            for (const Seen& s : path)
                if (WBall::AreCompatibleTypes(s.ball->type, current->type)) ofColour.push_back(&s);
        if (!ofColour.empty()) {
            ++wrongPicks;
            // The tiny amount taken off keeps the index below the size: with three balls the draw
            // ends just under 3 and gives 0, 1 or 2. Neither the window nor the line of fire is
            // checked, so the shot may strike a ball in between.
            Shoot(*ofColour[size_t(Draw(0.0, double(ofColour.size()) - 1e-9))]);
            return;
        }
    }
    // A lone ball of the colour gives a length of 2 and does not count as building, so a next ball
    // that completes three is preferred to it.
    const bool mineBuilds = mine && mine->runLength >= 3;
    if (!mineBuilds) {
        WBall* next = shooter->nextBallToShoot.get();
        // A next ball of the same type is not weighed, since swapping to it would change nothing.
        const auto other = next && next->type != current->type ? Choose(next->type, m_knobs.frontBalls) : std::nullopt;
        if (Swaps(mineBuilds, other && other->runLength >= 3, m_swappedSinceShot)) {
            // The right button swaps, anywhere on the field.
            Press(ScriptedPlayer::FieldPress(shooter->transform()->position() + engine::Vector3{0.0f, 1.5f, 0.0f}), 1);
            ++swaps;
            m_swappedSinceShot = true;
            return;
        }
    }
    if (mine) {
        Shoot(mine->target);
        return;
    }
    // Nothing near the front: a look over the whole field, then a ball thrown away.
    if (const auto anywhere = Choose(current->type, 1 << 20)) {
        Shoot(anywhere->target);
        return;
    }
    ShootAt(ScriptedPlayer::FindThrowPoint());
}

}  // namespace tamrik
