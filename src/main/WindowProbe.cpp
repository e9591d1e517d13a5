#include "WindowProbe.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/WindowHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "content/DailyChallengeMapButton.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/UserSettings.h"
#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WSceneGame.h"
#include "level/WShooter.h"
#include "level_features/VyxAimStepTutorial.h"
#include "map/MapLevelStop.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/StarChestHelper.h"
#include "ui/DialogManager.h"
#include "ui/DialogScript.h"

namespace tamrik {

namespace {

std::string PathOf(engine::GameObject* go) {
    std::string path = go->name();
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

// The widget's canvas takes pointer events (its ray caster is on).
bool TakesTaps(engine::Component* widget) {
    engine::ui::Canvas* canvas = widget->gameObject()->GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return false;
    auto* raycaster = canvas->rootCanvas()->GetComponent<engine::ui::GraphicRaycaster>();
    return raycaster && raycaster->enabled();
}

int TypeOf(const engine::Ref<WBall>& ball) { return ball ? ToInt(ball->type) : -1; }

class ProbeComponent : public engine::Component {
public:
    std::string dir;
    int taken = 0;

    void Update() override {
        // The window tests' way to a won level (they cannot aim): F9 passes the level in play,
        // as a cleared field does. Only with the probe, which only tests start.
        if (engine::Input::GetKeyDown(engine::KeyCode::F9)) {
            WMain* main = WMain::Instance();
            if (main && main->gameIsStarted && !WMain::isGamePaused) WSceneGame::PassLevel();
        }
        if (!engine::Input::GetKeyDown(engine::KeyCode::F12)) return;
        ++taken;
        const std::string base = dir + "/probe-" + std::to_string(taken);
        const bool shot = engine::Graphics::SaveScreenshot(base + ".png");
        // Written to a side name and renamed, so the file never shows half written.
        const std::string text = base + ".txt";
        {
            std::ofstream out(text + ".part");
            out << WindowProbe::State() << "screenshot=" << (shot ? 1 : 0) << "\n";
        }
        std::error_code ec;
        std::filesystem::rename(text + ".part", text, ec);
        if (ec) std::fprintf(stderr, "tamrik: the probe %s could not be written\n", text.c_str());
    }
};

// What the player owns, as stored, and the daily challenge's first lesson.
void StateOwned(std::ostream& out) {
    out << "lives=" << LifeStatusHelper::Instance().CurrentLifeData().LivesCount << "\n";
    out << "coins=" << InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins) << "\n";
    // The boosters, by the names the inventory gives them.
    out << "items=";
    for (InventoryItemType type : {InventoryItemType::ZorbelBall, InventoryItemType::ZorbelFire,
                                   InventoryItemType::ZorbelTwister, InventoryItemType::StartBomb,
                                   InventoryItemType::StartRocket})
        out << InventoryItemTypeName(type) << ":" << InventoryHelper::Instance().GetItemAmount(type) << " ";
    out << "\n";
    out << "inbox=" << InboxDAO::Instance().GetCount() << "\n";
    if (StarChestHelper* chest = MetaHelpers::StarChest()) out << "chest_stars=" << chest->StarCount() << "\n";
    out << "music=" << (UserSettings::Instance().IsMusicEnabled() ? 1 : 0) << "\n";
    out << "sound=" << (UserSettings::Instance().IsFxEnabled() ? 1 : 0) << "\n";
    // The daily challenge's first-time lesson dims the map until its button is tapped.
    if (DailyChallengeMapButton* challenge = DailyChallengeMapButton::Instance()) {
        out << "challenge_tutorial="
            << (challenge->TutorialObject && challenge->TutorialObject->activeInHierarchy() ? 1 : 0) << "\n";
        if (const auto at = engine::ui::UiDriver::ScreenPointOf(challenge->gameObject()))
            out << "challenge_button=" << int(at->x) << " " << int(float(engine::Screen::height()) - at->y) << "\n";
    }
}

}  // namespace

std::string WindowProbe::State() {
    std::ostringstream out;
    out << "scene=" << engine::SceneManager::activeSceneName() << "\n";
    out << "size=" << engine::Screen::width() << "x" << engine::Screen::height() << "\n";
    // The window's size as the game has it from the window system (it draws for that size).
    int windowW = 0, windowH = 0;
    if (engine::WindowHost::WindowSize(windowW, windowH)) out << "window=" << windowW << "x" << windowH << "\n";
    WMain* main = WMain::Instance();
    WShooter* shooter = WShooter::instance();
    out << "level=" << (main ? WMetaData::currentLevel : 0) << "\n";
    out << "playing=" << (main && main->gameIsStarted ? 1 : 0) << "\n";
    out << "paused=" << (main && WMain::isGamePaused ? 1 : 0) << "\n";
    out << "score=" << (main ? main->scoreInCurrentLevel : 0) << "\n";
    out << "shots=" << (shooter ? shooter->ballsShooted : 0) << "\n";
    out << "current=" << (shooter ? TypeOf(shooter->currentBallToShoot) : -1) << "\n";
    out << "next=" << (shooter ? TypeOf(shooter->nextBallToShoot) : -1) << "\n";
    if (shooter) {
        // The shooter's place on the window, from its world position through the camera.
        const engine::Vector3 p = shooter->transform()->position();
        if (engine::Camera* cam = engine::Camera::main()) {
            const engine::Vector3 s = cam->WorldToScreenPoint(p);
            out << "shooter=" << int(s.x) << " " << int(float(engine::Screen::height()) - s.y) << "\n";
        }
    }
    int tutorials = 0;
    for (VyxAimStepTutorial* t : engine::FindObjectsOfType<VyxAimStepTutorial>())
        if (t->gameObject()->activeInHierarchy()) ++tutorials;
    out << "tutorial=" << tutorials << "\n";
    // On the map: the stop the avatar stands on, where a tap opens its level's dialog.
    if (MapManager* map = MapManager::GetCurrentMapManager()) {
        MapPlayer* avatar = map->CurrentMapPageManager ? map->CurrentMapPageManager->CurrentMapPlayer.get() : nullptr;
        RouteStop* stop = avatar ? avatar->CurrentLevelStop.get() : nullptr;
        if (stop && map->MapCamera()) {
            const engine::Vector3 s = map->MapCamera()->WorldToScreenPoint(stop->transform()->position());
            out << "avatar_stop=" << stop->Level << " " << int(s.x) << " " << int(float(engine::Screen::height()) - s.y)
                << "\n";
        }
    }
    // What the player owns, as stored: the panels and popups are read against these. Read only
    // once the map or a level shows: before that the start-up has not loaded the player's data,
    // and asking for it would set it up too early.
    const std::string scene = engine::SceneManager::activeSceneName();
    if (scene == "NewMapScene" || scene == "GamePlay") StateOwned(out);
    DialogManager* dialogs = DialogManager::Instance();
    out << "level_end=" << (dialogs ? dialogs->levelEnd : std::string()) << "\n";
    for (DialogScript* d : engine::FindObjectsOfType<DialogScript>())
        if (d->isOpen() && d->gameObject()->activeInHierarchy()) out << "dialog " << d->gameObject()->name() << "\n";
    // The buttons a press would reach now: not switched off by their canvas groups, on a
    // canvas that takes taps (a dialog does not while it pops in).
    for (engine::ui::Button* b : engine::FindObjectsOfType<engine::ui::Button>()) {
        if (!b->gameObject()->activeInHierarchy() || !b->IsInteractable() || !b->enabled() || !TakesTaps(b)) continue;
        const auto at = engine::ui::UiDriver::ScreenPointOf(b->gameObject());
        if (!at) continue;
        out << "button " << PathOf(b->gameObject()) << " " << int(at->x) << " "
            << int(float(engine::Screen::height()) - at->y) << "\n";
    }
    // The text fields a player can type into, with their centres.
    for (engine::ui::InputField* f : engine::FindObjectsOfType<engine::ui::InputField>()) {
        if (!f->gameObject()->activeInHierarchy() || !f->interactable()) continue;
        const auto at = engine::ui::UiDriver::ScreenPointOf(f->gameObject());
        if (!at) continue;
        out << "field " << PathOf(f->gameObject()) << " " << int(at->x) << " "
            << int(float(engine::Screen::height()) - at->y) << "\n";
    }
    // Every text on show, by its path, so a test reads what the player reads (the route's
    // level numbers left out).
    for (engine::ui::Text* t : engine::FindObjectsOfType<engine::ui::Text>()) {
        if (!t->gameObject()->activeInHierarchy() || t->text().empty()) continue;
        const std::string path = PathOf(t->gameObject());
        if (path.find("/Stop") != std::string::npos) continue;
        std::string line = t->text();
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        out << "text " << path << " " << line << "\n";
    }
    return out.str();
}

void WindowProbe::Install(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    engine::GameObject* go = engine::GameObject::Create("WindowProbe");
    go->AddComponent<ProbeComponent>()->dir = dir;
    engine::Object::DontDestroyOnLoad(go);
}

}  // namespace tamrik
