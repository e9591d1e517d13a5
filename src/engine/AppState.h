// Internal state behind Application and Screen (engine use only).
#pragma once

#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/EngineConfig.h"

namespace engine {

struct AppState {
    static AppState& Get();
    void Configure(const EngineConfig& cfg);
    void Shutdown();

    bool headless = true;
    std::string dataDir;
    std::string tempDir;
    // Whether tempDir has been made (at the first call of temporaryCachePath).
    bool tempDirMade = false;
    bool removeDataDirAtExit = false;
    // The lock held on the data folder for as long as the engine runs (-1: none held).
    int dataLockFd = -1;
    bool dataFolderBusy = false;
    bool dataFolderWritable = true;
    std::string deviceId;
    std::string version = "1.0.0";
    SystemLanguage language = SystemLanguage::English;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
    int exitCode = 0;
    std::optional<bool> pendingFocus;
    std::optional<bool> pendingPause;
    std::string lastUrl;
    int screenWidth = 720;
    int screenHeight = 1280;
    // The size of the picture shown (the window, the screenshot): the logical size unless the
    // game lowered its drawing resolution, which is then scaled up to fill it.
    int displayWidth = 720;
    int displayHeight = 1280;
    bool fullScreen = false;
    Screen::SafeArea safe{0, 0, 720, 1280};
    int sleepTimeout = -2;  // the device's own setting
    int targetFps = 60;
    uint64_t seed = 0;
    int boots = 0;
};

}  // namespace engine
