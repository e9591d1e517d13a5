/*
 * Builds the level editor's screen in code: a camera over the editing area, the scene component
 * with its marker roots, and a canvas of fields, buttons, dropdowns and toggles. The camera and
 * the scene component come first, because the row builders write widget pointers into the scene
 * and bind callbacks to it. Input goes back through those callbacks, each a call to a
 * LevelMakerScene method, while the text fields are kept in the scene's fields map by name. The
 * move buttons go through HoldRelay instead of a click, since they need both press and release.
 * The lambdas hold the scene as a raw pointer, so it has to be alive whenever a widget reports an
 * event.
 */
#include "editor/LevelMakerUi.h"

#include <vector>

#include "editor/LevelMakerScene.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "ui/MapDisplays.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

// Turns the polled pointer state into two events by comparing it with the state of the previous
// update. Over the updates up, down, down, up it calls onDown once at the second and onUp once at
// the fourth.
void HoldRelay::Update() {
    // With no target nothing is polled and m_down keeps its last value.
    if (!target) return;
    const bool down = target->isPointerDown();
    if (down && !m_down && onDown) onDown();
    if (!down && m_down && onUp) onUp();
    // Stored after both tests, which need the old value; stored before them, neither could ever
    // succeed.
    m_down = down;
}

namespace {

// Widget centres are given from the screen's top-left corner, y down, like the editor pixels.
Vector2 At(float x, float y) {
    // The result is an offset from the canvas centre with y up, hence the half sizes and the
    // flipped y. The corner (0, 0) gives (-960, 540) and the middle (960, 540) gives (0, 0).
    return {x - LevelMakerUi::kWidth / 2.0f, LevelMakerUi::kHeight / 2.0f - y};
}

// Font size shared by the helpers below; the check text and the floating message set their own.
constexpr int kFont = 15;
const Color kLabel{0.85f, 0.88f, 0.95f, 1};

// x is the left edge and y the middle of the line, while UiFactory takes a centre, so half the
// width is added: x = 14 with w = 50 is centred on 39 and ends at 64. The other helpers take their
// places in the same way, so a row is laid out by adding widths and gaps.
Text* Label(Transform* parent, const std::string& name, const std::string& text, float x, float y, float w,
            TextAnchor anchor = TextAnchor::MiddleLeft) {
    return UiFactory::CreateText(name, parent, text, kFont, At(x + w / 2, y), {w, 30}, anchor, kLabel);
}

// Creates an empty input field and enters it in the scene's fields under its object name. The name
// is therefore a key: code that sets or reads the field has to spell it the same way, and a second
// field of that name would take the first one's place in the map.
InputField* Field(LevelMakerScene* scene, Transform* parent, const std::string& name, float x, float y, float w) {
    InputField* f = UiFactory::CreateInputField(name, parent, "", At(x + w / 2, y), {w, 30});
    if (auto* t = f->textComponent()) t->setFontSize(kFont);
    scene->fields[name] = f;
    return f;
}

// An empty onClick adds no listener. The move buttons are made that way, because their work hangs
// on press and release.
Button* MakeButton(Transform* parent, const std::string& name, const std::string& label, float x, float y, float w,
                   std::function<void()> onClick) {
    Button* b = UiFactory::CreateButton(name, parent, label, At(x + w / 2, y), {w, 34});
    if (auto* t = b->GetComponentInChildren<Text>()) t->setFontSize(kFont);
    if (onClick) b->onClick.Add(std::move(onClick));
    return b;
}

// The dropdown's value is a position in options, so reordering a list changes what a given value
// stands for.
Dropdown* MakeDropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options, float x,
                       float y, float w) {
    Dropdown* d = UiFactory::CreateDropdown(name, parent, options, At(x + w / 2, y), {w, 32});
    d->setItemHeight(30);
    d->setVisibleItems(8);
    if (auto* t = d->captionText()) t->setFontSize(kFont);
    return d;
}


// The camera over the editing area and the area itself.
Camera* BuildEditingArea() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    // The editing area (13.66 x 7.68 world units) sits 10 pixels from the top-left corner at
    // 100 pixels per unit.
    camGo->transform()->setPosition({2.67f, -1.46f, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view's height in world units: 1080 / 200 = 5.4, so 1080 pixels span 10.8 units, the
    // 100 pixels per unit that the camera's place relies on. The left edge of a 1920 pixel wide
    // view is then at 2.67 - 9.6 = -6.93 and the area's at -6.83, a gap of 0.1 units or 10 pixels.
    // At the top, 3.94 against 3.84 gives the same gap.
    cam->setOrthographicSize(LevelMakerUi::kHeight / 200.0f);
    cam->setBackgroundColor(Color::FromBytes(28, 30, 38));

    GameObject* area = GameObject::Create("EditingArea");
    auto* areaSprite = area->AddComponent<SpriteRenderer>();
    areaSprite->setSprite(Sprites::White());
    areaSprite->setColor(Color::FromBytes(36, 70, 52));
    // A low order keeps the field behind sprites of the default order and behind the message
    // canvas, which uses 50.
    areaSprite->setSortingOrder(-100);
    area->transform()->setPosition({0, 0, 5});
    // White() is one world unit at its native size; stretched over the field.
    if (const auto& s = areaSprite->sprite()) {
        // Dividing by the sprite's own size makes the result 13.66 x 7.68 whatever that size is: a
        // sprite 2 units wide would get a scale of 6.83.
        const Vector2 size = s->bounds().size();
        area->transform()->setLocalScale({13.66f / size.x, 7.68f / size.y, 1});
    }

    return cam;
}

// The screen object with its scene and the roots of the markers and lines.
LevelMakerScene* BuildScreen() {
    GameObject* screen = GameObject::Create("LevelMaker");
    auto* scene = screen->AddComponent<LevelMakerScene>();
    // Each name in this list needs its own line below. A name without one would still get an
    // object, but no pointer in the scene would lead to it.
    for (const char* root : {"PathsRoot", "PointsRoot", "ShootersRoot", "FlowersRoot", "BossRoot", "CrossesRoot"}) {
        GameObject* go = GameObject::Create(root, screen->transform());
        // A std::string, so that == compares the characters and not the addresses of two literals.
        const std::string n = root;
        if (n == "PathsRoot") scene->pathsRoot = go;
        if (n == "PointsRoot") scene->pointsRoot = go;
        if (n == "ShootersRoot") scene->shootersRoot = go;
        if (n == "FlowersRoot") scene->flowersRoot = go;
        if (n == "BossRoot") scene->bossRoot = go;
        if (n == "CrossesRoot") scene->crossesRoot = go;
    }

    return scene;
}

// Both columns come from tables, so a new parameter takes one more Row and a callback the scene
// understands.
void BuildParameterColumns(LevelMakerScene* scene, Transform* root) {
    // Parameters: two columns right of the editing area.
    struct Row {
        const char* label;
        // Object name of the input field and its key in scene->fields; with "Label" appended it
        // also names the row's label.
        const char* field;
        // Called when editing ends; null means that the field gets no listener.
        std::function<void()> onEnd;
    };
    // These lambdas make the callbacks for the tables. The handler name is kept as a bare pointer,
    // which stays valid because string literals are passed and they last as long as the program.
    const auto param = [scene](const char* handler) { return [scene, handler] { scene->OnParameterEndEdit(handler); }; };
    // The min, max and time fields of one power share a key, so the scene learns which power was
    // edited but not which of its three fields.
    const auto power = [scene](const char* key) { return [scene, key] { scene->OnPowerBallEndEdit(key); }; };
    const auto flower = [scene] { scene->OnFlowerAppearanceEndEdit(); };
    const auto predefined = [scene](const char* field) { return [scene, field] { scene->OnPredefinendBalls(field); }; };
    const std::vector<Row> left = {
        {"Balls at start", "startInitBallNumberField", param("OnStartBallNumberEndEdit")},
        {"Balls in all", "totalBallNumberField", param("OnTotalBallNumberEndEdit")},
        {"Path speed", "speedInPathOfBallField", param("OnSpeedBallInPathEndEdit")},
        {"Shot speed", "speedShotOfBallField", param("OnSpeedShotEndEdit")},
        {"Random factors", "randomesFactorForBallCreateField", [scene] { scene->OnBallCreateRandomFactorEndEdit(); }},
        {"Chakra speed-up", "cakraIncreaseSpeedField", param("OnCakraIncreaseSpeedEndEdit")},
        {"Freeze ratios", "freezeAvaragePercentsField", [scene] { scene->OnFreezeAveragePercentsEndEdit(); }},
        {"Swap colour %", "swapColorBallPercentageField", param("OnSwapColorBallPercentEndEdit")},
        {"Swap interval", "swapColorBallIntervalTimeField", param("OnSwapColorIntervalTimeEndEdit")},
        {"Gummy %", "gummyPercentField", param("OnGummyPercentageEndEdit")},
        {"Pearl %", "pearlPercentField", param("OnPearlPercentageEndEdit")},
        {"Mine %", "minePercentField", param("OnMinePercentageEndEdit")},
        {"Skull %", "skullPercentField", param("OnSkullPercentageEndEdit")},
        {"Firefly %", "fireflyPercentField", param("OnFireflyPercentageEndEdit")},
        {"Fireworks", "fireworkPercentField", param("OnFireworkPercentageEndEdit")},
        {"Dragonflies", "dragonflyCountField", param("OnDragonflyCountEndEdit")},
        {"Stones", "stoneCountField", param("OnStoneCountEndEdit")},
        {"Gems", "gemCountField", param("OnGemCountEndEdit")},
        {"Lava", "lavaCountField", param("OnLavaCountEndEdit")},
        {"Gum hole interval", "gummyHoldIntervalTimeField", param("OnGummyHoleIntervalTimeEndEdit")},
        {"Snow hole level", "snowHoleLevelField", param("OnSnowHoleBallLevelEndEdit")},
        {"Snow hole interval", "snowHoleIntervalTimeField", param("OnSnowHoleIntervalTimeEndEdit")},
        {"Speed-up at start %", "startingSpeedUpPercentField", param("OnStartingPercentageSpeedUpEndEdit")},
        {"Speed-up at end %", "endingSpeedUpPercentField", param("OnEndingPercentageSpeedUpEndEdit")},
    };
    // The two map fields have no callback: ending an edit there calls nothing, and the text waits
    // in the field until it is read through scene->fields.
    const std::vector<Row> right = {
        {"Reverse min", "reverseCreateMinIntervalTimeField", power("reverse")},
        {"Reverse max", "reverseCreateMaxIntervalTimeField", power("reverse")},
        {"Reverse time", "reverseAppearanceTimeField", power("reverse")},
        {"Slow min", "slowCreateMinIntervalTimeField", power("slow")},
        {"Slow max", "slowCreateMaxIntervalTimeField", power("slow")},
        {"Slow time", "slowAppearanceTimeField", power("slow")},
        {"Stop min", "stopCreateMinIntervalTimeField", power("stop")},
        {"Stop max", "stopCreateMaxIntervalTimeField", power("stop")},
        {"Stop time", "stopAppearanceTimeField", power("stop")},
        {"Plus 5 min", "addTimeCreateMinIntervalTimeField", power("plus5")},
        {"Plus 5 max", "addTimeCreateMaxIntervalTimeField", power("plus5")},
        {"Plus 5 time", "addTimeAppearanceTimeField", power("plus5")},
        {"Flower min", "flowerCreateMinIntervalTimeField", flower},
        {"Flower max", "flowerCreateMaxIntervalTimeField", flower},
        {"Flower time", "flowerAppearanceTimeField", flower},
        {"Map part", "mapAreaIdInputField", nullptr},
        {"Map parts", "mapAreaPartInputField", nullptr},
        {"Shooter balls", "predefinedShooterBallsField", predefined("predefinedShooterBallsField")},
        {"Path 1 balls", "predefinedPath1BallsField", predefined("predefinedPath1BallsField")},
    };
    // Places a row every 38 pixels from y = 24 and returns the y of the next free row. The left
    // table's 24 rows run from 24 to 898; the right table's 19 rows end at 708, and 746 is
    // returned.
    const auto column = [&](const std::vector<Row>& rows, float x) {
        float y = 24;
        for (const Row& r : rows) {
            Label(root, std::string(r.field) + "Label", r.label, x, y, 150);
            InputField* f = Field(scene, root, r.field, x + 152, y, 100);
            // The callback is copied into the listener, because the tables are local and gone when
            // this function returns. The edited text is dropped, so the scene has to read it from
            // the field.
            if (r.onEnd) f->onEndEdit.Add([fn = r.onEnd](const std::string&) { fn(); });
            y += 38;
        }
        return y;
    };
    column(left, 1392);
    const float rightEnd = column(right, 1652);
    {
        // Continues the right column, but as a panel, so that label and field hang on one object
        // that the scene can reach. Centred on 1652 + 126 = 1778 and 252 wide, it covers 1652 to
        // 1904, like an ordinary row of 152 + 100.
        RectTransform* panel = UiFactory::CreateRect("predefinedPath2BallsPanel", root, At(1652 + 126, rightEnd), {252, 34});
        UiFactory::CreateText("Label", panel->transform(), "Path 2 balls", kFont, {-50, 0}, {150, 30},
                              TextAnchor::MiddleLeft, kLabel);
        // Children are placed from the panel's centre, so Field, which counts from the screen's
        // corner, does not fit here and the entry in fields is made by hand. The offset 76 with a
        // width of 100 gives 1804 to 1904, in line with the fields above.
        InputField* f = UiFactory::CreateInputField("predefinedPath2BallsField", panel->transform(), "", {76, 0}, {100, 30});
        scene->fields["predefinedPath2BallsField"] = f;
        f->onEndEdit.Add([scene](const std::string&) { scene->OnPredefinendBalls("predefinedPath2BallsField"); });
        scene->predefinedPath2BallsPanel = panel->gameObject();
    }
    // The box is 200 high around y = 960, so it starts at 860, well below the Path 2 panel, which
    // ends at 746 + 17 = 763.
    scene->checksText = UiFactory::CreateText("ChecksText", root, "", 13, At(1652 + 130, 960), {260, 200},
                                              TextAnchor::UpperLeft, Color{1.0f, 0.75f, 0.6f, 1});

}

// The listeners in this row drop the new value and only tell the scene that something changed. The
// scene therefore gets the dropdowns and the toggle as members, and the fields by name, to read
// their state from.
void BuildLevelRow(LevelMakerScene* scene, Transform* root) {
    // Level row.
    const float y = 806;
    // The editing area ends at 10 + 768 = 778. The buttons are 34 high around y, so they start at
    // 789, just below it.
    Label(root, "LevelLabel", "Level", 14, y, 50);
    MakeButton(root, "PreLevelButton", "<", 66, y, 34, [scene] { scene->OnPreLevelButtonPress(); });
    Field(scene, root, "levelField", 104, y, 70)->onEndEdit.Add([scene](const std::string&) {
        scene->OnLevelChange();
    });
    MakeButton(root, "NextLevelButton", ">", 178, y, 34, [scene] { scene->OnNextLevelButtonPress(); });
    scene->levelTypeDropdown = MakeDropdown(root, "levelTypeDropdown", {"Destroy all", "Dragonfly", "Timed", "Boss"}, 222,
                                            y, 130);
    scene->levelTypeDropdown->onValueChanged.Add([scene](int) { scene->OnLevelTypeChanged(); });
    Label(root, "DifficultyLabel", "Difficulty", 362, y, 70);
    // Each option equals its own index, so the dropdown's value is the difficulty itself.
    scene->levelDifficultyDropdown = MakeDropdown(root, "levelDifficultyDropdown", {"0", "1", "2", "3", "4"}, 434, y, 70);
    scene->levelDifficultyDropdown->onValueChanged.Add([scene](int) { scene->OnLevelDifficultyValueChange(); });
    // A toggle is placed by its centre, without the half width the helpers add: 552 with a width
    // of 90 covers 507 to 597.
    scene->hardLevel = UiFactory::CreateToggle("hardLevel", root, "Hard", At(552, y), {90, 30}, false);
    scene->hardLevel->onValueChanged.Add([scene](bool) { scene->OnHardLevelToggleValueChanged(); });
    if (auto* label = scene->hardLevel->GetComponentInChildren<Text>()) label->setColor(kLabel);
    Label(root, "StarsLabel", "Stars", 596, y, 44);
    const char* stars[3] = {"scoreStar1Field", "scoreStar2Field", "scoreStar3Field"};
    // The fields are 80 wide and 84 apart, from 642 to 890. They share one handler, which is not
    // told which star was edited.
    for (int i = 0; i < 3; ++i)
        Field(scene, root, stars[i], 642 + 84 * i, y, 80)->onEndEdit.Add([scene](const std::string&) {
            scene->OnScoreStarEndEdit();
        });
    {
        // Covers 900 to 1100. Label and field share the panel, so the scene can handle both
        // through timeToComplete, and the field is entered in fields by hand as its place counts
        // from the panel's centre.
        RectTransform* panel = UiFactory::CreateRect("timeToComplete", root, At(1000, y), {200, 34});
        UiFactory::CreateText("Label", panel->transform(), "Time (s)", kFont, {-50, 0}, {96, 30}, TextAnchor::MiddleLeft,
                              kLabel);
        InputField* f = UiFactory::CreateInputField("timeToCompleteField", panel->transform(), "", {50, 0}, {96, 30});
        scene->fields["timeToCompleteField"] = f;
        f->onEndEdit.Add([scene](const std::string&) { scene->OnParameterEndEdit("OnTimeToCompleteLevelEndEdit"); });
        scene->timeToComplete = panel->gameObject();
    }
    // A text label without a click listener, whatever its name says; the scene keeps its game
    // object.
    scene->tutorialButton = Label(root, "tutorialButton", "Tutorial level", 1120, y, 120)->gameObject();

}

void BuildColourRow(LevelMakerScene* scene, Transform* root) {
    // Colours.
    const float y = 850;
    scene->ballTypeNumberText = Label(root, "ballTypeNumberText", "", 14, y, 110);
    // The position in these two arrays is also the position in scene->ballToggles, from 0 for red
    // to 5 for orange. Both arrays have to change together, and code that uses ballToggles by
    // index depends on their order.
    const char* colours[6] = {"redBallToggle", "blueBallToggle", "greenBallToggle",
                              "yellowBallToggle", "purpleBallToggle", "orangeBallToggle"};
    const char* colourNames[6] = {"Red", "Blue", "Green", "Yellow", "Purple", "Orange"};
    for (int i = 0; i < 6; ++i) {
        Toggle* t = UiFactory::CreateToggle(colours[i], root, colourNames[i], At(184 + 112 * i, y), {108, 30}, false);
        // One handler serves all six toggles and gets neither the colour nor the new state.
        t->onValueChanged.Add([scene](bool) { scene->OnBallTypeToggleValueChanged(); });
        if (auto* label = t->GetComponentInChildren<Text>()) label->setColor(kLabel);
        scene->ballToggles[i] = t;
    }

}

void BuildPathRow(LevelMakerScene* scene, Transform* root) {
    // Path row.
    const float y = 894;
    Label(root, "PathLabel", "Path", 14, y, 50);
    MakeButton(root, "PrePathButton", "<", 66, y, 34, [scene] { scene->OnPrePathButtonPress(); });
    Field(scene, root, "pathField", 104, y, 70)->onEndEdit.Add([scene](const std::string&) {
        scene->OnPathChange();
    });
    MakeButton(root, "NextPathButton", ">", 178, y, 34, [scene] { scene->OnNextPathButtonPress(); });
    // "Any path" takes index 0, so the difficulties are shifted by one: index 1 is Difficulty 0
    // and index 5 is Difficulty 4. In pathDifficultyDropdown below, the index is the difficulty
    // itself.
    scene->pathTypeDropdown = MakeDropdown(root, "pathTypeDropdown",
                                           {"Any path", "Difficulty 0", "Difficulty 1", "Difficulty 2", "Difficulty 3",
                                            "Difficulty 4"},
                                           222, y, 130);
    scene->pathTypeDropdown->onValueChanged.Add([scene](int) { scene->OnChoosePathTypeValueChange(); });
    Label(root, "PathDifficultyLabel", "Its difficulty", 362, y, 90);
    scene->pathDifficultyDropdown = MakeDropdown(root, "pathDifficultyDropdown", {"0", "1", "2", "3", "4"}, 454, y, 66);
    scene->pathDifficultyDropdown->onValueChanged.Add([scene](int) { scene->OnPathDifficultyValueChange(); });
    // The scene keeps a pointer to this button and the next one; the row's other buttons are tied
    // to it only by their callbacks.
    scene->addPathButton = MakeButton(root, "addPathButton", "加轨道", 524, y, 90, [scene] { scene->OnAddPathButtonPressed(); });
    scene->addShooterButton =
        MakeButton(root, "addShooterButton", "Add shooter", 618, y, 150, [scene] { scene->OnAddShooterButtonPressed(); });
    MakeButton(root, "AddFlowerButton", "Add flower", 772, y, 140, [scene] { scene->OnAddFlowerButtonPressed(); });
    MakeButton(root, "ResetButton", "Reset", 916, y, 80, [scene] { scene->OnResetButtonPressed(); });
    MakeButton(root, "RevertButton", "Revert", 1000, y, 80, [scene] { scene->OnRevertButtonPressed(); });
    MakeButton(root, "RotateButton", "Rotate", 1084, y, 80, [scene] { scene->OnRotateButtonPressed(); });

}

void BuildActionRow(LevelMakerScene* scene, Transform* root) {
    // Move buttons (held), the chosen marker, saving and the walk.
    const float y = 940;
    const char* arrows[4] = {"Up", "Down", "Left", "Right"};
    for (int d = 0; d < 4; ++d) {
        // No click callback, since a click does not tell when the button went down and when it was
        // let go.
        Button* b = MakeButton(root, std::string("Move") + arrows[d] + "Button", arrows[d], 14 + 64 * d, y, 60, nullptr);
        auto* relay = b->gameObject()->AddComponent<HoldRelay>();
        relay->target = b;
        // d is captured by value, because the loop variable is gone when the button is pressed. It
        // is the direction code the scene gets: 0 up, 1 down, 2 left, 3 right.
        relay->onDown = [scene, d] { scene->OnMoveButtonDown(d); };
        // The release carries no direction: whichever of the four buttons goes up, the scene gets
        // the same call.
        relay->onUp = [scene] { scene->OnMoveButtonUp(); };
    }
    {
        // One panel holds label, number field and Delete button, so the scene can handle them
        // together through removeEditRoot.
        RectTransform* panel = UiFactory::CreateRect("removeEditRoot", root, At(380, y), {200, 34});
        UiFactory::CreateText("Label", panel->transform(), "Chosen", kFont, {-70, 0}, {60, 30}, TextAnchor::MiddleLeft,
                              kLabel);
        InputField* f = UiFactory::CreateInputField("removeEditField", panel->transform(), "", {-10, 0}, {50, 30});
        scene->fields["removeEditField"] = f;
        Button* del = UiFactory::CreateButton("DeleteButton", panel->transform(), "Delete", {65, 0}, {80, 34});
        del->onClick.Add([scene] { scene->OnDeleteButtonPressed(); });
        scene->removeEditRoot = panel->gameObject();
    }
    MakeButton(root, "SaveLevelButton", "Save level (S)", 500, y, 150, [scene] { scene->SavelLevelJson(); });
    MakeButton(root, "SavePathButton", "Save path", 654, y, 120, [scene] { scene->SavePathJson(); });
    MakeButton(root, "SaveChapterButton", "Save chapter", 778, y, 160, [scene] { scene->SaveLevelDataJson(); });
    MakeButton(root, "SaveMapPartButton", "Save map parts", 942, y, 180, [scene] { scene->SaveMapPartJson(); });
    Button* walk = MakeButton(root, "AutoViewButton", "自动查看所有关卡", 1126, y, 180, [scene] { scene->AutoSaveAllLevelData(); });
    // The scene keeps the caption's Text, not the button.
    scene->autoViewAllLevelText = walk->GetComponentInChildren<Text>();

    // Only a reminder for the user: no key is bound here, so this text has to be kept in step with
    // the input handling.
    Label(root, "Keys", "A / D: level   Left / Right: path file   S: save level   Delete: chosen marker   "
                        "Left button: pick and drag   Right button: add a point",
          14, 984, 1100);

}

void BuildMessage(LevelMakerScene* scene, Camera* cam) {
    // Messages: a floating notice in the world, over the editing area, with its text on a
    // world canvas of a hundred units to a world unit and a dark shadow behind it. It waits
    // hidden until the first message.
    GameObject* messageGo = GameObject::Create("ErrorMessage");
    messageGo->SetActive(false);
    Canvas* messageCanvas = UiFactory::CreateCanvas("MessageCanvas", RenderMode::WorldSpace, cam);
    // false keeps the canvas's local values instead of its place in the world; the scale set next
    // is then relative to the message object.
    messageCanvas->transform()->SetParent(messageGo->transform(), false);
    messageCanvas->transform()->setLocalScale({0.01f, 0.01f, 1.0f});
    // At the scale of 0.01 this makes 13 x 0.6 world units, which fits into the 13.66 units of the
    // editing area.
    ui::RectOf(messageCanvas->gameObject())->setSizeDelta({1300, 60});
    messageCanvas->setSortingOrder(50);
    // Made before the message, because later siblings on a canvas are drawn over earlier ones; in
    // the other order the shadow would cover the text. It lies 2 units to the right and 2 down.
    Text* shadow = UiFactory::CreateText("Shadow", messageCanvas->transform(), "", 26, {2, -2}, {1300, 60},
                                         TextAnchor::MiddleCenter, Color{0, 0, 0, 0.5882353f});
    Text* message = UiFactory::CreateText("TextItSelf", messageCanvas->transform(), "", 26, {0, 0}, {1300, 60},
                                          TextAnchor::MiddleCenter, Color{1.0f, 0.9f, 0.4f, 1});
    // The texts span nearly the whole width of the area, and as raycast targets they could take
    // pointer presses meant for what lies under them.
    for (Text* t : {shadow, message}) t->setRaycastTarget(false);
    auto* floating = messageGo->AddComponent<FadingAndFloatingText>();
    floating->TextItSelf = message;
    floating->Shadow = shadow;
    scene->ErrorMessage = floating;
}

}  // namespace

void LevelMakerUi::Build() {
    Camera* cam = BuildEditingArea();
    LevelMakerScene* scene = BuildScreen();
    // The reference size is the same kWidth x kHeight that At works with, so the pixel places keep
    // their meaning when the canvas is scaled to another window size.
    Canvas* canvas = UiFactory::CreateCanvas("EditorCanvas", RenderMode::ScreenSpaceOverlay, nullptr,
                                             {float(kWidth), float(kHeight)}, 0.5f);
    Transform* root = canvas->transform();
    BuildParameterColumns(scene, root);
    BuildLevelRow(scene, root);
    BuildColourRow(scene, root);
    BuildPathRow(scene, root);
    BuildActionRow(scene, root);
    BuildMessage(scene, cam);
}

// Passes Build as a function and does not call it, so registering makes no objects.
void LevelMakerUi::Register() { engine::SceneManager::RegisterScene(kName, Build); }

}  // namespace tamrik
