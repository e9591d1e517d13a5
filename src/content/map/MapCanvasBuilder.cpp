/*
 * Assembles the map's user interface in code and wires its parts to the scripts that run it. Build
 * registers the templates first, then makes the main canvas with its manager, the top bar, the
 * flights' canvas and the side panels. The manager is the shared meeting point: the helpers store
 * their texts, buttons and panels in it, and later helpers read some of them back. The order
 * therefore matters: the lives panel has to exist before the flight layer is handed out, and the
 * layer before the inbox button is given it.
 */
#include "content/map/MapCanvasBuilder.h"

#include "app/MapUiOrientation.h"
#include "content/DailyChallengeMapButton.h"
#include "content/LeaderboardButton.h"
#include "content/MetaButtons.h"
#include "content/StarChestMapButton.h"
#include "content/map/MapCanvasArt.h"
#include "core/WLocalization.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "meta/EventMapButtons.h"
#include "ui/DialogManager.h"
#include "ui/MapCanvas.h"
#include "ui/MapCanvasManager.h"
#include "ui/MapPanels.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {

// A picture of the flights' canvas, `size` canvas units wide.
GameObject* FlyingImage(const char* name, const std::string& sprite, float size) {
    // Made without a parent, as it serves as a template's root.
    Image* image = UiFactory::CreateImage(name, nullptr, sprite, {0, 0}, {size, size});
    // A picture in flight must not take a touch meant for the controls beneath it.
    image->setRaycastTarget(false);
    return image->gameObject();
}

// Sets up a one-shot puff of sparks in the given tone, shared by the coin and life hits. With
// looping and play-on-awake off, it stays still until some code plays it.
GameObject* HitParticles(const char* name, Color tone) {
    GameObject* root = GameObject::Create(name);
    root->setLayer(LayerMask::UI);
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.4f;
    ps->main.startLifetime = {0.3f, 0.6f};
    ps->main.startSpeed = {1.0f, 2.2f};
    ps->main.startSize = {0.08f, 0.18f};
    ps->main.startColor = tone;
    ps->main.startColor2 = Color::white();
    ps->emission.rateOverTime = 0;
    // All 14 sparks leave at time 0, since the steady rate is zero. They live 0.3 to 0.6 seconds,
    // so the last may outlast the 0.4 second duration; an object removed at 0.4 would cut them
    // short.
    ps->emission.bursts = {{0, 14}};
    ps->setSprite(Sprites::Load("FX/Spark"));
    ps->setBlendMode(BlendMode::Additive);
    ps->sizeOverLifetime.enabled = true;
    return root;
}

// A dark bar of the top panel with an icon at its left end and a text beside it.
Image* Pill(const char* name, Transform* parent, Vector2 at, Vector2 size) {
    return UiFactory::CreateImage(name, parent, MapCanvasArt::kTopPill, at, size);
}

// Starts empty, for its owner to fill in, and lets touches through so that it can't block a button
// it overlaps.
Text* BarText(const char* name, Transform* parent, Vector2 at, Vector2 size, int fontSize) {
    Text* t = UiFactory::CreateText(name, parent, "", fontSize, at, size);
    t->setFontStyle(FontStyle::Bold);
    t->setRaycastTarget(false);
    return t;
}

// The top bar across the safe area; its backing picture is the one the safe-area positioner
// moves.
RectTransform* AddTopBar(RectTransform* safe, SafeAreaPositioner* positioner) {
    RectTransform* top = UiFactory::CreateRect("TopPanel", safe->transform(), {0, 0}, {0, 110});
    // Anchored to both top corners, so a width of 0 means exactly as wide as the safe area, while
    // the height stays 110.
    top->Set({0, 1}, {1, 1}, {0, -62}, {0, 110});
    // Fully transparent and without a sprite: it gives the positioner an Image to work on without
    // showing anything.
    Image* topBack = UiFactory::CreateImage("TopPanelImage", top->transform(), "", {0, 0}, {0, 0}, Color(0, 0, 0, 0));
    topBack->rectTransform()->Stretch();
    topBack->setRaycastTarget(false);
    positioner->TopPanelImage = topBack;
    return top;
}

// Lives: a heart with the count, the time to the next life, and "+" to buy lives.
void AddLivesPanel(Transform* top, MapCanvasManager* manager) {
    Image* lives = Pill("LivesPanel", top, {-178, 0}, {300, 76});
    // Keeps the place and size just given but pins the anchors to the bar's middle. The lives pill
    // spans -328 to -28 and the coin pill 28 to 328, which leaves 56 units between them; widening
    // either means moving both.
    lives->rectTransform()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-178, 0}, {300, 76});
    // The timed and unlimited views lie on the same spot of the pill, so just one should be active
    // at a time. The timed view starts active and the unlimited one hidden.
    GameObject* livesTime = UiFactory::CreateRect("LivesTimePanel", lives->transform(), {0, 0}, {300, 76})->gameObject();
    Image* heart = UiFactory::CreateImage("Heart", livesTime->transform(), "UI/Heart", {-122, 2}, {92, 92});
    heart->setRaycastTarget(false);
    // A child of the heart, so the count moves and scales with it.
    manager->LivesText = BarText("LivesText", heart->transform(), {0, 2}, {80, 60}, 36);
    // Spans -72 to 88 on the pill, between the heart, which ends at -76, and the "+" button, which
    // begins at 95.
    manager->TimeText = BarText("TimeText", livesTime->transform(), {8, 0}, {160, 56}, 32);
    GameObject* unlimited = UiFactory::CreateRect("UnlimitedLivesTimePanel", lives->transform(), {0, 0}, {300, 76})->gameObject();
    Image* heart2 = UiFactory::CreateImage("Heart", unlimited->transform(), "UI/Heart", {-122, 2}, {92, 92});
    heart2->setRaycastTarget(false);
    UiFactory::CreateImage("Infinity", heart2->transform(), MapCanvasArt::kInfinity, {0, 2}, {54, 36})->setRaycastTarget(false);
    Text* unlimitedText = BarText("UnlimitedLivesTimeText", unlimited->transform(), {8, 0}, {170, 56}, 30);
    // Lets the text shown here carry markup, which the plain time text isn't set up for.
    unlimitedText->setSupportRichText(true);
    manager->UnlimitedLivesTimeText = unlimitedText;
    unlimited->SetActive(false);
    manager->LivesTimePanel = livesTime;
    manager->UnlimitedLivesTimePanel = unlimited;
    manager->UnlimitedLifePanel = unlimited->AddComponent<LifePanelScript>();
    // The lookup relies on RegisterTemplates having run, which Build does before anything else.
    manager->UnlimitedLifePanel->TextTemplate = Templates::Find(MapCanvasBuilder::kRewardText);
    manager->UnlimitedLifePanel->HitParticleTemplate = Templates::Find(MapCanvasBuilder::kLifeHit);
    // This heart has the same offset as the timed view's heart, so lives land on the visible heart
    // whichever view is showing.
    manager->UnlimitedLifePanel->LifeCollectPosition = heart2->gameObject();
    Button* buyLives = UiFactory::CreateButton("BuyLivesButton", lives->transform(), "", {124, 0}, {58, 58}, MapCanvasArt::kPlus);
    manager->BuyLivesButton = buyLives;
    // The handler holds a Ref and tests it at each click, so a click does nothing once the manager
    // is gone.
    Ref<MapCanvasManager> mref = manager;
    buyLives->onClick.Add([mref] {
        if (mref) mref->BuyLivesClicked();
    });
}

// Coins: the coin, the balance, "+" for the coin store with the free-coins dot on it.
TopCoinPanelScript* AddCoinPanel(Transform* top, MapCanvasManager* manager) {
    Image* coins = Pill("CoinPanel", top, {178, 0}, {300, 76});
    auto* coinPanel = coins->gameObject()->AddComponent<TopCoinPanelScript>();
    Image* coin = UiFactory::CreateImage("Coin", coins->transform(), "UI/Coin", {-124, 0}, {80, 80});
    coin->setRaycastTarget(false);
    // The coin picture is both the panel's icon and the point that flying coins head for.
    coinPanel->CoinImageGO = coin->gameObject();
    coinPanel->CoinCollectPosition = coin->gameObject();
    coinPanel->BalanceText = BarText("BalanceText", coins->transform(), {0, 0}, {170, 56}, 34);
    Button* buyCoins = UiFactory::CreateButton("AddCoinButton", coins->transform(), "", {124, 0}, {58, 58}, MapCanvasArt::kPlus);
    coinPanel->AddCoinButton = buyCoins->gameObject();
    // A child of the "+" button, so it stays on its corner. It starts hidden and ignores touches,
    // leaving the whole button clickable.
    Image* dot = UiFactory::CreateImage("FreeCoinsDot", buyCoins->transform(), MapCanvasArt::kRedDot, {22, 22}, {24, 24});
    dot->setRaycastTarget(false);
    dot->gameObject()->SetActive(false);
    coinPanel->FreeCoinsDot = dot->gameObject();
    coinPanel->CollectCoinTemplate = Templates::Find(MapCanvasBuilder::kFlyingCoin);
    coinPanel->TextTemplate = Templates::Find(MapCanvasBuilder::kRewardText);
    coinPanel->HitParticleTemplate = Templates::Find(MapCanvasBuilder::kCoinHit);
    manager->BuyBalancebutton = buyCoins;
    Ref<MapCanvasManager> mref = manager;
    buyCoins->onClick.Add([mref] {
        if (mref) mref->BuyBalanceClicked();
    });
    manager->CoinPanel = coinPanel;
    return coinPanel;
}

// The flights' canvas: over the dialogs, its layer worked in the interface camera's units. The
// coins and lives fly on its layer, which is returned.
Transform* AddFlightLayer(TopCoinPanelScript* coinPanel, MapCanvasManager* manager, Camera* uiCamera) {
    // An overlay canvas draws straight to the screen, so it gets no camera here; the interface
    // camera goes to the panels below instead.
    Canvas* flights = UiFactory::CreateCanvas("RewardFlights", RenderMode::ScreenSpaceOverlay, nullptr, {720, 1280}, 1.0f);
    flights->setSortingOrder(900);
    // This canvas lies above the dialogs, and an active raycaster on it could catch their touches.
    if (auto* raycaster = flights->gameObject()->GetComponent<GraphicRaycaster>()) raycaster->setEnabled(false);
    Transform* layer = UiFactory::CreateRect("Layer", flights->transform(), {0, 0}, {0, 0})->transform();
    // The list's type is spelled out because the two panels are of different classes and are
    // handled through their common base. The unlimited-lives panel is read from the manager, so
    // AddLivesPanel must have run.
    for (MapRewardPanel* panel : std::initializer_list<MapRewardPanel*>{coinPanel, manager->UnlimitedLifePanel.get()}) {
        panel->FlightLayer = layer;
        panel->FlightCamera = uiCamera;
    }
    return layer;
}

// The side panels with their buttons; the inbox button's lives fly on the flights' layer.
void AddSidePanels(GameObject* root, DialogManager* dialogs, MapCanvasManager* manager, Transform* layer, Camera* uiCamera) {
    // The left panel is made first because the orientation script needs its layout group and the
    // event buttons need it as a parent.
    Transform* left = MetaButtons::SidePanel(root->transform(), MetaButtons::Side::Left);
    auto* orientation = root->AddComponent<MapUiOrientation>();
    orientation->UICamera = uiCamera;
    orientation->CanvasScaler = root->GetComponent<CanvasScaler>();
    orientation->LeftVerticalLayoutGroup = left->gameObject()->GetComponent<VerticalLayoutGroup>();
    MetaButtons::AddTo(root->transform());
    StarChestMapButton::AddTo(root->transform());
    EventMapButtons::AddTo(root->transform(), left, MetaButtons::SidePanel(root->transform(), MetaButtons::Side::Right));
    DailyChallengeMapButton::AddTo(root->transform());
    LeaderboardButton::AddTo(root->transform());
    // Searched for by name, so this has to follow the calls that add buttons. If there is no such
    // child, the manager's InboxButton is simply not set here.
    if (Transform* inbox = left->Find("InboxButton")) {
        auto* script = inbox->gameObject()->GetComponent<InboxButtonScript>();
        script->CurrentDialogManager = dialogs;
        script->LifeTemplate = Templates::Find(MapCanvasBuilder::kFlyingLife);
        script->TextTemplate = Templates::Find(MapCanvasBuilder::kRewardText);
        script->HitParticleTemplate = Templates::Find(MapCanvasBuilder::kLifeHit);
        script->FlightLayer = layer;
        script->FlightCamera = uiCamera;
        manager->InboxButton = script;
    }
}

}  // namespace

// Both Build and the map scene call this, so repeated calls must do no harm. The flying coin,
// registered first, stands for the whole set: once it is found, the rest is skipped. A new
// template belongs after that check.
void MapCanvasBuilder::RegisterTemplates() {
    MapCanvasArt::Register();
    if (Templates::TryFind(kFlyingCoin)) return;
    // Flying coins, lives and texts are drawn on the flights' canvas, above every dialog.
    Templates::Register(kFlyingCoin, [] { return FlyingImage("CollectCoin", "UI/Coin", 58); });
    Templates::Register(kFlyingLife, [] { return FlyingImage("CollectLife", "UI/Heart", 58); });
    Templates::Register(kRewardText, [] {
        Text* t = UiFactory::CreateText("CollectText", nullptr, "", 52, {0, 0}, {420, 80});
        t->setFontStyle(FontStyle::Bold);
        t->setSupportRichText(true);
        t->setRaycastTarget(false);
        t->gameObject()->AddComponent<Shadow>()->setEffectDistance({0, -3});
        // Only the text component is off; the object stays active. A copy shows nothing until its
        // user enables the text.
        t->setEnabled(false);
        return t->gameObject();
    });
    Templates::Register(kCoinHit, [] { return HitParticles("CoinHitParticle", Color::FromBytes(255, 214, 90)); });
    Templates::Register(kLifeHit, [] { return HitParticles("LifeHitParticle", Color::FromBytes(255, 110, 140)); });
}

// Creates the whole canvas and returns its root. Without a dialog manager the interface camera is
// null, and that null is passed on to the canvas, the manager and the flight panels.
Transform* MapCanvasBuilder::Build(DialogManager* dialogs, Camera* mapCamera) {
    RegisterTemplates();
    Camera* uiCamera = dialogs ? dialogs->UiCamera.get() : nullptr;
    Canvas* canvas = UiFactory::CreateCanvas("MapCanvas", RenderMode::ScreenSpaceCamera, uiCamera, {720, 1280}, 1.0f);
    canvas->setPlaneDistance(5);
    GameObject* root = canvas->gameObject();
    auto* facade = root->AddComponent<MapCanvas>();
    (void)facade;
    auto* manager = root->AddComponent<MapCanvasManager>();
    manager->UiCamera = uiCamera;
    manager->MainCamera = mapCamera;

    // Holds the top bar only; the side panels are attached to the canvas root, outside this
    // rectangle.
    RectTransform* safe = UiFactory::CreateRect("SafeArea", root->transform());
    safe->Stretch();
    auto* positioner = safe->gameObject()->AddComponent<SafeAreaPositioner>();

    RectTransform* top = AddTopBar(safe, positioner);
    // Stores the unlimited-lives panel in the manager, which AddFlightLayer reads two steps later.
    AddLivesPanel(top->transform(), manager);
    TopCoinPanelScript* coinPanel = AddCoinPanel(top->transform(), manager);
    Transform* layer = AddFlightLayer(coinPanel, manager, uiCamera);
    AddSidePanels(root, dialogs, manager, layer, uiCamera);
    return root->transform();
}

}  // namespace tamrik
