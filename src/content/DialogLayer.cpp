#include "content/DialogLayer.h"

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
#include "ui/SharedImageLibrary.h"

namespace tamrik {

using namespace engine;

DialogManager* DialogLayer::AddToScene(GameObject* host, bool mapScene) {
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

    GameObject* alerts = GameObject::Create("AlertViewManager");
    alerts->AddComponent<AlertViewManager>()->MyCamera = camera;
    GameObject::Create("SharedImageLibrary")->AddComponent<SharedImageLibrary>();
    return dialogs;
}

}  // namespace tamrik
