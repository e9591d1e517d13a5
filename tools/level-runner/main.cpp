// level-runner: plays levels headless with a scripted player, one line per level:
//   level-runner 1            level 1
//   level-runner 1 20         levels 1 to 20, then a summary line
//   --no-player               nobody shoots (the level is lost when the balls reach the hole)
//   --accept-rewinds N        take the rewind offer up to N times
//   --trace                   add a digest of every frame of play to each line
//   --every K                 only every K-th level of the range
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LevelRun.h"

int main(int argc, char** argv) {
    tamrik::LevelRunOptions options;
    int first = -1, last = -1, every = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-player") {
            options.scriptedPlayer = false;
        } else if (a == "--trace") {
            options.trace = true;
        } else if (a == "--every" && i + 1 < argc) {
            every = std::atoi(argv[++i]);
            if (every < 1) {
                std::fprintf(stderr, "level-runner: --every needs a number of at least 1\n");
                return 2;
            }
        } else if (a == "--accept-rewinds" && i + 1 < argc) {
            options.acceptRewinds = std::atoi(argv[++i]);
        } else if (a == "--help" || a == "-h") {
            std::printf("usage: level-runner FIRST [LAST] [--no-player] [--accept-rewinds N] [--trace] [--every K]\n");
            return 0;
        } else if (first < 0) {
            first = std::atoi(a.c_str());
        } else if (last < 0) {
            last = std::atoi(a.c_str());
        } else {
            std::fprintf(stderr, "level-runner: unexpected argument %s\n", a.c_str());
            return 2;
        }
    }
    if (first < 1 || first > 2340) {
        std::fprintf(stderr, "usage: level-runner FIRST [LAST] [--no-player] [--accept-rewinds N] [--trace] [--every K]\n");
        return 2;
    }
    if (last < first) last = first;
    int won = 0, played = 0;
    double wall = 0.0;
    for (int level = first; level <= last && level <= 2340; level += every) {
        options.level = level;
        const tamrik::LevelRunResult r = tamrik::RunLevel(options);
        std::printf("%s\n", r.Line().c_str());
        std::fflush(stdout);
        ++played;
        if (r.won) ++won;
        wall += r.wallMs;
    }
    if (played > 1) std::printf("won %d of %d levels, wall %.1f ms\n", won, played, wall);
    return 0;
}
