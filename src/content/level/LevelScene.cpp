/*
 * Registers the level scene's art, animation states and templates by name, then builds the scene
 * from them when the scene manager runs Build. Registration has to come first, because the
 * builders look up sprites, controllers and templates by name. Build creates the camera and
 * background, then the managers, the ball batch and the main loop, and passes the same few objects
 * (the background, the resource table, WMain) to the parts that share them. The loader is made
 * last, and the decorations wait on its object until the level data is in.
 */
#include "content/level/LevelScene.h"

#include <memory>
#include <optional>
#include <string>

#include "app/SceneManager.h"
#include "content/art/BallArt.h"
#include "content/level/BoosterArt.h"
#include "content/level/BoosterButtonsView.h"
#include "content/level/BossTemplates.h"
#include "content/level/DragonflyArt.h"
#include "content/level/FireworkRocketArt.h"
#include "content/level/FlowerArt.h"
#include "content/level/LevelArt.h"
#include "content/level/LevelHudView.h"
#include "content/level/LevelPanels.h"
#include "content/level/SpecialBallArt.h"
#include "content/level/TutorialOverlayViews.h"
#include "content/level/MineBombArt.h"
#include "core/Format.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/BallRenderer.h"
#include "level/LevelFiles.h"
#include "level/LevelManager.h"
#include "level/VyxPathsAddonsDataList.h"
#include "level/WBall.h"
#include "level/WLevelPath.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WMetaDataLoader.h"
#include "level/WPathHole.h"
#include "level/WSceneControllerGame.h"
#include "level/WSceneGame.h"
#include "level/WShooter.h"
#include "level/WShooterInput.h"
#include "level/WShooterReplaceArea.h"
#include "level/WShooterTouchReplace.h"
#include "content/level/PowerUpArt.h"
#include "content/level/ShooterRig.h"
#include "content/shell/LoadingScene.h"
#include "engine/anim/SkeletonPlayer.h"
#include "level/WStartLevelAnimation.h"
#include "level/WTextureResources.h"
#include "level_features/CanvasManager.h"
#include "level_features/WHUD.h"
#include "ui/DialogManager.h"
#include "content/DialogLayer.h"
#include "level_features/TutorialManager.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {

// The chapter's decorations around the level's paths, as its decorations file places them for
// the level's path: laid once the level is loaded, beside the bridges under the turned root,
// so they stand where the level editor shows them.
class LevelDecorations : public Component {
public:
    // Parent of the decorations. While it is null, Update keeps waiting and lays nothing.
    Transform* root = nullptr;

    void Update() override {
        // Checks again each frame until the level data is loaded. m_done is set before the
        // lookups, so a missing WMain, decorations file or path entry leaves the level without
        // decorations instead of repeating the search every frame.
        if (m_done || !WMetaData::GamePlayLoaded || !root) return;
        m_done = true;
        WMain* main = WMain::Instance();
        if (!main) return;
        const int background = main->currentLevel.backgroundIndex, path = main->currentLevel.pathIndex;
        // The shared pointer is held to the end of the method because entry is a plain pointer
        // obtained from that data.
        const std::shared_ptr<const VyxPathsAddonsDataList> data = WMetaData::SharedAddonsData(background, false);
        const VyxLevelAddonsDataList* entry = data ? data->FindPath(path) : nullptr;
        if (!entry) return;
        // The path comes before the background in the name: path 3 on background 2 gives
        // "3_2decorations".
        GameObject* group = GameObject::Create(std::to_string(path) + "_" + std::to_string(background) + "decorations", root);
        for (size_t j = 0; j < entry->adns.size(); ++j) {
            const VyxLevelAddonsData& d = entry->adns[j];
            // A decoration whose picture can't be loaded is skipped before its object is made, and
            // the rest are still laid.
            const SpritePtr sprite = Sprites::TryLoad(LevelFiles::AddonSpriteResource(background, d.name));
            if (!sprite) continue;
            GameObject* obj = GameObject::Create(d.name, group->transform());
            // Position, scale and rotation are all local to the group under root, so the
            // decorations move and turn with root.
            obj->transform()->setLocalPosition(d.position.ToVector3());
            obj->transform()->setLocalScale(d.scale.ToVector3());
            obj->transform()->setLocalEulerAngles(d.rotation.ToVector3());
            auto* sr = obj->AddComponent<SpriteRenderer>();
            sr->setSprite(sprite);
            sr->setSortingLayerName(d.layer);
            sr->setSortingOrder(d.order);
        }
    }

private:
    bool m_done = false;
};
// Width of a path's track in world units, the same at both ends of the line.
constexpr float kTrackWidth = 0.74f;

// Makes an object that shows one registered sprite. With a null parent, local is a world position,
// which BuildShooter relies on for the base. The scale applies to x and y, while z stays 1.
GameObject* Sprite(const std::string& name, Transform* parent, const std::string& sprite, const std::string& layer,
                   int order, Vector3 local = {}, float scale = 1.0f) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(local);
    go->transform()->setLocalScale({scale, scale, 1.0f});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprites::Load(sprite));
    sr->setSortingLayerName(layer);
    sr->setSortingOrder(order);
    return go;
}

// Makes a track line with its look but no points; until points are set there is nothing to draw.
// Each call creates its own material, so changing one line's material leaves the other line alone.
LineRenderer* TrackLine(const std::string& name, Transform* parent, Color tint, int order) {
    GameObject* go = GameObject::Create(name, parent);
    auto* line = go->AddComponent<LineRenderer>();
    auto mat = std::make_shared<Material>("Tamrik/PathTrack");
    mat->setMainTexture(Sprites::LoadTexture(LevelArt::kTrack));
    line->setSharedMaterial(mat);
    line->setStartWidth(kTrackWidth);
    line->setEndWidth(kTrackWidth);
    line->setStartColor(tint);
    line->setEndColor(tint);
    line->setSortingLayerName("Default");
    line->setSortingOrder(order);
    return line;
}

// One level path: the path component, its two lines and its two holes.
GameObject* BuildLevelPath() {
    GameObject* go = GameObject::Create("LevelPath");
    go->AddComponent<WLevelPath>();
    // The names come from WStartLevelAnimation's constants, so both sides agree on them. Within
    // the Default layer the pattern at -19 draws over the background line at -20, and the holes at
    // -10 draw over both.
    TrackLine(WStartLevelAnimation::kBackgroundLineName, go->transform(), Color::white(), -20);
    TrackLine(WStartLevelAnimation::kPatternLineName, go->transform(), Color::white(), -19);
    GameObject* end = Sprite("EndHole", go->transform(), "Level/Hole", "Default", -10, {0, 0, 2.0f}, 0.95f);
    end->AddComponent<WPathHole>();
    SpecialBallArt::AddHoleThrowers(end);
    GameObject* start = Sprite("StartHole", go->transform(), LevelArt::kStartHole, "Default", -10, {0, 0, 2.0f}, 0.8f);
    start->AddComponent<VyxPathStartHole>();
    return go;
}

GameObject* BuildStartAnimation() {
    GameObject* go = GameObject::Create("StartLevelAnimation");
    go->AddComponent<WStartLevelAnimation>();
    return go;
}

GameObject* BuildReplaceArea() {
    GameObject* go = GameObject::Create("ReplaceArea");
    // The camera looks from z -10, so the area lies nearer to it than the field-wide input box at
    // z 5.
    go->transform()->setPosition({0, 0, -5.0f});
    go->AddComponent<WShooterReplaceArea>();
    go->AddComponent<CircleCollider2D>()->setRadius(0.75f);
    // The shooter puts a copy of its own base under each area.
    return go;
}

// Defines the two controllers that BuildShooter later sets by name. The idle states loop. The
// short action states name idle as their successor, while the two enter-scene states name none, so
// no return to idle is defined for them here.
void DefineShooterStates() {
    auto controller = AnimatorController::Define("Shooter");
    controller->AddState("Shooter_idle", 2.0f, true);
    controller->AddState("ShooterEnterScene_in2", 1.0f);
    controller->AddState("ShooterEnterScene_in3", 1.25f);
    controller->AddState("Shooter_shoot", 0.3f).Then("Shooter_idle");
    controller->AddState("Shooter_SwapBalls", 0.3f).Then("Shooter_idle");
    // The landing moment, a little before the jump's timeline (stretched over the jump) ends.
    controller->AddState("ShooterTranslate", 0.4f).Event(0.3f, "ShooterDust").Then("Shooter_idle");
    controller->AddState("ShooterGetChakra", 0.3f).Then("Shooter_idle");
    controller->SetDefaultState("Shooter_idle");
    auto holder = AnimatorController::Define("ShooterBallHolder");
    holder->AddState("Idle", 1.0f, true);
    holder->AddState("CurentBall_in", 0.2f).Then("Idle");
    holder->SetDefaultState("Idle");
}

// Builds the shooter with its drawn parts, ball holders and touch areas. The parts are wired
// through the fields of WShooter, and the objects with touch input get a pointer back to it.
WShooter* BuildShooter(Transform* ballsRoot) {
    (void)ballsRoot;
    GameObject* go = GameObject::Create("Shooter");
    go->transform()->setPosition({0, -3.0f, 0});
    auto* animator = go->AddComponent<Animator>();
    animator->setController("Shooter");
    WShooter* shooter = go->AddComponent<WShooter>();
    shooter->animator = animator;
    // The skeleton poses the drawn parts named as its bones.
    ShooterRig::DefineSkeleton();
    auto* skeleton = go->AddComponent<SkeletonPlayer>(ShooterRig::kSkeletonName);
    skeleton->setAnimationName(WShooter::ShooterIdleAnimationId);
    skeleton->setStartingLoop(true);
    shooter->ShooterAnimation = skeleton;
    go->AddComponent<ShooterRig>()->player = skeleton;
    // Made without a parent at the shooter's own world spot, then attached with its world place
    // kept, so its local position comes out as {0, 0, 1}.
    GameObject* base = Sprite("Postolje", nullptr, LevelArt::kShooterBase, "Background", 6, {0, -3.0f, 1.0f}, 0.75f);
    base->transform()->SetParent(go->transform(), true);
    shooter->postolje = base;
    // Under the ball batch, so the balls it holds show in front of it.
    Sprite("Body", go->transform(), LevelArt::kShooter, "Background", 10, {0, 0, 0}, 0.75f);
    // The shooter's parts share the Background layer and are stacked by order: base 6, aim 9, body
    // 10, face 11.
    Sprite("Face", go->transform(), LevelArt::kShooterFace, "Background", 11, {0, 0, -0.01f}, 0.75f);
    Sprite("Aim", go->transform(), LevelArt::kAim, "Background", 9, {0.75f, 0, 0}, 1.0f);
    // The holder has an Animator of its own, so the ball's entry can play while the shooter is in
    // another state. The ball root is a child and moves with the holder.
    GameObject* holder = GameObject::Create("CurrentBallHolder", go->transform());
    holder->AddComponent<Animator>()->setController("ShooterBallHolder");
    holder->transform()->setLocalPosition({0.5f, 0, 0});
    shooter->currentBallToShootRoot = GameObject::Create("CurrentBallRoot", holder->transform())->transform();
    GameObject* shock = GameObject::Create("ShockWaveBall", shooter->currentBallToShootRoot);
    shock->SetActive(false);
    GameObject* next = GameObject::Create("NextBallRoot", go->transform());
    // Held at the creature's back, clear of its face.
    next->transform()->setLocalPosition({-0.78f, 0, -0.5f});
    shooter->nextBallToShootRoot = next->transform();
    // Clicking the next ball swaps it in.
    GameObject* swap = GameObject::Create("SwapArea", next->transform());
    // Together with the next ball's -0.5 this gives a world z of -4.5, well in front of the input
    // box at z 5.
    swap->transform()->setLocalPosition({0, 0, -4.0f});
    swap->AddComponent<CircleCollider2D>()->setRadius(0.3f);
    swap->AddComponent<WShooterTouchReplace>()->shooter = shooter;
    shooter->replaceAreaTemplate = Templates::Find("Level/ReplaceArea");
    // A scene object of its own, not a child of the shooter, so the areas' root stays in place
    // when the shooter moves.
    shooter->replaceAreaRoot = GameObject::Create("ReplaceAreas")->transform();

    // Releasing a press anywhere on the field fires.
    GameObject* input = GameObject::Create("ShooterInput");
    // Behind the swap and replace areas as seen from the camera. The box is 12.288 by 16.392
    // units, larger than the 7.68 by 13.65 view at the reference screen, so presses near the edges
    // still land on it.
    input->transform()->setPosition({0, 0, 5.0f});
    auto* area = input->AddComponent<BoxCollider2D>();
    area->setSize({7.68f * 1.6f, 13.66f * 1.2f});
    shooter->inputColliders.push_back(area);
    input->AddComponent<WShooterInput>()->shooter = shooter;
    return shooter;
}

// Builds the whole scene; LevelScene::Register hands it to the scene manager. The order matters
// where a later step takes an object made by an earlier one.
void Build() {
    LevelArt::Register();
    SceneManager::SetCurrentSceneName(SceneName::GamePlay);

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the height of the view in world units. The full height is 13.65, and at 720 x 1280 the
    // width is 13.65 * 720 / 1280 = 7.68.
    cam->setOrthographicSize(6.8266664f);
    cam->setBackgroundColor(Color::FromBytes(34, 70, 40));
    cam->setCullingMask(LoadingScene::WithoutOverlay(LayerMask::Everything));

    GameObject* sceneRoot = GameObject::Create("Scene");
    GameObject* bgRoot = GameObject::Create("BackgroundRoot", sceneRoot->transform());
    // Several parts share this one background: the level manager and the loader hold its renderer,
    // WMain holds the object, and WMain and the scene controller hold its root. Replacing the
    // object later would leave them with the old one.
    GameObject* bg = Sprite("GameBackground", bgRoot->transform(), "GameData/GameBackground/Background1", "Background", 0,
                            {0, 0, 8.0f});

    GameObject* root = GameObject::Create("LevelRoot");
    auto* manager = root->AddComponent<LevelManager>();
    auto* dialogs = DialogLayer::AddToScene(root, false);
    manager->CurrentDialogManager = dialogs;
    manager->CurrentBackGroundImage = bg->GetComponent<SpriteRenderer>();
    root->AddComponent<WSceneGame>()->CurrentLevelManager = manager;
    root->AddComponent<CanvasManager>();
    dialogs->CurrentTutorialManager = TutorialOverlayViews::AddTutorialManager(root, sceneRoot->transform());
    auto* fit = root->AddComponent<WSceneControllerGame>();
    fit->bgTransform = bgRoot->transform();
    // The same table goes to the art classes further down. MineBombArt, for one, stores its
    // templates in it.
    auto* resources = root->AddComponent<WTextureResources>();
    resources->vaduvorTemplate = Templates::Find(BossTemplates::kBoss);

    GameObject* balls = GameObject::Create("BallsRoot");
    auto* batch = balls->AddComponent<BallRenderer>();
    // The batch gets its texture coordinates through this function. They only fit BallArt's atlas,
    // so the material below must use that same texture.
    batch->frameUV = [](int slot, float roll, float turn) { return BallArt::FrameUV(slot, roll, turn); };
    auto* meshRenderer = balls->AddComponent<MeshRenderer>();
    auto ballMaterial = std::make_shared<Material>("Tamrik/Balls");
    ballMaterial->setMainTexture(BallArt::Atlas());
    meshRenderer->setSharedMaterial(ballMaterial);
    meshRenderer->setSortingLayerName("Default");

    GameObject* loop = GameObject::Create("LevelLoop");
    WMain* main = loop->AddComponent<WMain>();
    loop->AddComponent<WLevelTimer>();
    // Templates are found by name, so LevelScene::Register must have run before the scene is
    // built.
    main->ballTemplate = Templates::Find("Level/Ball");
    main->startAnimationTemplate = Templates::Find("Level/StartAnimation");
    main->BallsRoot = balls->transform();
    main->BackgroundRoot = bgRoot->transform();
    main->GameBackground = bg;
    main->CurrentLevelManager = manager;
    // These calls come after the resource table and WMain exist; DragonflyArt and BoosterArt take
    // both.
    DragonflyArt::AddToLevelScene(resources, main);
    PowerUpArt::AddToLevelScene(resources);
    FlowerArt::AddToLevelScene(resources);
    SpecialBallArt::AddToLevelScene(resources);
    MineBombArt::AddToLevelScene(resources);
    FireworkRocketArt::AddToLevelScene(resources);
    BoosterArt::AddToLevelScene(resources, main);
    GameObject* addons = GameObject::Create("AddonsRoot", sceneRoot->transform());
    main->AddonsRoot = addons->transform();

    BuildShooter(balls->transform());
    // The display comes before the booster buttons, which are built under its transform.
    WHUD* hud = LevelHudView::Build();
    BoosterButtonsView::Build(hud, hud->transform());
    LevelPanels::AddToLevelScene();

    // The loader comes last: it sets the level up when the scene's objects are awake.
    GameObject* loaderGo = GameObject::Create("Loader");
    auto* loader = loaderGo->AddComponent<WMetaDataLoader>();
    loader->levelPathTemplate = Templates::Find("Level/LevelPath");
    // Both fields get the same transform, which WMain and the decorations also use, so everything
    // placed there shares one root.
    loader->newAddonRoot = addons->transform();
    loader->addonRoot = addons->transform();
    loader->gameBackground = bg->GetComponent<SpriteRenderer>();
    loaderGo->AddComponent<LevelDecorations>()->root = addons->transform();
}
}  // namespace

// Art and animation states are registered before the templates that use them, and the scene comes
// last, so its builder finds all of them by name.
void LevelScene::Register() {
    LevelArt::Register();
    DefineShooterStates();
    BossTemplates::Register();
    DragonflyArt::Register();
    PowerUpArt::Register();
    MineBombArt::Register();
    FireworkRocketArt::Register();
    BoosterButtonsView::Register();
    LevelHudView::Register();
    FlowerArt::Register();
    SpecialBallArt::Register();
    Templates::Register("Level/Ball", [] {
        GameObject* ball = WBall::MakeBallObject();
        // The batch draws a ball's atlas cell over its roll texture's unit square: sized so the
        // ball in the cell is as wide as the ball is, and neighbours on a path just touch.
        if (Transform* roll = ball->transform()->Find(WBall::kRollTextureName))
            roll->setLocalScale({BallArt::kCellUnits, BallArt::kCellUnits, 1.0f});
        return ball;
    });
    Templates::Register("Level/LevelPath", BuildLevelPath);
    Templates::Register("Level/StartAnimation", BuildStartAnimation);
    Templates::Register("Level/ReplaceArea", BuildReplaceArea);
    engine::SceneManager::RegisterScene(kName, Build);
}

}  // namespace tamrik
