// Every class that defines a reset of its class-wide state has it registered: a reset that no
// registration names never runs between tests or level runs, and the state it was written for
// leaks from one into the next. Read from the source tree, so it holds for every layer whether
// or not a test program links it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The text with comments, string and character literals blanked (their length kept).
std::string Code(const std::string& text) {
    // Blanking happens in this copy while decisions read the untouched `text`. Every character
    // keeps its place, so an offset found in the result is also valid in the source.
    std::string out = text;
    enum { Plain, Line, Block, Str, Chr } mode = Plain;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = text[i], next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (mode) {
            case Plain:
                // The second slash of a line comment is blanked by the Line case on the next turn.
                // An apostrophe straight after a letter or digit opens no literal: in 1'000 it
                // would otherwise blank the code up to the next apostrophe.
                if (c == '/' && next == '/') mode = Line, out[i] = ' ';
                else if (c == '/' && next == '*') mode = Block, out[i] = ' ';
                else if (c == '"') mode = Str;
                else if (c == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])))) mode = Chr;
                break;
            case Line:
                if (c == '\n') mode = Plain;
                else out[i] = ' ';
                break;
            case Block:
                // Both closing characters are blanked and the slash is skipped, so it cannot be
                // read as the start of another comment.
                if (c == '*' && next == '/') out[i] = out[i + 1] = ' ', ++i, mode = Plain;
                else if (c != '\n') out[i] = ' ';
                break;
            case Str:
            case Chr:
                // The escaped character is skipped together with its backslash, so \" does not end
                // the string. The quotes themselves stay in the output.
                if (c == '\\') out[i] = ' ', out[i + 1] = ' ', ++i;
                else if (c == (mode == Str ? '"' : '\'')) mode = Plain;
                else if (c != '\n') out[i] = ' ';
                break;
        }
    }
    return out;
}

// The name of the class or struct whose body holds `pos`, with its enclosing classes
// ("Outer::Inner"); empty at namespace scope.
std::string EnclosingClass(const std::string& code, size_t pos) {
    // Matched against the text just before an opening brace and anchored at its end. "struct
    // ByFunction final : Base " yields ByFunction, while the heads of functions, namespaces and if
    // blocks yield nothing.
    static const std::regex head(R"((?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::[^{;]*)?$)");
    std::vector<std::string> names;
    int depth = 0;
    // Walks backwards from `pos`. A closing brace means a finished block, whose opening brace is
    // then skipped through `depth`; an opening brace met at depth 0 encloses `pos`. This needs
    // blanked text, since a "}" in a string would upset the count.
    for (size_t i = pos; i-- > 0;) {
        if (code[i] == '}') ++depth;
        else if (code[i] == '{') {
            if (depth > 0) {
                --depth;
                continue;
            }
            // The head is sought in at most 400 characters before the brace; a class name further
            // back than that is not seen.
            const size_t from = i > 400 ? i - 400 : 0;
            const std::string before = code.substr(from, i - from);
            std::smatch m;
            // The walk meets the innermost class first, so each outer name goes in front.
            if (std::regex_search(before, m, head)) names.insert(names.begin(), m[1].str());
        }
    }
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "::") + n;
    return out;
}

// Gathered over all files before anything is compared, because a class may be registered in
// another file than the one declaring its reset.
struct Scan {
    // Class (with its enclosing classes) -> the file that declares its reset.
    std::map<std::string, std::string> resets;
    // The names the registrations give: a class (TAMRIK_RESET_STATICS) or a function.
    std::set<std::string> registeredClasses, registeredFunctions;
};

// Adds one file's findings to `scan`. It works on blanked code, so a reset or registration inside
// a comment or string does not count.
void ScanFile(const std::string& shown, const std::string& text, Scan& scan) {
    const std::string code = Code(text);
    static const std::regex declaration(R"(\bstatic\s+void\s+ResetStatics\s*\(\s*\))");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), declaration); it != std::sregex_iterator(); ++it) {
        const std::string cls = EnclosingClass(code, size_t(it->position()));
        // A static ResetStatics outside any class is left out. When two files give the same class
        // name, emplace keeps the first file.
        if (!cls.empty()) scan.resets.emplace(cls, shown);
    }
    static const std::regex byClass(R"(\bTAMRIK_RESET_STATICS\s*\(\s*([\w:]+)\s*\))");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), byClass); it != std::sregex_iterator(); ++it)
        scan.registeredClasses.insert((*it)[1].str());
    // These three macros take an identifier first and the reset function second; the second is the
    // one recorded.
    static const std::regex byFunction(R"(\bTAMRIK_RESET_(?:WITH|RUN|WIRING)\s*\(\s*\w+\s*,\s*([\w:]+)\s*\))");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), byFunction); it != std::sregex_iterator(); ++it)
        scan.registeredFunctions.insert((*it)[1].str());
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test must come first, as the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The resets no registration names, as "Class (file)".
std::vector<std::string> Unregistered(const Scan& scan) {
    std::vector<std::string> out;
    for (const auto& [cls, file] : scan.resets) {
        // The part after the last colon: "Outer::Inner" gives "Inner", and a name without a colon
        // is kept whole.
        const std::string last = cls.substr(cls.rfind(':') == std::string::npos ? 0 : cls.rfind(':') + 1);
        // Either the full or the last name will do. For functions, a longer qualification also
        // counts, and the "::" put before the class name stops a match in the middle of another
        // identifier.
        bool named = scan.registeredClasses.count(cls) > 0 || scan.registeredClasses.count(last) > 0;
        for (const std::string& fn : scan.registeredFunctions)
            named = named || fn == cls + "::ResetStatics" || EndsWith(fn, "::" + cls + "::ResetStatics") ||
                    fn == last + "::ResetStatics";
        if (!named) out.push_back(cls + " (" + file + ")");
    }
    return out;
}

Scan ScanTree(const fs::path& root) {
    Scan scan;
    // Throws if `root` does not exist, so a wrong path fails the test instead of giving an empty
    // scan.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inl" && ext != ".ipp") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Paths are shown relative to the root's parent, so they keep the root's own name, as in
        // "src/...".
        ScanFile(fs::relative(entry.path(), root.parent_path()).string(), text.str(), scan);
    }
    return scan;
}

TEST(ResetRegistry, EveryClassThatDefinesAResetHasItRegistered) {
    const Scan scan = ScanTree(fs::path(TAMRIK_SOURCE_DIR) / "src");
    // Guards against a hollow pass: a scan that found nothing would have nothing unregistered
    // either.
    ASSERT_GT(scan.resets.size(), 50u) << "the scan found the game's resets";
    std::string list;
    for (const std::string& s : Unregistered(scan)) list += "\n  " + s;
    EXPECT_TRUE(list.empty()) << "these resets are named by no TAMRIK_RESET_STATICS / TAMRIK_RESET_WITH / "
                                 "TAMRIK_RESET_RUN registration, so they never run:"
                              << list;
}

TEST(ResetRegistry, TheCheckFindsAnUnregisteredResetWhereverItStands) {
    Scan scan;
    // Inner holds a brace in a string and Outer's reset comes after it, so Outer is named
    // correctly only if strings are blanked and closed blocks skipped.
    ScanFile("a.h", R"(
        // static void ResetStatics() in a comment is no reset
        class Named { public: static void ResetStatics() { s = 0; } static inline int s = 1; };
        TAMRIK_RESET_STATICS(Named);
        struct ByFunction final : Base { static void ResetStatics(); };
        TAMRIK_RESET_WITH(ByFunction, ByFunction::ResetStatics);
        class Outer {
            struct Inner { static void ResetStatics() { const char* t = "}"; (void)t; } };
            void f() { if (true) { } }
        public:
            static void ResetStatics();
        };
        TAMRIK_RESET_RUN(OuterRun, Outer::ResetStatics);
        class Forgotten { void g() {} static void ResetStatics() {} };
    )", scan);
    // Named, ByFunction, Outer::Inner, Outer and Forgotten; the one in the comment is not counted.
    EXPECT_EQ(scan.resets.size(), 5u);
    EXPECT_EQ(scan.resets.count("Outer::Inner"), 1u) << "a nested class is named with its outer class";
    // Registering Outer does not cover Inner. The order is that of the map's sorted keys, not of
    // the text.
    EXPECT_EQ(Unregistered(scan), (std::vector<std::string>{"Forgotten (a.h)", "Outer::Inner (a.h)"}));
}

}  // namespace
