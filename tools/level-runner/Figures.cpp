/*
 * Plays levels in forked worker processes, gathers the outcomes through temporary files and boils
 * them down to percentages, streaks and boss times. Figures::Run deals the levels out, each worker
 * writes one text line per outcome, and the parent waits, parses the lines back and sorts each
 * list by level. Of condenses one player's two lists, Rows sets the results against their targets,
 * and PrintTable prints both. The streak and window figures take neighbours in a list as
 * neighbouring levels, so they need that sorting. The letter that opens a line decides which list
 * it joins, so writer and reader must agree on it.
 */
#include "Figures.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "LevelRun.h"

namespace tamrik {

namespace {
// Takes a copy, so the sort leaves the caller's order alone. An even count gives the mean of the
// middle two: 10, 20, 40, 80 gives 30.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Picks outcomes by level number, not by position, with both bounds included. A range that holds
// no outcome gives 0 instead of dividing by zero.
double WinShare(const std::vector<LevelOutcome>& v, int from, int to) {
    int won = 0, all = 0;
    for (const auto& o : v)
        if (o.level >= from && o.level <= to) {
            ++all;
            won += o.won;
        }
    return all ? 100.0 * won / all : 0.0;
}

// The list fills LevelOutcome in the order its fields are declared, which differs from the order
// of the text line, so moving a field means changing this too.
LevelOutcome Outcome(const LevelRunResult& r, int tries, int unfinished) {
    return {r.level, r.type, r.won, r.playSeconds, r.ballsShot, tries, r.finished, unfinished};
}

// One line per outcome in a worker's file: player, level, type, won, finished, seconds, shots,
// tries, unfinished tries.
void WriteLine(std::FILE* f, char player, const LevelOutcome& o) {
    // Run's fscanf reads these nine fields back in the same order, split at blanks, so the type
    // has to be one word of at most 31 characters. Seconds keep two decimals.
    std::fprintf(f, "%c %d %s %d %d %.2f %d %d %d\n", player, o.level, o.type.c_str(), o.won ? 1 : 0,
                 o.finished ? 1 : 0, o.seconds, o.shots, o.tries, o.unfinished);
}

// Up to `tries` tries of a player at a level, each played as the next level of the map after
// the failed ones, as the game's balancing counts them: the first try as 'first', the last as
// 'last'.
template <typename Setup>
void Tries(std::FILE* f, int level, int tries, char first, char last, Setup setup) {
    // Counts up as the tries go: the first line carries 0 or 1, the last line the total for the
    // level.
    int unfinished = 0;
    for (int t = 0; t < tries; ++t) {
        LevelRunOptions options;
        options.level = level;
        options.previousFails = t;
        setup(options, t);
        const LevelRunResult r = RunLevel(options);
        if (!r.finished) ++unfinished;
        const LevelOutcome o = Outcome(r, t + 1, unfinished);
        if (t == 0) WriteLine(f, first, o);
        // A win on the first try writes both lines, so each level appears once in each of the
        // player's lists. Lost then won gives a first line with tries 1 and a last line with tries
        // 2.
        if (o.won || t + 1 == tries) {
            WriteLine(f, last, o);
            break;
        }
    }
}

// Worker `index` plays the levels at positions index, index + jobs, index + 2 * jobs and so on:
// with 4 jobs, worker 1 takes positions 1, 5, 9. The shares never overlap, and together they cover
// the list when each index below `jobs` is played.
void Work(const std::vector<int>& levels, int jobs, int index, uint32_t seed, int tries,
          const TypicalPlayer::Knobs& knobs, std::FILE* f) {
    for (size_t k = size_t(index); k < levels.size(); k += size_t(jobs)) {
        const int level = levels[k];
        LevelRunOptions none;
        none.level = level;
        none.scriptedPlayer = false;
        // Nobody shooting: the seconds until the first ball reaches a hole.
        const LevelRunResult unshot = RunLevel(none);
        LevelOutcome o = Outcome(unshot, 1, 0);
        // A negative holeSeconds leaves the play time in place as the level's figure.
        if (unshot.holeSeconds >= 0) o.seconds = unshot.holeSeconds;
        WriteLine(f, 'n', o);
        Tries(f, level, tries, 'b', 'B', [&](LevelRunOptions& o, int t) {
            o.human = ScriptedPlayer::Human{};
            o.human->seed = Figures::PlayerSeed(seed, level, t);
        });
        Tries(f, level, tries, 't', 'T', [&](LevelRunOptions& o, int t) {
            o.typical = knobs;
            // Must follow the assignment above, which would overwrite it. Each try gets its own
            // seed, whatever seed the knobs came with.
            o.typical->seed = Figures::PlayerSeed(seed, level, t);
        });
        // Pushes the finished level's lines out to the file, so they are there even if the worker
        // dies in a later level.
        std::fflush(f);
    }
}

std::string Percent(double v) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << v << " %";
    return s.str();
}

std::string Seconds(double v) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << v << " s";
    return s.str();
}

// The labels spell out the windows and run lengths that Of uses (20, 50, 100 and 3), so the two
// have to change together.
void PrintPlayer(const char* name, const PlayerOutcomes& p, std::ostream& out) {
    const PlayerFigures f = Figures::Of(p);
    out << name << " (" << p.firstTry.size() << " levels)\n";
    auto line = [&out](const std::string& what, const std::string& value, const std::string& where = "") {
        out << "  " << std::left << std::setw(44) << what << std::right << std::setw(12) << value;
        if (!where.empty()) out << "  " << where;
        out << "\n";
    };
    line("first try, levels 1-20 won", Percent(f.firstTryEarly));
    line("first try, all levels won", Percent(f.firstTryAll));
    line("first try, weakest run of 50 levels", Percent(f.weakest50), "from level " + std::to_string(f.weakest50At));
    line("up to three tries, all levels won", Percent(f.triesAll));
    line("up to three tries, weakest run of 100 levels", Percent(f.weakest100),
         "from level " + std::to_string(f.weakest100At));
    line("three levels in a row lost on every try", std::to_string(f.lostInARow),
         f.lostInARow ? "first from level " + std::to_string(f.lostInARowAt) : "");
    line("levels with a try still in play at 300 s", std::to_string(f.unfinished));
    line("boss fights won on the first try", std::to_string(f.bossFights));
    line("  shortest", Seconds(f.bossShortest), "level " + std::to_string(f.bossShortestAt));
    line("  longest", Seconds(f.bossLongest), "level " + std::to_string(f.bossLongestAt));
    line("boss fights with a try that never ended", std::to_string(f.bossUnended));
    line("boss fights lost on every try", std::to_string(f.bossLost));
    out << "  won per 100 levels, first try:";
    for (double v : Figures::Curve(p.firstTry)) out << " " << std::fixed << std::setprecision(0) << v;
    out << "\n  won per 100 levels, up to three tries:";
    for (double v : Figures::Curve(p.tries)) out << " " << std::fixed << std::setprecision(0) << v;
    out << "\n";
}
}  // namespace

uint32_t Figures::PlayerSeed(uint32_t seed, int level, int attempt) {
    // Unsigned arithmetic wraps round, so large seeds are fine. With seed 0, level 2 and attempt 1
    // this gives 81007; tries of one level get neighbouring seeds.
    return seed * 2654435761u + uint32_t(level) * 40503u + uint32_t(attempt);
}

// Slides a window along the list, adding the outcome that enters and taking off the one that
// leaves. Wins 1, 0, 0, 1 with a window of 2 count 1, 0, 1, so the result is 0 % from the second
// entry. The window counts entries, not level numbers, and must be at least 1. An empty list
// leaves `start` untouched.
double Figures::WeakestStretch(const std::vector<LevelOutcome>& v, int window, int* start) {
    if (v.empty()) return 0.0;
    const int n = int(v.size());
    const int w = std::min(window, n);
    int won = 0;
    for (int i = 0; i < w; ++i) won += v[size_t(i)].won;
    int best = won, at = 0;
    for (int i = w; i < n; ++i) {
        won += v[size_t(i)].won - v[size_t(i - w)].won;
        // Strictly less, so the earliest of equally weak runs is kept.
        if (won < best) {
            best = won;
            at = i - w + 1;
        }
    }
    if (start) *start = v[size_t(at)].level;
    return 100.0 * best / w;
}

int Figures::LostRuns(const std::vector<LevelOutcome>& v, int length, int* start) {
    int runs = 0, lost = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        lost = v[i].won ? 0 : lost + 1;
        // Equality counts a long run once, at the moment it reaches `length`. With length 3 and
        // losses at positions 2 to 6, it holds at i = 4 and the run starts at 4 + 1 - 3 = 2.
        if (lost == length) {
            if (runs == 0 && start) *start = v[i + 1 - size_t(length)].level;
            ++runs;
        }
    }
    return runs;
}

// The hundreds start at the first level in the list, not at a round number: from level 51 the
// first value covers 51 to 150. The list must be sorted, as its ends give the range.
std::vector<double> Figures::Curve(const std::vector<LevelOutcome>& v) {
    std::vector<double> out;
    if (v.empty()) return out;
    for (int from = v.front().level; from <= v.back().level; from += 100) out.push_back(WinShare(v, from, from + 99));
    return out;
}

PlayerFigures Figures::Of(const PlayerOutcomes& p) {
    PlayerFigures f;
    f.firstTryEarly = WinShare(p.firstTry, 1, 20);
    f.firstTryAll = WinShare(p.firstTry, 1, 1 << 30);
    f.weakest50 = WeakestStretch(p.firstTry, 50, &f.weakest50At);
    f.triesAll = WinShare(p.tries, 1, 1 << 30);
    f.weakest100 = WeakestStretch(p.tries, 100, &f.weakest100At);
    f.lostInARow = LostRuns(p.tries, 3, &f.lostInARowAt);
    for (const auto& o : p.tries) {
        f.unfinished += o.unfinished > 0;
        if (o.type != "boss") continue;
        f.bossUnended += o.unfinished > 0;
        f.bossLost += !o.won;
    }
    for (const auto& o : p.firstTry) {
        if (o.type != "boss" || !o.won) continue;
        // bossFights still at 0 marks the first won fight, which sets both extremes; otherwise no
        // time could get below the initial 0. The count therefore goes up after both checks.
        if (f.bossFights == 0 || o.seconds < f.bossShortest) {
            f.bossShortest = o.seconds;
            f.bossShortestAt = o.level;
        }
        if (f.bossFights == 0 || o.seconds > f.bossLongest) {
            f.bossLongest = o.seconds;
            f.bossLongestAt = o.level;
        }
        ++f.bossFights;
    }
    return f;
}

std::vector<FigureRow> Figures::Rows(const FigureInputs& in) {
    std::vector<FigureRow> rows;
    const PlayerFigures typical = Of(in.typical), best = Of(in.best);
    rows.push_back({"typical, first try, levels 1-20", typical.firstTryEarly, "%", 95.0, true});
    rows.push_back({"typical, first try, all levels", typical.firstTryAll, "%", 70.0, true});
    rows.push_back({"typical, first try, weakest run of 50", typical.weakest50, "%", 40.0, true});
    rows.push_back({"typical, three tries, weakest run of 100", typical.weakest100, "%", 85.0, true});
    // The empty unit makes PrintTable show a whole number, and false turns the target into a
    // ceiling.
    rows.push_back({"typical, three levels in a row lost (runs)", double(typical.lostInARow), "", 0.0, false});
    rows.push_back({"best-case, first try, all levels won", best.firstTryAll, "%", 98.0, true});
    rows.push_back({"boss fights, best-case: shortest", best.bossShortest, "s", 20.0, true});
    rows.push_back({"boss fights, best-case: longest", best.bossLongest, "s", 90.0, false});
    rows.push_back({"boss fights the typical player never ends", double(typical.bossUnended), "", 0.0, false});
    double levelOne = 0.0, fastest = 0.0;
    bool any = false;
    for (const auto& o : in.noPlayer) {
        if (o.level == 1) levelOne = o.seconds;
        if (!any || o.seconds < fastest) fastest = o.seconds;
        any = true;
    }
    // The list is sorted by level, so its front tells whether level 1 was played; without it the
    // row is left out.
    if (!in.noPlayer.empty() && in.noPlayer.front().level == 1)
        rows.push_back({"level 1, nobody shooting: first ball at the hole", levelOne, "s", 60.0, true});
    rows.push_back({"nobody shooting: fastest chain to the hole", fastest, "s", 20.0, true});
    return rows;
}

void Figures::PrintTable(const FigureInputs& in, std::ostream& out) {
    std::vector<double> early, all;
    for (const auto& o : in.noPlayer) {
        all.push_back(o.seconds);
        if (o.level <= 100) early.push_back(o.seconds);
    }
    out << "nobody shooting, seconds until the first ball reaches a hole: median " << std::fixed
        << std::setprecision(1) << Median(all) << " s, over levels 1-100 " << Median(early) << " s\n";
    PrintPlayer("best-case player (aim error 3 degrees, 0.3-0.6 s between shots)", in.best, out);
    PrintPlayer("typical player", in.typical, out);
    out << std::left << std::setw(50) << "figure" << std::right << std::setw(10) << "measured" << std::setw(10)
        << "target" << "  met\n";
    for (const FigureRow& r : Rows(in)) {
        // Value and unit are joined first because setw pads just the next item written. Met
        // compares the unrounded value, so 69.96 against 70 shows as 70.0 % and still says NO.
        std::ostringstream value, target;
        const std::string unit = r.unit.empty() ? "" : " " + r.unit;
        value << std::fixed << std::setprecision(r.unit.empty() ? 0 : 1) << r.value << unit;
        target << (r.atLeast ? ">= " : "<= ") << std::fixed << std::setprecision(0) << r.target << unit;
        out << std::left << std::setw(50) << r.name << std::right << std::setw(10) << value.str() << std::setw(10)
            << target.str() << "  " << (r.Met() ? "yes" : "NO") << "\n";
    }
}

void Figures::WriteCsv(const std::vector<LevelOutcome>& outcomes, std::ostream& out) {
    out << "level,type,won,finished,seconds,shots,tries\n";
    for (const auto& o : outcomes)
        out << o.level << "," << o.type << "," << (o.won ? 1 : 0) << "," << (o.finished ? 1 : 0) << "," << std::fixed
            << std::setprecision(2) << o.seconds << "," << o.shots << "," << o.tries << "\n";
}

FigureInputs Figures::Run(int first, int last, int step, int jobs, uint32_t seed, int tries,
                          const TypicalPlayer::Knobs& knobs) {
    jobs = std::clamp(jobs, 1, 64);
    std::vector<int> levels;
    // A step of 0 or less counts as 1, so the loop ends.
    for (int level = first; level <= last; level += std::max(1, step)) levels.push_back(level);
    std::vector<std::FILE*> files;
    std::vector<pid_t> workers;
    for (int i = 0; i < jobs; ++i) {
        // Opened before the fork, so parent and worker share the same open file and no name has to
        // be passed.
        std::FILE* f = std::tmpfile();
        if (!f) break;
        // Text still buffered here would be copied into the worker and could come out twice.
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            Work(levels, jobs, i, seed, tries, knobs, f);
            std::fclose(f);
            // Leaves without running the parent's exit handlers or flushing its copied buffers,
            // which is why the worker's own file is closed first.
            _exit(0);
        }
        if (pid < 0) {
            // No worker to spare: this process plays the share itself.
            Work(levels, jobs, i, seed, tries, knobs, f);
        } else {
            workers.push_back(pid);
        }
        files.push_back(f);
    }
    // The files are complete only once their workers have ended, so reading waits for them.
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);
    FigureInputs in;
    for (std::FILE* f : files) {
        // The file position is shared with the worker and stands at the end of what it wrote.
        std::rewind(f);
        char player = 0, type[32] = {0};
        LevelOutcome o;
        int won = 0, finished = 0;
        // Stops at the end of the file or at the first line that does not give nine fields. The
        // width 31 leaves room for the terminator in `type`.
        while (std::fscanf(f, " %c %d %31s %d %d %lf %d %d %d", &player, &o.level, type, &won, &finished, &o.seconds,
                           &o.shots, &o.tries, &o.unfinished) == 9) {
            o.type = type;
            o.won = won != 0;
            o.finished = finished != 0;
            switch (player) {
                case 'n': in.noPlayer.push_back(o); break;
                case 'b': in.best.firstTry.push_back(o); break;
                case 'B': in.best.tries.push_back(o); break;
                case 't': in.typical.firstTry.push_back(o); break;
                default: in.typical.tries.push_back(o); break;
            }
        }
        std::fclose(f);
    }
    auto byLevel = [](const LevelOutcome& a, const LevelOutcome& b) { return a.level < b.level; };
    // The files hold interleaved shares: levels 1 to 4 on two workers come back as 1, 3, 2, 4.
    for (auto* v : {&in.noPlayer, &in.best.firstTry, &in.best.tries, &in.typical.firstTry, &in.typical.tries})
        std::sort(v->begin(), v->end(), byLevel);
    return in;
}

}  // namespace tamrik
