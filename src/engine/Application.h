// What the game asks of the running application: folders, identity, language, version,
// network reachability, frame rate, focus, quit and URLs.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/StaticState.h"

namespace engine {

// The engine's numbering of languages (only the values the game can tell apart are listed).
enum class SystemLanguage : int {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
    Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
    French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
    Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
    Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
    Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37,
    Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42
};

enum class NetworkReachability : int { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

enum class RuntimePlatform : int { LinuxPlayer = 13, Android = 11, IPhonePlayer = 8, LinuxEditor = 16 };

class Application {
public:
    // Writable per-player folder, without a trailing separator.
    static const std::string& persistentDataPath();
    // Scratch folder for caches and temporary copies, without a trailing separator; made at the
    // first call (not while another process holds the data folder).
    static const std::string& temporaryCachePath();
    // Another process (a second game, a level runner) holds the data folder: this one must
    // not read or write the player's data.
    static bool dataFolderInUse();
    // Files can be made in the data folder; when not, nothing the player does is kept.
    static bool dataFolderWritable();
    // The path lies in a data folder made for this run alone and removed when it ends (a
    // headless run given no folder of its own): nothing written there outlives the run, so
    // it need not be synced to disk.
    static bool isInThrowawayDataFolder(const std::string& path);
    // Random identifier made on first start and kept in the data folder; never a hardware id.
    static const std::string& deviceUniqueIdentifier();
    static std::string version();
    static SystemLanguage systemLanguage();
    static void setSystemLanguage(SystemLanguage lang);  // tests and --lang
    static NetworkReachability internetReachability();
    static void setInternetReachability(NetworkReachability r);  // tests
    static RuntimePlatform platform() { return RuntimePlatform::Android; }
    static bool isEditor() { return false; }
    static bool isMobilePlatform() { return true; }
    static bool isHeadless();
    // The run's random seed: --seed, else a fixed one in headless runs (so they repeat), else
    // 0 (draw from the system's entropy). bootCount() changes at every engine start.
    static uint64_t randomSeed();
    static int bootCount();
    static bool isFocused();
    static bool isPaused();

    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // Ends the frame loop after the current frame; quit callbacks run first.
    static void Quit(int exitCode = 0);
    static bool isQuitting();
    // Opened URLs are logged and recorded (nothing is launched in headless runs).
    static void OpenURL(const std::string& url);
    static const std::string& lastOpenedURL();

    // Tests: the window lost or regained focus / the app was paused or resumed.
    // Takes effect at the next frame start.
    static void SimulateFocus(bool focused);
    static void SimulatePause(bool paused);

    static Event<> quitting;
    // Raised at the frame start where focus or pause changes, after the components' own
    // OnApplicationFocus / OnApplicationPause callbacks (services that are not components).
    static Event<bool> focusChanged;
    static Event<bool> pauseChanged;
    // Drops the handlers of focusChanged and pauseChanged (their subscribers come with a run).
    // `quitting` keeps its handlers: the engine's own services subscribe to it once for the
    // life of the process.
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(Application);

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);   // logical size (window or test)
    // The game's drawing resolution: the logical size changes, the picture shown keeps its size.
    static void SetResolution(int w, int h, bool fullScreen);
    static int displayWidth();
    static int displayHeight();
    static bool fullScreen();
    static float dpi() { return 320.0f; }
    struct SafeArea { float x, y, width, height; };
    static SafeArea safeArea();
    static void setSafeArea(SafeArea a);
    static bool isLandscape() { return width() > height(); }
    static int sleepTimeout();
    static void setSleepTimeout(int value);
    static constexpr int NeverSleep = -1;
};

}  // namespace engine
