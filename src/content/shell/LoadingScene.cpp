/*
 * Builds the game's first scene in code and registers it with the engine by name. Two helpers make
 * the sprites and texts, so that each one lands on the overlay's object layer and sorting layer.
 * Build arranges them under one overlay root and wires the components together through their
 * public fields, ending with the loading screen, which receives the finished overlay. Sorting
 * orders stack the parts: the loading picture uses 0 to 5, the splash 10 to 12 and the dialogs 30
 * to 32. Register has to run before the scene is opened, because Build looks up the dialog
 * templates by name.
 */
#include "content/shell/LoadingScene.h"

#include <string>

#include "app/AutoRotateManager.h"
#include "app/HintController.h"
#include "startup/LoadingScreen.h"
#include "app/SceneLoading.h"
#include "app/SceneLoadingBackground.h"
#include "app/SplashDialogManager.h"
#include "app/SplashImageLoader.h"
#include "app/WSingletoneFocusChange.h"
#include "content/shell/ShellArt.h"
#include "core/WLocalization.h"
#include "core/screen/VyxFxColorChange.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "ui/SmallAnimations.h"

namespace tamrik {

using engine::Color;
using engine::GameObject;
using engine::Sprites;
using engine::SpriteRenderer;
using engine::TextRenderer;
using engine::Transform;

namespace {
// Serves both as the renderers' sorting layer and as the object layer that OverlayLayer looks up,
// so changing it moves both.
constexpr const char* kLayer = "LoadingScreen";
// The spinners turn clockwise, most of a turn a second.
constexpr int kSpinnerSpeed = -300;

// Shows a text of the player's language, looked up once the loading screen has chosen the
// language (the scene is built before that).
class ShellLocalizedText : public engine::Component {
public:
    // Read once, in Start, so it can be filled in after AddComponent. Changing it later does not
    // alter the text.
    std::string key;
    void Start() override {
        if (auto* text = GetComponent<TextRenderer>()) text->setText(WLocalization::Get(key));
    }
};

// An empty sprite name leaves the renderer without a picture, as the hint and its glow need, since
// theirs is not chosen here. The scale applies to x and y only.
SpriteRenderer* SpriteObject(const std::string& name, Transform* parent, const std::string& sprite, int order,
                             engine::Vector3 position = {}, float scale = 1.0f) {
    GameObject* go = GameObject::Create(name, parent);
    go->setLayer(LoadingScene::OverlayLayer());
    go->transform()->setLocalPosition(position);
    go->transform()->setLocalScale({scale, scale, 1.0f});
    auto* renderer = go->AddComponent<SpriteRenderer>();
    if (!sprite.empty()) renderer->setSprite(Sprites::Load(sprite));
    renderer->setSortingLayerName(kLayer);
    renderer->setSortingOrder(order);
    return renderer;
}

// Text counterpart of SpriteObject. Callers pass an empty string where another component supplies
// the words later.
TextRenderer* TextObject(const std::string& name, Transform* parent, const std::string& text, int fontSize, int order,
                         engine::Vector3 position = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->setLayer(LoadingScene::OverlayLayer());
    go->transform()->setLocalPosition(position);
    auto* renderer = go->AddComponent<TextRenderer>();
    renderer->setText(text);
    renderer->setFontSize(fontSize);
    renderer->setSortingLayerName(kLayer);
    renderer->setSortingOrder(order);
    return renderer;
}

// A full-screen dialog of the splash: a panel with its message, drawn over everything.
GameObject* BuildSplashDialog(const char* name, const char* textKey) {
    // The root draws nothing itself. Its panel and message take orders 31 and 32, just above the
    // black background at 30. The message is looked up when this builder runs, not in a later
    // Start.
    GameObject* root = GameObject::Create(name);
    SpriteObject("Panel", root->transform(), ShellArt::kDialogPanel, 31);
    TextRenderer* message = TextObject("Message", root->transform(), WLocalization::Get(textKey), 34, 32);
    message->setCharacterSize(1.0f);
    return root;
}

void Build() {
    // The sprites below are loaded by name during the build, so the art must be registered first.
    // Register makes the same call, so it has to bear repeating.
    ShellArt::Register();
    // Awake runs for the whole tree once it is wired.
    engine::World::Hold hold;

    // The overlay, kept for the whole run.
    GameObject* overlayGo = GameObject::Create("SceneLoading");
    overlayGo->setTag("SceneLoading");
    Transform* overlayRoot = overlayGo->transform();

    GameObject* cameraGo = GameObject::Create("SceneLoadingCamera", overlayRoot);
    // Set back from the plane z = 0, where the pictures lie. With a half height of 7 the view
    // spans y from -7 to 7, which takes in the spinner at -4.25 and the loading text at -5.4.
    cameraGo->transform()->setLocalPosition({0, 0, -10});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->setOrthographicSize(LoadingScene::kOverlaySize);
    // A high depth makes this camera draw after scene cameras of lower depth, so the overlay
    // covers them.
    camera->setDepth(100.0f);
    // A mask with a single bit set: for layer 8 it would be 1 << 8 = 256. WithoutOverlay clears
    // this same bit for the other cameras.
    camera->setCullingMask(1 << LoadingScene::OverlayLayer());
    camera->setBackgroundColor(Color::FromBytes(12, 20, 38));

    // The loading picture: background, hint, glow, spinner and texts.
    GameObject* loadingRoot = GameObject::Create("SceneLoadingGO", overlayRoot);
    SpriteRenderer* background = SpriteObject("Background", loadingRoot->transform(), ShellArt::kBackground, 0, {}, 1.6f);
    auto* colours = background->gameObject()->AddComponent<VyxFxColorChange>();
    colours->CurrentSpriteRenderer = background;
    auto* backgroundScript = background->gameObject()->AddComponent<SceneLoadingBackground>();
    backgroundScript->ColorChangeScript = colours;
    SpriteRenderer* glow = SpriteObject("HintGlow", loadingRoot->transform(), "", 1, {-0.2f, 1.0f, 0});
    SpriteRenderer* hint = SpriteObject("Hint", loadingRoot->transform(), "", 2, {0.2f, 0.51f, 0});
    GameObject* rotorGo = GameObject::Create("RotorHint", loadingRoot->transform());
    auto* rotor = rotorGo->AddComponent<HintController>();
    GameObject* rotorHolder = GameObject::Create("Holder", rotorGo->transform());
    SpriteObject("RotorPicture", rotorHolder->transform(), ShellArt::kRotorHint, 3, {0.2f, 0.51f, 0}, 1.2f);
    rotor->HolderGO = rotorHolder;
    // Only the holder is switched off. The controller sits on its parent, so it is not disabled
    // along with the picture.
    rotorHolder->SetActive(false);
    SpriteRenderer* spinner = SpriteObject("Spinner", loadingRoot->transform(), ShellArt::kSpinner, 4, {0, -4.25f, 0}, 1.2f);
    spinner->gameObject()->AddComponent<BurstRotater>()->Speed = kSpinnerSpeed;
    TextRenderer* loadingText = TextObject("LoadingText", loadingRoot->transform(), "", 36, 5, {0, -5.4f, 0});
    loadingText->gameObject()->AddComponent<ShellLocalizedText>()->key = "Loading";
    TextRenderer* hintText = TextObject("HintText", loadingRoot->transform(), "", 32, 5, {0, -2.7f, 0});
    // The loading picture starts hidden while the splash object stays active, so the scene opens
    // on the splash.
    loadingRoot->SetActive(false);

    // The splash picture with its logo, spinner and progress text.
    GameObject* splashGo = GameObject::Create("SplashImageLoader", overlayRoot);
    auto* splash = splashGo->AddComponent<SplashImageLoader>();
    splash->MainCamera = camera;
    splash->SplashImage = SpriteObject("Splash", splashGo->transform(), ShellArt::kSplashPortrait, 10);
    // The portrait sprite is read back from the renderer, so SplashImage must be assigned before
    // this call.
    splash->SetSplashSprites(splash->SplashImage->sprite(), engine::Sprites::Load(ShellArt::kSplashLandscape));
    GameObject* logo = SpriteObject("Logo", splashGo->transform(), ShellArt::kLogo, 11)->gameObject();
    splash->LogoImage = logo;
    // The game's name over its row of balls, with a shadow under it.
    for (int layer = 0; layer < 2; ++layer) {
        // Layer 0 is the dark shadow at order 11, layer 1 the gold name at order 12. The shadow
        // lies 0.06 to the right of the name and 0.06 below it (1.04 against 1.1).
        TextRenderer* name = TextObject(layer == 0 ? "GameNameShadow" : "GameName", logo->transform(), "Tamrik", 150,
                                        11 + layer, layer == 0 ? engine::Vector3{0.06f, 1.04f, 0} : engine::Vector3{0, 1.1f, 0});
        name->setFontStyle(engine::FontStyle::Bold);
        name->setAnchor(engine::TextAnchor::MiddleCenter);
        name->setColor(layer == 0 ? Color(0.1f, 0.05f, 0.2f, 0.7f) : Color::FromBytes(255, 214, 74));
    }
    SpriteRenderer* splashSpinner = SpriteObject("Loading", splashGo->transform(), ShellArt::kSpinner, 12);
    splashSpinner->gameObject()->AddComponent<BurstRotater>()->Speed = kSpinnerSpeed;
    splash->LoadingGO = splashSpinner->gameObject();
    TextRenderer* progress = TextObject("RefreshingProgress", splashGo->transform(), "", 60, 12);
    progress->gameObject()->SetActive(false);
    splash->RefreshingProgressGO = progress;

    // The dialogs that can stand over the splash.
    GameObject* dialogsGo = GameObject::Create("SplashDialogManager", overlayRoot);
    auto* dialogs = dialogsGo->AddComponent<SplashDialogManager>();
    dialogs->CurrentCamera = camera;
    SpriteRenderer* black = SpriteObject("BlackBackground", dialogsGo->transform(), ShellArt::kBlack, 30, {}, 1.0f);
    black->transform()->setLocalScale({2.0f, 2.0f, 1.0f});
    black->gameObject()->SetActive(false);
    dialogs->BlackBackground = black->gameObject();
    // Looked up while the scene is being built, so both templates must already be registered.
    // Register adds them before the scene itself.
    dialogs->InternetRequiredTemplate = engine::Templates::Find(LoadingScene::kInternetRequiredDialog);
    dialogs->DeviceBannedTemplate = engine::Templates::Find(LoadingScene::kDeviceBannedDialog);

    // Added once all its parts exist. The hold above keeps Awake from running inside AddComponent,
    // before the fields below are set.
    auto* overlay = overlayGo->AddComponent<SceneLoading>();
    overlay->SceneLoadingCamera = camera;
    overlay->SplashImageLoader = splash;
    overlay->SplashDialogManager = dialogs;
    overlay->SceneLoadingGO = loadingRoot;
    overlay->BackgroundGO = background;
    overlay->HintSpriteGO = hint;
    overlay->HintSpriteGlowGO = glow;
    overlay->LoadingSpriteGO = spinner;
    overlay->RotorHintScript = rotor;
    overlay->HintText = hintText;
    overlay->LoadingText = loadingText;
    overlay->BackgroundScript = backgroundScript;

    // This object and the two after it are roots of their own, not children of the overlay, so
    // hiding or moving the overlay does not affect them.
    GameObject* rotateGo = GameObject::Create("AutoRotateManager");
    rotateGo->AddComponent<AutoRotateManager>()->LoadingCamera = camera;
    GameObject::Create("WSingletoneFocusChange")->AddComponent<WSingletoneFocusChange>();

    GameObject* screenGo = GameObject::Create("LoadingScreen");
    screenGo->AddComponent<LoadingScreen>()->SceneLoadingScript = overlay;
}
}  // namespace

int LoadingScene::OverlayLayer() {
    // Looked up on the first call and kept, so the engine must know its layer names by then.
    static const int layer = engine::LayerMask::NameToLayer(kLayer);
    return layer;
}

// With the overlay on layer 8, a mask of 257 (bits 0 and 8) becomes 1. A mask that already lacks
// the bit comes back unchanged.
int LoadingScene::WithoutOverlay(int cullingMask) { return cullingMask & ~(1 << OverlayLayer()); }

void LoadingScene::Register() {
    ShellArt::Register();
    // A template already registered under this name is kept, so calling Register again does not
    // replace it. The scene registration below has no such check and is repeated on each call.
    if (!engine::Templates::TryFind(kInternetRequiredDialog))
        engine::Templates::Register(kInternetRequiredDialog, [] { return BuildSplashDialog("InternetRequiredDialog", "InternetRequired"); });
    if (!engine::Templates::TryFind(kDeviceBannedDialog))
        engine::Templates::Register(kDeviceBannedDialog, [] { return BuildSplashDialog("DeviceBannedDialog", "DeviceBanned"); });
    engine::SceneManager::RegisterScene(kName, Build);
}

}  // namespace tamrik
