// The level editor: the level maker and the add-ons editor over a project folder's resources,
// writing the files the game plays. Headless it can walk through the levels and print the
// level checks' report.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "content/level/LevelArt.h"
#include "core/LogManager.h"
#include "editor/AddonsEditorScene.h"
#include "editor/AddonsEditorUi.h"
#include "editor/EditorFiles.h"
#include "editor/LevelMakerScene.h"
#include "editor/LevelMakerUi.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/WindowHost.h"

namespace {

// Each default stands when its option is left out. TakeEditorOptions writes a field only when it
// meets the option, so of a repeated option the last value counts.
struct EditorOptions {
    std::string project = TAMRIK_EDITOR_DEFAULT_PROJECT;
    std::string screen = "maker";
    int level = 1;
    bool walk = false;
    bool import = false;
};

const char* kHelp =
    "  --project DIR        the project whose resources/ folder is edited (default: this checkout)\n"
    "  --screen maker|addons|decorations\n"
    "                       the level maker (default), or the add-ons editor on the bridges of\n"
    "                       each map index or on the decorations of each background\n"
    "  --level N            the level shown first (default 1)\n"
    "  --walk               headless: walk from the level shown to the last one, checking each,\n"
    "                       and print the level checks' report\n"
    "  --import             the level maker reads another game's levels, chapters and paths\n"
    "                       from resources/Granmere/ and saves them into the project (with\n"
    "                       --walk: every level from the one shown on)\n";

// Takes the editor's own options out of the arguments; false with a message on a bad one.
bool TakeEditorOptions(int& argc, char** argv, EditorOptions& o, bool& sizeGiven) {
    // Arguments kept for the engine are packed to the front of argv in place. The program name
    // stays in slot 0, and out never passes i, so nothing is overwritten before it is read. With
    // --level 5 --size S, argc goes from 5 to 3.
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on, so a value is consumed with its option. With no argument left it gives an
        // empty string, which the three options that call it refuse.
        const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--project") {
            o.project = value();
            if (o.project.empty()) {
                std::fprintf(stderr, "tamrik-editor: --project needs a folder\n");
                return false;
            }
        } else if (a == "--screen") {
            o.screen = value();
            if (o.screen != "maker" && o.screen != "addons" && o.screen != "decorations") {
                std::fprintf(stderr, "tamrik-editor: --screen is maker, addons or decorations\n");
                return false;
            }
        } else if (a == "--level") {
            const std::string v = value();
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // The whole text must be a number: 12x stops at the x and is refused. A number too big
            // for long comes back as LONG_MAX and fails the range test, which also lets the result
            // fit an int. The message spells the limit out itself, so it has to change along with
            // kLastLevel.
            if (v.empty() || *end != '\0' || n < 1 || n > tamrik::LevelMakerScene::kLastLevel) {
                std::fprintf(stderr, "tamrik-editor: --level takes a level number from 1 to 2340\n");
                return false;
            }
            o.level = int(n);
        } else if (a == "--walk") {
            o.walk = true;
        } else if (a == "--import") {
            o.import = true;
        } else {
            // The option is only noted here and still passed on: main needs to know that a size
            // was asked for before it puts the editor's own in place.
            if (a == "--size") sizeGiven = true;
            argv[out++] = argv[i];
        }
    }
    argc = out;
    return true;
}

// Headless: walks the levels from the one shown, checking each (the add-ons editor: scans them
// until a level's paths cross); the exit code, none when the screen is missing.
std::optional<int> WalkLevels(engine::HeadlessHost& host, bool addons) {
    // The walk's report: every level's broken rules, as the level maker logs them.
    int failing = 0, lines = 0, levels = 0;
    const auto report = [&](int level, const std::vector<std::string>& found) {
        ++levels;
        if (found.empty()) return;
        ++failing;
        for (const auto& line : found) {
            std::printf("level %d: %s\n", level, line.c_str());
            ++lines;
        }
    };
    if (addons) {
        auto* s = engine::FindObjectOfType<tamrik::AddonsEditorScene>();
        if (!s) return std::nullopt;
        s->OnAutoScanAllLevelButtonPressed();
        // The cap is 5,184,000 frames, a day of game time at 60 frames a second, so the wait is
        // bounded. Stopping at a crossing is a normal result and still ends in exit code 0.
        host.RunUntil([s] { return !s->autoScanning || s->hasCrossings; }, 60 * 60 * 60 * 24);
        std::printf("tamrik-editor: the scan stopped at level %d (%s)\n", s->currentLevelIndex,
                    s->hasCrossings ? "it has path crossings" : "the last level");
    } else {
        auto* s = engine::FindObjectOfType<tamrik::LevelMakerScene>();
        if (!s) return std::nullopt;
        int shown = s->currentLevelIndex;
        // The level already on show is reported before the walk starts, because the loop below
        // reports only when the index changes.
        report(shown, s->form.lastCheckLines);
        s->AutoSaveAllLevelData();
        // A level that stays up for several frames is reported once, on the frame its index first
        // differs from shown. The loop ends when isAutoViewing goes false.
        while (s->isAutoViewing) {
            host.RunFrame();
            if (s->currentLevelIndex != shown) {
                shown = s->currentLevelIndex;
                report(shown, s->form.lastCheckLines);
            }
        }
        std::printf("tamrik-editor: %d levels checked, %d break a rule (%d lines)\n", levels, failing, lines);
        // Code 3 keeps broken level rules apart from 1, a run that failed, and 2, bad arguments or
        // a missing folder.
        return failing == 0 ? 0 : 3;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    EditorOptions editor;
    bool sizeGiven = false;
    if (!TakeEditorOptions(argc, argv, editor, sizeGiven)) return 2;
    engine::RunOptions opts;
    std::string error;
    if (!engine::ParseCommandLine(argc, argv, opts, error)) {
        std::fprintf(stderr, "tamrik-editor: %s\n%s%s", error.c_str(), engine::CommandLineHelp(), kHelp);
        return 2;
    }
    // Answered before the folder checks, so help prints without a valid project.
    if (opts.help) {
        std::printf("tamrik-editor: the level editor\n%s%s", engine::CommandLineHelp(), kHelp);
        return 0;
    }
    const std::string resources = editor.project + "/resources";
    std::error_code ec;
    // The error_code overload makes a path that cannot be looked up count as no folder instead of
    // throwing.
    if (!std::filesystem::is_directory(resources + "/LevelData", ec)) {
        std::fprintf(stderr, "tamrik-editor: %s has no resources/LevelData folder\n", editor.project.c_str());
        return 2;
    }
    if (editor.import && !std::filesystem::is_directory(tamrik::EditorFiles::ImportFolder(resources), ec)) {
        std::fprintf(stderr, "tamrik-editor: --import needs the folder %s\n", tamrik::EditorFiles::ImportFolder(resources).c_str());
        return 2;
    }
    // Comes after parsing, so that it replaces the engine's default size and not one from the
    // command line.
    if (!sizeGiven) {
        opts.config.width = tamrik::LevelMakerUi::kWidth;
        opts.config.height = tamrik::LevelMakerUi::kHeight;
    }
    // WalkLevels needs a HeadlessHost, so --walk implies headless; this has to be set before the
    // branch that picks the host.
    if (editor.walk) opts.config.headless = true;
    engine::Resources::SetRoot(resources);
    // LoadScene takes only a name, so the options reach the scenes through these statics, which
    // must be set before either host loads one.
    tamrik::LevelMakerScene::resourcesDir = resources;
    tamrik::AddonsEditorScene::resourcesDir = resources;
    tamrik::LevelMakerScene::firstLevel = editor.level;
    tamrik::LevelMakerScene::startInImportMode = editor.import;
    tamrik::AddonsEditorScene::firstLevel = editor.level;
    // The game's drawn art: buttons, backgrounds, bridge images.
    tamrik::LevelArt::Register();
    tamrik::LevelMakerUi::Register();
    tamrik::AddonsEditorUi::Register();
    tamrik::AddonsEditorScene::startInBridgesMode = editor.screen != "decorations";
    // The addons and decorations screens share one scene and differ only in startInBridgesMode.
    const bool addons = editor.screen != "maker";
    const std::string scene = addons ? tamrik::AddonsEditorUi::kName : tamrik::LevelMakerUi::kName;

    if (!opts.config.headless) {
        engine::WindowHost host(opts.config);
        if (!host.ok()) {
            std::fprintf(stderr, "tamrik-editor: no window could be opened; run with --headless\n");
            return 1;
        }
        host.LoadScene(scene);
        int frames = opts.frames;
        // Negative frames or seconds mean not given, and frames win over seconds. Part of a frame
        // rounds up: 2.01 s is 120.6 frames, so 121.
        if (frames < 0 && opts.seconds >= 0) frames = int(std::ceil(opts.seconds * 60.0));
        return host.Run(frames > 0 ? frames : 0, opts.screenshot);
    }

    const auto t0 = std::chrono::steady_clock::now();
    engine::HeadlessHost host(opts.config);
    host.LoadScene(scene);
    // These two frames come on top of those asked for: --frames 10 runs 12.
    host.RunFrames(2);
    int exitCode = 0;
    if (editor.walk) {
        const std::optional<int> walked = WalkLevels(host, addons);
        if (!walked) return 1;
        exitCode = *walked;
    } else if (opts.frames >= 0) {
        host.RunFrames(opts.frames);
    } else if (opts.seconds >= 0) {
        host.AdvanceSeconds(opts.seconds);
    }
    if (!opts.screenshot.empty() && !engine::Graphics::SaveScreenshot(opts.screenshot)) {
        std::fprintf(stderr, "tamrik-editor: the screenshot %s could not be saved\n", opts.screenshot.c_str());
        // Replaces a 3 from the walk, so a lost screenshot hides the rule result in the exit code,
        // though not in the printed report.
        exitCode = 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("tamrik-editor: headless, %s, %.1f ms wall time\n", scene.c_str(), ms);
    return exitCode;
}
