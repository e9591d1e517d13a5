// Runs the engine in a window: a portrait window at the logical screen size, scaled to fit
// the display (resizable, letterboxed; F11 toggles full screen), drawn by the accelerated
// renderer. Frames are paced at the application's target frame rate with vertical sync
// off. The mouse is touch 0 (y flipped so the origin is bottom-left), Escape is the back key,
// losing window focus pauses the game, and closing the window quits through the quit
// callbacks.
#pragma once

#include <string>

#include "engine/EngineConfig.h"

struct SDL_Window;

namespace engine {

class SdlDevice;

class WindowHost {
public:
    explicit WindowHost(const EngineConfig& config);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // False (with the reason logged) when no window could be made.
    bool ok() const { return m_window != nullptr && m_device != nullptr; }
    // The size of the running game's window as the window system has it (false without one).
    static bool WindowSize(int& width, int& height);
    void LoadScene(const std::string& name);
    // Runs frames until the game quits (then shuts the engine down, quit callbacks first) and
    // returns the exit code. `maxFrames` > 0 stops after that many frames (and `screenshot`,
    // when given, saves the last one) and prints the frame rate the last scene kept.
    int Run(int maxFrames = 0, const std::string& screenshot = {});

private:
    void PumpEvents(bool wait);
    void ToggleFullScreen();
    // The window's size or mode changed: the picture is drawn again, at once when no frames
    // run (the game is paused).
    void Redraw(bool targetsLost);
    SDL_Window* m_window = nullptr;
    SdlDevice* m_device = nullptr;  // owned by Graphics
    int m_width, m_height;
    bool m_sdlStarted = false;
    // Full screen is a window without a frame over the whole display; the window's place and
    // size before it.
    bool m_fullScreen = false;
    int m_windowedX = 0, m_windowedY = 0, m_windowedW = 0, m_windowedH = 0;
};

}  // namespace engine
