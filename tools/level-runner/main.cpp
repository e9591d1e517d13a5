// level-runner: plays levels headless with a scripted player, one line per level:
//   level-runner 1            level 1
//   level-runner 1 20         levels 1 to 20, then a summary line
//   --no-player               nobody shoots (the level is lost when the balls reach the hole)
//   --human                   the human-like player instead of the perfect one
//   --seed N                  the human-like player's seed (default 1)
//   --accept-rewinds N        take the rewind offer up to N times
//   --csv FILE                also write level,type,won,seconds,shots for each level
//
//   level-runner --figures [FIRST LAST] [--step K] [--jobs N] [--tries N] [--seed N] [--csv PREFIX]
//                             every player over the levels (all by default; every Kth) in N worker
//                             processes: the table of the content's figures, and with --csv
//                             the files PREFIX-none.csv, -perfect.csv, -human.csv, -human-tries.csv
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "Figures.h"
#include "LevelRun.h"

namespace {
void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: level-runner FIRST [LAST] [--no-player] [--human] [--seed N] [--accept-rewinds N] [--csv FILE]\n"
                 "       level-runner --figures [FIRST LAST] [--step K] [--jobs N] [--tries N] [--seed N] [--csv PREFIX]\n");
}

// A whole number from the whole of `text`, within [lo, hi].
bool WholeNumber(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool Write(const std::string& path, const std::vector<tamrik::LevelOutcome>& outcomes) {
    std::ofstream out(path);
    tamrik::Figures::WriteCsv(outcomes, out);
    return bool(out);
}
}  // namespace

int main(int argc, char** argv) {
    tamrik::LevelRunOptions options;
    int first = -1, last = -1, jobs = 8, tries = 3, step = 1;
    bool figures = false, human = false;
    uint32_t seed = 1;
    std::string csv;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The value of an option, checked and bounded; a refusal names the option.
        auto value = [&](long lo, long hi, long& out) {
            if (i + 1 >= argc || !WholeNumber(argv[i + 1], lo, hi, out)) {
                std::fprintf(stderr, "level-runner: %s needs a whole number from %ld to %ld\n", a.c_str(), lo, hi);
                return false;
            }
            ++i;
            return true;
        };
        long v = 0;
        if (a == "--no-player") {
            options.scriptedPlayer = false;
        } else if (a == "--human") {
            human = true;
        } else if (a == "--figures") {
            figures = true;
        } else if (a == "--accept-rewinds") {
            if (!value(0, 1000, v)) return 2;
            options.acceptRewinds = int(v);
        } else if (a == "--seed") {
            if (!value(0, 4294967295L, v)) return 2;
            seed = uint32_t(v);
        } else if (a == "--jobs") {
            if (!value(1, 64, v)) return 2;
            jobs = int(v);
        } else if (a == "--step") {
            if (!value(1, 2340, v)) return 2;
            step = int(v);
        } else if (a == "--tries") {
            if (!value(1, 10, v)) return 2;
            tries = int(v);
        } else if (a == "--csv") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "level-runner: --csv needs a file\n");
                return 2;
            }
            csv = argv[++i];
        } else if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        } else if ((first < 0 || last < 0) && WholeNumber(a.c_str(), 1, 2340, v)) {
            (first < 0 ? first : last) = int(v);
        } else {
            std::fprintf(stderr, "level-runner: unexpected argument %s (levels run from 1 to 2340)\n", a.c_str());
            Usage(stderr);
            return 2;
        }
    }
    if (last >= 0 && last < first) {
        std::fprintf(stderr, "level-runner: the last level %d comes before the first %d\n", last, first);
        return 2;
    }
    if (figures) {
        if (first < 0) first = 1, last = 2340;
        if (last < first) last = first;
        const tamrik::FigureInputs in = tamrik::Figures::Run(first, std::min(last, 2340), step, jobs, seed, tries);
        tamrik::Figures::PrintTable(in, std::cout);
        if (!csv.empty()) {
            const bool ok = Write(csv + "-none.csv", in.noPlayer) && Write(csv + "-perfect.csv", in.perfect) &&
                            Write(csv + "-human.csv", in.humanFirst) && Write(csv + "-human-tries.csv", in.humanTries);
            if (!ok) {
                std::fprintf(stderr, "level-runner: the CSV files under %s could not be written\n", csv.c_str());
                return 1;
            }
        }
        return 0;
    }
    if (first < 1) {
        std::fprintf(stderr, "level-runner: which level? ");
        Usage(stderr);
        return 2;
    }
    if (last < first) last = first;
    std::vector<tamrik::LevelOutcome> outcomes;
    int won = 0, played = 0;
    double wall = 0.0;
    for (int level = first; level <= last && level <= 2340; ++level) {
        options.level = level;
        if (human) {
            options.human = tamrik::ScriptedPlayer::Human{};
            options.human->seed = seed * 2654435761u + uint32_t(level) * 40503u;
        }
        const tamrik::LevelRunResult r = tamrik::RunLevel(options);
        std::printf("%s\n", r.Line().c_str());
        std::fflush(stdout);
        ++played;
        if (r.won) ++won;
        wall += r.wallMs;
        outcomes.push_back({r.level, r.type, r.won, r.playSeconds, r.ballsShot, 1});
    }
    if (played > 1) std::printf("won %d of %d levels, wall %.1f ms\n", won, played, wall);
    if (!csv.empty() && !Write(csv, outcomes)) {
        std::fprintf(stderr, "level-runner: %s could not be written\n", csv.c_str());
        return 1;
    }
    return 0;
}
