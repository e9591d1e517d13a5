#include "engine/CommandLine.h"

#include <cstdlib>
#include <cstring>

#include "engine/WallClock.h"

namespace engine {

namespace {
bool ToInt(const char* s, long long& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return end && *end == '\0';
}
bool ToDouble(const char* s, double& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0';
}
}  // namespace

const char* CommandLineHelp() {
    return "Options:\n"
           "  --headless           run without a window, simulated frame time, as fast as possible\n"
           "  --frames N           headless: run N frames, then quit\n"
           "  --seconds S          headless: run S simulated seconds, then quit\n"
           "  --level N            open level N directly\n"
           "  --screenshot FILE    save the last frame as a PNG (software rendered)\n"
           "  --data-dir DIR       player data folder (default $XDG_DATA_HOME/tamrik)\n"
           "  --seed N             random seed\n"
           "  --size WxH           logical screen size (default 720x1280)\n"
           "  --frame-time S       headless frame time in seconds (default 1/60)\n"
           "  --clock ISO-TIME     headless wall clock start, e.g. 2026-01-05T10:00:00Z\n"
           "  --lang EN|CH         language of the texts (default: from the system)\n"
           "  --help               this text\n";
}

bool ParseCommandLine(int argc, char** argv, RunOptions& o, std::string& error) {
    o.config.headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& v) -> bool {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        long long n = 0;
        double d = 0;
        if (a == "--headless") {
            o.config.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ToInt(v, n) || n < 0) { error = "--frames needs a whole number"; return false; }
            o.frames = int(n);
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ToDouble(v, d) || d < 0) { error = "--seconds needs a number"; return false; }
            o.seconds = d;
        } else if (a == "--level") {
            if (!value(v)) return false;
            if (!ToInt(v, n) || n < 1) { error = "--level needs a level number"; return false; }
            o.level = int(n);
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            o.config.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ToInt(v, n)) { error = "--seed needs a number"; return false; }
            o.config.seed = uint64_t(n);
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(v, "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 16 || h < 16) {
                error = "--size needs WxH";
                return false;
            }
            o.config.width = w;
            o.config.height = h;
        } else if (a == "--frame-time") {
            if (!value(v)) return false;
            if (!ToDouble(v, d) || d <= 0 || d > 1) { error = "--frame-time needs seconds in (0, 1]"; return false; }
            o.config.frameMicros = int64_t(d * 1e6 + 0.5);
        } else if (a == "--clock") {
            if (!value(v)) return false;
            int64_t us;
            if (!WallClock::ParseIso(v, us)) { error = "--clock needs an ISO time such as 2026-01-05T10:00:00Z"; return false; }
            o.config.clockIso = v;
        } else if (a == "--lang") {
            if (!value(v)) return false;
            o.config.language = v;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace engine
