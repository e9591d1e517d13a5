// Plays one level headless from its scene to its end, with the scripted player or with no
// player at all, and reports how it ended.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ScriptedPlayer.h"
#include "TypicalPlayer.h"
#include "engine/EngineConfig.h"
// The game's wiring, put back by every reset of the game's state.
#include "startup/GameLinks.h"

namespace tamrik {

struct LevelRunOptions {
    int level = 1;
    // The scripted player aims and fires; without it nobody shoots.
    bool scriptedPlayer = true;
    // Plays as a person would instead of perfectly.
    std::optional<ScriptedPlayer::Human> human;
    // Plays as a typical person does, with a person's limits (before `human`).
    std::optional<TypicalPlayer::Knobs> typical;
    // Tries of this level failed before, as the game's balancing counts them (the level is
    // played as the next level of the map).
    int previousFails = 0;
    // Take the rewind offer when it comes (at most this many times).
    int acceptRewinds = 0;
    // Game seconds after which the run gives up.
    double maxSeconds = 300.0;
    // Keep a digest of every frame of play (score, balls on the paths and their colours, the
    // shooter's balls), printed with the line: two runs that differ anywhere differ in it.
    bool trace = false;
    // Called before each frame (tests look in or script more).
    std::function<void()> beforeFrame;
};

struct LevelRunResult {
    int level = 0;
    std::string type;  // the level's type, as the chapter file names it
    bool finished = false;
    bool won = false;
    int score = 0;
    int stars = 0;
    int ticks = 0;
    int ballsShot = 0;
    double playSeconds = 0.0;  // game seconds of play, from the first roll to the end
    double holeSeconds = -1.0;  // game seconds of play when the first ball went into a hole (-1: none did)
    double wallMs = 0.0;
    double gameSeconds = 0.0;
    // The frames' digest (with options.trace), else 0.
    uint64_t trace = 0;
    // Why the level did not end: it did not start (with its loader's reason), or it was still
    // in play when the run gave up.
    std::string unfinishedReason;
    // False when the result was not stored (the data folder cannot be written, or a write of
    // the level's end failed, as on a full disk), with why.
    bool resultKept = true;
    std::string notKeptReason;
    // One line: level, result, score, stars, ticks, balls shot, wall time.
    std::string Line() const;
};

// The frames' digest: FNV-1a over the eight bytes of each figure folded in, low byte first.
constexpr uint64_t kTraceStart = 14695981039346656037ull;
constexpr uint64_t kTracePrime = 1099511628211ull;
void TraceFold(uint64_t& h, int64_t v);

// Runs the level in the current engine (the caller owns the host and its frame time of 0.02 s).
class HeadlessLevel {
public:
    static void RegisterScenes();
    // Loads the level scene and runs frames on `runFrame` until the level ends.
    static LevelRunResult Play(const LevelRunOptions& options, const std::function<void()>& runFrame);
};

// The level runner's command line: FIRST [LAST] [--no-player] [--accept-rewinds N].
struct LevelRunArgs {
    int first = 0;
    int last = 0;
    bool help = false;
    // Every `step`th level from first to last, in `jobs` processes at once.
    int step = 1;
    int jobs = 1;
    bool jobsGiven = false;
    // Exit with 1 when any level neither won nor lost.
    bool failUnfinished = false;
    // The human-like player (seeded per level from `seed`) instead of the perfect one.
    bool human = false;
    // The typical player (seeded per level from `seed`), with its knobs.
    bool typical = false;
    TypicalPlayer::Knobs knobs;
    uint32_t seed = 1;
    // The content's figures table over FIRST..LAST (all levels when none is given), with up
    // to `tries` tries for the best-case and the typical player.
    bool figures = false;
    int tries = 3;
    // Also write level,type,won,finished,seconds,shots,tries (with --figures: a prefix for five files).
    std::string csv;
    LevelRunOptions options;
};
// False with a message for anything it does not take: a level that is not a whole number from
// 1 to 2340, a LAST before FIRST, a rewind count that is not a whole number from 0 to 1000.
bool ParseLevelRunArgs(int argc, char** argv, LevelRunArgs& out, std::string& error);
extern const char* const kLevelRunUsage;

// The rewind offer answered as a player answers it: once the offer has shown, its play-on
// button (accept) or its give-up button is pressed through the input, in two frames run by
// `runFrame`. False when no offer is up to be answered.
bool PressRewindOfferButton(bool accept, const std::function<void()>& runFrame);

// A tutorial overlay answered as a player answers it: once it is up, its confirm button is
// pressed through the input, in two frames run by `runFrame`. False when none is up.
bool PressTutorialOverlayButton(const std::function<void()>& runFrame);

// Boots a fresh headless engine of its own for the run.
LevelRunResult RunLevel(const LevelRunOptions& options);
// The engine settings a level is run with: headless frames of 1/60 s, as the game runs in its
// window, on a data folder that runners sharing it take in turns.
engine::EngineConfig LevelRunEngineConfig();

}  // namespace tamrik
