#include "content/StartScreen.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "content/DialogLayer.h"
#include "ui/DialogManager.h"
#include "app/SceneLoading.h"
#include "content/art/BallArt.h"
#include "content/art/GameArt.h"
#include "core/Format.h"
#include "core/LogManager.h"
#include "core/StringFormatUtils.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "map/MapManager.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
constexpr float kBallSize = 0.64f;

// The demo's path: a winding curve through control points, sampled by distance so that
// balls one diameter apart along it touch.
class DemoPath {
public:
    // Works in two passes: 40 samples for each of the 10 spans plus the last control point, then a
    // walk along them that drops a point every kStep. The first pass is even in the curve's
    // parameter but not in length, so balls placed straight on it would bunch up.
    DemoPath() {
        const std::vector<Vector2> k = {{4.9f, 3.0f},   {2.2f, 3.05f},  {-1.6f, 2.85f}, {-2.85f, 2.0f}, {-2.2f, 1.05f},
                                        {0.6f, 0.95f},  {2.6f, 0.55f},  {2.75f, -0.5f}, {1.4f, -1.15f}, {-0.9f, -1.0f},
                                        {-2.15f, -0.55f}};
        // Catmull-Rom through the points, then even steps by length.
        std::vector<Vector2> dense;
        for (size_t i = 0; i + 1 < k.size(); ++i) {
            // The end points stand in for the neighbours they lack: span 0 uses k[0] as both p0
            // and p1, and span 9 uses k[10] as both p2 and p3.
            Vector2 p0 = k[i == 0 ? 0 : i - 1], p1 = k[i], p2 = k[i + 1], p3 = k[std::min(i + 2, k.size() - 1)];
            for (int j = 0; j < 40; ++j) {
                float t = float(j) / 40.0f, t2 = t * t, t3 = t2 * t;
                dense.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                                 (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                                0.5f);
            }
        }
        dense.push_back(k.back());
        m_points.push_back(dense[0]);
        float carry = 0;
        for (size_t i = 1; i < dense.size(); ++i) {
            Vector2 a = dense[i - 1], b = dense[i];
            float len = (b - a).magnitude();
            // carry is the length walked since the last point placed, so the next one lies kStep -
            // carry into this piece. With carry 0.004 and a piece of 0.025, points land at 0.006
            // and 0.016, and 0.009 is carried on. A piece too short for a point just adds its
            // length to carry.
            float pos = kStep - carry;
            while (pos <= len) {
                m_points.push_back(Vector2::Lerp(a, b, pos / len));
                pos += kStep;
            }
            carry = len - (pos - kStep);
        }
    }
    float length() const { return float(m_points.size() - 1) * kStep; }
    Vector2 At(float s) const {
        // Distances outside the path clamp to its ends. The index stops at the second-last point
        // so that i + 1 exists; at the full length the blend factor is then 1, which gives the
        // last point.
        float f = std::clamp(s / kStep, 0.0f, float(m_points.size() - 1));
        size_t i = std::min(size_t(f), m_points.size() - 2);
        return Vector2::Lerp(m_points[i], m_points[i + 1], f - float(i));
    }
    Vector2 end() const { return m_points.back(); }

private:
    static constexpr float kStep = 0.01f;
    std::vector<Vector2> m_points;
};

const DemoPath& Path() {
    static DemoPath p;
    return p;
}

// Moves the chain along the path and rebuilds its mesh (and its shadows' mesh) each frame:
// one quad per ball, its roll frame from the distance travelled and its direction from the
// path. Balls come in from the right and drop into the hole, and the chain starts over.
class DemoChain : public Component {
public:
    float speed = 0.5f;  // world units per second
    Ref<MeshRenderer> shadows;
    void Start() override {
        // The fixed seed gives the same 24 colours on each run, and the remainder by 6 keeps to
        // slots 0 to 5, leaving out stone and pearl.
        std::mt19937 rng(7);
        for (int i = 0; i < 24; ++i) m_slots.push_back(int(rng() % 6));
        m_mesh = std::make_shared<Mesh>();
        m_shadowMesh = std::make_shared<Mesh>();
        auto* mr = gameObject()->GetComponent<MeshRenderer>();
        mr->setMesh(m_mesh);
        auto mat = std::make_shared<Material>("Tamrik/Balls");
        mat->setMainTexture(BallArt::Atlas());
        mr->setSharedMaterial(mat);
        if (shadows) {
            shadows->setMesh(m_shadowMesh);
            auto smat = std::make_shared<Material>("Tamrik/BallShadows");
            smat->setMainTexture(Sprites::Load("Balls/DropShadow")->texture());
            shadows->setSharedMaterial(smat);
        }
        m_head = Path().length() * 0.85f;
        Rebuild();
    }
    void Update() override {
        m_head += speed * Time::deltaTime();
        // The cycle adds 24 * 0.64 = 15.36 units to the path's length. The last ball trails the
        // head by 23 * 0.64 = 14.72, so it is 0.64 past the end when the head wraps, and no ball
        // vanishes in view.
        float cycle = Path().length() + float(m_slots.size()) * kBallSize;
        if (m_head > cycle) m_head -= cycle;
        Rebuild();
    }

private:
    // Writes the chain afresh from m_head: ball i sits i diameters behind the head, and a ball not
    // yet on the path or already past its end gets no quad. Nothing builds up between frames, so
    // position, roll and size stay in step.
    void Rebuild() {
        m_mesh->Clear();
        m_shadowMesh->Clear();
        const DemoPath& path = Path();
        for (size_t i = 0; i < m_slots.size(); ++i) {
            float s = m_head - float(i) * kBallSize;
            if (s < 0 || s > path.length()) continue;
            // The direction comes from a point 0.05 further on. At the very end both points are
            // the same and the angle is 0, which doesn't show because the size is 0 there too.
            Vector2 p = path.At(s), q = path.At(s + 0.05f);
            float dir = std::atan2(q.y - p.y, q.x - p.x) * Mathf::Rad2Deg;
            // One turn of the pattern per three diameters' travel; shrink into the hole.
            float roll = s / (kBallSize * Mathf::PI) * 3.0f;
            // Full size until 0.512 units before the end, then straight down to zero: 0.256 units
            // away a ball is 0.32 across. The roll above gains 3 for pi diameters of travel, one
            // full turn, because the stripes repeat three times around the ball.
            float size = kBallSize * std::clamp((path.length() - s) / (kBallSize * 0.8f), 0.0f, 1.0f);
            // Each ball lies 0.01 nearer the camera at z = -10 than the one ahead of it, so
            // neighbours have distinct depths. The whole chain stays in front of the hole at z =
            // 5.
            float z = 3.0f - float(i) * 0.01f;
            BallArt::AppendQuad(*m_mesh, {p.x, p.y, z}, size, m_slots[i], roll, dir);
            float h = size * 0.62f;
            Vector3 c{p.x + 0.1f, p.y - 0.13f, z};
            // Read before the vertices are added, because the six indices count from the first of
            // the four new corners.
            int base = m_shadowMesh->vertexCount();
            m_shadowMesh->vertices.insert(m_shadowMesh->vertices.end(),
                                          {{c.x - h, c.y - h, c.z}, {c.x + h, c.y - h, c.z}, {c.x - h, c.y + h, c.z}, {c.x + h, c.y + h, c.z}});
            m_shadowMesh->uv.insert(m_shadowMesh->uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
            for (int t : {0, 3, 1, 3, 0, 2}) m_shadowMesh->triangles.push_back(base + t);
        }
    }
    std::vector<int> m_slots;
    MeshPtr m_mesh, m_shadowMesh;
    float m_head = 0;
};

// The start screen's controls: the coins and lives of the top bar (refreshed every second,
// so the time to the next life counts down), the level the Play button opens, and the Play
// button itself. Without a life the screen says so, shows when the next one comes and Play
// starts nothing.
class StartScreenPanel : public Component {
public:
    static constexpr float kStartDelay = 0.4f;  // the chain speeds up and sparkles fly first

    Ref<DemoChain> chain;
    Ref<ParticleSystem> sparkles;
    Ref<Text> coins, lives, livesTime, info, levelLabel;
    Ref<Button> play;

    void Start() override {
        // The scene switch waits for this before it takes further requests.
        SceneLoading::SceneLoaded(true);
        if (play) play->onClick.Add([this] { Play(); });
        Refresh();
        InvokeRepeating("Refresh", [this] { Refresh(); }, 1.0f, 1.0f);
    }

    // Works out the whole screen from the helpers and keeps nothing, so it can run before Start,
    // as it does at the end of Build.
    void Refresh() {
        const LifeData life = LifeStatusHelper::Instance().CurrentLifeData();
        const int count = std::clamp(life.LivesCount, 0, LifeStatusHelper::MaximumLifes);
        const std::string nextLife = StringFormatUtils::FormatSeconds(std::max(life.TimeLeft, 0), false);
        if (coins) coins->setText(Format("{0}", InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins)));
        if (lives) lives->setText(Format("{0}", count));
        if (livesTime) livesTime->setText(count < LifeStatusHelper::MaximumLifes ? nextLife : WLocalization::Get("Full"));
        if (levelLabel) levelLabel->setText(StartScreen::LevelText(StartScreen::NextLevel()));
        const bool canPlay = count > 0;
        if (info)
            info->setText(canPlay ? WLocalization::Get("start_hint")
                                  : WLocalization::Get("OutOfLives") + "\n" + WLocalization::Get("NextLifeIn") + " " + nextLife);
        // Without the m_starting test, a timed refresh during the start delay would switch the
        // button on again.
        if (play) play->setInteractable(canPlay && !m_starting);
    }

private:
    // Starts a level once per panel: m_starting is not cleared again, so further presses do
    // nothing.
    void Play() {
        if (m_starting) return;
        // The button's state can be up to a second old, so the lives are read again here; with
        // none left the screen is refreshed and stays usable.
        if (LifeStatusHelper::Instance().CurrentLifeData().LivesCount <= 0) {
            Refresh();
            return;
        }
        m_starting = true;
        if (play) play->setInteractable(false);
        if (chain) chain->speed = 2.5f;
        if (sparkles) sparkles->Emit(40);
        const int level = StartScreen::NextLevel();
        Invoke("OpenLevel", [level] { MapManager::OpenSelectedLevel(level, false, "Map"); }, kStartDelay);
    }

    bool m_starting = false;
};

void Build() {
    // Comes first because the sprites and the ball atlas are looked up by the names it registers.
    GameArt::Register();
    // The start screen stands in for the map.
    tamrik::SceneManager::SetCurrentSceneName(SceneName::Map);
    tamrik::AudioManager::PlaySong();

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->setOrthographicSize(6.4f);
    cam->setBackgroundColor(Color::FromBytes(40, 80, 150));

    GameObject* bg = GameObject::Create("Background");
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->setSprite(Sprites::Load("Backgrounds/Sky"));
    bgr->setSortingLayerName("Background");
    bg->transform()->setLocalScale({2.05f, 2.05f, 1});

    GameObject* hole = GameObject::Create("Hole");
    hole->transform()->setPosition(Vector3{Path().end().x, Path().end().y, 5});
    auto* hr = hole->AddComponent<SpriteRenderer>();
    hr->setSprite(Sprites::Load("Level/Hole"));
    hole->transform()->setLocalScale({0.9f, 0.9f, 1});

    GameObject* balls = GameObject::Create("Balls");
    balls->AddComponent<MeshRenderer>();
    // A child of the balls, so both meshes share one space and Rebuild can place a shadow straight
    // from its ball's position.
    GameObject* shadowGo = GameObject::Create("Shadows", balls->transform());
    auto* shadowRenderer = shadowGo->AddComponent<MeshRenderer>();
    shadowRenderer->setSortingOrder(-1);
    auto* chain = balls->AddComponent<DemoChain>();
    chain->shadows = shadowRenderer;

    GameObject* fx = GameObject::Create("Sparkles");
    fx->transform()->setPosition(Vector3{Path().end().x, Path().end().y, -1});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // No sparkles on their own: the burst comes from Emit in Play.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.6f, 1.1f};
    ps->main.startSpeed = {2.0f, 5.0f};
    ps->main.startSize = {0.15f, 0.4f};
    ps->main.startColor = Color::FromBytes(255, 240, 140);
    ps->main.startColor2 = Color::FromBytes(255, 150, 220);
    ps->main.gravityModifier = 0.4f;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->setSprite(Sprites::Load("FX/Spark"));
    ps->setBlendMode(BlendMode::Additive);
    ps->sizeOverLifetime.enabled = true;
    ps->setSortingLayerName("UI");

    // The map scene's dialogs (the back key with none open asks whether to quit).
    DialogLayer::AddToScene(GameObject::Create("Dialogs"), true);

    // Matched to the screen's height: the portrait layout, title to Play button, fits a
    // landscape window too, centred with room at its sides.
    Canvas* canvas = UiFactory::CreateCanvas("StartCanvas", RenderMode::ScreenSpaceOverlay, nullptr, {720, 1280}, 1.0f);
    Transform* root = canvas->transform();
    auto* panel = canvas->gameObject()->AddComponent<StartScreenPanel>();
    panel->chain = chain;
    panel->sparkles = ps;

    // Top bar: coins, lives and the time to the next life.
    RectTransform* bar = UiFactory::CreateImage("TopBar", root, "UI/PanelDark", {0, 0}, {680, 92})->rectTransform();
    bar->Set({0.5f, 1}, {0.5f, 1}, {0, -62}, {680, 92});
    UiFactory::CreateImage("Coin", bar->transform(), "UI/Coin", {-290, 0}, {64, 64});
    panel->coins = UiFactory::CreateText("Coins", bar->transform(), "", 36, {-165, 0}, {150, 60}, TextAnchor::MiddleLeft);
    // "+" opens the coin store.
    Button* more = UiFactory::CreateButton("MoreCoins", bar->transform(), "+", {-110, 0}, {50, 50});
    more->onClick.Add([] {
        if (DialogManager* dialogs = DialogManager::Instance()) dialogs->ShowBuyCoinsDialog(nullptr, nullptr, "StartScreen", 0);
    });
    UiFactory::CreateImage("Heart", bar->transform(), "UI/Heart", {-40, 0}, {64, 64});
    panel->lives = UiFactory::CreateText("Lives", bar->transform(), "", 36, {20, 0}, {60, 60}, TextAnchor::MiddleLeft);
    panel->livesTime =
        UiFactory::CreateText("LivesTime", bar->transform(), "", 36, {200, 0}, {220, 60}, TextAnchor::MiddleCenter);

    Text* title = UiFactory::CreateText("Title", root, "Tamrik", 120, {0, 430}, {700, 160});
    title->setFontStyle(FontStyle::Bold);
    title->setColor(Color::FromBytes(255, 226, 90));
    auto* outline = title->gameObject()->AddComponent<Outline>();
    outline->setEffectColor(Color::FromBytes(120, 50, 10));
    outline->setEffectDistance({3, -3});
    title->gameObject()->AddComponent<Shadow>()->setEffectDistance({0, -8});

    ui::Image* infoPanel = UiFactory::CreateImage("InfoPanel", root, "UI/Panel", {0, -290}, {620, 170});
    panel->info = UiFactory::CreateText("Info", infoPanel->transform(), "", 32, {0, 0}, {560, 140}, TextAnchor::MiddleCenter,
                                        UiFactory::DarkText());
    Text* level = UiFactory::CreateText("PlayLevel", root, "", 44, {0, -420}, {500, 64});
    level->setFontStyle(FontStyle::Bold);
    level->gameObject()->AddComponent<Outline>()->setEffectColor(Color::FromBytes(20, 40, 90));
    panel->levelLabel = level;
    panel->play = UiFactory::CreateButton("PlayButton", root, WLocalization::Get("Play"), {0, -530}, {320, 120});
    // These texts take the language's own font when it names one; the title and the "+" keep the
    // font the factory gave them. The Play button's caption is found as its child called Text,
    // which has to exist.
    for (Text* t : {panel->coins.get(), panel->lives.get(), panel->livesTime.get(), panel->info.get(), level,
                    panel->play->transform()->Find("Text")->gameObject()->GetComponent<Text>()})
        if (!WLocalization::font_main().empty()) t->setFont(WLocalization::font_main());
    // Filled before the first frame shows the screen.
    panel->Refresh();
}
}  // namespace

int StartScreen::NextLevel() { return LevelHelper::Instance().GetMaxReachedCoreLevel(); }

std::string StartScreen::LevelText(int level) {
    // The translation has to be a format with one placeholder. If Format throws, the error is
    // logged and the raw text is followed by the number, so a bad translation spoils the label but
    // not the screen.
    const std::string format = WLocalization::Get("LevelTitle");
    try {
        return Format(format, level);
    } catch (const std::exception&) {
        LogManager::Error(LogTags::MAP, "The text LevelTitle is not a format with one number");
        return format + " " + std::to_string(level);
    }
}

void StartScreen::Register() {
    engine::SceneManager::RegisterScene(kName, Build);
}

}  // namespace tamrik
