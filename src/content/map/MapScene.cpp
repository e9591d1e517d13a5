#include "content/map/MapScene.h"

#include <cmath>

#include "app/SceneManager.h"
#include "content/DialogLayer.h"
#include "content/art/GameArt.h"
#include "content/level/TutorialOverlayViews.h"
#include "content/map/MapArt.h"
#include "content/map/MapCanvasBuilder.h"
#include "content/map/MapRoute.h"
#include "content/shell/LoadingScene.h"
#include "core/audio/AudioManager.h"
#include "core/pool/GenericObjectPool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "map/MapGeometry.h"
#include "map/MapLevelStop.h"
#include "map/MapManager.h"
#include "map/MapPage.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "map/MapTouch.h"
#include "map/MapTreasureEventChest.h"
#include "map/TutorialPanelFactory.h"
#include "core/Format.h"
#include "core/WLocalization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/RectTransform.h"
#include "ui/BrizoTutorialPanelScript.h"
#include "ui/DialogManager.h"

namespace tamrik {

using namespace engine;

namespace {

constexpr const char* kLevelStopTemplate = "MapPages/LevelStop";
constexpr const char* kGlowTemplate = "MapPages/LevelIndicatorAnimation";
constexpr const char* kUnlockTemplate = "MapPages/LevelUnlockParticle";
constexpr const char* kChestTemplate = "MapPages/TreasureChest";
// The width of the chapter sign's board that its words may take, in world units.
constexpr float kSignTextWidth = 1.75f;

// About how wide a line of the sign is, in world units: a Latin letter of the bold face is some
// 0.7 of its size wide, a Chinese character its whole size (one point is 0.01 units).
float SignTextWidth(const std::string& text, int fontSize) {
    float ems = 0.0f;
    for (unsigned char c : text) {
        if (c < 0x80) ems += 0.7f;
        else if (c >= 0xC0) ems += 1.0f;  // the first byte of a character beyond ASCII
    }
    return ems * float(fontSize) * 0.01f;
}

int Blocks() { return LayerMask::NameToLayer("Blocks"); }

SpriteRenderer* Sprite(const char* name, Transform* parent, const std::string& sprite, const char* layer, int order,
                       Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    if (!sprite.empty()) r->setSprite(Sprites::Load(sprite));
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    return r;
}

GameObject* BuildPage(int variant) {
    GameObject* root = GameObject::Create("MapPage" + std::to_string(variant));
    auto* page = root->AddComponent<MapPage>();
    page->BackgroundImageRenderer = Sprite("Background", root->transform(), "", "Background", 0);
    // Every fifth page is the taller chapter end, so its picture is chosen by its id.
    page->PictureFor = [](int mapId) { return Sprites::Load(MapArt::PageSprite(mapId)); };
    // Where a chapter begins: a gate across the road and a sign beside it with the chapter's
    // number and the name of its land, dressed for the page's id when it gets one.
    SpriteRenderer* gate = Sprite("ChapterGate", root->transform(), "", "Background", 2, {0, MapRoute::Bottom(), -0.2f});
    SpriteRenderer* sign = Sprite("ChapterSign", root->transform(), "", "Background", 3, {0, MapRoute::Bottom() + MapArt::kSignLift, -0.2f});
    auto label = [&](const char* name, float y, int size) {
        GameObject* go = GameObject::Create(name, sign->transform());
        go->transform()->setLocalPosition({0, y, 0});
        auto* t = go->AddComponent<TextRenderer>();
        t->setFontSize(size);
        t->setFontStyle(FontStyle::Bold);
        if (!WLocalization::font_main().empty()) t->setFont(WLocalization::font_main());
        t->setSortingLayerName("Background");
        t->setSortingOrder(4);
        return t;
    };
    TextRenderer* number = label("ChapterNumber", 1.0f, 34);
    TextRenderer* land = label("LandName", 0.66f, 24);
    // Burnt into the board: dark brown words, the land's name a little lighter.
    number->setColor(Color::FromBytes(62, 30, 10));
    land->setColor(Color::FromBytes(110, 52, 20));
    Ref<SpriteRenderer> gateRef = gate, signRef = sign;
    Ref<TextRenderer> numberRef = number, landRef = land;
    page->Decorate = [gateRef, signRef, numberRef, landRef](int mapId) {
        const int theme = MapArt::ThemeOf(mapId);
        // The first chapter starts at the map's foot, where a gate would stand half off the map.
        if (gateRef) {
            gateRef->setSprite(Sprites::Load(MapArt::GateSprite(theme)));
            gateRef->setEnabled(mapId > 1);
        }
        if (signRef) {
            signRef->setSprite(Sprites::Load(MapArt::SignSprite(theme)));
            Vector3 at = signRef->transform()->localPosition();
            signRef->transform()->setLocalPosition({MapArt::SignX(mapId), at.y, at.z});
        }
        // Each line kept on the board: a long name is written smaller.
        auto write = [](TextRenderer* t, const std::string& text) {
            if (!t) return;
            t->setText(text);
            const float width = SignTextWidth(text, t->fontSize());
            t->setCharacterSize(width > kSignTextWidth ? kSignTextWidth / width : 1.0f);
        };
        write(numberRef.get(), Format(WLocalization::Get("MapChapter"), mapId));
        write(landRef.get(), WLocalization::Get(MapArt::LandNameKey(theme)));
    };
    const float top = MapRoute::Top(variant);
    for (const Vector2& p : MapRoute::Stops(variant, MapRoute::Bottom(), top)) {
        GameObject* s = GameObject::Create("RouteStop", root->transform());
        s->setLayer(Blocks());
        s->transform()->setLocalPosition({p.x, p.y, -0.5f});
        page->RouteStops.push_back(s->AddComponent<RouteStop>());
    }
    return root;
}

GameObject* BuildLevelStop() {
    GameObject* root = GameObject::Create("LevelStop");
    root->setLayer(Blocks());
    root->setTag(MapLevelStop::kTag);
    auto* stop = root->AddComponent<MapLevelStop>();
    stop->ButtonCollider = root->AddComponent<BoxCollider2D>();
    stop->ButtonCollider->setSize({0.8f, 0.8f});
    stop->ButtonRenderer = Sprite("Button", root->transform(), MapArt::kStopUnlocked, "Default", 10);
    GameObject* text = GameObject::Create("LevelNo", root->transform());
    text->transform()->setLocalPosition({0, 0.02f, 0});
    auto* label = text->AddComponent<TextRenderer>();
    label->setFontSize(30);
    label->setFontStyle(FontStyle::Bold);
    label->setSortingOrder(12);
    stop->LevelNoText = label;
    stop->LevelFontUnlockedColor = Color::white();
    stop->LevelFontLockedColor = Color::FromBytes(232, 236, 242);
    const Vector3 starAt[5] = {{-0.3f, -0.38f, 0}, {0, -0.46f, 0}, {0.3f, -0.38f, 0}, {-0.16f, -0.44f, 0}, {0.16f, -0.44f, 0}};
    for (int i = 0; i < 5; ++i) stop->Stars[size_t(i)] = Sprite("Star", root->transform(), MapArt::kStar, "Default", 13, starAt[i]);
    stop->LevelUnlockedSprite = Sprites::Load(MapArt::kStopUnlocked);
    stop->LevelLockedSprite = Sprites::Load(MapArt::kStopLocked);
    stop->BossLevelUnlockedSprite = Sprites::Load(MapArt::kBossUnlocked);
    stop->BossLevelLockedSprite = Sprites::Load(MapArt::kBossLocked);
    stop->UnlockParticleTemplate = Templates::Find(kUnlockTemplate);
    stop->CurrentLevelParticleTemplate = Templates::Find(kGlowTemplate);
    return root;
}

// The glow under the current level: a soft ring that breathes, and sparkles rising from it.
class BreathingGlow : public Component {
public:
    Ref<SpriteRenderer> ring;
    void Update() override {
        if (!ring) return;
        m_t += Time::deltaTime();
        const float s = 1.25f + 0.12f * std::sin(m_t * 4.0f);
        ring->transform()->setLocalScale({s, s, 1});
    }

private:
    float m_t = 0;
};

// Asks for the page pictures around the camera ahead of time, so the page that comes into the
// map's window as it scrolls finds its picture drawn.
class PagePicturePrefetch : public Component {
public:
    Ref<Camera> camera;
    void Update() override {
        if (!camera) return;
        const int id = MapGeometry::GetMapIndexFromPosition(camera->transform()->position().y) + 1;
        // Nearest first: the camera's own page and its neighbours too, whose sprites may have
        // let their pictures go while the camera was away.
        MapArt::PreparePages({id, id + 1, id - 1, id + 2, id - 2, id + 3, id - 3, id + 4, id - 4});
    }
};

GameObject* BuildGlow() {
    GameObject* root = GameObject::Create("LevelIndicatorAnimation");
    auto* glow = root->AddComponent<BreathingGlow>();
    glow->ring = Sprite("Ring", root->transform(), MapArt::kGlow, "Default", 9);
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->main.startLifetime = {0.6f, 1.0f};
    ps->main.startSpeed = {0.3f, 0.7f};
    ps->main.startSize = {0.06f, 0.14f};
    ps->main.startColor = Color::FromBytes(255, 245, 170);
    ps->emission.rateOverTime = 6;
    ps->shape.radius = 0.35f;
    ps->setSprite(Sprites::Load("FX/Spark"));
    ps->setBlendMode(BlendMode::Additive);
    ps->setSortingOrder(14);
    return root;
}

GameObject* BuildUnlockBurst() {
    GameObject* root = GameObject::Create("LevelUnlockParticle");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.6f;
    ps->main.startLifetime = {0.4f, 0.8f};
    ps->main.startSpeed = {1.5f, 3.0f};
    ps->main.startSize = {0.08f, 0.2f};
    ps->main.startColor = Color::FromBytes(255, 236, 140);
    ps->main.startColor2 = Color::FromBytes(255, 255, 255);
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 30}};
    ps->setSprite(Sprites::Load("FX/Spark"));
    ps->setBlendMode(BlendMode::Additive);
    ps->setSortingOrder(15);
    ps->sizeOverLifetime.enabled = true;
    return root;
}

GameObject* BuildChest() {
    GameObject* root = GameObject::Create("TreasureChest");
    root->setLayer(Blocks());
    root->setTag(MapTreasureEventChest::kTag);
    auto* chest = root->AddComponent<MapTreasureEventChest>();
    root->AddComponent<BoxCollider2D>()->setSize({0.9f, 0.9f});
    chest->ChestRenderer = Sprite("Chest", root->transform(), MapArt::kChest, "Default", 11);
    return root;
}

// The map tutorials' text panel: a world canvas with the message and the continue button, and
// an arrow beside it; the tutorial panel factory arranges and shows it.
GameObject* BuildTutorialPanel() {
    GameObject* root = GameObject::Create("LongTutorialPanel");
    root->setLayer(LayerMask::UI);
    auto* panel = root->AddComponent<BrizoTutorialPanelScript>();
    root->AddComponent<TutorialPanelShow>()->setEnabled(false);
    ui::Canvas* canvas = ui::UiFactory::CreateCanvas("DialogCanvas", ui::RenderMode::WorldSpace);
    canvas->transform()->SetParent(root->transform(), false);
    canvas->gameObject()->setLayer(LayerMask::UI);
    canvas->setSortingLayerName("LoadingScreen");
    ui::Image* back = ui::UiFactory::CreateImage("Panel", canvas->transform(), "UI/Panel", {0, 0}, {460, 220});
    panel->MessageText = ui::UiFactory::CreateText("Message", back->transform(), "", 30, {0, 30}, {420, 130},
                                                   TextAnchor::MiddleCenter, ui::UiFactory::DarkText());
    GameObject* holder = GameObject::Create("ButtonHolder", back->transform());
    ui::Button* go = ui::UiFactory::CreateButton("ContinueButton", holder->transform(), WLocalization::Get("Continue"),
                                                 {0, -70}, {220, 70});
    Ref<BrizoTutorialPanelScript> self = panel;
    go->onClick.Add([self] {
        if (self) self->ContinueButtonClicked();
    });
    panel->ButtonHolder = holder;
    panel->DialogCanvas = canvas;
    canvas->gameObject()->SetActive(false);
    GameObject* arrowHolder = GameObject::Create("ArrowHolder", root->transform());
    SpriteRenderer* arrow = Sprite("Arrow", arrowHolder->transform(), MapArt::kIndicator, "LoadingScreen", 5);
    arrow->gameObject()->setLayer(LayerMask::UI);
    arrow->transform()->setLocalScale({60, 60, 1});
    panel->Arrow = arrow;
    return root;
}

void Build() {
    GameArt::Register();
    MapScene::RegisterTemplates();
    tamrik::SceneManager::SetCurrentSceneName(SceneName::Map);

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->setBackgroundColor(Color::FromBytes(110, 170, 90));
    cam->setCullingMask(LoadingScene::WithoutOverlay(LayerMask::Everything & ~(1 << LayerMask::UI)));

    DialogManager* dialogs = DialogLayer::AddToScene(GameObject::Create("Dialogs"), true);

    GameObject* host = GameObject::Create("MapManager");
    host->setTag("MapManager");
    // The touch manager comes first: the map manager steps it at the start of its own frame.
    auto* touch = host->AddComponent<MapTouchManager>();
    auto* pages = host->AddComponent<MapPageManager>();
    auto* map = host->AddComponent<MapManager>();
    touch->CurrentMapManager = map;
    pages->CurrentMapManager = map;
    pages->NormalLevelStopPool = Templates::Find(kLevelStopTemplate);
    GenericObjectPool::CreatePool(pages->NormalLevelStopPool, 40);
    map->CurrentMapPageManager = pages;
    map->CurrentTouchManager = touch;
    map->CurrentDialogManager = dialogs;
    map->UiCamera = dialogs->UiCamera;
    map->TreasureChestTemplate = Templates::Find(kChestTemplate);
    // The tutorials' dark backdrop follows the map camera; the tutorial manager locks the
    // map's controls through the map manager.
    TutorialManager* tutorials = TutorialOverlayViews::AddTutorialManager(host, camGo->transform());
    tutorials->CurrentMapManager = map;
    map->CurrentTutorialManager = tutorials;

    MapCanvasBuilder::Build(dialogs, cam);
    host->AddComponent<PagePicturePrefetch>()->camera = cam;

    GameObject* avatarGo = GameObject::Create("MapPlayer");
    avatarGo->setLayer(Blocks());
    avatarGo->setTag(MapPlayer::kTag);
    auto* avatar = avatarGo->AddComponent<MapPlayer>();
    // The avatar's point stands above its stop; its body sits on the stop's upper rim.
    Transform* body = Sprite("Body", avatarGo->transform(), MapArt::kAvatar, "Default", 20, {0, -0.62f, 0})->transform();
    body->setLocalScale({0.9f, 0.9f, 1});
    auto* box = avatarGo->AddComponent<BoxCollider2D>();
    box->setSize({0.8f, 0.8f});
    box->setOffset({0, -0.05f});
    for (int stage = 1; stage <= 3; ++stage) {
        SpriteRenderer* crown = Sprite("Crown", avatarGo->transform(), MapArt::CrownSprite(stage), "Default", 21, {0, 0.25f, 0});
        crown->gameObject()->SetActive(false);
        avatar->CrownList.push_back(crown->gameObject());
    }
    GameObject* reward = Instantiate(*Templates::Find(kUnlockTemplate), avatarGo->transform());
    reward->SetActive(false);
    avatar->RewardParticleSystem = reward->GetComponent<ParticleSystem>();
    avatar->CurrentMapManager = map;
    avatar->CurrentMapPageManager = pages;
    pages->CurrentMapPlayer = avatar;

    GameObject* indicatorGo = GameObject::Create("PlayerIndicator");
    indicatorGo->setLayer(LayerMask::UI);
    auto* indicator = indicatorGo->AddComponent<PlayerIndicator>();
    indicatorGo->AddComponent<CircleCollider2D>()->setRadius(0.6f);
    GameObject* frame = GameObject::Create("Frame", indicatorGo->transform());
    frame->setLayer(LayerMask::UI);
    SpriteRenderer* arrow = Sprite("Arrow", frame->transform(), MapArt::kIndicator, "UI", 5);
    arrow->gameObject()->setLayer(LayerMask::UI);
    frame->SetActive(false);
    indicator->Frame = frame;
    indicator->CurrentMapManager = map;
    indicator->CurrentMapPageManager = pages;
    avatar->Indicator = indicator;
}

}  // namespace

void MapScene::RegisterTemplates() {
    MapArt::Register();
    MapCanvasBuilder::RegisterTemplates();
    if (Templates::TryFind(kLevelStopTemplate)) return;
    for (int v = 1; v <= 5; ++v)
        Templates::Register(MapPageManager::kPageTemplate + std::to_string(v), [v] { return BuildPage(v); });
    Templates::Register(MapPageManager::kCloudTemplate, [] {
        GameObject* root = GameObject::Create("CloudPageNew");
        Sprite("Clouds", root->transform(), MapArt::kCloud, "Background", 1);
        return root;
    });
    Templates::Register(kGlowTemplate, BuildGlow);
    Templates::Register(kUnlockTemplate, BuildUnlockBurst);
    Templates::Register(kChestTemplate, BuildChest);
    Templates::Register(TutorialPanelFactory::kLongPanel, BuildTutorialPanel);
    // Last: the stop's template looks up the two particle templates above.
    Templates::Register(kLevelStopTemplate, BuildLevelStop);
}

void MapScene::Register() {
    RegisterTemplates();
    engine::SceneManager::RegisterScene(kName, Build);
}

}  // namespace tamrik
