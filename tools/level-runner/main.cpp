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
    tamrik::LevelRunOptions options = args.options;
    const int first = args.first, last = args.last;
    int won = 0, played = 0;
    double wall = 0.0;
    for (int level = first; level <= last; level += args.every) {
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
