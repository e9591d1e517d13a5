#include "engine/Application.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/AppState.h"
#include "engine/Debug.h"
#include "engine/TempFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

Event<> Application::quitting;
Event<bool> Application::focusChanged;
Event<bool> Application::pauseChanged;

void Application::ResetStatics() {
    focusChanged.Clear();
    pauseChanged.Clear();
}

AppState& AppState::Get() {
    static AppState s;
    return s;
}

namespace {
std::string RandomHexId() {
    std::random_device rd;
    std::mt19937_64 gen((uint64_t(rd()) << 32) ^ rd());
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) out += hex[gen() & 15];
    return out;
}

SystemLanguage LanguageFromLocale(const std::string& loc) {
    if (loc.empty()) return SystemLanguage::English;
    std::string l;
    for (char c : loc) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (l == "ch" || l.rfind("zh", 0) == 0) {
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos || l.find("hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::English;
}

// Whether a file can be made in dir (a read-only or full disk, or a folder of another owner).
bool CanWriteIn(const std::string& dir) {
    const std::string probe = UniqueTempPath(dir + "/.write-probe");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::write(fd, "x", 1) == 1;
    ::close(fd);
    ::unlink(probe.c_str());
    return ok;
}

void ReleaseDataLock(AppState& s) {
    if (s.dataLockFd >= 0) ::close(s.dataLockFd);
    s.dataLockFd = -1;
}

// One process per data folder: an advisory lock on a file in it, held until shutdown (the
// kernel lets go of it when the process ends, however it ends).
void TakeDataLock(AppState& s, bool wait) {
    ReleaseDataLock(s);
    s.dataFolderBusy = false;
    const std::string file = s.dataDir + "/tamrik.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Without a lock file (a read-only folder that never had one) there is nothing to
        // guard: nothing can be written there either.
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || !wait) {
            ::close(fd);
            s.dataFolderBusy = true;
            Debug::LogError("Another instance of the game is using the data folder " + s.dataDir);
            return;
        }
        std::fprintf(stderr, "tamrik: waiting for another instance of the game to let go of the data folder %s\n",
                     s.dataDir.c_str());
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    s.dataLockFd = fd;
}
}  // namespace

void AppState::Configure(const EngineConfig& cfg) {
    headless = cfg.headless;
    version = cfg.version;
    removeDataDirAtExit = false;
    if (!cfg.dataDir.empty()) {
        dataDir = cfg.dataDir;
    } else if (const char* env = std::getenv("TAMRIK_DATA_DIR"); env && *env) {
        dataDir = env;
    } else if (cfg.headless) {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec) base = "/tmp";
        fs::path dir = base / ("tamrik-headless-" + RandomHexId().substr(0, 12));
        dataDir = dir.string();
        removeDataDirAtExit = true;
    } else {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg) dataDir = std::string(xdg) + "/tamrik";
        else if (home && *home) dataDir = std::string(home) + "/.local/share/tamrik";
        else dataDir = "./tamrik-data";
    }
    while (dataDir.size() > 1 && dataDir.back() == '/') dataDir.pop_back();
    tempDir = dataDir + "/cache";
    tempDirMade = false;
    std::error_code ec;
    const bool madeNow = fs::create_directories(dataDir, ec);
    if (ec) Debug::LogError("Cannot create the data folder " + dataDir + ": " + ec.message());
    // A folder made just now for this run alone needs no lock: no other game can be using it,
    // and one pointed at it later would lose its data with it when this run ends anyway.
    if (removeDataDirAtExit && madeNow) {
        ReleaseDataLock(*this);
        dataFolderBusy = false;
    } else {
        TakeDataLock(*this, cfg.waitForDataFolder);
    }
    // Copies a killed run was writing when it ended: never renamed into place, never read. A
    // folder made just now holds none.
    if (!dataFolderBusy && !madeNow) {
        if (const int removed = RemoveLeftoverTemps(dataDir); removed > 0)
            Debug::Log("Removed " + std::to_string(removed) + " temporary files an earlier run left in " + dataDir);
    }
    dataFolderWritable = CanWriteIn(dataDir);
    if (!dataFolderWritable)
        Debug::LogError("The data folder " + dataDir + " cannot be written: progress will not be kept this run");

    deviceId.clear();
    std::string lang = cfg.language;
    if (lang.empty()) {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (v && *v) { lang = v; break; }
        }
    }
    language = LanguageFromLocale(lang);
    reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    focused = true;
    paused = false;
    quitRequested = false;
    exitCode = 0;
    pendingFocus.reset();
    pendingPause.reset();
    lastUrl.clear();
    screenWidth = cfg.width;
    screenHeight = cfg.height;
    displayWidth = cfg.width;
    displayHeight = cfg.height;
    safe = {0, 0, float(cfg.width), float(cfg.height)};
    targetFps = 60;
    seed = cfg.seed != 0 ? cfg.seed : (cfg.headless ? 12345u : 0u);
    ++boots;
}

void AppState::Shutdown() {
    if (removeDataDirAtExit && !dataDir.empty()) {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    removeDataDirAtExit = false;
    ReleaseDataLock(*this);
}

bool Application::dataFolderInUse() { return AppState::Get().dataFolderBusy; }
bool Application::dataFolderWritable() { return AppState::Get().dataFolderWritable; }
bool Application::isInThrowawayDataFolder(const std::string& path) {
    const AppState& s = AppState::Get();
    return s.removeDataDirAtExit && !s.dataDir.empty() && path.size() > s.dataDir.size() &&
           path.compare(0, s.dataDir.size(), s.dataDir) == 0 && path[s.dataDir.size()] == '/';
}

const std::string& Application::persistentDataPath() { return AppState::Get().dataDir; }
const std::string& Application::temporaryCachePath() {
    // Made when first asked for: most runs never use it.
    AppState& s = AppState::Get();
    if (!s.tempDirMade && !s.dataFolderBusy && !s.tempDir.empty()) {
        std::error_code ec;
        fs::create_directories(s.tempDir, ec);
        s.tempDirMade = !ec;
    }
    return s.tempDir;
}

namespace {
// The stored id, or a new one stored for next time.
std::string LoadOrMakeDeviceId(const std::string& dataDir) {
    // Before the engine has a data folder there is nowhere to keep it: this run's id only.
    if (dataDir.empty()) return RandomHexId();
    fs::path file = fs::path(dataDir) / "device-id";
    // Nor in a folder made for this run alone: it holds no id yet, and the next start never
    // finds it (it is removed when the run ends). The id is kept in memory for the run.
    if (Application::isInThrowawayDataFolder(file.string())) return RandomHexId();
    std::ifstream in(file);
    std::string id;
    if (in && std::getline(in, id) && id.size() == 32) return id;
    id = RandomHexId();
    const fs::path tmp = UniqueTempPath(file.string());
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << id << "\n";
        if (!out) Debug::LogError("Cannot store the device id in " + file.string());
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    return id;
}
}  // namespace

const std::string& Application::deviceUniqueIdentifier() {
    AppState& s = AppState::Get();
    if (s.deviceId.empty()) s.deviceId = LoadOrMakeDeviceId(s.dataDir);
    return s.deviceId;
}

std::string Application::version() { return AppState::Get().version; }
SystemLanguage Application::systemLanguage() { return AppState::Get().language; }
void Application::setSystemLanguage(SystemLanguage lang) { AppState::Get().language = lang; }
NetworkReachability Application::internetReachability() { return AppState::Get().reachability; }
void Application::setInternetReachability(NetworkReachability r) { AppState::Get().reachability = r; }
bool Application::isHeadless() { return AppState::Get().headless; }
uint64_t Application::randomSeed() { return AppState::Get().seed; }
int Application::bootCount() { return AppState::Get().boots; }
bool Application::isFocused() { return AppState::Get().focused; }
bool Application::isPaused() { return AppState::Get().paused; }
int Application::targetFrameRate() { return AppState::Get().targetFps; }
void Application::setTargetFrameRate(int fps) { AppState::Get().targetFps = fps; }

void Application::Quit(int exitCode) {
    AppState& s = AppState::Get();
    s.quitRequested = true;
    s.exitCode = exitCode;
}
bool Application::isQuitting() { return AppState::Get().quitRequested; }

void Application::OpenURL(const std::string& url) {
    AppState::Get().lastUrl = url;
    Debug::Log("OpenURL " + url);
}
const std::string& Application::lastOpenedURL() { return AppState::Get().lastUrl; }

void Application::SimulateFocus(bool focused) { AppState::Get().pendingFocus = focused; }
void Application::SimulatePause(bool paused) { AppState::Get().pendingPause = paused; }

int Screen::width() { return AppState::Get().screenWidth; }
int Screen::height() { return AppState::Get().screenHeight; }
void Screen::SetSize(int w, int h) {
    AppState& s = AppState::Get();
    s.screenWidth = w;
    s.screenHeight = h;
    s.displayWidth = w;
    s.displayHeight = h;
    s.safe = {0, 0, float(w), float(h)};
}
void Screen::SetResolution(int w, int h, bool fullScreen) {
    AppState& s = AppState::Get();
    s.screenWidth = w;
    s.screenHeight = h;
    s.safe = {0, 0, float(w), float(h)};
    s.fullScreen = fullScreen;
}
int Screen::displayWidth() { return AppState::Get().displayWidth; }
int Screen::displayHeight() { return AppState::Get().displayHeight; }
bool Screen::fullScreen() { return AppState::Get().fullScreen; }
Screen::SafeArea Screen::safeArea() { return AppState::Get().safe; }
void Screen::setSafeArea(SafeArea a) { AppState::Get().safe = a; }
int Screen::sleepTimeout() { return AppState::Get().sleepTimeout; }
void Screen::setSleepTimeout(int v) { AppState::Get().sleepTimeout = v; }

}  // namespace engine
