// level-runner: plays levels headless with a scripted player, one line per level:
//   level-runner 1            level 1
//   level-runner 1 20         levels 1 to 20, then a summary line
//   --step N                  every Nth level from FIRST to LAST
//   --jobs N                  plays in N processes at once (lines still come in level order)
//   --fail-unfinished         exits with 1 when any level neither won nor lost
//   --no-player               nobody shoots (the level is lost when the balls reach the hole)
//   --human                   the best-case human-like player instead of the perfect one
//   --typical                 the typical player instead (its knobs: see TypicalPlayer.h)
//   --seed N                  the human-like or typical player's seed (default 1)
//   --accept-rewinds N        take the rewind offer up to N times
//   --trace                   add a digest of every frame of play to each line
//   --csv FILE                also write level,type,won,finished,seconds,shots,tries for each level
//
//   level-runner --figures [FIRST LAST] [--step K] [--jobs N] [--tries N] [--seed N] [--csv PREFIX]
//                             nobody, the best-case and the typical player over the levels (all by
//                             default; every Kth) in N worker processes (4 by default): each
//                             player's table and curve, the table of the content's figures, and
//                             with --csv the files PREFIX-none.csv, -best.csv, -best-tries.csv,
//                             -typical.csv, -typical-tries.csv
//   The typical player's knobs (--reaction MIN MAX, --front-balls N, --wrong-picks SHARE,
//   --aim-error DEG, --lead-error SHARE, --watch S, --swap-seconds S, --booster-at SHARE,
//   --defend-at SHARE, --boosters N) are in TypicalPlayer.h with their defaults and reasons.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Figures.h"
#include "LevelRun.h"

namespace {

// What one level's run reports back to the parent: its line and its outcome.
struct Outcome {
    std::string line;
    bool finished = false;
    bool won = false;
    double wallMs = 0.0;
    tamrik::LevelOutcome record;
};

// The human-like player draws from a seed of its own for each level, so a level plays the
// same whichever process runs it.
Outcome Play(tamrik::LevelRunOptions options, int level, bool human, uint32_t seed) {
    options.level = level;
    if (options.typical) {
        options.typical->seed = tamrik::Figures::PlayerSeed(seed, level, 0);
    } else if (human) {
        options.human = tamrik::ScriptedPlayer::Human{};
        options.human->seed = tamrik::Figures::PlayerSeed(seed, level, 0);
    }
    const tamrik::LevelRunResult r = tamrik::RunLevel(options);
    return {r.Line(), r.finished, r.won, r.wallMs, {r.level, r.type, r.won, r.playSeconds, r.ballsShot, 1, r.finished}};
}

// Runs `levels` split over `jobs` child processes (level i goes to child i % jobs), each
// writing "F W WALL LINE" records to its pipe; the answers are put back in level order. A child
// that dies leaves its levels reported as unfinished.
std::vector<Outcome> PlayInProcesses(const tamrik::LevelRunOptions& options, const std::vector<int>& levels,
                                     int jobs, bool human, uint32_t seed) {
    std::vector<Outcome> out(levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        out[i].line = "level " + std::to_string(levels[i]) + ": unfinished (its runner process failed)";
    std::vector<int> readEnds;
    std::vector<pid_t> children;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("level-runner: pipe");
            break;
        }
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("level-runner: fork");
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            FILE* to = fdopen(fds[1], "w");
            for (size_t i = size_t(j); i < levels.size(); i += size_t(jobs)) {
                const Outcome o = Play(options, levels[i], human, seed);
                const tamrik::LevelOutcome& rec = o.record;
                std::fprintf(to, "%zu %d %d %.3f %.3f %d %s|%s\n", i, o.finished ? 1 : 0, o.won ? 1 : 0, o.wallMs,
                             rec.seconds, rec.shots, rec.type.empty() ? "-" : rec.type.c_str(), o.line.c_str());
                std::fflush(to);
            }
            std::fclose(to);
            std::_Exit(0);
        }
        close(fds[1]);
        readEnds.push_back(fds[0]);
        children.push_back(pid);
    }
    for (int fd : readEnds) {
        FILE* from = fdopen(fd, "r");
        char buf[512];
        while (from && std::fgets(buf, sizeof buf, from)) {
            size_t index = 0;
            int finished = 0, won = 0, shots = 0, used = 0;
            double wall = 0.0, seconds = 0.0;
            if (std::sscanf(buf, "%zu %d %d %lf %lf %d %n", &index, &finished, &won, &wall, &seconds, &shots, &used) < 6 ||
                index >= out.size())
                continue;
            std::string rest = buf + used;
            while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
            const size_t bar = rest.find('|');
            if (bar == std::string::npos) continue;
            std::string type = rest.substr(0, bar);
            if (type == "-") type.clear();
            out[index] = {rest.substr(bar + 1), finished != 0, won != 0, wall,
                          {levels[index], type, won != 0, seconds, shots, 1, finished != 0}};
        }
        if (from) std::fclose(from);
    }
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    return out;
}

bool Write(const std::string& path, const std::vector<tamrik::LevelOutcome>& outcomes) {
    std::ofstream out(path);
    tamrik::Figures::WriteCsv(outcomes, out);
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    tamrik::LevelRunArgs args;
    std::string error;
    if (!tamrik::ParseLevelRunArgs(argc, argv, args, error)) {
        std::fprintf(stderr, "level-runner: %s\n%s\n", error.c_str(), tamrik::kLevelRunUsage);
        return 2;
    }
    if (args.help) {
        std::printf("%s\n%s\n", tamrik::kLevelRunUsage, tamrik::TypicalPlayer::kKnobUsage);
        return 0;
    }
    if (args.figures) {
        const int jobs = args.jobsGiven ? args.jobs : 4;
        const tamrik::FigureInputs in =
            tamrik::Figures::Run(args.first, args.last, args.step, jobs, args.seed, args.tries, args.knobs);
        tamrik::Figures::PrintTable(in, std::cout);
        if (!args.csv.empty()) {
            const std::string& csv = args.csv;
            const bool ok = Write(csv + "-none.csv", in.noPlayer) && Write(csv + "-best.csv", in.best.firstTry) &&
                            Write(csv + "-best-tries.csv", in.best.tries) &&
                            Write(csv + "-typical.csv", in.typical.firstTry) &&
                            Write(csv + "-typical-tries.csv", in.typical.tries);
            if (!ok) {
                std::fprintf(stderr, "level-runner: the CSV files under %s could not be written\n", csv.c_str());
                return 1;
            }
        }
        return 0;
    }
    tamrik::LevelRunOptions options = args.options;
    if (args.typical) options.typical = args.knobs;
    std::vector<int> levels;
    for (int level = args.first; level <= args.last; level += args.step) levels.push_back(level);

    std::vector<Outcome> outcomes;
    if (args.jobs > 1 && levels.size() > 1) {
        outcomes = PlayInProcesses(options, levels, std::min<int>(args.jobs, int(levels.size())), args.human, args.seed);
        for (const Outcome& o : outcomes) std::printf("%s\n", o.line.c_str());
    } else {
        for (int level : levels) {
            outcomes.push_back(Play(options, level, args.human, args.seed));
            std::printf("%s\n", outcomes.back().line.c_str());
            std::fflush(stdout);
        }
    }
    int won = 0, unfinished = 0;
    double wall = 0.0;
    std::vector<tamrik::LevelOutcome> records;
    for (const Outcome& o : outcomes) {
        if (o.won) ++won;
        if (!o.finished) ++unfinished;
        wall += o.wallMs;
        records.push_back(o.record);
    }
    if (outcomes.size() > 1)
        std::printf("won %d of %zu levels, %d unfinished, wall %.1f ms\n", won, outcomes.size(), unfinished, wall);
    if (!args.csv.empty() && !Write(args.csv, records)) {
        std::fprintf(stderr, "level-runner: %s could not be written\n", args.csv.c_str());
        return 1;
    }
    return args.failUnfinished && unfinished > 0 ? 1 : 0;
}
