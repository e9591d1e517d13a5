/*
 * Lets a designer browse levels and place, move, edit, delete and save the sprites laid over a
 * level's ball paths, either as chapter add-ons or, in bridges mode, as bridges. LoadEditedLevel
 * reads the level, its path file and the sprite records, then refreshes the palette, rebuilds the
 * scene objects and checks the crossings. The records in addonsFile are what gets saved, and the
 * scene objects are built from them, tied together by index. Edits through the fields or by
 * dragging change an object first and raise needUpdate; Update then has SyncAddonRecords copy the
 * objects back into the records. Adding and deleting go the other way: they change the records and
 * rebuild the objects. AutoScanLevels steps through the levels on a timer, using the results of
 * the last load.
 */
#include "editor/AddonsEditorScene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/LogManager.h"
#include "editor/BridgeCheck.h"
#include "editor/EditorArt.h"
#include "editor/EditorFiles.h"
#include "editor/EditorPathSampler.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/PathSampling.h"

namespace tamrik {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// White is the normal tint and red marks the selected sprite or the chosen palette cell.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

std::string Num(int v) { return std::to_string(v); }
// to_chars writes the shortest text that reads back as the same float, with a point whatever the
// locale, so 0.1f shows as "0.1" and ParseFloat recovers it exactly.
std::string Num(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// Accepts a text only when all of it is one number in range: "12" gives 12, while "", "12a", " 12"
// and "+12" give nothing. Object names go through here too, so a name that is not an index is
// rejected instead of being read as 0.
std::optional<int> ParseInt(const std::string& t) {
    int v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}
// As strict as ParseInt, and it also turns down "inf" and "nan", which from_chars accepts and
// which would otherwise end up in a transform.
std::optional<float> ParseFloat(const std::string& t) {
    float v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
// nearbyint follows the current rounding mode, by default halves to even: 0.125 becomes 12.5, then
// 12, then 0.12.
float RoundTwo(float v) { return std::nearbyint(v * 100.0f) / 100.0f; }

// Passes a null reference on as a null transform, so a root that is not set gives a null parent
// instead of a crash here.
engine::Transform* Tr(const engine::Ref<GameObject>& go) { return go ? go->transform() : nullptr; }

// Goes from the last child down, so the indices still to be visited stay right even if a child
// leaves the list at once.
void DestroyChildren(const engine::Ref<GameObject>& root) {
    if (!root) return;
    engine::Transform* t = root->transform();
    for (int i = t->childCount() - 1; i >= 0; --i) engine::Object::Destroy(t->GetChild(i)->gameObject());
}

void Tint(const engine::Ref<GameObject>& go, Color c) {
    if (go)
        if (auto* r = go->GetComponent<engine::SpriteRenderer>()) r->setColor(c);
}

// Builds a labelled dot at a world position, used for shooters, flowers, path holes and crossings.
// The label's sorting order is one above the dot's, otherwise the dot could cover it. The new
// object belongs to the scene under parent; the returned pointer is for further adjustment, as
// DrawPath does with the hole.
GameObject* Marker(const std::string& name, engine::Transform* parent, Vector2 at, const std::string& label, Color tint) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setPosition({at.x, at.y, 0});
    go->transform()->setLocalScale({0.6f, 0.6f, 1});
    auto* s = go->AddComponent<engine::SpriteRenderer>();
    s->setSprite(engine::Sprites::Load(EditorArt::kMarker));
    s->setColor(tint);
    s->setSortingOrder(10);
    GameObject* body = GameObject::Create("Body", go->transform());
    auto* text = GameObject::Create("Label", body->transform())->AddComponent<engine::TextRenderer>();
    text->setText(label);
    text->setFontSize(20);
    text->setColor(Color{0.05f, 0.05f, 0.1f, 1});
    text->setSortingOrder(11);
    return go;
}

}  // namespace

// Backgrounds share five maps in turn, counted from 1: background 5 gives map 5, 6 gives 1 and 7
// gives 2. Subtracting 1 before the remainder and adding it after keeps multiples of five from
// becoming 0.
int AddonsEditorScene::MapIndexOf(int backgroundIndex) { return (backgroundIndex - 1) % 5 + 1; }

float AddonsEditorScene::OrthographicSizeFor(float scale) { return 1.0f / scale + 2.84f; }

// Cells shrink as the palette fills: up to 15 images get 100, 16 to 18 get 90, 19 gets 80, and 20
// or more get 70. The tests run from the largest count down, so their order matters.
int AddonsEditorScene::PaletteCellSize(int n) {
    if (n >= 20) return 70;
    if (n == 19) return 80;
    if (n >= 16) return 90;
    return 100;
}

// Record names come from a JSON file and are appended to an image folder prefix, so a name that
// could lead out of that folder is refused. The test for two dots is broad: "a..b" fails as well.
// A NUL is refused because code that treats the name as a C string would stop there.
bool AddonsEditorScene::IsSafeImageName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// Gives the records of the current entry for reading and changing. Without an entry it hands out a
// shared empty list, cleared on each such call, so anything pushed into it is lost; callers that
// add records check currentEntry first. Don't hold the reference while addonsFile.Paths changes,
// since growing or replacing that vector invalidates it.
std::vector<VyxLevelAddonsData>& AddonsEditorScene::currentAddons() {
    static std::vector<VyxLevelAddonsData> none;
    if (currentEntry < 0 || currentEntry >= int(addonsFile.Paths.size())) {
        none.clear();
        return none;
    }
    return addonsFile.Paths[size_t(currentEntry)].adns;
}

// Bridges are filed by map and add-ons by background, so levels on backgrounds 2 and 7 share one
// bridges file but have separate add-on files. mapIndex must already belong to the current level
// when this is called in bridges mode.
std::string AddonsEditorScene::AddonsFilePath() const {
    return bridgesMode ? EditorFiles::BridgesFile(resourcesDir, mapIndex)
                       : EditorFiles::AddonsFile(resourcesDir, currentLevel ? currentLevel->backgroundIndex : 0);
}

void AddonsEditorScene::Start() {
    // Comes before the load, since the markers built there use EditorArt::kMarker.
    EditorArt::Register();
    bridgesMode = startInBridgesMode;
    currentLevelIndex = std::clamp(firstLevel, 1, kLastLevel);
    LoadEditedLevel();
}

// ---- Handlers ---------------------------------------------------------------------------

void AddonsEditorScene::OnLevelChange() {
    // Text that is not a number counts as 0 and so lands on level 1; a number that is too large
    // lands on the last level. The corrected number is written back without notifying, so the
    // field does not trigger this handler again.
    currentLevelIndex = std::clamp(ParseInt(levelField ? levelField->text() : "").value_or(0), 1, kLastLevel);
    if (levelField) levelField->SetTextWithoutNotify(Num(currentLevelIndex));
    LoadEditedLevel();
}

void AddonsEditorScene::OnPreLevelButtonPress() {
    engine::Resources::UnloadUnusedAssets();
    if (currentLevelIndex <= 1) return;
    --currentLevelIndex;
    LoadEditedLevel();
}

void AddonsEditorScene::OnNextLevelButtonPress() {
    if (currentLevelIndex >= kLastLevel) return;
    engine::Resources::UnloadUnusedAssets();
    ++currentLevelIndex;
    LoadEditedLevel();
}

void AddonsEditorScene::OnScreenScaleEndEdit() {
    const float v = ParseFloat(screenScaleField ? screenScaleField->text() : "").value_or(0.0f);
    // A zoom of 0 (or less) would make the view infinitely large; it stays as it was.
    if (v > 0.0f) screenScale = v;
    // The reload also rewrites the field from screenScale, which replaces a rejected entry with
    // the zoom still in force.
    LoadEditedLevel();
}

// what selects position (0), rotation (1) or scale (2), and axis selects x, y or z. The number
// goes to the scene object; the record follows when Update next runs SyncAddonRecords. A what
// outside 0 to 2 reads a field through the clamp but matches none of the three setters, so the
// transform stays as it was.
void AddonsEditorScene::OnAddonTransformEndEdit(int what, int axis) {
    if (!selectedAddon || axis < 0 || axis > 2) return;
    engine::Ref<engine::ui::InputField> fieldsOf[3][3] = {
        {addonPositionXField, addonPositionYField, addonPositionZField},
        {addonRotationXField, addonRotationYField, addonRotationZField},
        {addonScaleXField, addonScaleYField, addonScaleZField}};
    const auto& field = fieldsOf[std::clamp(what, 0, 2)][axis];
    const auto v = ParseFloat(field ? field->text() : "");
    if (!v) {
        LogManager::Error(LogTags::LevelBuilder, "Add-on field: \"{0}\" is not a number", field ? field->text() : "");
        return;
    }
    engine::Transform* t = selectedAddon->transform();
    // The setters take a whole vector, so one component is replaced in a copy: axis 1 with 2.5
    // turns (1, 0, 3) into (1, 2.5, 3).
    const auto set = [axis, v](Vector3 e) {
        (axis == 0 ? e.x : axis == 1 ? e.y : e.z) = *v;
        return e;
    };
    if (what == 0) t->setLocalPosition(set(t->localPosition()));
    if (what == 1) t->setLocalEulerAngles(set(t->localEulerAngles()));
    if (what == 2) t->setLocalScale(set(t->localScale()));
    needUpdate = true;
}

// The option's text is itself the sorting layer name, so the dropdown options must be spelled
// exactly like the engine's layers.
void AddonsEditorScene::OnAddonSortingLayerValueChange() {
    if (!selectedAddon || !addonSoringLayerDropdown) return;
    const auto& options = addonSoringLayerDropdown->options();
    const int v = addonSoringLayerDropdown->value();
    if (v < 0 || v >= int(options.size())) return;
    if (auto* r = selectedAddon->GetComponent<engine::SpriteRenderer>()) r->setSortingLayerName(options[size_t(v)].text);
    needUpdate = true;
}

void AddonsEditorScene::OnAddonOrderInLayerEndEdit() {
    if (!selectedAddon || !addonOrderInLayerField) return;
    const auto v = ParseInt(addonOrderInLayerField->text());
    // Text that is not an integer leaves the order alone; the next SyncAddonRecords puts the
    // record's number back in the field.
    if (!v) return;
    if (auto* r = selectedAddon->GetComponent<engine::SpriteRenderer>()) r->setSortingOrder(*v);
    needUpdate = true;
}

void AddonsEditorScene::OnAddAddonSpriteButtonPressed() {
    // currentEntry is tested because without an entry the new record would go into the throwaway
    // list of currentAddons. The palette choice is tested against the current names, since the
    // choice survives a palette refresh that may leave fewer images.
    if (paletteChoice < 0 || paletteChoice >= int(paletteNames.size()) || currentEntry < 0) return;
    VyxLevelAddonsData d;
    d.layer = "Default";
    d.order = 1;
    d.position = {0, 0, 0};
    d.scale = {1, 1, 1};
    d.rotation = {0, 0, 0};
    d.name = paletteNames[size_t(paletteChoice)];
    currentAddons().push_back(d);
    // The whole scene is rebuilt instead of adding one object, which keeps object names,
    // addonObjects and records on the same indices.
    BuildLevelObjects();
}

void AddonsEditorScene::OnDeleteAddonSpriteButtonPressed() {
    if (!selectedAddon) return;
    // BuildLevelObjects names each placed sprite by its record's index, so the name tells which
    // record to erase.
    const auto index = ParseInt(selectedAddon->name());
    auto& records = currentAddons();
    if (!index || *index < 0 || *index >= int(records.size())) return;
    records.erase(records.begin() + *index);
    // Both references are dropped before the rebuild, which destroys the object they point to. The
    // rebuild also renames the rest: after erasing record 2 of five, the former 3 and 4 become 2
    // and 3.
    selectedAddon = engine::Ref<GameObject>();
    pickedAddon = engine::Ref<GameObject>();
    BuildLevelObjects();
}

// Writes the whole add-ons file, including the entries of other paths, and reports whether it was
// written. It refuses without a level, without an entry or with an empty record list. The records
// are taken as they stand, so a change made to an object counts once SyncAddonRecords has copied
// it.
bool AddonsEditorScene::OnSaveAddonsButtonPressed() {
    if (currentEntry < 0 || currentAddons().empty() || !currentLevel) return false;
    // A copy, because the loop below overwrites entries and one of them is the source of these
    // records.
    const std::vector<VyxLevelAddonsData> records = currentAddons();
    // A file may hold several entries for one path; all of them get the same records, so it does
    // not matter which one a reader picks.
    for (auto& entry : addonsFile.Paths) {
        if (entry.ptId != currentLevel->pathIndex) continue;
        LogManager::Error(LogTags::LevelBuilder, "OnSaveAddonsButtonPressed======>{0}", entry.ptId);
        entry.adns = records;
    }
    const std::string path = AddonsFilePath();
    LogManager::Debug(LogTags::LevelBuilder, "SaveJsonFile: {0}", path);
    if (!EditorFiles::SaveJsonFile(path, addonsFile.ToJson())) return false;
    // This and the next line report progress although they are logged as errors; failure is told
    // by the return value.
    LogManager::Error(LogTags::LevelBuilder, "Save Finish=========pathIndex {0}", currentLevel->pathIndex);
    LogManager::Error(LogTags::LevelBuilder, "Save Finish=========mapIndex {0}", mapIndex);
    LogManager::Debug(LogTags::LevelBuilder, "Save Finish!{0}", path);
    return true;
}

void AddonsEditorScene::OnAutoScanAllLevelButtonPressed() {
    // A press during a scan just clears the flag, and the routine ends itself when it next tests
    // it. The button text names what the next press will do: start viewing or stop it.
    if (autoScanning) {
        autoScanning = false;
        if (autoScanAllLevelText) autoScanAllLevelText->setText("自动查看");
        return;
    }
    // Set before the routine starts, since AutoScanLevels ends as soon as it finds the flag off.
    autoScanning = true;
    if (autoScanAllLevelText) autoScanAllLevelText->setText("停止查看");
    StartRoutine(AutoScanLevels());
}

void AddonsEditorScene::OnPaletteCellClicked(int cell) {
    paletteChoice = cell;
    // Repaints the whole palette so that the previously chosen cell loses its red. The cell number
    // is stored unchecked here; OnAddAddonSpriteButtonPressed checks it against the names before
    // use.
    for (size_t i = 0; i < paletteCells.size(); ++i)
        if (paletteCells[i]) paletteCells[i]->setColor(int(i) == cell ? kRed : kWhite);
}

// ---- Loading ----------------------------------------------------------------------------

void AddonsEditorScene::LoadEditedLevel() {
    // Everything tied to the previous level is cleared before any file is read, so an early return
    // can't leave old data under the new level number. Records not saved by now are replaced by
    // what the file holds. With both flags false, a level that fails to load does not hold up the
    // auto scan.
    bridgesRegenerated = hasCrossings = false;
    LogManager::Debug(LogTags::LevelBuilder, "LoadLevel=========currentLevel:{0}", currentLevelIndex);
    LogManager::Debug(LogTags::LevelBuilder, "LoadLevel=========currentLevel:{0}", resourcesDir);
    selectedAddon = pickedAddon = engine::Ref<GameObject>();
    addonsFile = {};
    currentEntry = -1;
    currentLevel.reset();
    levelElements = {};
    if (topAddonInfoRoot) topAddonInfoRoot->SetActive(false);
    if (levelField) levelField->SetTextWithoutNotify(Num(currentLevelIndex));
    if (screenScaleField) screenScaleField->SetTextWithoutNotify(Num(screenScale));

    const std::string levelFile = EditorFiles::LevelFile(resourcesDir, currentLevelIndex);
    try {
        const auto text = EditorFiles::ReadFile(levelFile);
        // Thrown so that a missing file and an unparsable one take the same way out.
        if (!text) throw std::runtime_error("missing");
        currentLevel = WLevel::FromJsonText(*text);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelBuilder, "Level file {0} can not be read: {1}", levelFile, std::string(e.what()));
        // With no paths and no entry left, the rebuild just removes the previous level's objects.
        BuildLevelObjects();
        return;
    }
    if (bgFiled) bgFiled->SetTextWithoutNotify(Num(currentLevel->backgroundIndex));
    if (pathField) pathField->SetTextWithoutNotify(Num(currentLevel->pathIndex));
    // Must be set before AddonsFilePath, which uses it in bridges mode, and before the crossing
    // check.
    mapIndex = MapIndexOf(currentLevel->backgroundIndex);
    LogManager::Debug(LogTags::LevelBuilder, "LoadLevel=========mapIndex:{0}", mapIndex);

    if (currentPathText) currentPathText->setText(Num(currentLevel->pathIndex));
    const std::string pathFile = EditorFiles::PathFile(resourcesDir, currentLevel->pathIndex);
    try {
        const auto text = EditorFiles::ReadFile(pathFile);
        if (!text) throw std::runtime_error("missing");
        levelElements = LevelElements::FromJsonText(*text);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelBuilder, "Path file {0} can not be read: {1}", pathFile, std::string(e.what()));
        // currentLevel is set by now but currentEntry is still -1, so adding and saving remain
        // refused for this level.
        BuildLevelObjects();
        return;
    }

    // The background, scaled 1.2.
    if (gameBackground) {
        if (auto* r = gameBackground->GetComponent<engine::SpriteRenderer>()) {
            if (auto sprite = engine::Sprites::TryLoad("GameData/GameBackground/Background" +
                                                       Num(currentLevel->backgroundIndex)))
                r->setSprite(sprite);
        }
        gameBackground->transform()->setLocalScale({1.2f, 1.2f, 0});
    }

    // The add-ons file; a missing one starts empty.
    const std::string file = AddonsFilePath();
    // A file that does not parse is logged and then treated like a missing one. The list is reset
    // in the handler so that the search below starts from an empty list.
    if (const auto text = EditorFiles::ReadFile(file)) {
        try {
            addonsFile = VyxPathsAddonsDataList::FromJsonText(*text);
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::LevelBuilder, "Can not parse add-ons file {0}: {1}", file, std::string(e.what()));
            addonsFile = {};
        }
    }
    // Searching from the back makes the last entry win when a path occurs twice: with ids 4, 7, 4,
    // path 4 uses index 2.
    for (int i = int(addonsFile.Paths.size()) - 1; i >= 0; --i)
        if (addonsFile.Paths[size_t(i)].ptId == currentLevel->pathIndex) {
            currentEntry = i;
            break;
        }
    // A path without an entry gets an empty one, so from here on currentAddons refers to a list
    // inside addonsFile and additions can be saved.
    if (currentEntry < 0) {
        VyxLevelAddonsDataList entry;
        entry.ptId = currentLevel->pathIndex;
        addonsFile.Paths.push_back(entry);
        currentEntry = int(addonsFile.Paths.size()) - 1;
    }
    if (!currentAddons().empty())
        LogManager::Debug(LogTags::LevelBuilder, "scale==================>{0}", currentAddons()[0].scale.x);

    // Both calls must come before the check: RefreshPalette fills paletteNames, and
    // BuildLevelObjects fills pathSamples and pathCrossings, from which the views are made.
    RefreshPalette();
    BuildLevelObjects();

    // Every crossing has its bridge (the reference view of another game's data is not kept).
    std::vector<EditorPathSampler::PathView> views;
    for (size_t p = 0; p < pathSamples.size(); ++p) {
        EditorPathSampler::PathView v;
        v.sampled.samples = pathSamples[p];
        v.crossings = pathCrossings[p];
        views.push_back(std::move(v));
    }
    const auto result = BridgeCheck::Check(currentLevelIndex, currentLevel->pathIndex, mapIndex, views, paletteNames,
                                           currentAddons());
    // Kept in members because AutoScanLevels decides from them whether to stop at this level or
    // save it.
    hasCrossings = result.hasCrossings;
    bridgesRegenerated = result.bridgesRegenerated;

    if (auto* cam = engine::Camera::main()) cam->setOrthographicSize(OrthographicSizeFor(screenScale));
    engine::Resources::UnloadUnusedAssets();
}

// Collects the image names for the current chapter or for the bridges, image files first and
// registered sprites after them, and lays them out in the fixed set of palette cells. A record
// stores the bare name from this list, and BuildLevelObjects puts the same prefix in front to find
// the image again.
void AddonsEditorScene::RefreshPalette() {
    namespace fs = std::filesystem;
    const std::string folder =
        resourcesDir + (bridgesMode ? "/GameData/BridgesImage"
                                    : "/GameData/AddonsImage/Chapter" + Num(currentLevel ? currentLevel->backgroundIndex : 0));
    std::error_code ec;
    // Creates the folder if it is absent, so a chapter without images gives an empty palette;
    // failure lands in ec instead of being thrown.
    fs::create_directories(folder, ec);
    paletteNames.clear();
    std::vector<std::string> files;
    // Files are grouped by extension in this order, and the comparison is case-sensitive. With
    // b.png, a.png and c.JPG the palette runs c, a, b.
    for (const char* ext : {".JPG", ".PNG", ".jpg", ".png"}) {
        int count = 0;
        std::vector<std::string> matched;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.is_regular_file() && e.path().extension() == ext) matched.push_back(e.path().filename().string());
        // Directory iteration has no defined order, and palette positions should not change
        // between runs.
        std::sort(matched.begin(), matched.end());
        for (auto& m : matched) {
            files.push_back(m);
            ++count;
        }
        LogManager::Debug(LogTags::LevelBuilder, "total image: {0}", count);
    }
    // Extensions are dropped, so a.jpg and a.png both appear, each as "a".
    for (const auto& f : files) paletteNames.push_back(fs::path(f).stem().string());
    const std::string prefix = bridgesMode ? "GameData/BridgesImage/"
                                           : "GameData/AddonsImage/Chapter" +
                                                 Num(currentLevel ? currentLevel->backgroundIndex : 0) + "/";
    // The game's drawn images of the folder come after its files.
    std::vector<std::string> drawn;
    // Takes sprites directly in the folder: the name must start with the prefix and have no
    // further slash. One that a file already supplied is skipped so that it is not listed twice.
    for (const auto& name : engine::Sprites::Names())
        if (name.rfind(prefix, 0) == 0 && name.find('/', prefix.size()) == std::string::npos) {
            const std::string n = name.substr(prefix.size());
            if (std::find(paletteNames.begin(), paletteNames.end(), n) == paletteNames.end()) drawn.push_back(n);
        }
    std::sort(drawn.begin(), drawn.end());
    paletteNames.insert(paletteNames.end(), drawn.begin(), drawn.end());
    const float cell = float(PaletteCellSize(int(paletteNames.size())));
    for (size_t i = 0; i < paletteCells.size(); ++i) {
        auto& image = paletteCells[i];
        if (!image) continue;
        GameObject* button = image->transform()->parent() ? image->transform()->parent()->gameObject() : nullptr;
        // Names beyond the number of cells get no cell, and cells beyond the number of names are
        // hidden through their parent button.
        const bool shown = i < paletteNames.size();
        if (button) button->SetActive(shown);
        if (!shown) continue;
        if (button) button->setName(Num(int(i)));
        if (auto sprite = engine::Sprites::TryLoad(prefix + paletteNames[i])) {
            image->setSprite(sprite);
            const Vector2 native = {sprite->rect().width, sprite->rect().height};
            image->rectTransform()->setSizeDelta(native);
            const float larger = std::max(native.x, native.y);
            // Large images shrink to the cell and small ones keep their size: 200 by 120 in a cell
            // of 100 gets 0.5 and shows as 100 by 60.
            const float s = larger > cell ? cell / larger : 1.0f;
            image->transform()->setLocalScale({s, s, 0});
        }
        // The choice is kept by position, not by name, so cell 3 stays chosen when another
        // chapter's images fill the palette.
        image->setColor(int(i) == paletteChoice ? kRed : kWhite);
    }
}

// Samples path k, draws it as a line with a hole at its end, and stores the samples and crossings
// for the markers and the bridge check. BuildLevelObjects must have added slot k to pathSamples
// and pathCrossings first, since they are written by index here.
void AddonsEditorScene::DrawPath(int k) {
    const BallPath& path = levelElements.paths[size_t(k)];
    const auto sampled = EditorPathSampler::SamplePath(EditorPathSampler::ConvertPathPoints(path, 0.0f), k);
    if (sampled.degenerateSegment >= 0)
        LogManager::Error(LogTags::LevelBuilder, "currentLevelIndex=======>:{0}", currentLevelIndex);
    const PathSamples& s = sampled.samples;
    GameObject* line = GameObject::Create("Path" + Num(k), Tr(pathsRoot));
    auto* lr = line->AddComponent<engine::LineRenderer>();
    lr->setStartWidth(0.12f);
    lr->setEndWidth(0.12f);
    lr->setStartColor(Color{1.0f, 0.85f, 0.3f, 0.9f});
    lr->setEndColor(Color{1.0f, 0.55f, 0.1f, 0.9f});
    // Every hundredth sample becomes a vertex: 1050 samples give 10 vertices, at 0 to 900. Below
    // 100 samples there are none, and the loop does not run, so the division by m is not reached
    // with 0.
    const int m = int(s.size() / 100);
    std::vector<Vector3> vertices;
    // z falls steadily along the path, giving separate depths to the parts of a line that crosses
    // itself. With 10 vertices it runs from 3.07 at the first to 0.37 at the last.
    for (int j = 0; j < m; ++j)
        vertices.push_back({s[size_t(100 * j)][0], s[size_t(100 * j)][1], ((float(j) + 0.1f) / float(m)) * -3.0f + 3.1f});
    lr->SetPositions(vertices);
    lr->Simplify(0.008f);
    pathSamples[size_t(k)] = s;
    // The end hole, turned the way the path runs into it.
    if (s.size() >= 2) {
        // The position comes from the last sample and the angle from the one before it, hence the
        // need for two samples.
        GameObject* hole = Marker("PahtHole", Tr(holeRoot), {s.back()[0], s.back()[1]}, "", Color{0.1f, 0.1f, 0.1f, 1});
        hole->transform()->setLocalScale({0.8f, 0.8f, 1});
        hole->transform()->setLocalEulerAngles({0, 0, s[s.size() - 2][2]});
    }
    pathCrossings[size_t(k)] = EditorPathSampler::FindPathCrossings(s, 320, false).earlier;
}

// Rebuilds the visible level from levelElements and the current records. Edits still sitting in
// the objects are lost unless they were synced into the records before.
void AddonsEditorScene::BuildLevelObjects() {
    for (auto* root : {&pathsRoot, &holeRoot, &addonsRoot, &shootersRoot, &flowersRoot, &crossesRoot})
        DestroyChildren(*root);
    shooterObjects.clear();
    flowerObjects.clear();
    addonObjects.clear();
    pathCrossings.clear();
    pathSamples.clear();
    for (size_t k = 0; k < levelElements.paths.size(); ++k) {
        // The slots are added before DrawPath, which writes to them by index.
        pathSamples.emplace_back();
        pathCrossings.emplace_back();
        DrawPath(int(k));
    }
    // Level coordinates are hundredths of a world unit with y pointing down, so y is flipped
    // around the centre: (683, 384) becomes (0, 0), and (0, 0) becomes the top left corner (-6.83,
    // 3.84).
    const auto world = [](const Vector2Serializer& p) {
        return Vector2{p.x * 0.01f - 6.83f, 3.84f - p.y * 0.01f};
    };
    for (size_t i = 0; i < levelElements.shooterPositions.size(); ++i)
        shooterObjects.emplace_back(
            Marker("Shooter_" + Num(int(i)), Tr(shootersRoot), world(levelElements.shooterPositions[i]), Num(int(i)), kWhite));
    for (size_t i = 0; i < levelElements.flowerCoordinates.size(); ++i)
        flowerObjects.emplace_back(
            Marker("Flower_" + Num(int(i)), Tr(flowersRoot), world(levelElements.flowerCoordinates[i]), Num(int(i)), kWhite));
    // Crossing markers.
    for (size_t p = 0; p < pathCrossings.size(); ++p) {
        if (!pathCrossings[p]) break;
        for (size_t k = 0; k < pathCrossings[p]->size(); ++k) {
            const int index = (*pathCrossings[p])[k];
            if (index < 0 || index >= int(pathSamples[p].size())) continue;
            const auto& s = pathSamples[p][size_t(index)];
            Marker("Path_" + Num(int(p)) + "_Crosses_" + Num(int(k)), Tr(crossesRoot), {s[0], s[1]}, "X",
                   Color{0, 0, 1, 0.5f});
        }
    }
    // The placed sprites, each named by its record's index.
    const std::string prefix = bridgesMode ? "GameData/BridgesImage/"
                                           : "GameData/AddonsImage/Chapter" +
                                                 Num(currentLevel ? currentLevel->backgroundIndex : 0) + "/";
    auto& records = currentAddons();
    for (size_t j = 0; j < records.size(); ++j) {
        const VyxLevelAddonsData& r = records[j];
        // The name is the link back to the record: the delete handler and SyncAddonRecords parse
        // it to find the index.
        GameObject* go = GameObject::Create(Num(int(j)), Tr(addonsRoot));
        go->transform()->setLocalPosition({r.position.x, r.position.y, r.position.z});
        go->transform()->setLocalScale({r.scale.x, r.scale.y, r.scale.z});
        go->transform()->setLocalEulerAngles({r.rotation.x, r.rotation.y, r.rotation.z});
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        engine::SpritePtr image;
        // A refused name does not reach the sprite loader; image stays empty and the placeholder
        // below takes over.
        if (!IsSafeImageName(r.name))
            LogManager::Error(LogTags::LevelBuilder, "Add-on image name \"{0}\" is refused: it is no plain file name",
                              r.name);
        else
            image = engine::Sprites::TryLoad(prefix + r.name);
        if (!image) {
            LogManager::Error(LogTags::LevelBuilder, "addonSprite===========>{0}", r.name);
            // The placeholder keeps the record's name, so saving writes it back unchanged.
            image = engine::Sprites::Load(EditorArt::kMarker);
            sprite->setColor(Color{0.8f, 0.3f, 0.8f, 0.7f});
        }
        sprite->setSprite(image);
        // An unfamiliar layer is reported but still applied, so the record's own value is what the
        // renderer is given.
        if (r.layer != "BallOver" && r.layer != "Default")
            LogManager::Error(LogTags::LevelBuilder, "currentLevelAddonsDataList[j].lyr====>{0}", r.layer);
        sprite->setSortingLayerName(r.layer);
        sprite->setSortingOrder(r.order);
        const Vector2 size = image->bounds().size();
        // The collider is a little smaller than the image, and more so for large ones, so
        // neighbouring sprites are easier to pick apart: 2 by 1 gives 1.4 by 0.7, while 1 by 1
        // gives 0.9 by 0.9. Without a collider, Update could not find the sprite under the mouse.
        const float f = std::max(size.x, size.y) > 1.5f ? 0.7f : 0.9f;
        go->AddComponent<engine::BoxCollider2D>()->setSize(size * f);
        // Appended for each record, even with a placeholder image, so that addonObjects[j] belongs
        // to records[j].
        addonObjects.emplace_back(go);
    }
}

// Copies the scene objects into the records, then shows the selected one in the fields. It relies
// on addonObjects and the records having the same order, which BuildLevelObjects sets up.
void AddonsEditorScene::SyncAddonRecords() {
    auto& records = currentAddons();
    for (size_t j = 0; j < records.size() && j < addonObjects.size(); ++j) {
        const auto& go = addonObjects[j];
        if (!go) continue;
        engine::Transform* t = go->transform();
        const Vector3 p = t->localPosition(), s = t->localScale(), e = t->localEulerAngles();
        VyxLevelAddonsData& r = records[j];
        // Rounding keeps the saved numbers short: 1.23456 is stored as 1.23. The object keeps its
        // exact value, and the fields below show that one.
        r.position = {RoundTwo(p.x), RoundTwo(p.y), RoundTwo(p.z)};
        r.rotation = {RoundTwo(e.x), RoundTwo(e.y), RoundTwo(e.z)};
        r.scale = {RoundTwo(s.x), RoundTwo(s.y), RoundTwo(s.z)};
        if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) {
            r.layer = engine::SortingLayer::IDToName(sr->sortingLayerID());
            r.order = sr->sortingOrder();
        }
    }
    if (!selectedAddon) return;
    engine::Transform* t = selectedAddon->transform();
    const Vector3 p = t->localPosition(), s = t->localScale(), e = t->localEulerAngles();
    const std::pair<engine::Ref<engine::ui::InputField>*, float> shown[] = {
        {&addonPositionXField, p.x}, {&addonPositionYField, p.y}, {&addonPositionZField, p.z},
        {&addonRotationXField, e.x}, {&addonRotationYField, e.y}, {&addonRotationZField, e.z},
        {&addonScaleXField, s.x},    {&addonScaleYField, s.y},    {&addonScaleZField, s.z}};
    for (const auto& [field, value] : shown)
        if (*field) (*field)->SetTextWithoutNotify(Num(value));
    const auto index = ParseInt(selectedAddon->name());
    if (index && *index >= 0 && *index < int(records.size())) {
        if (addonNameField) addonNameField->SetTextWithoutNotify(records[size_t(*index)].name);
        if (addonOrderInLayerField) addonOrderInLayerField->SetTextWithoutNotify(Num(records[size_t(*index)].order));
        if (addonSoringLayerDropdown) {
            const auto& options = addonSoringLayerDropdown->options();
            // Compares just the first two options; if neither matches the record's layer, the
            // dropdown keeps its previous value.
            for (int o = 0; o < 2 && o < int(options.size()); ++o)
                if (options[size_t(o)].text == records[size_t(*index)].layer) {
                    addonSoringLayerDropdown->SetValueWithoutNotify(o);
                    break;
                }
        }
    }
}

// ---- The frame step ---------------------------------------------------------------------

Vector2 AddonsEditorScene::MouseWorld() const {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the world origin is returned, so callers can't tell this from a mouse
    // at (0, 0).
    if (!cam) return {};
    const Vector3 m = engine::Input::mousePosition();
    const Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
    return {w.x, w.y};
}

void AddonsEditorScene::Select(GameObject* go) {
    // The old selection is whitened before the new one turns red; in the other order, picking the
    // selected sprite again would leave it white.
    Tint(selectedAddon, kWhite);
    selectedAddon = go;
    pickedAddon = go;
    Tint(selectedAddon, kRed);
}

// Handles mouse release, picking, dragging, syncing, button visibility and keys, in that order. A
// release ends the frame early, so the sync it asks for happens in the next frame.
void AddonsEditorScene::Update() {
    using engine::Input;
    using engine::KeyCode;
    const Vector3 mouse = Input::mousePosition();
    // Clicks at or above kViewHeight fall outside the level view; they neither pick nor deselect,
    // so the selection survives a click there.
    const bool inView = mouse.y < kViewHeight;
    if (Input::GetMouseButtonUp(0) || Input::GetMouseButtonUp(1)) {
        dragging = false;
        // pickedAddon is set from press to release, while selectedAddon lasts beyond it. A release
        // with nothing picked means the press hit no placed sprite, and in the view that clears
        // the selection.
        if (pickedAddon) {
            needUpdate = true;
            selectedAddon = pickedAddon;
        } else if (selectedAddon && inView) {
            Tint(selectedAddon, kWhite);
            selectedAddon = engine::Ref<GameObject>();
        }
        pickedAddon = engine::Ref<GameObject>();
        return;
    }
    const Vector2 world = MouseWorld();
    if ((Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1)) && inView && !pickedAddon) {
        if (engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world)) {
            GameObject* go = hit->gameObject();
            // Other colliders in the scene are ignored; a placed sprite is recognised by hanging
            // directly under addonsRoot.
            if (go->transform()->parent() == Tr(addonsRoot)) {
                Select(go);
                dragging = true;
            }
        }
    }
    // Either button selects, but the sprite moves with button 1 alone. The mouse's world point is
    // written as a local position, which agrees while addonsRoot sits unscaled at the origin; z is
    // kept so the depth does not change.
    if (dragging && Input::GetMouseButton(1) && pickedAddon) {
        engine::Transform* t = pickedAddon->transform();
        const Vector3 local = t->localPosition();
        t->setLocalPosition({world.x, world.y, local.z});
    }
    // One flag gathers the changes of handlers and mouse into a single sync per frame. It comes
    // after the drag step so that positions are current.
    if (needUpdate) {
        needUpdate = false;
        SyncAddonRecords();
    }
    const bool selected = bool(selectedAddon);
    if (deletAddonSpriteButton) deletAddonSpriteButton->SetActive(selected);
    if (topAddonInfoRoot) topAddonInfoRoot->SetActive(selected);
    if (addAddonSpriteButton) addAddonSpriteButton->SetActive(paletteChoice != -1);

    // A new text field that should keep its keystrokes must join this list, otherwise typing "a"
    // or "d" would change the level. Code that has to run in each frame belongs above this loop
    // because of the early return.
    for (auto* f : {levelField.get(), screenScaleField.get(), addonPositionXField.get(), addonPositionYField.get(),
                    addonPositionZField.get(), addonRotationXField.get(), addonRotationYField.get(),
                    addonRotationZField.get(), addonScaleXField.get(), addonScaleYField.get(), addonScaleZField.get(),
                    addonOrderInLayerField.get()})
        if (f && f->isFocused()) return;  // keys are typed into the field
    if (Input::GetKeyDown(KeyCode::A)) OnPreLevelButtonPress();
    else if (Input::GetKeyDown(KeyCode::D)) OnNextLevelButtonPress();
    else if (Input::GetKeyDown(KeyCode::Space) && paletteChoice != -1) OnAddAddonSpriteButtonPressed();
    else if (Input::GetKeyDown(KeyCode::Delete) && selectedAddon) OnDeleteAddonSpriteButtonPressed();
}

// Moves on one level per second until the last level, a cleared flag or a level with crossings
// ends it. Loading is finished when OnNextLevelButtonPress returns, so the flags tested here
// describe the level now shown.
engine::Routine AddonsEditorScene::AutoScanLevels() {
    for (;;) {
        // The flag is tested here and not after the waits, so stopping during a wait takes effect
        // once the current step is done.
        if (currentLevelIndex >= kLastLevel || !autoScanning) {
            autoScanning = false;
            if (autoScanAllLevelText) autoScanAllLevelText->setText("自动查看");
            co_return;
        }
        // The flag and button text stay as they are, so the next press switches the scan off and a
        // further one starts it again. Started on the same level it ends here at once; move to
        // another level first.
        if (hasCrossings) co_return;  // stays on for the designer to look at
        co_yield engine::WaitSeconds(1.0);
        OnNextLevelButtonPress();
        // Regenerated bridges are saved after a second and then left on view for ten seconds
        // before the scan goes on.
        if (bridgesRegenerated) {
            co_yield engine::WaitSeconds(1.0);
            OnSaveAddonsButtonPressed();
            co_yield engine::WaitSeconds(10.0);
        }
    }
}

}  // namespace tamrik
