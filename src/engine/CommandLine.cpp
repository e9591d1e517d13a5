/*
 * Turns argv into RunOptions, one option at a time, and stops at the first one it can't accept
 * with a message for the user. Number readers built on the C library's conversions add the
 * strictness those lack: no leading blanks, no trailing text, nothing out of range. They write
 * their result only on success, so a refused value leaves the caller's variable as it was. Options
 * read before the bad one stay applied, so the options are complete only when ParseCommandLine
 * returns true.
 */
#include "engine/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/WallClock.h"

namespace engine {

bool ParseWholeNumber(const std::string& text, long long min, long long max, long long& out) {
    // strtoll skips leading blanks by itself, so " 7" has to be refused here. The cast matters
    // because isspace is undefined for negative char values.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    // On overflow strtoll returns the nearest limit and sets ERANGE; without that test a too long
    // number would pass when max is that limit. For "12a", end stops at the a, which is not the
    // terminator.
    if (errno == ERANGE || !end || *end != '\0' || n < min || n > max) return false;
    out = n;
    return true;
}

bool ParseFiniteNumber(const std::string& text, double min, double max, double& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan". NaN compares false with both bounds, so only isfinite
    // keeps it out; a number too large becomes infinite and is caught there as well.
    if (!end || *end != '\0' || !std::isfinite(d) || d < min || d > max) return false;
    out = d;
    return true;
}

namespace {
// A seed is any unsigned 64-bit number; a value past that is refused, not wrapped.
bool ParseSeed(const std::string& text, uint64_t& out) {
    // The first character must be a digit because strtoull accepts a minus sign and wraps: "-1"
    // would become 18446744073709551615.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0') return false;
    out = n;
    return true;
}

// "WxH": two whole numbers and an x, nothing before, between or after.
bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x; in "10x20x30" the second part is "20x30" and fails the digit test
    // below.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const std::string a = text.substr(0, x), b = text.substr(x + 1);
    for (const std::string* part : {&a, &b}) {
        // Six characters leave room for leading zeros, so "000720" is still 720.
        if (part->empty() || part->size() > 6) return false;
        for (char c : *part)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    long long lw = 0, lh = 0;
    // Both sides are checked before either is stored, so a bad height does not leave a new width
    // behind.
    if (!ParseWholeNumber(a, kMinScreenSide, kMaxScreenSide, lw) || !ParseWholeNumber(b, kMinScreenSide, kMaxScreenSide, lh))
        return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

const char* CommandLineHelp() {
    // The limits are spelled out here and in the error messages below, apart from the constants
    // that enforce them: change them together.
    return "Options:\n"
           "  --headless           run without a window, simulated frame time, as fast as possible\n"
           "  --frames N           run N frames (0 to 10000000), then quit\n"
           "  --seconds S          run S seconds of game time (0 to 86400), then quit\n"
           "  --level N            open level N directly (aim with the mouse, click to shoot,\n"
           "                       right-click or click the next ball to swap)\n"
           "  --screenshot FILE    save the last frame as a PNG (software rendered)\n"
           "  --data-dir DIR       player data folder (default $XDG_DATA_HOME/tamrik)\n"
           "  --seed N             random seed, 0 to 18446744073709551615 (0: the default)\n"
           "  --size WxH           logical screen size, 16 to 8192 a side (default 720x1280);\n"
           "                       the window is shrunk to fit the display\n"
           "  --frame-time S       headless frame time, 0.001 to 1 seconds (default 1/60)\n"
           "  --clock ISO-TIME     headless wall clock start, e.g. 2026-01-05T10:00:00Z\n"
           "  --lang EN|CH         language of the texts (default: from the system)\n"
           "  --help               this text\n";
}

bool ParseCommandLine(int argc, char** argv, RunOptions& o, std::string& error) {
    // Only headless is reset; the other fields keep what the caller put there unless an option
    // sets them.
    o.config.headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v;
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Whatever stands there is the value: in "--level --help" the level is "--help", which is
        // then refused as a number.
        auto value = [&]() -> bool {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Builds messages such as: --lang takes EN or CH, not "FR". It returns false so that a
        // branch can report and leave in one statement.
        auto fail = [&](const std::string& why) {
            error = a + " " + why + ", not \"" + v + "\"";
            return false;
        };
        long long n = 0;
        double d = 0;
        if (a == "--headless") {
            o.config.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still makes the call
            // fail.
            o.help = true;
        } else if (a == "--frames") {
            if (!value()) return false;
            if (!ParseWholeNumber(v, 0, kMaxFrames, n)) return fail("needs a whole number from 0 to 10000000");
            o.frames = static_cast<int>(n);
        } else if (a == "--seconds") {
            if (!value()) return false;
            if (!ParseFiniteNumber(v, 0, kMaxSeconds, d)) return fail("needs a number of seconds from 0 to 86400");
            o.seconds = d;
        } else if (a == "--level") {
            if (!value()) return false;
            // Without a highest level the bound is INT32_MAX, which keeps the cast to int below
            // from losing digits.
            const long long top = o.maxLevel > 0 ? o.maxLevel : INT32_MAX;
            if (!ParseWholeNumber(v, 1, top, n))
                return fail(o.maxLevel > 0 ? "takes a level number from 1 to " + std::to_string(o.maxLevel)
                                           : std::string("takes a level number from 1"));
            o.level = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value()) return false;
            if (v.empty()) return fail("needs a file name");
            o.screenshot = v;
        } else if (a == "--data-dir") {
            if (!value()) return false;
            if (v.empty()) return fail("needs a folder");
            o.config.dataDir = v;
        } else if (a == "--seed") {
            if (!value()) return false;
            if (!ParseSeed(v, o.config.seed)) return fail("needs a whole number from 0 to 18446744073709551615");
        } else if (a == "--size") {
            if (!value()) return false;
            if (!ParseSize(v, o.config.width, o.config.height)) return fail("needs WxH, each side from 16 to 8192");
        } else if (a == "--frame-time") {
            if (!value()) return false;
            if (!ParseFiniteNumber(v, kMinFrameTime, kMaxFrameTime, d)) return fail("needs seconds from 0.001 to 1");
            // Stored as whole microseconds, rounded to the nearest: 0.0166667 becomes 16667.
            o.config.frameMicros = static_cast<int64_t>(std::llround(d * 1e6));
        } else if (a == "--clock") {
            if (!value()) return false;
            // The parsed time only proves that the text is valid; the config keeps the text
            // itself.
            int64_t us;
            if (!WallClock::ParseIso(v.c_str(), us)) return fail("needs an ISO time such as 2026-01-05T10:00:00Z");
            o.config.clockIso = v;
        } else if (a == "--lang") {
            if (!value()) return false;
            const std::string lang = Upper(v);
            if (lang != "EN" && lang != "CH") return fail("takes EN or CH");
            o.config.language = lang;
        } else if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
            error = "write " + a.substr(0, a.find('=')) + " and its value as two words, not " + a;
            return false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace engine
