#include "content/DialogLayer.h"

#include "content/art/InboxArt.h"
#include "content/art/ItemArt.h"
#include "content/level/LevelClockView.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/AlertViewManager.h"
#include "ui/AnimationQueueManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogSkin.h"
#include "ui/SettingsDialogScript.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "ui/SharedImageLibrary.h"
#include "content/level/BoosterButtonsView.h"
#include "level_features/WHUD.h"

namespace tamrik {

using namespace engine;

namespace {
// The two looks of the dialogs; the league look glows gold.
void RegisterSkins() {
    Templates::Register(DialogSkinLoader::kDefaultSkin, [] {
        GameObject* go = GameObject::Create("DefaultSkin");
        auto* skin = go->AddComponent<DialogSkin>();
        skin->PanelSlice = Sprites::TryLoad("UI/Panel");
        skin->PanelButtonBack = Sprites::TryLoad("UI/Button");
        return go;
    });
    Templates::Register(DialogSkinLoader::kLeagueSkin, [] {
        GameObject* go = GameObject::Create("LeagueSkin");
        auto* skin = go->AddComponent<DialogSkin>();
        skin->PanelSlice = Sprites::TryLoad("UI/Panel");
        skin->PanelButtonBack = Sprites::TryLoad("UI/ButtonOrange");
        skin->GlowEnabled = true;
        skin->GlowColor = Color::FromBytes(255, 214, 90);
        skin->Glow = Sprites::White();
        return go;
    });
}
}  // namespace

DialogManager* DialogLayer::AddToScene(GameObject* host, bool mapScene) {
    if (!Templates::TryFind(DialogSkinLoader::kDefaultSkin)) RegisterSkins();
    // The inbox's row pictures.
    InboxArt::Register();
    GameObject* camGo = GameObject::Create("UICamera");
    camGo->transform()->setPosition({0, 0, -10});
    auto* camera = camGo->AddComponent<Camera>();
    camera->setOrthographicSize(kUiCameraSize);
    camera->setDepth(1);
    camera->setCullingMask(1 << LayerMask::UI);
    camera->setClearFlags(CameraClearFlags::Depth);

    auto* queue = host->AddComponent<AnimationQueueManager>();
    auto* dialogs = host->AddComponent<DialogManager>();
    dialogs->IsMapScene = mapScene;
    dialogs->CurrentAnimationQueueManager = queue;
    dialogs->UiCamera = camera;
    // A level's device keys (Escape and Menu) go through its menu controller.
    if (!mapScene) host->AddComponent<SettingsManager>();

    ui::Canvas* hider = ui::UiFactory::CreateCanvas("HiderWindow");
    hider->setSortingOrder(DialogManager::kHiderSortingOrder);
    ui::Image* dim = ui::UiFactory::CreateImage("Dim", hider->transform(), "", {0, 0}, {0, 0}, Color(0, 0, 0, 0));
    dim->rectTransform()->Stretch();
    dialogs->HiderWindow = hider->gameObject();
    dialogs->HiderImage = dim;
    hider->gameObject()->SetActive(false);
    GameObject* blocker = GameObject::Create("HiderWindowCollider");
    blocker->setLayer(LayerMask::UI);
    blocker->transform()->setPosition({0, 0, -8.36f});
    dialogs->HiderCollider = blocker->AddComponent<BoxCollider2D>();
    blocker->SetActive(false);

    // The loader shown around waits on the network: a dark background and a spinner.
    ui::Canvas* loader = ui::UiFactory::CreateCanvas("Loader");
    loader->setSortingOrder(DialogManager::kHiderSortingOrder + 200);
    ui::Image* back = ui::UiFactory::CreateImage("LoaderBackground", loader->transform(), "", {0, 0}, {0, 0},
                                                 Color(0, 0, 0, 0.6f));
    back->rectTransform()->Stretch();
    back->gameObject()->SetActive(false);
    ui::Image* spinner = ui::UiFactory::CreateImage("LoadingAnimation", loader->transform(), "FX/Spark", {0, 0},
                                                    {96, 96}, Color::FromBytes(255, 236, 140));
    spinner->gameObject()->AddComponent<SocialLoading>();
    spinner->gameObject()->SetActive(false);
    dialogs->BackgroundImage = back->gameObject();
    dialogs->LoadingAnimation = spinner->gameObject();

    GameObject* alerts = GameObject::Create("AlertViewManager");
    alerts->AddComponent<AlertViewManager>()->MyCamera = camera;
    auto* images = GameObject::Create("SharedImageLibrary")->AddComponent<SharedImageLibrary>();
    // The level types' badges, the same the level's header shows, for the dialogs of both scenes.
    LevelClockView::Register();
    images->DestoryAllType = Sprites::TryLoad(LevelClockView::kBadgeClear);
    images->TimeType = Sprites::TryLoad(LevelClockView::kBadgeTimed);
    images->DragonFlyType = Sprites::TryLoad(LevelClockView::kBadgeRelease);
    images->BossType = Sprites::TryLoad(LevelClockView::kBadgeVaduvor);
    // The boosters' and lives' pictures, the same the level's buttons and the map's panels
    // show, for every dialog that lists items (store rows, prizes, rewards).
    BoosterButtonsView::Register();
    auto item = [](InventoryItemType type) { return Sprites::TryLoad(WHUD::kItemSpriteFolder + InventoryItemTypeName(type)); };
    images->ZorbelBall = item(InventoryItemType::ZorbelBall);
    images->ZorbelFire = item(InventoryItemType::ZorbelFire);
    images->ZorbelTwister = item(InventoryItemType::ZorbelTwister);
    images->StartBomb = item(InventoryItemType::StartBomb);
    images->StartRocket = item(InventoryItemType::StartRocket);
    images->Life = item(InventoryItemType::Life);
    images->Coin = Sprites::TryLoad(ItemArt::kCoin);
    images->Coins = item(InventoryItemType::Coins);
    images->NewCoins = images->Coins;
    return dialogs;
}

}  // namespace tamrik
