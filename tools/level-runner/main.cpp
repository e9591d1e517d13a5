// level-runner: plays levels headless with a scripted player, one line per level:
//   level-runner 1            level 1
//   level-runner 1 20         levels 1 to 20, then a summary line
//   --step N                  every Nth level from FIRST to LAST
//   --jobs N                  plays in N processes at once (lines still come in level order)
//   --fail-unfinished         exits with 1 when any level neither won nor lost
//   --no-player               nobody shoots (the level is lost when the balls reach the hole)
//   --accept-rewinds N        take the rewind offer up to N times
//   --trace                   add a digest of every frame of play to each line
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LevelRun.h"

namespace {

// What one level's run reports back to the parent: its line and its outcome.
struct Outcome {
    std::string line;
    bool finished = false;
    bool won = false;
    double wallMs = 0.0;
};

Outcome Play(tamrik::LevelRunOptions options, int level) {
    options.level = level;
    const tamrik::LevelRunResult r = tamrik::RunLevel(options);
    return {r.Line(), r.finished, r.won, r.wallMs};
}

// Runs `levels` split over `jobs` child processes (level i goes to child i % jobs), each
// writing "F W WALL LINE" records to its pipe; the answers are put back in level order. A child
// that dies leaves its levels reported as unfinished.
std::vector<Outcome> PlayInProcesses(const tamrik::LevelRunOptions& options, const std::vector<int>& levels,
                                     int jobs) {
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
                const Outcome o = Play(options, levels[i]);
                std::fprintf(to, "%zu %d %d %.3f %s\n", i, o.finished ? 1 : 0, o.won ? 1 : 0, o.wallMs, o.line.c_str());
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
            int finished = 0, won = 0, used = 0;
            double wall = 0.0;
            if (std::sscanf(buf, "%zu %d %d %lf %n", &index, &finished, &won, &wall, &used) < 4 || index >= out.size())
                continue;
            std::string line = buf + used;
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            out[index] = {line, finished != 0, won != 0, wall};
        }
        if (from) std::fclose(from);
    }
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    return out;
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
        std::printf("%s\n", tamrik::kLevelRunUsage);
        return 0;
    }
    const tamrik::LevelRunOptions options = args.options;
    std::vector<int> levels;
    for (int level = args.first; level <= args.last; level += args.step) levels.push_back(level);

    std::vector<Outcome> outcomes;
    if (args.jobs > 1 && levels.size() > 1) {
        outcomes = PlayInProcesses(options, levels, std::min<int>(args.jobs, int(levels.size())));
        for (const Outcome& o : outcomes) std::printf("%s\n", o.line.c_str());
    } else {
        for (int level : levels) {
            outcomes.push_back(Play(options, level));
            std::printf("%s\n", outcomes.back().line.c_str());
            std::fflush(stdout);
        }
    }
    int won = 0, unfinished = 0;
    double wall = 0.0;
    for (const Outcome& o : outcomes) {
        if (o.won) ++won;
        if (!o.finished) ++unfinished;
        wall += o.wallMs;
    }
    if (outcomes.size() > 1)
        std::printf("won %d of %zu levels, %d unfinished, wall %.1f ms\n", won, outcomes.size(), unfinished, wall);
    return args.failUnfinished && unfinished > 0 ? 1 : 0;
}
