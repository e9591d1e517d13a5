#include <cstdlib>
#include <cstring>
#include "engine/render/sdl/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/AppState.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/SdlDevice.h"

namespace engine {

namespace {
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
    Graphics::SetDevice(std::move(device));
    Screen::SetSize(m_width, m_height);
    SDL_StartTextInput();
}

WindowHost::~WindowHost() {
    if (World::Get().booted()) World::Get().Shutdown();
    if (m_device) Graphics::SetDevice(nullptr);
    m_device = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdlStarted) SDL_Quit();
}

void WindowHost::LoadScene(const std::string& name) {
    if (ok()) World::Get().LoadSceneNow(name);
}

void WindowHost::ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED && Application::isPaused()) {
                    Graphics::RenderFrame();
                    m_device->Present();
                }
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

int WindowHost::Run(int maxFrames, const std::string& screenshot) {
    if (!ok()) return 1;
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int frames = 0;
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
        if (lastFrame) break;
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        auto due = start + std::chrono::microseconds(1000000 / fps);
        auto now = clock::now();
        if (now < due) std::this_thread::sleep_for(due - now);
    }
    // Quitting (the window closed, or the game asked): the quit callbacks run now, also when
    // the game was paused and ran no frame to see the request.
    if (AppState::Get().quitRequested && World::Get().booted()) World::Get().Shutdown();
    return AppState::Get().exitCode;
}

}  // namespace engine
