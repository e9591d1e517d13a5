/*
 * Reads the runner's command line, plays one level frame by frame and reports how it ended.
 * RunLevel clears the static state, boots a headless host and gives Play a callback that runs one
 * frame. Play loads the scene and then loops: it looks for an end or a load failure, answers
 * dialogs, lets the player act, folds the trace and runs the frame. What the level did is read
 * back from the game's singletons and statics, so Play needs the scenes registered first and the
 * result is filled before the final reset.
 */
#include "LevelRun.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "ScriptedPlayer.h"
#include "app/HelperLocator.h"
#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "data/InventoryHelper.h"
#include "data/PlayerData.h"
#include "level/BallRenderer.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WGameSettings.h"
#include "level/WLevelBalanceSystem.h"
#include "level/WLevelPath.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WChakraNew.h"
#include "level_features/VyxAimStepTutorial.h"
#include "level_features/WHUD.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/events/GeneralEventManager.h"
#include "content/level/LevelScene.h"
#include "core/Format.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/HeadlessHost.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "level/LevelManager.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WSceneGame.h"
#include "level/WShooter.h"
#include "ui/DialogManager.h"
#include "ui/OutOfMovesDialogScript.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/StaticState.h"
#include "engine/ui/UiDriver.h"
#include "level/PathBalls.h"

namespace tamrik {

std::string LevelRunResult::Line() const {
    char buf[256];
    // finished is tested before won, so a run that gave up reads "unfinished" whatever won holds.
    std::snprintf(buf, sizeof buf, "level %d: %s, score %d, stars %d, ticks %d, balls shot %d, wall %.1f ms", level,
                  !finished ? "unfinished" : won ? "won" : "lost", score, stars, ticks, ballsShot, wallMs);
    std::string line = buf;
    // 0 stands for no trace, which works because FoldFrame replaces a zero hash with kTraceStart
    // before it folds anything in.
    if (trace != 0) {
        std::snprintf(buf, sizeof buf, ", trace %016llx", static_cast<unsigned long long>(trace));
        line += buf;
    }
    // The reasons are joined as strings, so a long one is not cut at the size of buf.
    if (!finished && !unfinishedReason.empty()) line += " (" + unfinishedReason + ")";
    if (!resultKept) line += " (not kept: " + notKeptReason + ")";
    return line;
}

const char* const kLevelRunUsage =
    "usage: level-runner FIRST [LAST] [--step N] [--jobs N] [--fail-unfinished] [--no-player] [--human | --typical]\n"
    "                    [--seed N] [--accept-rewinds N] [--csv FILE] [--trace] [typical player's knobs]\n"
    "       level-runner --figures [FIRST LAST] [--step N] [--jobs N] [--tries N] [--seed N] [--csv PREFIX]\n"
    "                    [typical player's knobs]";

// Reads the arguments in one pass; an option with a value moves i past that value itself. out is
// filled along the way, so after a false return it may hold part of the line. "5 20 --step 5"
// gives first 5, last 20, step 5.
bool ParseLevelRunArgs(int argc, char** argv, LevelRunArgs& out, std::string& error) {
    constexpr long long kLastLevel = 2340;
    bool haveFirst = false, haveLast = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long n = 0;
        if (a == "--no-player") {
            out.options.scriptedPlayer = false;
        } else if (a == "--accept-rewinds") {
            if (i + 1 >= argc) {
                error = "--accept-rewinds needs a count";
                return false;
            }
            const std::string v = argv[++i];
            if (!engine::ParseWholeNumber(v, 0, 1000, n)) {
                error = "--accept-rewinds needs a whole number from 0 to 1000, not \"" + v + "\"";
                return false;
            }
            out.options.acceptRewinds = static_cast<int>(n);
        } else if (a == "--trace") {
            out.options.trace = true;
        } else if (a == "--step" || a == "--jobs") {
            if (i + 1 >= argc) {
                error = a + " needs a count";
                return false;
            }
            const std::string v = argv[++i];
            if (!engine::ParseWholeNumber(v, 1, a == "--step" ? kLastLevel : 64, n)) {
                error = a + " needs a whole number from 1 to " + (a == "--step" ? "2340" : "64") + ", not \"" + v + "\"";
                return false;
            }
            (a == "--step" ? out.step : out.jobs) = static_cast<int>(n);
            // Lets the caller tell an explicit "--jobs 1" from the default of 1.
            if (a == "--jobs") out.jobsGiven = true;
        } else if (a == "--seed" || a == "--tries") {
            if (i + 1 >= argc) {
                error = a + " needs a number";
                return false;
            }
            const std::string v = argv[++i];
            // The upper bound for a seed is the largest uint32_t, so the cast below loses nothing.
            const long long hi = a == "--seed" ? 4294967295LL : 10;
            const long long lo = a == "--seed" ? 0 : 1;
            if (!engine::ParseWholeNumber(v, lo, hi, n)) {
                error = a + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" +
                        v + "\"";
                return false;
            }
            if (a == "--seed") out.seed = static_cast<uint32_t>(n);
            else out.tries = static_cast<int>(n);
        } else if (a == "--csv") {
            if (i + 1 >= argc) {
                error = "--csv needs a file";
                return false;
            }
            out.csv = argv[++i];
        } else if (a == "--human") {
            out.human = true;
        } else if (a == "--figures") {
            out.figures = true;
        } else if (a == "--fail-unfinished") {
            out.failUnfinished = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--typical") {
            out.typical = true;
        } else if (TypicalPlayer::ParseKnob(argc, argv, i, out.knobs, error)) {
        } else if (!error.empty()) {
            // A knob that was recognised but had a bad value leaves its message in error, while an
            // argument that is no knob leaves it empty and goes on to the tests below. The caller
            // must therefore pass error in empty, or old text would reject the first plain
            // argument here.
            return false;
        } else if (a.rfind("-", 0) == 0) {
            // Anything else with a leading dash lands here, so "-5" is reported as an unknown
            // option and not as a bad level.
            error = "unknown option " + a;
            return false;
        } else if (!haveFirst || !haveLast) {
            // The first plain number goes to first and the second to last. haveFirst is set only
            // after the value is stored, because it also picks the slot; a third number falls
            // through to the error below.
            if (!engine::ParseWholeNumber(a, 1, kLastLevel, n)) {
                error = "a level is a whole number from 1 to 2340, not \"" + a + "\"";
                return false;
            }
            (haveFirst ? out.last : out.first) = static_cast<int>(n);
            (haveFirst ? haveLast : haveFirst) = true;
        } else {
            error = "unexpected argument " + a;
            return false;
        }
    }
    // Help is answered before the level checks, so "--help" alone is accepted. A bad argument
    // still fails, since the loop has read the whole line by now.
    if (out.help) return true;
    if (out.figures && !haveFirst) {
        out.first = 1;
        out.last = static_cast<int>(kLastLevel);
        return true;
    }
    if (!haveFirst) {
        error = "no level given";
        return false;
    }
    // A single level is a range of one: "7" gives 7 to 7.
    if (!haveLast) out.last = out.first;
    if (out.last < out.first) {
        error = "the last level " + std::to_string(out.last) + " comes before the first " + std::to_string(out.first);
        return false;
    }
    return true;
}

// The result equals eight rounds of xor and product, whatever the value. For 5 the loop runs once
// and the last line multiplies by the prime to the 7th; for 0 it does not run and the power is 8;
// for -1 it runs eight times and the power is 0, a product with 1.
void TraceFold(uint64_t& h, int64_t v) {
    // FNV-1a over the value's eight bytes, low byte first. A zero byte leaves the hash as it
    // is before its product with the prime, so the high zero bytes of a small value fold as
    // one product with a power of the prime.
    static constexpr auto kPrimePowers = [] {
        // Nine entries, because the count of bytes left over runs from 0 to 8.
        std::array<uint64_t, 9> powers{};
        powers[0] = 1;
        // Unsigned products wrap modulo 2^64 just as the ones in the loop do, so the shortcut
        // gives the same bits.
        for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * kTracePrime;
        return powers;
    }();
    uint64_t bytes = static_cast<uint64_t>(v);
    size_t folded = 0;
    // The loop ends when no set bits remain, not at the first zero byte: 0x100 takes two rounds,
    // the first with a zero byte.
    for (; bytes != 0; bytes >>= 8, ++folded) {
        h ^= bytes & 0xFF;
        h *= kTracePrime;
    }
    h *= kPrimePowers[8 - folded];
}

namespace {
void FoldFrame(uint64_t& h, WMain* main) {
    if (h == 0) h = kTraceStart;
    // Folded before the check on main, so frames run while the level is still loading count in the
    // digest too.
    TraceFold(h, engine::Time::frameCount());
    if (!main) return;
    TraceFold(h, main->scoreInCurrentLevel);
    // The balls of every path's chains in order, walked where they are kept. Each one's world
    // position is its parent's matrix applied to its own place, which is what its own matrix
    // would hold, without making that matrix.
    WBall::ParentMatrix parentMatrix;
    ForEachPathBall(*main, [&](WBall* ball) {
        TraceFold(h, static_cast<int64_t>(ball->type));
        const engine::Vector3 p = ball->WorldPositionFast(parentMatrix);
        // The cast drops what lies below a thousandth of a unit: 1.2345 folds as 1234. The order
        // of the figures is part of the digest, so reordering them changes the trace of an
        // unchanged game.
        TraceFold(h, static_cast<int64_t>(p.x * 1000.0f));
        TraceFold(h, static_cast<int64_t>(p.y * 1000.0f));
    });
    if (WShooter* shooter = WShooter::instance()) TraceFold(h, shooter->ballsShooted);
}
}  // namespace

// Has to run before Play, which asks the scene manager for the level scene.
void HeadlessLevel::RegisterScenes() { LevelScene::Register(); }

// Needs a runFrame that moves game time forward, because the loop's limit is measured in it. The
// steps before LoadLevel set what the level is to start with, so they must stay ahead of it.
LevelRunResult HeadlessLevel::Play(const LevelRunOptions& options, const std::function<void()>& runFrame) {
    const auto t0 = std::chrono::steady_clock::now();
    WMetaData::currentLevel = options.level;
    // Starts out true, so that a false read by RunLevel afterwards comes from this run.
    LevelManager::LastPlayedLevelResultStored = true;
    int rewindsLeft = options.acceptRewinds;
    if (options.previousFails > 0) {
        // Played as the next level of the map, with the failed tries before it.
        WLevelBalanceSystem::PlainProgress().highestLevelUserWon = options.level - 1;
        WLevelBalanceSystem::SetProgress(&WLevelBalanceSystem::PlainProgress());
        WLevelBalanceSystem::failsLoaded = true;
        WLevelBalanceSystem::levelFails[options.level] = options.previousFails;
    }
    // The typical player's bombs, held from rewards as a player past their unlock holds them.
    if (options.typical && options.typical->boosters > 0)
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::ZorbelBall, options.typical->boosters, false, false);
    SceneManager::LoadLevel(SceneName::GamePlay);
    ScriptedPlayer player = options.human ? ScriptedPlayer(*options.human) : ScriptedPlayer();
    // When set, it takes the turns in place of player, even if options.human is set as well.
    std::optional<TypicalPlayer> typical;
    if (options.typical) typical.emplace(*options.typical);
    LevelRunResult result;
    result.level = options.level;
    const double start = engine::Time::timeAsDouble();
    bool started = false;
    double playSeconds = 0.0;
    while (engine::Time::timeAsDouble() - start < options.maxSeconds) {
        DialogManager* dialogs = DialogManager::Instance();
        if (dialogs && !dialogs->levelEnd.empty()) {
            result.finished = true;
            // Any other non-empty text in levelEnd counts as a loss.
            result.won = dialogs->levelEnd == "LevelComplete";
            break;
        }
        if (!WMetaData::levelLoadFailure.empty()) {
            result.unfinishedReason = "did not start: " + WMetaData::levelLoadFailure;
            break;
        }
        // The rewind offer is answered as a player answers it: once it has shown, its play-on
        // button (while rewinds are to be taken) or its give-up button is pressed.
        if (PressRewindOfferButton(rewindsLeft > 0, runFrame)) {
            // With acceptRewinds at 2, the first two offers are taken and the third is answered
            // with the give-up button.
            if (rewindsLeft > 0) --rewindsLeft;
            // The press has already run two frames of its own. They pass without beforeFrame,
            // without a trace entry and without adding to playSeconds, and the loop checks for an
            // end before the next one.
            continue;
        }
        // A tutorial level's overlay waits for its confirm, which does what it teaches.
        if (PressTutorialOverlayButton(runFrame)) continue;
        WMain* main = WMain::Instance();
        // Sampled before the frame, so the frame in which a pause begins still counts as play.
        const bool playing = main && main->gameIsStarted && !WMain::isGamePaused;
        // Stays true once set, so the player goes on getting its turn while the game is paused.
        if (main && main->gameIsStarted) started = true;
        if (options.scriptedPlayer && started) {
            if (typical) typical->Act();
            else player.Act();
        }
        // Comes after the player's input and before the trace, so a change made here shows in this
        // frame's digest.
        if (options.beforeFrame) options.beforeFrame();
        const double before = engine::Time::timeAsDouble();
        if (options.trace) FoldFrame(result.trace, main);
        runFrame();
        if (playing) playSeconds += engine::Time::timeAsDouble() - before;
        // Negative means not set yet, which keeps the time of the first ball only. playSeconds
        // already includes the frame that has just run.
        if (result.holeSeconds < 0 && WEndLevel::BallLeftPath) result.holeSeconds = playSeconds;
    }
    // Reached with no reason given only when the time limit ended the loop.
    if (!result.finished && result.unfinishedReason.empty()) {
        char why[64];
        std::snprintf(why, sizeof why, "still in play after %.0f s of game time", options.maxSeconds);
        result.unfinishedReason = why;
    }
    // The score is reported for lost and unfinished runs too, but stars only for a win.
    if (WMain* main = WMain::Instance()) {
        result.score = main->scoreInCurrentLevel;
        result.stars = result.won ? WSceneGame::StarsForScore(result.score) : 0;
    }
    switch (WMetaData::GetLevelType(options.level)) {
        case LevelType::TIMED: result.type = "timed"; break;
        case LevelType::DRAGONFLY: result.type = "dragonfly"; break;
        case LevelType::VADUVOR: result.type = "boss"; break;
        case LevelType::DESTROY_ALL: result.type = "destroy-all"; break;
        default: result.type = "none"; break;
    }
    // Worked out from time instead of counted, with 0.5 added to round to the nearest: 12.34 s at
    // a step of 0.02 s gives 617.
    result.ticks = static_cast<int>(playSeconds / engine::Time::fixedDeltaTime() + 0.5);
    result.playSeconds = playSeconds;
    if (WShooter* shooter = WShooter::instance()) result.ballsShot = shooter->ballsShooted;
    // Unlike playSeconds, this includes the wait before the start, pauses and the frames spent on
    // dialogs.
    result.gameSeconds = engine::Time::timeAsDouble() - start;
    result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return result;
}

// A false return has run no frame, so the caller can go on with its own. A true return has run
// two.
bool PressRewindOfferButton(bool accept, const std::function<void()>& runFrame) {
    auto* offer = engine::FindObjectOfType<OutOfMovesDialogScript>();
    if (!offer || !offer->isOpen() || !offer->revealed()) return false;
    // Remains the choice when accept is set but neither the free nor the buy button is active.
    std::string button = "OutOfMovesDialog/TopSection/GiveUpButton";
    if (accept) {
        // Free while it is offered, else paid for in coins: the runner's player keeps enough
        // coins for the price shown.
        const bool free = offer->FreeButton && offer->FreeButton->gameObject()->activeInHierarchy();
        const bool buy = offer->BuyButton && offer->BuyButton->gameObject()->activeInHierarchy();
        if (free) {
            button = "OutOfMovesDialog/TopSection/FreeButton";
        } else if (buy) {
            InventoryHelper& inventory = InventoryHelper::Instance();
            // Raises the coins to the price and no further: 250 coins against a price of 900
            // become 900, while 1000 are left alone.
            if (inventory.GetItemAmount(InventoryItemType::Coins) < offer->price())
                inventory.SetItemAmount(InventoryItemType::Coins, offer->price(), false, false);
            button = "OutOfMovesDialog/TopSection/BuyButton";
        }
    }
    const auto point = engine::ui::UiDriver::ScreenPointOf(button);
    if (!point) return false;
    engine::Input::QueuePointerDown(*point);
    // Press and release are queued in separate frames, so the interface sees the button go down
    // before it comes up.
    runFrame();
    engine::Input::QueuePointerUp(*point);
    runFrame();
    return true;
}

bool PressTutorialOverlayButton(const std::function<void()>& runFrame) {
    for (VyxAimStepTutorial* overlay : engine::FindObjectsOfType<VyxAimStepTutorial>()) {
        engine::ui::Button* confirm = overlay->ConfirmButton.get();
        // An overlay that cannot be pressed yet is passed over, and another one may still be
        // answered.
        if (!confirm || !confirm->gameObject()->activeInHierarchy() || !confirm->interactable()) continue;
        const auto point = engine::ui::UiDriver::ScreenPointOf(confirm->gameObject());
        if (!point) continue;
        engine::Input::QueuePointerDown(*point);
        runFrame();
        engine::Input::QueuePointerUp(*point);
        runFrame();
        // One overlay is answered per call; after these two frames the list of overlays may be out
        // of date, so the next call searches again.
        return true;
    }
    return false;
}

engine::EngineConfig LevelRunEngineConfig() {
    engine::EngineConfig config;
    config.headless = true;
    config.frameMicros = 0;
    config.waitForDataFolder = true;
    return config;
}

LevelRunResult RunLevel(const LevelRunOptions& options) {
    // Clears what an earlier run in this process left in statics, before the host and the scene
    // build on them.
    engine::StaticState::ResetAll();
    engine::HeadlessHost host(LevelRunEngineConfig());
    HeadlessLevel::RegisterScenes();
    // The runner never draws a frame, so the level's ball batch need not be filled.
    BallRenderer::SetFilledEachFrame(false);
    // Levels of one run share path files: each file's samples are made once a run (the 240
    // shipped files' samples take about 120 MB at most, a tool's run can hold them).
    WMetaData::SetPathFilesKept(256);
    // The callback holds the host by reference, which is enough because Play does not keep it past
    // its return.
    LevelRunResult result = HeadlessLevel::Play(options, [&host] { host.RunFrame(); });
    // Tested first, so an unwritable folder is named as the cause even when storing the result
    // failed as well.
    if (!engine::Application::dataFolderWritable()) {
        result.resultKept = false;
        result.notKeptReason = "the data folder cannot be written";
    } else if (result.finished && !LevelManager::LastPlayedLevelResultStored) {
        result.resultKept = false;
        result.notKeptReason = "its result could not be stored";
    }
    // The second reset runs while the host still exists, as host is destroyed only on return.
    // result holds plain values and strings, so the reset does not touch it.
    engine::StaticState::ResetAll();
    return result;
}

}  // namespace tamrik
