// The window host (under SDL's dummy video driver): clicks from the window reach a button
// with y flipped to the game's bottom-left origin, Escape arrives as the back key, focus
// loss pauses the game, and closing the window quits through the quit callbacks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/render/sdl/WindowHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Probe : public Component {
public:
    static inline int quits = 0, backs = 0, focusLost = 0, downs = 0;
    static inline Vector3 lastDown;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) ++backs;
        if (Input::GetMouseButtonDown(0)) {
            ++downs;
            lastDown = Input::mousePosition();
        }
    }
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationFocus(bool focus) override {
        if (!focus) ++focusLost;
    }
};

void Push(Uint32 type, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
    }
    SDL_PushEvent(&e);
}

TEST(WindowHostTest, WindowInputReachesTheGameAndClosingQuits) {
    testing_support::TempDir dir;
    EngineConfig cfg;
    cfg.dataDir = dir.path();
    cfg.headless = false;
    Debug::SetConsoleEnabled(false);
    WindowHost host(cfg);
    ASSERT_TRUE(host.ok());
    EXPECT_FALSE(Application::isHeadless());
    EXPECT_EQ(Screen::width(), 720);
    GameObject* probeGo = GameObject::Create("Probe");
    probeGo->AddComponent<Probe>();
    ui::Canvas* canvas = ui::UiFactory::CreateCanvas("Canvas");
    int clicks = 0;
    ui::UiFactory::CreateButton("OK", canvas->transform(), "OK", {0, 400}, {300, 200})->onClick.Add([&] { ++clicks; });

    // The button is 400 points above the centre: in window pixels, above the middle.
    SDL_Window* win = SDL_GetWindowFromID(1);
    ASSERT_NE(win, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(win, &w, &h);
    int x = w / 2, y = int(float(h) * (640.0f - 400.0f) / 1280.0f);
    Push(SDL_MOUSEBUTTONDOWN, x, y);
    EXPECT_EQ(host.Run(2), 0);
    Push(SDL_MOUSEBUTTONUP, x, y);
    host.Run(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Probe::downs, 1);
    EXPECT_NEAR(Probe::lastDown.y, 1040, 4);  // y up from the bottom

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    host.Run(2);
    EXPECT_EQ(Probe::backs, 1);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    host.Run(2);
    EXPECT_EQ(Probe::focusLost, 1);
    EXPECT_TRUE(Application::isPaused());

    Push(SDL_QUIT);
    host.Run(100);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(Probe::quits, 1);
    Debug::SetConsoleEnabled(true);
}

}  // namespace

namespace {

// Sets an environment variable for a test's length, the old value back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(WindowHostTest, WithoutADisplayTheWindowDoesNotOpenRatherThanRunUnseen) {
    // No display and no driver asked for: SDL's fall-backs draw nowhere, so no window.
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr), display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    EngineConfig config;
    config.width = 320;
    config.height = 480;
    {
        WindowHost host(config);
        EXPECT_FALSE(host.ok());
    }
    // The same driver asked for by name opens (as the other tests here do).
    ScopedEnv dummy("SDL_VIDEODRIVER", "dummy");
    WindowHost host(config);
    EXPECT_TRUE(host.ok());
}

}  // namespace
