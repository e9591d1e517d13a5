#include <cstdlib>
#include <cstring>
#include "engine/render/sdl/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/AppState.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/SdlDevice.h"

namespace engine {

namespace {
// The running game's window, for the size it has.
SDL_Window* g_window = nullptr;

KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

int MapButton(uint8_t b) { return b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : 0; }
}  // namespace

WindowHost::WindowHost(const EngineConfig& config) : m_width(config.width), m_height(config.height) {
    EngineConfig cfg = config;
    cfg.headless = false;
    // The engine boots first: a data folder held by another running game opens no window.
    World::Get().Boot(cfg);
    if (Application::dataFolderInUse()) return;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The software renderer hands its picture straight to the window system, not through a
    // texture of another renderer (on a machine without a graphics card that is a second
    // software rasteriser, and costs more than drawing the frame). The environment may say
    // otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("The window could not start: ") + SDL_GetError());
        return;
    }
    m_sdlStarted = true;
    // Without a display SDL falls back to drivers that draw nowhere; a window nobody sees is no
    // window, unless such a driver was asked for by name (tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!driver || ((std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0 ||
                     std::strcmp(driver, "evdev") == 0) &&
                    !(asked && *asked))) {
        Debug::LogError(std::string("The window could not open: there is no display (video driver ") +
                        (driver ? driver : "none") + ")");
        return;
    }
    // Scaled to fit the display's usable area, keeping the logical aspect; when the display
    // cannot be asked, to fit a common desktop screen.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 1920, 1080};
    const float scale =
        std::min({1.0f, 0.92f * float(usable.w) / float(m_width), 0.92f * float(usable.h) / float(m_height)});
    int w = std::max(160, int(float(m_width) * scale)), h = std::max(160, int(float(m_height) * scale));
    m_window = SDL_CreateWindow("Tamrik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        Debug::LogError(std::string("The window could not open: ") + SDL_GetError());
        return;
    }
    auto device = SdlDevice::CreateForWindow(m_window, m_width, m_height);
    if (!device) return;
    device->setAsyncScaling(true);
    m_device = device.get();
    g_window = m_window;
    Graphics::SetDevice(std::move(device));
    Screen::SetSize(m_width, m_height);
    SDL_StartTextInput();
}

WindowHost::~WindowHost() {
    g_window = nullptr;
    if (World::Get().booted()) World::Get().Shutdown();
    if (m_device) Graphics::SetDevice(nullptr);
    m_device = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdlStarted) SDL_Quit();
}

void WindowHost::LoadScene(const std::string& name) {
    if (ok()) World::Get().LoadSceneNow(name);
}

bool WindowHost::WindowSize(int& width, int& height) {
    if (!g_window) return false;
    SDL_GetWindowSize(g_window, &width, &height);
    return true;
}

// Full screen is the window itself, without its frame, moved and sized over the display it
// is on; F11 again gives the window back its frame, place and size. The window system is
// asked for a size it really gives the window, with or without a window manager: a mode
// change that only a window manager carries out leaves the window's size unchanged where
// none runs, while the renderer draws for the size it was told.
void WindowHost::ToggleFullScreen() {
    if (m_fullScreen) {
        m_fullScreen = false;
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, m_windowedW, m_windowedH);
        SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
    } else {
        int display = SDL_GetWindowDisplayIndex(m_window);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
            Debug::LogWarning(std::string("Full screen: the display's size is not known: ") + SDL_GetError());
            return;
        }
        m_fullScreen = true;
        SDL_GetWindowPosition(m_window, &m_windowedX, &m_windowedY);
        SDL_GetWindowSize(m_window, &m_windowedW, &m_windowedH);
        SDL_SetWindowBordered(m_window, SDL_FALSE);
        SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
        SDL_SetWindowSize(m_window, bounds.w, bounds.h);
        SDL_RaiseWindow(m_window);
    }
    Redraw(false);
}

void WindowHost::Redraw(bool targetsLost) {
    if (!m_device) return;
    m_device->WindowChanged(targetsLost);
    if (!Application::isPaused()) return;
    // No frames run while the game is paused: the last frame is drawn once more at the new size.
    Graphics::RenderFrame();
    m_device->Present();
}

void WindowHost::PumpEvents(bool wait) {
    SDL_Event e;
    bool have = wait ? SDL_WaitEventTimeout(&e, 50) != 0 : SDL_PollEvent(&e) != 0;
    // Mouse places come in the renderer's logical size, which is the screen's current
    // resolution (the game may draw lower than the window): y is turned over in it.
    const float H = float(Screen::height() > 0 ? Screen::height() : m_height);
    while (have) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SimulateFocus(false);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SimulateFocus(true);
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    Redraw(false);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                Redraw(true);
                break;
            case SDL_MOUSEBUTTONDOWN:
                Input::QueuePointerDown({float(e.button.x) + 0.5f, H - (float(e.button.y) + 0.5f)}, MapButton(e.button.button));
                break;
            case SDL_MOUSEBUTTONUP:
                Input::QueuePointerUp({float(e.button.x) + 0.5f, H - (float(e.button.y) + 0.5f)}, MapButton(e.button.button));
                break;
            case SDL_MOUSEMOTION:
                Input::QueuePointerMove({float(e.motion.x) + 0.5f, H - (float(e.motion.y) + 0.5f)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F11) ToggleFullScreen();
                KeyCode k = MapKey(e.key.keysym.sym);
                if (k != KeyCode::None) Input::QueueKey(k, down);
                break;
            }
            case SDL_TEXTINPUT:
                Input::QueueText(e.text.text);
                break;
            default:
                break;
        }
        have = SDL_PollEvent(&e) != 0;
    }
}

namespace {
// One frame of a run with a set number of frames: when it started, how long the game took
// to make and show it, and the scene it showed.
struct FrameTiming {
    std::chrono::steady_clock::time_point start;
    int64_t workMicros;
    std::string scene;
};

double Percentile(std::vector<int64_t> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t at = std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5));
    return double(values[at]) / 1000.0;
}

// The frame rate the window kept in the scene it ended in, past that scene's first second
// (its art is made and uploaded then): frames a second between frame starts, the time each
// frame took before the wait for the next, and the frames that came later than a frame and
// a half after the one before.
void ReportFrameRate(const std::vector<FrameTiming>& frames, int fps) {
    if (frames.empty()) return;
    size_t first = frames.size();
    while (first > 0 && frames[first - 1].scene == frames.back().scene) --first;
    const size_t sceneFrames = frames.size() - first;
    first += std::min<size_t>(size_t(fps), sceneFrames / 2);
    const size_t n = frames.size() - first;
    if (n < 2) {
        std::printf("tamrik: window, scene %s, too few frames to tell a frame rate\n", frames.back().scene.c_str());
        return;
    }
    const double span = std::chrono::duration<double>(frames.back().start - frames[first].start).count();
    std::vector<int64_t> work;
    int late = 0;
    const int64_t lateMicros = 1500000 / fps;
    for (size_t i = first; i < frames.size(); ++i) {
        work.push_back(frames[i].workMicros);
        if (i > first &&
            std::chrono::duration_cast<std::chrono::microseconds>(frames[i].start - frames[i - 1].start).count() > lateMicros)
            ++late;
    }
    std::printf("tamrik: window, scene %s, %zu frames in %.2f s: %.1f frames a second (target %d), "
                "%d late; work a frame median %.2f ms, 95th %.2f ms, slowest %.2f ms\n",
                frames.back().scene.c_str(), n, span, double(n - 1) / std::max(1e-9, span), fps, late,
                Percentile(work, 0.5), Percentile(work, 0.95), Percentile(work, 1.0));
}
}  // namespace

int WindowHost::Run(int maxFrames, const std::string& screenshot) {
    if (!ok()) return 1;
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int frames = 0;
    // A run of a set number of frames (tests, benchmarks) reports the frame rate it kept.
    std::vector<FrameTiming> timings;
    if (maxFrames > 0) timings.reserve(size_t(maxFrames));
    int fps = 60;
    // Frames are due on a steady beat, so that the time a wait oversleeps is not added to
    // every frame; a frame a whole frame late starts the beat again from itself.
    auto due = last;
    while (!AppState::Get().quitRequested) {
        PumpEvents(Application::isPaused());
        auto start = clock::now();
        int64_t dt = std::chrono::duration_cast<std::chrono::microseconds>(start - last).count();
        last = start;
        bool lastFrame = maxFrames > 0 && frames + 1 >= maxFrames;
        World::Get().RunFrame(dt);
        ++frames;
        if (lastFrame && !screenshot.empty()) Graphics::SaveScreenshot(screenshot);
        if (!Application::isPaused()) m_device->Present();
        fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        const auto period = std::chrono::microseconds(1000000 / fps);
        due += period;
        if (due < start || due > start + period) due = start + period;
        auto now = clock::now();
        if (maxFrames > 0)
            timings.push_back({start, std::chrono::duration_cast<std::chrono::microseconds>(now - start).count(),
                               SceneManager::activeSceneName()});
        if (lastFrame) break;
        if (now < due) std::this_thread::sleep_for(due - now);
    }
    if (maxFrames > 0) ReportFrameRate(timings, fps);
    // Quitting (the window closed, or the game asked): the quit callbacks run now, also when
    // the game was paused and ran no frame to see the request.
    if (AppState::Get().quitRequested && World::Get().booted()) World::Get().Shutdown();
    return AppState::Get().exitCode;
}

}  // namespace engine
