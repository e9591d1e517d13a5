/*
 * Builds the add-ons editor scene in code: a camera for the lower view, one object carrying
 * AddonsEditorScene, the roots for level objects, and a canvas with every control. Build stores
 * each widget the scene needs in the component's Ref members and binds its events to the
 * component's handlers, so control runs from a widget through a small lambda into
 * AddonsEditorScene. The component is created before the widgets because those lambdas capture its
 * pointer. Register hands Build to the SceneManager under kName.
 */
#include "editor/AddonsEditorUi.h"

#include <string>

#include "editor/AddonsEditorScene.h"
#include "editor/LevelMakerUi.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// All positions below are laid out in this canvas size. With 1080 units of height, the 360-unit
// control band and the 720-unit level view fill it exactly.
constexpr float kW = float(LevelMakerUi::kWidth), kH = float(LevelMakerUi::kHeight);
constexpr int kFont = 15;
const Color kLabel{0.85f, 0.88f, 0.95f, 1};

// Widget centres from the screen's top-left corner, y down.
Vector2 At(float x, float y) { return {x - kW / 2, kH / 2 - y}; }

// Here x is the left edge of the label, not a centre, and the input box starts 4 units after the
// label ends. The Level field, with x 14, label 80 and w 70, has its label from 14 to 94 and its
// box from 98 to 168, clear of the button at 180.
InputField* Field(Transform* parent, const std::string& name, const std::string& label, float x, float y,
                  float w = 80, float labelWidth = 80) {
    UiFactory::CreateText(name + "Label", parent, label, kFont, At(x + labelWidth / 2, y), {labelWidth, 30},
                          TextAnchor::MiddleLeft, kLabel);
    InputField* f = UiFactory::CreateInputField(name, parent, "", At(x + labelWidth + 4 + w / 2, y), {w, 30});
    if (auto* t = f->textComponent()) t->setFontSize(kFont);
    return f;
}

// As in Field, x is the left edge while y is the centre line. The "<" button with x 180 and w 34
// spans 180 to 214, so ">" can start at 218.
Button* MakeButton(Transform* parent, const std::string& name, const std::string& label, float x, float y, float w,
                   std::function<void()> onClick) {
    Button* b = UiFactory::CreateButton(name, parent, label, At(x + w / 2, y), {w, 34});
    if (auto* t = b->GetComponentInChildren<Text>()) t->setFontSize(kFont);
    b->onClick.Add(std::move(onClick));
    return b;
}
}  // namespace

void AddonsEditorUi::Build() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Zoom 1 matches the component's initial screenScale; the formula 1 / 1 + 2.84 gives 3.84. A
    // different value here would disagree with the scene's starting state.
    cam->setOrthographicSize(AddonsEditorScene::OrthographicSizeFor(1.0f));
    cam->setBackgroundColor(Color::FromBytes(28, 30, 38));
    // The level shows in the lower 720 pixels; the controls take the band above.
    cam->setRect({0, 0, 1, AddonsEditorScene::kViewHeight / kH});

    GameObject* screen = GameObject::Create("AddonsEditor");
    auto* scene = screen->AddComponent<AddonsEditorScene>();
    // The background and the add-ons hang under GameRoot, while the five roots below belong to the
    // editor's own object. A transform set on GameRoot therefore reaches the first two only.
    GameObject* gameRoot = GameObject::Create("GameRoot");
    scene->gameRoot = gameRoot;
    GameObject* bg = GameObject::Create("GameBackground", gameRoot->transform());
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->setSortingLayerName("Background");
    scene->gameBackground = bg;
    scene->addonsRoot = GameObject::Create("AddonsRoot", gameRoot->transform());
    // Each name needs its matching test in the loop body; a name without one would create an
    // object that no member of the scene refers to.
    for (const char* name : {"PathsRoot", "ShootersRoot", "FlowersRoot", "HoleRoot", "CrossesRoot"}) {
        GameObject* go = GameObject::Create(name, screen->transform());
        // Copied to a std::string so that == compares the characters; on two const char* it would
        // compare addresses.
        const std::string n = name;
        if (n == "PathsRoot") scene->pathsRoot = go;
        if (n == "ShootersRoot") scene->shootersRoot = go;
        if (n == "FlowersRoot") scene->flowersRoot = go;
        if (n == "HoleRoot") scene->holeRoot = go;
        if (n == "CrossesRoot") scene->crossesRoot = go;
    }

    Canvas* canvas = UiFactory::CreateCanvas("AddonsCanvas", RenderMode::ScreenSpaceOverlay, nullptr, {kW, kH}, 0.5f);
    Transform* root = canvas->transform();
    // Centred at 180 with a height of 360, the band covers 0 to 360 from the top and ends where
    // the camera's view begins.
    UiFactory::CreateImage("Band", root, "", At(kW / 2, 180), {kW, 360}, Color::FromBytes(40, 44, 56));

    // The shared centre line of the first row. It is set to 70 further down, before the add-on
    // fields are placed.
    float y = 24;
    scene->levelField = Field(root, "levelField", "Level", 14, y, 70);
    // The text passed by the event is dropped because OnLevelChange takes no argument. The handler
    // has to get the number from levelField, which is why the field is stored first.
    scene->levelField->onEndEdit.Add([scene](const std::string&) { scene->OnLevelChange(); });
    MakeButton(root, "PreLevelButton", "<", 180, y, 34, [scene] { scene->OnPreLevelButtonPress(); });
    MakeButton(root, "NextLevelButton", ">", 218, y, 34, [scene] { scene->OnNextLevelButtonPress(); });
    scene->screenScaleField = Field(root, "screenScaleField", "Zoom", 270, y, 60);
    scene->screenScaleField->onEndEdit.Add([scene](const std::string&) { scene->OnScreenScaleEndEdit(); });
    // Path and Background get no listener here, unlike Level and Zoom, so typing in them calls no
    // handler through this function.
    scene->pathField = Field(root, "pathField", "Path", 430, y, 60);
    scene->bgFiled = Field(root, "bgFiled", "Background", 590, y, 60, 100);
    scene->currentPathText = UiFactory::CreateText("currentPathText", root, "", kFont, At(812, y), {96, 30},
                                                   TextAnchor::MiddleLeft, kLabel);
    MakeButton(root, "SaveAddonsButton", "Save", 880, y, 90, [scene] { scene->OnSaveAddonsButtonPressed(); });
    Button* scan = MakeButton(root, "AutoScanButton", "自动查看", 980, y, 110, [scene] { scene->OnAutoScanAllLevelButtonPressed(); });
    // Keeps the label inside the button, not the button itself, so the scene can reach the text
    // directly.
    scene->autoScanAllLevelText = scan->GetComponentInChildren<Text>();
    // The keys' help runs along the band's foot, where it has the band's whole width.
    UiFactory::CreateText("Keys", root,
                          "A / D: level   Space: add the chosen image   Delete: the chosen sprite   "
                          "Click: choose   Right button held: drag",
                          kFont, At(14 + 940, 340), {1880, 30}, TextAnchor::MiddleLeft, kLabel);

    // The chosen add-on's fields.
    RectTransform* info = UiFactory::CreateRect("topAddonInfoRoot", root, {0, 0}, {kW, kH});
    // The fields of the chosen add-on are children of this one object, so switching it on or off
    // shows or hides them together.
    scene->topAddonInfoRoot = info->gameObject();
    Transform* it = info->transform();
    y = 70;
    const char* axes[3] = {"X", "Y", "Z"};
    // These arrays hold the addresses of the scene's Ref members, so the loop below assigns
    // straight into the component.
    engine::Ref<InputField>* pos[3] = {&scene->addonPositionXField, &scene->addonPositionYField, &scene->addonPositionZField};
    engine::Ref<InputField>* rot[3] = {&scene->addonRotationXField, &scene->addonRotationYField, &scene->addonRotationZField};
    engine::Ref<InputField>* scl[3] = {&scene->addonScaleXField, &scene->addonScaleYField, &scene->addonScaleZField};
    // The order is part of the contract with OnAddonTransformEndEdit: index 0 is position, 1
    // rotation and 2 scale. Reordering the groups alone would send edits to the wrong property.
    const std::pair<const char*, engine::Ref<InputField>**> groups[3] = {
        {"Position", pos}, {"Rotation", rot}, {"Scale", scl}};
    // Rows are groups and columns are axes. Columns start at 14, 194 and 374, rows sit at 70, 108
    // and 146, and each field is 80 + 4 + 80 = 164 wide, so the last ends at 538, before the Image
    // field at 560.
    for (int g = 0; g < 3; ++g)
        for (int a = 0; a < 3; ++a) {
            const std::string name = std::string("addon") + groups[g].first + axes[a] + "Field";
            InputField* f = Field(it, name, std::string(groups[g].first) + " " + axes[a], 14 + 180 * a, y + 38 * g);
            *groups[g].second[a] = f;
            // g and a are captured by value; references to the loop variables would dangle by the
            // time the event fires.
            f->onEndEdit.Add([scene, g, a](const std::string&) { scene->OnAddonTransformEndEdit(g, a); });
        }
    scene->addonNameField = Field(it, "addonNameField", "Image", 560, y, 160);
    scene->addonOrderInLayerField = Field(it, "addonOrderInLayerField", "Order", 560, y + 38, 60);
    scene->addonOrderInLayerField->onEndEdit.Add([scene](const std::string&) { scene->OnAddonOrderInLayerEndEdit(); });
    // Option 0 is "Default" and option 1 is "BallOver", the layer that BridgeCheck::MakeBridge
    // writes into its records.
    scene->addonSoringLayerDropdown =
        UiFactory::CreateDropdown("addonSoringLayerDropdown", it, {"Default", "BallOver"}, At(760, y + 76), {160, 32});
    scene->addonSoringLayerDropdown->onValueChanged.Add([scene](int) { scene->OnAddonSortingLayerValueChange(); });
    // Delete and Add are parented to the canvas rather than to topAddonInfoRoot, so hiding the
    // add-on fields leaves them alone. Their objects are stored separately for the scene to
    // switch.
    Button* del = MakeButton(root, "deletAddonSpriteButton", "Delete", 880, 70, 90,
                             [scene] { scene->OnDeleteAddonSpriteButtonPressed(); });
    scene->deletAddonSpriteButton = del->gameObject();
    Button* add = MakeButton(root, "addAddonSpriteButton", "Add image", 880, 108, 90,
                             [scene] { scene->OnAddAddonSpriteButtonPressed(); });
    scene->addAddonSpriteButton = add->gameObject();

    // The palette: a grid of image buttons.
    RectTransform* palette = UiFactory::CreateRect("addonSpritesGroup", root, {0, 0}, {kW, kH});
    scene->paletteRoot = palette->gameObject();
    // Eight cells to a row, three rows for the 24 cells. Cell 9 falls in column 1 of row 1, at
    // 1060 + 104 = 1164 and 120 + 104 = 224; the step of 104 leaves 4 units between cells 100
    // wide.
    for (int i = 0; i < kPaletteCells; ++i) {
        const float cx = 1060 + 104 * float(i % 8), cy = 120 + 104 * float(i / 8);
        Button* cell = UiFactory::CreateButton("Cell" + std::to_string(i), palette->transform(), "", At(cx, cy), {100, 100});
        Image* image = UiFactory::CreateImage("Image", cell->transform(), "", {0, 0}, {90, 90});
        // The picture covers most of its cell, so it must not catch the pointer; the click has to
        // reach the button beneath.
        image->setRaycastTarget(false);
        // Cells are stored in creation order, so the position in paletteCells equals the index i
        // given to OnPaletteCellClicked.
        scene->paletteCells.emplace_back(image);
        cell->onClick.Add([scene, i] { scene->OnPaletteCellClicked(i); });
        // Cells start hidden, since none has an image yet.
        cell->gameObject()->SetActive(false);
    }
}

void AddonsEditorUi::Register() { engine::SceneManager::RegisterScene(kName, Build); }

}  // namespace tamrik
