#include "editor/LevelMakerScene.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <regex>
#include <cmath>
#include <filesystem>

#include "core/LogManager.h"
#include "editor/EditorArt.h"
#include "editor/EditorFiles.h"
#include "editor/LevelChecks.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "level/Vector2Serializer.h"
#include "level/WBallType.h"
#include "level/WGameSettings.h"
#include "ui/MapDisplays.h"

namespace tamrik {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kCrossBlue{0, 0, 1, 0.5f};
constexpr const char* kMarkerSprite = EditorArt::kMarker;
const Vector2 kResetPath[3] = {{100, 800}, {420, 780}, {800, 760}};

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// A whole number as a 32-bit integer (the whole text, spaces around allowed).
std::optional<int> ParseInt(const std::string& text) {
    const std::string t = Trim(text);
    int v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

// A decimal number with "." as the decimal point, whatever the system's language.
std::optional<float> ParseFloat(const std::string& text) {
    std::string t = Trim(text);
    if (!t.empty() && t[0] == '+') t = t.substr(1);
    float v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

std::string Num(int v) { return std::to_string(v); }
std::string Num(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
template <typename T> std::string Join(const std::vector<T>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + Num(values[i]);
    return out;
}

float RoundTwo(float v) { return std::nearbyint(v * 100.0f) / 100.0f; }

// The one-field parameter handlers: handler, text field, and the level field it sets.
struct IntParameter {
    const char* handler;
    const char* field;
    int WLevel::*member;
};
struct FloatParameter {
    const char* handler;
    const char* field;
    float WLevel::*member;
};
const IntParameter kIntParameters[] = {
    {"OnStartBallNumberEndEdit", "startInitBallNumberField", &WLevel::numberOfBallOnStartInit},
    {"OnTotalBallNumberEndEdit", "totalBallNumberField", &WLevel::timeForInsertingBalls},
    {"OnSpeedBallInPathEndEdit", "speedInPathOfBallField", &WLevel::speedOfBallInPath},
    {"OnSpeedShotEndEdit", "speedShotOfBallField", &WLevel::speedOfBallShot},
    {"OnSnowHoleBallLevelEndEdit", "snowHoleLevelField", &WLevel::SnowBallHoleLevel},
    {"OnDragonflyCountEndEdit", "dragonflyCountField", &WLevel::dragonflyToCollect},
    {"OnStoneCountEndEdit", "stoneCountField", &WLevel::stoneCount},
    {"OnGemCountEndEdit", "gemCountField", &WLevel::gemCount},
    {"OnLavaCountEndEdit", "lavaCountField", &WLevel::lavaCount},
};
const FloatParameter kFloatParameters[] = {
    {"OnCakraIncreaseSpeedEndEdit", "cakraIncreaseSpeedField", &WLevel::chakraSpeedIncrease},
    {"OnTimeToCompleteLevelEndEdit", "timeToCompleteField", &WLevel::timeToCompleteLevel},
    {"OnStartingPercentageSpeedUpEndEdit", "startingSpeedUpPercentField", &WLevel::percentageForStartingSpeedUp},
    {"OnEndingPercentageSpeedUpEndEdit", "endingSpeedUpPercentField", &WLevel::percentageForEndingSpeedUp},
    {"OnSnowHoleIntervalTimeEndEdit", "snowHoleIntervalTimeField", &WLevel::SnowBallHoleAverage},
    {"OnGummyHoleIntervalTimeEndEdit", "gummyHoldIntervalTimeField", &WLevel::GummyHoleAverage},
    {"OnSwapColorIntervalTimeEndEdit", "swapColorBallIntervalTimeField", &WLevel::SwapColorAverageChange},
    {"OnSwapColorBallPercentEndEdit", "swapColorBallPercentageField", &WLevel::SwapColorBallPercentage},
    {"OnGummyPercentageEndEdit", "gummyPercentField", &WLevel::gummyAverageShow},
    {"OnPearlPercentageEndEdit", "pearlPercentField", &WLevel::pearlAverageShow},
    {"OnMinePercentageEndEdit", "minePercentField", &WLevel::mineAverageShow},
    {"OnSkullPercentageEndEdit", "skullPercentField", &WLevel::skullAverageShow},
    {"OnFireflyPercentageEndEdit", "fireflyPercentField", &WLevel::fireflyAverageShow},
    {"OnFireworkPercentageEndEdit", "fireworkPercentField", &WLevel::fireworkPercent},
};

// The three fields of each power-up key, in the order minimum interval, maximum interval,
// appearance time.
struct PowerUpFields {
    const char* key;
    const char* fields[3];
};
const PowerUpFields kPowerUps[] = {
    {"reverse", {"reverseCreateMinIntervalTimeField", "reverseCreateMaxIntervalTimeField", "reverseAppearanceTimeField"}},
    {"slow", {"slowCreateMinIntervalTimeField", "slowCreateMaxIntervalTimeField", "slowAppearanceTimeField"}},
    {"stop", {"stopCreateMinIntervalTimeField", "stopCreateMaxIntervalTimeField", "stopAppearanceTimeField"}},
    {"plus5", {"addTimeCreateMinIntervalTimeField", "addTimeCreateMaxIntervalTimeField", "addTimeAppearanceTimeField"}},
};
const char* const kFlowerFields[3] = {"flowerCreateMinIntervalTimeField", "flowerCreateMaxIntervalTimeField",
                                      "flowerAppearanceTimeField"};

Vector2Serializer Ser(Vector2 v) { return Vector2Serializer(v.x, v.y); }

// Whether a number is one of the ball kinds.
bool IsDefinedBallType(int v) {
    static constexpr int kKinds[] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 101, 102, 103, 104, 105, 106, 121, 122, 123, 124, 125, 126, 141, 142, 143, 144, 145, 146, 181, 182, 183, 184, 185, 186, 201, 306, 350, 600, 601, 602, 603, 604, 605, 607, 651, 700, 701, 800, 1001, 1002, 1003, 1004};
    return std::find(std::begin(kKinds), std::end(kKinds), v) != std::end(kKinds);
}

void RegisterMarkerSprite() { EditorArt::Register(); }

engine::Transform* Tr(const engine::Ref<GameObject>& go) { return go ? go->transform() : nullptr; }

void DestroyChildren(engine::Transform* root) {
    if (!root) return;
    for (int i = root->childCount() - 1; i >= 0; --i) engine::Object::Destroy(root->GetChild(i)->gameObject());
}

void Tint(GameObject* marker, Color c) {
    if (!marker) return;
    if (auto* r = marker->GetComponent<engine::SpriteRenderer>()) r->setColor(c);
}

Vector2 MarkerWorld(const engine::Ref<GameObject>& marker) {
    const Vector3 p = marker->transform()->position();
    return {p.x, p.y};
}

std::vector<std::string> SplitName(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t u = name.find('_', start);
        parts.push_back(name.substr(start, u == std::string::npos ? std::string::npos : u - start));
        if (u == std::string::npos) break;
        start = u + 1;
    }
    return parts;
}

}  // namespace

LevelType LevelMakerScene::LevelTypeOfEntry(int entry) {
    switch (entry) {
        case 1: return LevelType::DRAGONFLY;
        case 2: return LevelType::TIMED;
        case 3: return LevelType::VADUVOR;
        default: return LevelType::DESTROY_ALL;
    }
}

std::optional<int> LevelMakerScene::EntryOfLevelType(LevelType type) {
    switch (type) {
        case LevelType::DESTROY_ALL: return 0;
        case LevelType::DRAGONFLY: return 1;
        case LevelType::TIMED: return 2;
        case LevelType::VADUVOR: return 3;
        default: return std::nullopt;
    }
}

Vector2 LevelMakerScene::PixelToWorld(Vector2 pixel) {
    return {pixel.x * pixelToWorldScale - originOffsetX, originOffsetY - pixel.y * pixelToWorldScale};
}

Vector2 LevelMakerScene::WorldToPixel(Vector2 world) {
    return {RoundTwo((world.x + originOffsetX) * worldToPixelScale),
            RoundTwo((world.y - originOffsetY) * -worldToPixelScale)};
}

Vector2 LevelMakerScene::FileToWorld(Vector2 place) const { return isSpline ? place : PixelToWorld(place); }

Vector2 LevelMakerScene::WorldToFile(Vector2 world) const {
    return isSpline ? Vector2{RoundTwo(world.x), RoundTwo(world.y)} : WorldToPixel(world);
}

std::string LevelMakerScene::FieldText(const std::string& name) const {
    auto it = fields.find(name);
    return it != fields.end() && it->second ? it->second->text() : std::string();
}

void LevelMakerScene::SetFieldText(const std::string& name, const std::string& text) {
    auto it = fields.find(name);
    if (it != fields.end() && it->second) it->second->SetTextWithoutNotify(text);
}

void LevelMakerScene::ShowErrorMessage(const std::string& text) {
    LogManager::Debug(LogTags::LevelBuilder, "{0}", text);
    if (!ErrorMessage) return;
    // The notice rises from the middle of the editing area, the world's origin.
    ErrorMessage->SetPosition({0, 0, 0});
    if (ErrorMessage->TextItSelf) ErrorMessage->TextItSelf->setText(text);
    if (ErrorMessage->Shadow) ErrorMessage->Shadow->setText(text);
    ErrorMessage->DoAnimation();
}

void LevelMakerScene::Start() {
    RegisterMarkerSprite();
    if (removeEditRoot) removeEditRoot->SetActive(false);
    currentLevelIndex = std::clamp(firstLevel, 1, kLastLevel);
    // The editor's import option also leaves the project's path files unread while importing:
    // a project path of the same number (the project's own path, or one imported before and
    // raised by 1000) would otherwise replace the imported path and be saved in its place.
    importMode = startInImportMode;
    skipLocalPath = startInImportMode;
    LoadEditedLevel();
}

// ---- Level navigation -------------------------------------------------------------------

void LevelMakerScene::OnLevelChange() {
    const int n = ParseInt(FieldText("levelField")).value_or(0);
    currentLevelIndex = std::clamp(n, 1, kLastLevel);
    SetFieldText("levelField", Num(currentLevelIndex));
    LoadEditedLevel();
}

void LevelMakerScene::ChangeLevelBy(int delta) {
    const int next = currentLevelIndex + delta;
    if (next < 1 || next > kLastLevel) return;
    currentLevelIndex = next;
    LoadEditedLevel();
}

void LevelMakerScene::OnPreLevelButtonPress() { ChangeLevelBy(-1); }
void LevelMakerScene::OnNextLevelButtonPress() { ChangeLevelBy(1); }

void LevelMakerScene::LoadEditedLevel() {
    LogManager::Debug(LogTags::LevelBuilder, "LoadLevel=========currentLevel:{0}", currentLevelIndex);
    LogManager::Debug(LogTags::LevelBuilder, "LoadLevel=========currentLevel:{0}", resourcesDir);
    SetFieldText("levelField", Num(currentLevelIndex));
    // In import mode the level comes from the import folder and the project's file is not read.
    const std::string file = importMode ? EditorFiles::ImportLevelFile(resourcesDir, currentLevelIndex)
                                        : EditorFiles::LevelFile(resourcesDir, currentLevelIndex);
    currentLevelFromFile = false;
    m_importAdjusted = false;
    if (const auto text = importMode || useLocalFiles ? EditorFiles::ReadFile(file) : std::nullopt) {
        try {
            currentLevel = WLevel::FromJsonText(*text);
            currentLevelFromFile = true;
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::LevelBuilder, "Can not parse level file {0}: {1}", file, std::string(e.what()));
        }
    }
    if (!currentLevelFromFile) {
        // The parameters on screen are not this level's: say so, and refuse to save them
        // under this level's number.
        LogManager::Error(LogTags::LevelBuilder, "Level file {0} is missing or broken", file);
        ShowErrorMessage(currentLevel ? "Level " + Num(currentLevelIndex) +
                                            " has no level file: the parameters shown are another level's and are not saved"
                                      : "Level " + Num(currentLevelIndex) + " has no level file");
    }
    if (importMode) chapterLevels = EditorFiles::LoadImportChapter(resourcesDir, currentLevelIndex);
    else if (useLocalFiles) chapterLevels = EditorFiles::LoadChapter(resourcesDir, currentLevelIndex);
    else chapterLevels.reset();
    if (!chapterLevels) return;  // logged; nothing of this level can be shown
    if (!currentLevel) return;   // no level was ever read: there is no path to show
    LoadPaths();
    RefreshLevelFields();
}

void LevelMakerScene::RefreshLevelFields() {
    if (!currentLevel) return;
    WLevel& L = *currentLevel;
    SetFieldText("startInitBallNumberField", Num(L.numberOfBallOnStartInit));
    SetFieldText("totalBallNumberField", Num(L.timeForInsertingBalls));
    SetFieldText("speedInPathOfBallField", Num(L.speedOfBallInPath));
    SetFieldText("speedShotOfBallField", Num(L.speedOfBallShot));
    SetFieldText("startingSpeedUpPercentField", Num(L.percentageForStartingSpeedUp));
    SetFieldText("endingSpeedUpPercentField", Num(L.percentageForEndingSpeedUp));

    isRefreshing = true;
    const std::vector<WBallType> colours = L.typeOfballs.value_or(std::vector<WBallType>{});
    for (int c = 0; c < 6; ++c) {
        const bool on = std::find(colours.begin(), colours.end(), static_cast<WBallType>(c + 1)) != colours.end();
        if (ballToggles[c]) ballToggles[c]->setIsOn(on);
    }
    isRefreshing = false;
    if (ballTypeNumberText) ballTypeNumberText->setText("球颜色(" + Num(int(colours.size())) + ")");

    SetFieldText("randomesFactorForBallCreateField", Join(L.randomesFactorForBallsInPath.value_or(std::vector<int>{})));
    for (const auto& p : kIntParameters)
        if (std::string(p.field) != "startInitBallNumberField" && std::string(p.field) != "totalBallNumberField")
            SetFieldText(p.field, Num(L.*p.member));
    for (const auto& p : kFloatParameters) SetFieldText(p.field, Num(L.*p.member));
    SetFieldText("freezeAvaragePercentsField", Join(L.freezeAveragePercents.value_or(std::vector<float>{})));

    if (L.powerUpArray) {
        for (const auto& pu : kPowerUps) {
            auto it = L.powerUpArray->find(pu.key);
            if (it == L.powerUpArray->end() || it->second.size() != 3) continue;
            for (int i = 0; i < 3; ++i) SetFieldText(pu.fields[i], Num(it->second[i]));
        }
    }
    if (L.flowerAppearanceTimeInLevel && L.flowerAppearanceTimeInLevel->size() == 3)
        for (int i = 0; i < 3; ++i) SetFieldText(kFlowerFields[i], Num((*L.flowerAppearanceTimeInLevel)[i]));

    auto entryIt = chapterLevels ? chapterLevels->find(currentLevelIndex) : std::map<int, LevelData>::iterator{};
    if (!chapterLevels || entryIt == chapterLevels->end()) {
        LogManager::Error(LogTags::LevelBuilder, "Level {0} has no entry in its chapter", currentLevelIndex);
        return;
    }
    LevelData& entry = entryIt->second;
    if (hardLevel) hardLevel->SetIsOnWithoutNotify(entry.hardLevel);
    const char* stars[3] = {"scoreStar1Field", "scoreStar2Field", "scoreStar3Field"};
    for (int i = 0; i < 3; ++i)
        SetFieldText(stars[i], i < int(entry.scoreStars.size()) ? Num(entry.scoreStars[i]) : std::string());
    if (const auto e = EntryOfLevelType(entry.levelType)) {
        if (levelTypeDropdown) levelTypeDropdown->SetValueWithoutNotify(*e);
    } else {
        if (levelTypeDropdown) levelTypeDropdown->SetValueWithoutNotify(0);
        OnLevelTypeChanged();
        L.timeForInsertingBalls = 200;
        LogManager::Error(LogTags::LevelBuilder, "levelTypeError======>{0}", std::string("DESTROY_ALL"));
    }
    RefreshChecks();
    if (levelDifficultyDropdown) levelDifficultyDropdown->SetValueWithoutNotify(L.levelDifficulty);
    SetFieldText("mapAreaIdInputField", Num(WGameSettings::GetMapPart(currentLevelIndex)));
    SetFieldText("mapAreaPartInputField", Join(WGameSettings::mapLevelParts));

    for (const char* f : {"predefinedShooterBallsField", "predefinedPath1BallsField", "predefinedPath2BallsField"})
        SetFieldText(f, "");
    if (predefinedPath2BallsPanel) predefinedPath2BallsPanel->SetActive(levelElements.paths.size() == 2);
    const auto typesText = [](const std::vector<WBallType>& balls) {
        std::string out;
        for (size_t i = 0; i < balls.size(); ++i) out += (i ? "," : "") + Num(static_cast<int>(balls[i]));
        return out;
    };
    if (auto it = WGameSettings::predefinedFirstEnteringBalls.find(currentLevelIndex);
        it != WGameSettings::predefinedFirstEnteringBalls.end() && !it->second.empty()) {
        SetFieldText("predefinedPath1BallsField", typesText(it->second[0]));
        if (it->second.size() > 1) SetFieldText("predefinedPath2BallsField", typesText(it->second[1]));
    }
    if (auto it = WGameSettings::predefinedFirstShooterBalls.find(currentLevelIndex);
        it != WGameSettings::predefinedFirstShooterBalls.end())
        SetFieldText("predefinedShooterBallsField", typesText(it->second));
}

void LevelMakerScene::RefreshChecks() {
    const LevelData& entry = chapterLevels->at(currentLevelIndex);
    lastCheckLines = LevelChecks::CheckAndLog(currentLevelIndex, *currentLevel, entry, &levelElements, importMode);
    if (checksText) {
        std::string text;
        for (const auto& line : lastCheckLines) text += line + "\n";
        checksText->setText(lastCheckLines.empty() ? "All checks pass" : text);
    }
}

// ---- Parameter handlers -----------------------------------------------------------------

bool LevelMakerScene::OnParameterEndEdit(const std::string& handler) {
    for (const auto& p : kIntParameters) {
        if (handler != p.handler) continue;
        if (!currentLevel) return true;
        if (const auto v = ParseInt(FieldText(p.field)))
            (*currentLevel).*p.member = *v;
        else
            LogManager::Error(LogTags::LevelBuilder, "{0}: \"{1}\" is not a whole number", std::string(p.field),
                              FieldText(p.field));
        return true;
    }
    for (const auto& p : kFloatParameters) {
        if (handler != p.handler) continue;
        if (!currentLevel) return true;
        if (const auto v = ParseFloat(FieldText(p.field)))
            (*currentLevel).*p.member = *v;
        else
            LogManager::Error(LogTags::LevelBuilder, "{0}: \"{1}\" is not a number", std::string(p.field),
                              FieldText(p.field));
        return true;
    }
    return false;
}

void LevelMakerScene::OnLevelDifficultyValueChange() {
    if (currentLevel && levelDifficultyDropdown) currentLevel->levelDifficulty = levelDifficultyDropdown->value();
}

void LevelMakerScene::OnBallTypeToggleValueChanged() {
    if (isRefreshing || !currentLevel) return;
    std::vector<WBallType> colours;
    for (int c = 0; c < 6; ++c)
        if (ballToggles[c] && ballToggles[c]->isOn()) colours.push_back(static_cast<WBallType>(c + 1));
    currentLevel->typeOfballs = colours;
    if (ballTypeNumberText) ballTypeNumberText->setText("球颜色(" + Num(int(colours.size())) + ")");
}

void LevelMakerScene::OnBallCreateRandomFactorEndEdit() {
    if (!currentLevel) return;
    std::vector<int> values;
    for (const auto& piece : Split(FieldText("randomesFactorForBallCreateField"))) {
        const auto v = ParseInt(piece);
        if (!v) {
            LogManager::Error(LogTags::LevelBuilder, "randomesFactorForBallCreateField: \"{0}\" is not a whole number",
                              piece);
            return;
        }
        values.push_back(*v);
    }
    currentLevel->randomesFactorForBallsInPath = values;
}

void LevelMakerScene::OnFreezeAveragePercentsEndEdit() {
    if (!currentLevel) return;
    std::vector<float> values;
    bool ok = true;
    for (const auto& piece : Split(FieldText("freezeAvaragePercentsField"))) {
        const auto v = ParseFloat(piece);
        if (!v) {
            ok = false;
            break;
        }
        values.push_back(*v);
    }
    if (ok && values.size() == 4)
        currentLevel->freezeAveragePercents = values;
    else
        ShowErrorMessage("必须设置对应四个层级的比例");
    SetFieldText("freezeAvaragePercentsField", Join(currentLevel->freezeAveragePercents.value_or(std::vector<float>{})));
}

void LevelMakerScene::OnPowerBallEndEdit(const std::string& key) {
    if (!currentLevel) return;
    for (const auto& pu : kPowerUps) {
        if (key != pu.key) continue;
        if (!currentLevel->powerUpArray) return;
        auto it = currentLevel->powerUpArray->find(key);
        if (it == currentLevel->powerUpArray->end() || it->second.size() != 3) {
            LogManager::Error(LogTags::LevelBuilder, "The level has no three values for the power-up {0}", key);
            return;
        }
        float v[3];
        for (int i = 0; i < 3; ++i) {
            const auto parsed = ParseFloat(FieldText(pu.fields[i]));
            if (!parsed) {
                LogManager::Error(LogTags::LevelBuilder, "{0}: \"{1}\" is not a number", std::string(pu.fields[i]),
                                  FieldText(pu.fields[i]));
                return;
            }
            v[i] = *parsed;
        }
        for (int i = 0; i < 3; ++i) it->second[i] = v[i];
        return;
    }
}

void LevelMakerScene::OnFlowerAppearanceEndEdit() {
    if (!currentLevel) return;
    float v[3];
    for (int i = 0; i < 3; ++i) {
        const auto parsed = ParseFloat(FieldText(kFlowerFields[i]));
        if (!parsed) {
            LogManager::Error(LogTags::LevelBuilder, "{0}: \"{1}\" is not a number", std::string(kFlowerFields[i]),
                              FieldText(kFlowerFields[i]));
            return;
        }
        v[i] = *parsed;
    }
    auto& times = currentLevel->flowerAppearanceTimeInLevel;
    if (!times) times.emplace();
    if (times->size() < 3) times->resize(3, 0.0f);
    for (int i = 0; i < 3; ++i) (*times)[i] = v[i];
}

void LevelMakerScene::OnPredefinendBalls(const std::string& field) {
    for (const auto& piece : Split(FieldText(field))) {
        const auto v = ParseInt(piece);
        if (!v || !IsDefinedBallType(*v)) {
            ShowErrorMessage("设置的球的类型不合法");
            return;
        }
    }
}

void LevelMakerScene::OnLevelTypeChanged() {
    if (!chapterLevels || !levelTypeDropdown) return;
    auto it = chapterLevels->find(currentLevelIndex);
    if (it == chapterLevels->end()) return;
    it->second.levelType = LevelTypeOfEntry(levelTypeDropdown->value());
}

void LevelMakerScene::OnHardLevelToggleValueChanged() {
    if (!chapterLevels || !hardLevel) return;
    auto it = chapterLevels->find(currentLevelIndex);
    if (it != chapterLevels->end()) it->second.hardLevel = hardLevel->isOn();
}

void LevelMakerScene::OnScoreStarEndEdit() {
    if (!chapterLevels) return;
    auto it = chapterLevels->find(currentLevelIndex);
    if (it == chapterLevels->end()) return;
    const char* stars[3] = {"scoreStar1Field", "scoreStar2Field", "scoreStar3Field"};
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const auto parsed = ParseInt(FieldText(stars[i]));
        if (!parsed) {
            LogManager::Error(LogTags::LevelBuilder, "{0}: \"{1}\" is not a whole number", std::string(stars[i]),
                              FieldText(stars[i]));
            return;
        }
        v[i] = *parsed;
    }
    auto& s = it->second.scoreStars;
    if (s.size() < 3) s.resize(3, 0);
    for (int i = 0; i < 3; ++i) s[i] = v[i];
}

// ---- Path editing -----------------------------------------------------------------------

bool LevelMakerScene::IsBossLevel() const {
    if (!chapterLevels) return false;
    auto it = chapterLevels->find(currentLevelIndex);
    return it != chapterLevels->end() && it->second.levelType == LevelType::VADUVOR;
}

void LevelMakerScene::Rebuild() {
    BuildLevelObjects();
    choosenObject = engine::Ref<GameObject>();
    needUpdate = true;
}

void LevelMakerScene::OnMoveButtonDown(int direction) {
    isMoving = true;
    switch (direction) {
        case 0: moveStepX = 0.0f, moveStepY = 0.05f; break;
        case 1: moveStepX = 0.0f, moveStepY = -0.05f; break;
        case 2: moveStepX = -0.05f, moveStepY = 0.0f; break;
        case 3: moveStepX = 0.05f, moveStepY = 0.0f; break;
        default: break;
    }
}

void LevelMakerScene::OnMoveButtonUp() {
    isMoving = false;
    moveStepX = moveStepY = 0.0f;
}

void LevelMakerScene::OnRotateButtonPressed() {
    const auto turn = [](const engine::Ref<GameObject>& m) {
        if (!m) return;
        const Vector2 p = Vector2Extension::Rotate(MarkerWorld(m), -90.0f);
        m->transform()->setPosition({p.x, p.y, 0.0f});
    };
    for (auto& list : pointObjects)
        for (auto& m : list) turn(m);
    for (auto& m : shooterObjects) turn(m);
    for (auto& m : flowerObjects) turn(m);
    if (IsBossLevel())
        for (auto& m : bossObjects) turn(m);
    needUpdate = true;
}

void LevelMakerScene::OnAddPathButtonPressed() {
    if (levelElements.paths.size() >= 2) {
        selectedPathIndex = selectedPathIndex == 0 ? 1 : 0;
        return;
    }
    BallPath path;
    for (const Vector2& p : kResetPath) path.points.push_back(Ser(p));
    levelElements.paths.push_back(path);
    selectedPathIndex = int(levelElements.paths.size()) - 1;
    Rebuild();
}

void LevelMakerScene::OnAddShooterButtonPressed() {
    if (levelElements.shooterPositions.size() > 1) {
        ShowErrorMessage("已经有多个炮台");
        return;
    }
    if (levelElements.shooterPositions.empty()) {
        LogManager::Error(LogTags::LevelBuilder, "The path file has no shooter to add a second one to");
        return;
    }
    levelElements.shooterPositions = {levelElements.shooterPositions[0], Ser({300, 300})};
    Rebuild();
}

void LevelMakerScene::OnAddFlowerButtonPressed() {
    levelElements.flowerCoordinates.push_back(Ser({300, 300}));
    Rebuild();
}

void LevelMakerScene::OnDeleteButtonPressed() {
    if (!choosenObject) return;
    const std::string name = choosenObject->name();
    if (name.find("_Point") != std::string::npos) {
        if (selectedPathIndex < 0 || selectedPathIndex >= int(levelElements.paths.size())) return;
        auto& points = levelElements.paths[size_t(selectedPathIndex)].points;
        if (points.size() < 4) {
            if (selectedPathIndex == 0) {
                ShowErrorMessage("轨道上的点过少，不能再删除了");
                return;
            }
            levelElements.paths.erase(levelElements.paths.begin() + selectedPathIndex);
            selectedPathIndex = 0;
        } else {
            if (selectedPointIndex < 0 || selectedPointIndex >= int(points.size())) return;
            points.erase(points.begin() + selectedPointIndex);
        }
    } else if (name.find("Shooter") != std::string::npos) {
        if (levelElements.shooterPositions.size() <= 1) {
            ShowErrorMessage("至少需要一个炮台");
            return;
        }
        if (selectedShooterIndex < 0 || selectedShooterIndex >= int(levelElements.shooterPositions.size())) return;
        levelElements.shooterPositions.erase(levelElements.shooterPositions.begin() + selectedShooterIndex);
    } else if (name.find("Flower") != std::string::npos) {
        if (selectedFlowerIndex < 0 || selectedFlowerIndex >= int(levelElements.flowerCoordinates.size())) return;
        levelElements.flowerCoordinates.erase(levelElements.flowerCoordinates.begin() + selectedFlowerIndex);
    } else {
        return;
    }
    Rebuild();
}

void LevelMakerScene::OnResetButtonPressed() {
    BallPath path;
    for (const Vector2& p : kResetPath) path.points.push_back(Ser(p));
    levelElements.paths = {path};
    levelElements.shooterPositions = {Ser({500, 300})};
    levelElements.flowerCoordinates.clear();
    selectedPathIndex = 0;
    Rebuild();
}

void LevelMakerScene::OnRevertButtonPressed() { LoadPaths(); }

// The filter only chooses which path files the arrows step to; the path's own difficulty is
// set with pathDifficultyDropdown.
void LevelMakerScene::OnChoosePathTypeValueChange() {}

void LevelMakerScene::OnPathDifficultyValueChange() {
    if (pathDifficultyDropdown) levelElements.pathDifficulty = pathDifficultyDropdown->value();
}

int LevelMakerScene::FindLastPathIndex(int n) const {
    for (int k = 9999; k >= std::max(n, 1); --k)
        if (std::filesystem::exists(EditorFiles::PathFile(resourcesDir, k))) return k;
    return 1;
}

int LevelMakerScene::FindNextPathIndex(int n) const {
    for (int k = std::max(n + 1, 1); k < 10000; ++k)
        if (std::filesystem::exists(EditorFiles::PathFile(resourcesDir, k))) return k;
    return n;
}

int LevelMakerScene::FindPreviousPathIndex(int n) const {
    for (int k = std::min(n - 1, 9999); k >= 1; --k)
        if (std::filesystem::exists(EditorFiles::PathFile(resourcesDir, k))) return k;
    return n;
}

std::optional<int> LevelMakerScene::GetPathDifficulty(int n) const {
    const auto text = EditorFiles::ReadFile(importMode ? EditorFiles::ImportPathFile(resourcesDir, n)
                                                       : EditorFiles::PathFile(resourcesDir, n));
    if (!text) {
        LogManager::Debug(LogTags::LevelBuilder, "pathIndex=====>{0}", n);
        return std::nullopt;
    }
    try {
        return LevelElements::FromJsonText(*text).pathDifficulty;
    } catch (const std::exception&) {
        LogManager::Error(LogTags::LevelBuilder, "Can not parse path file {0}", n);
        return std::nullopt;
    }
}

void LevelMakerScene::OnPathChange() {
    if (!currentLevel) return;
    int n = ParseInt(FieldText("pathField")).value_or(0);
    if (n <= 0) n = 1;
    if (FindLastPathIndex(n) < n) n = FindLastPathIndex(1);
    currentLevel->pathIndex = n;
    SetFieldText("pathField", Num(n));
    LoadPaths();
}

void LevelMakerScene::ChoosePathBy(bool next) {
    if (!currentLevel) return;
    const int current = currentLevel->pathIndex;
    if (next ? current >= FindLastPathIndex(current) : current <= 1) return;
    const int filter = pathTypeDropdown ? pathTypeDropdown->value() : 0;
    int candidate = next ? FindNextPathIndex(current) : FindPreviousPathIndex(current);
    if (filter != 0) {
        bool found = false;
        for (int tries = 0; tries < 10; ++tries) {
            if (GetPathDifficulty(candidate) == filter - 1) {
                found = true;
                break;
            }
            const int further = next ? FindNextPathIndex(candidate) : FindPreviousPathIndex(candidate);
            if (further == candidate) break;  // the last (or first) path file
            candidate = further;
        }
        if (!found) return;
    }
    if (candidate == current) return;
    currentLevel->pathIndex = candidate;
    LoadPaths();
}

void LevelMakerScene::OnNextPathButtonPress() { ChoosePathBy(true); }
void LevelMakerScene::OnPrePathButtonPress() { ChoosePathBy(false); }

void LevelMakerScene::OnAddPointButtonPress(int index, Vector2 worldPosition) {
    if (selectedPathIndex < 0 || selectedPathIndex >= int(levelElements.paths.size())) return;
    auto& points = levelElements.paths[size_t(selectedPathIndex)].points;
    index = std::clamp(index, 0, int(points.size()));
    points.insert(points.begin() + index, Ser(WorldToFile(worldPosition)));
    Rebuild();
}

void LevelMakerScene::LoadPaths() {
    if (!currentLevel) return;
    SetFieldText("pathField", Num(currentLevel->pathIndex));
    m_pathRead = false;
    const auto tryRead = [this](int index) -> bool {
        const std::string file = EditorFiles::PathFile(resourcesDir, index);
        const auto text = EditorFiles::ReadFile(file);
        if (!text) return false;
        // The project's path files hold pixels, also when one replaces an imported path.
        isSpline = false;
        try {
            levelElements = LevelElements::FromJsonText(*text);
            m_pathRead = true;
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::LevelBuilder, "Can not parse path file {0}: {1}", file, std::string(e.what()));
        }
        return true;
    };
    if (importMode) {
        // The imported path first; a project path file of the same number replaces it below.
        const std::string file = EditorFiles::ImportPathFile(resourcesDir, currentLevel->pathIndex);
        if (const auto text = EditorFiles::ReadFile(file)) {
            static const std::regex kSplineForm("modes");
            isSpline = std::regex_search(*text, kSplineForm);
            if (isSpline) LogManager::Error(LogTags::LevelBuilder, "isSpline=======>{0}", currentLevelIndex);
            try {
                levelElements = LevelElements::FromJsonText(*text);
                m_pathRead = true;
            } catch (const std::exception& e) {
                LogManager::Error(LogTags::LevelBuilder, "Can not parse path file {0}: {1}", file, std::string(e.what()));
            }
        } else {
            LogManager::Error(LogTags::LevelBuilder, "levelPath================>{0}", file);
        }
    }
    if (useLocalFiles && !skipLocalPath && !tryRead(currentLevel->pathIndex)) {
        if (std::filesystem::exists(EditorFiles::PathFile(resourcesDir, currentLevel->pathIndex + 1000))) {
            currentLevel->pathIndex += 1000;
            SetFieldText("pathField", Num(currentLevel->pathIndex));
            tryRead(currentLevel->pathIndex);
        } else {
            LogManager::Error(LogTags::LevelBuilder, "levelPath================>{0}",
                              EditorFiles::PathFile(resourcesDir, currentLevel->pathIndex + 1000));
        }
    }
    if (levelElements.paths.size() > 1)
        LogManager::Debug(LogTags::LevelBuilder, "levelElements.paths====>{0}", int(levelElements.paths.size()));
    if (levelElements.shooterPositions.size() > 1)
        LogManager::Debug(LogTags::LevelBuilder, "levelElements.shooterPositions====>{0}",
                          int(levelElements.shooterPositions.size()));
    if (selectedPathIndex >= int(levelElements.paths.size())) selectedPathIndex = 0;
    BuildLevelObjects();
    choosenObject = engine::Ref<GameObject>();
}

GameObject* LevelMakerScene::MakeMarker(const std::string& name, engine::Transform* parent, Vector2 world,
                                        const std::string& label, Color tint) {
    RegisterMarkerSprite();
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setPosition({world.x, world.y, 0.0f});
    go->transform()->setLocalScale({0.6f, 0.6f, 1.0f});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->setSprite(engine::Sprites::Load(kMarkerSprite));
    sprite->setSortingOrder(10);
    sprite->setColor(tint);
    go->AddComponent<engine::CircleCollider2D>()->setRadius(0.16f);
    GameObject* body = GameObject::Create("Body", go->transform());
    GameObject* text = GameObject::Create("Label", body->transform());
    auto* t = text->AddComponent<engine::TextRenderer>();
    t->setText(label);
    t->setFontSize(20);
    t->setColor(Color{0.05f, 0.05f, 0.1f, 1});
    t->setSortingOrder(11);
    return go;
}

void LevelMakerScene::BuildLevelObjects() {
    for (auto* root : {Tr(pointsRoot), Tr(pathsRoot), Tr(shootersRoot), Tr(flowersRoot), Tr(bossRoot)})
        DestroyChildren(root);
    pathLines.clear();
    pathSamples.clear();
    pathCrossings.clear();
    degenerateSegments.clear();
    shooterObjects.clear();
    flowerObjects.clear();
    bossObjects.clear();
    pointObjects[0].clear();
    pointObjects[1].clear();
    for (size_t p = 0; p < levelElements.paths.size() && p < 2; ++p) {
        GameObject* line = GameObject::Create("Path" + Num(int(p)), Tr(pathsRoot));
        auto* lr = line->AddComponent<engine::LineRenderer>();
        lr->setStartWidth(0.12f);
        lr->setEndWidth(0.12f);
        lr->setStartColor(p == 0 ? Color{1.0f, 0.85f, 0.3f, 0.9f} : Color{1.0f, 0.4f, 1.0f, 0.9f});
        lr->setEndColor(p == 0 ? Color{1.0f, 0.55f, 0.1f, 0.9f} : Color{0.7f, 0.2f, 0.8f, 0.9f});
        pathLines.emplace_back(lr);
        pathSamples.emplace_back();
        pathCrossings.emplace_back();
        degenerateSegments.push_back(-1);
        const auto& points = levelElements.paths[p].points;
        for (size_t i = 0; i < points.size(); ++i)
            pointObjects[p].emplace_back(MakeMarker("Path_" + Num(int(p)) + "_Point_" + Num(int(i)), Tr(pointsRoot),
                                                    FileToWorld(points[i].ToVector2()), Num(int(i)),
                                                    p == 0 ? kWhite : kMagenta));
        DrawPath(int(p));
    }
    for (size_t i = 0; i < levelElements.shooterPositions.size(); ++i)
        shooterObjects.emplace_back(MakeMarker("Shooter_" + Num(int(i)), Tr(shootersRoot),
                                               FileToWorld(levelElements.shooterPositions[i].ToVector2()),
                                               Num(int(i)), kWhite));
    for (size_t i = 0; i < levelElements.flowerCoordinates.size(); ++i)
        flowerObjects.emplace_back(MakeMarker("Flower_" + Num(int(i)), Tr(flowersRoot),
                                              FileToWorld(levelElements.flowerCoordinates[i].ToVector2()), Num(int(i)),
                                              kWhite));
    if (IsBossLevel())
        for (size_t i = 0; i < levelElements.vaduvorCoordinates.size(); ++i)
            bossObjects.emplace_back(MakeMarker("Boss_" + Num(int(i)), Tr(bossRoot),
                                                FileToWorld(levelElements.vaduvorCoordinates[i].ToVector2()),
                                                Num(int(i)), kWhite));
    if (pathDifficultyDropdown) pathDifficultyDropdown->SetValueWithoutNotify(levelElements.pathDifficulty);
    ShowCrossings();
}

void LevelMakerScene::ReadBackPositions() {
    for (size_t p = 0; p < levelElements.paths.size() && p < 2; ++p) {
        auto& points = levelElements.paths[p].points;
        for (size_t i = 0; i < points.size() && i < pointObjects[p].size(); ++i) {
            if (!pointObjects[p][i]) continue;
            points[i] = Ser(WorldToFile(MarkerWorld(pointObjects[p][i])));
            Tint(pointObjects[p][i].get(), p == 0 ? kWhite : kMagenta);
        }
        DrawPath(int(p));
    }
    const auto readList = [this](std::vector<Vector2Serializer>& items, std::vector<engine::Ref<GameObject>>& markers) {
        for (size_t i = 0; i < items.size() && i < markers.size(); ++i) {
            if (!markers[i]) continue;
            items[i] = Ser(WorldToFile(MarkerWorld(markers[i])));
            Tint(markers[i].get(), kWhite);
        }
    };
    readList(levelElements.shooterPositions, shooterObjects);
    readList(levelElements.flowerCoordinates, flowerObjects);
    if (IsBossLevel()) readList(levelElements.vaduvorCoordinates, bossObjects);
    ShowCrossings();
}

void LevelMakerScene::DrawPath(int p) {
    if (p < 0 || p >= int(levelElements.paths.size()) || p >= int(pathLines.size())) return;
    const BallPath& path = levelElements.paths[size_t(p)];
    const auto sampled = EditorPathSampler::SamplePath(EditorPathSampler::ConvertPathPoints(path, 0.0f, isSpline), p);
    degenerateSegments[size_t(p)] = sampled.degenerateSegment;
    if (sampled.degenerateSegment >= 0) {
        LogManager::Error(LogTags::LevelBuilder, "currentLevelIndex=======>:{0}", currentLevelIndex);
        for (int k = 0; k < 3; ++k) {
            const size_t i = size_t(sampled.degenerateSegment + k);
            if (p < 2 && i < pointObjects[p].size()) Tint(pointObjects[p][i].get(), kCyan);
        }
    }
    const PathSamples& samples = sampled.samples;
    const int m = int(samples.size() / 100);
    std::vector<Vector3> vertices;
    vertices.reserve(size_t(m));
    for (int j = 0; j < m; ++j) {
        const PathSample& s = samples[size_t(100 * j)];
        vertices.push_back({s[0], s[1], ((float(j) + 0.1f) / float(m)) * -3.0f + 3.1f});
    }
    if (auto& line = pathLines[size_t(p)]) {
        line->SetPositions(vertices);
        line->Simplify(0.008f);
    }
    pathSamples[size_t(p)] = samples;
    const auto a = EditorPathSampler::FindPathCrossings(samples, 320, false, isSpline);
    const auto turned = EditorPathSampler::SampleRotatedPath(path, p, -90.0f, isSpline);
    const auto b = EditorPathSampler::FindPathCrossings(turned.samples, 320, true, isSpline);
    if (a.earlier.size() == b.earlier.size())
        pathCrossings[size_t(p)] = a.earlier;
    else
        pathCrossings[size_t(p)].reset();
}

void LevelMakerScene::ShowCrossings() {
    DestroyChildren(Tr(crossesRoot));
    if (!crossesRoot) return;
    for (size_t p = 0; p < pathLines.size() && p < pathCrossings.size(); ++p) {
        if (!pathCrossings[p]) break;
        for (size_t k = 0; k < pathCrossings[p]->size(); ++k) {
            const int index = (*pathCrossings[p])[k];
            if (index < 0 || index >= int(pathSamples[p].size())) continue;
            const PathSample& s = pathSamples[p][size_t(index)];
            GameObject* marker = MakeMarker("Path_" + Num(int(p)) + "_Crosses_" + Num(int(k)), Tr(crossesRoot),
                                            {s[0], s[1]}, "X", kCrossBlue);
            // Crossing markers show places; they are not picked.
            if (auto* c = marker->GetComponent<engine::CircleCollider2D>()) c->setEnabled(false);
        }
    }
}

GameObject* LevelMakerScene::PickMarker(Vector2 world) {
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(world)) {
        GameObject* go = c->gameObject();
        const std::string& name = go->name();
        if (name.find("_Point_") != std::string::npos || name.rfind("Shooter_", 0) == 0 ||
            name.rfind("Flower_", 0) == 0 || name.rfind("Boss_", 0) == 0)
            return go;
    }
    return nullptr;
}

// ---- The frame step ---------------------------------------------------------------------

void LevelMakerScene::Update() {
    using engine::Input;
    using engine::KeyCode;
    // Picking and dragging markers with the left button.
    engine::Camera* cam = engine::Camera::main();
    const Vector3 mouse = Input::mousePosition();
    Vector2 mouseWorld{};
    if (cam) {
        const Vector3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
        mouseWorld = {w.x, w.y};
    }
    if (Input::GetMouseButtonDown(0)) {
        if (GameObject* picked = PickMarker(mouseWorld)) {
            choosenObject = picked;
            m_dragged = picked;
            m_dragOffset = MarkerWorld(choosenObject) - mouseWorld;
            needUpdate = true;
        }
    } else if (m_dragged && Input::GetMouseButton(0)) {
        const Vector2 to = mouseWorld + m_dragOffset;
        if ((MarkerWorld(m_dragged) - to).sqrMagnitude() > 0.0f) {
            m_dragged->transform()->setPosition({to.x, to.y, 0.0f});
            needUpdate = true;
        }
    }
    if (Input::GetMouseButtonUp(0)) m_dragged = engine::Ref<GameObject>();

    // 1. Read back, and show what the chosen marker is.
    if (needUpdate) {
        LogManager::Debug(LogTags::LevelBuilder, "Update===>");
        needUpdate = false;
        ReadBackPositions();
        bool show = false;
        if (choosenObject) {
            const std::string name = choosenObject->name();
            const auto parts = SplitName(name);
            if (name.find("_Point") != std::string::npos && parts.size() >= 4) {
                show = true;
                SetFieldText("removeEditField", parts[3]);
                selectedPathIndex = ParseInt(parts[1]).value_or(0);
                selectedPointIndex = ParseInt(parts[3]).value_or(-1);
            } else if (name.find("Shooter") != std::string::npos && levelElements.shooterPositions.size() > 1 &&
                       parts.size() >= 2) {
                show = true;
                SetFieldText("removeEditField", parts[1]);
                selectedShooterIndex = ParseInt(parts[1]).value_or(0);
            } else if (name.find("Flower") != std::string::npos && !levelElements.flowerCoordinates.empty() &&
                       parts.size() >= 2) {
                show = true;
                SetFieldText("removeEditField", parts[1]);
                selectedFlowerIndex = ParseInt(parts[1]).value_or(0);
            }
            if (show) Tint(choosenObject.get(), kGreen);
        }
        if (removeEditRoot) removeEditRoot->SetActive(show);
    }
    // 2. Held move buttons move the whole layout.
    if (isMoving) {
        const auto move = [this](const engine::Ref<GameObject>& m) {
            if (!m) return;
            const Vector2 p = MarkerWorld(m);
            m->transform()->setPosition({p.x + moveStepX, p.y + moveStepY, 0.0f});
        };
        for (auto& list : pointObjects)
            for (auto& m : list) move(m);
        for (auto& m : shooterObjects) move(m);
        for (auto& m : flowerObjects) move(m);
        if (IsBossLevel())
            for (auto& m : bossObjects) move(m);
        needUpdate = true;
    }
    // 3. A right click inserts a point after the nearest point of the chosen path.
    if (rightClickAddsPoints && Input::GetMouseButtonDown(1) && selectedPathIndex >= 0 && selectedPathIndex < 2 &&
        selectedPathIndex < int(levelElements.paths.size()) && !pointObjects[selectedPathIndex].empty()) {
        const auto& markers = pointObjects[selectedPathIndex];
        float best = 100000.0f;
        int nearest = int(markers.size()) - 1;
        for (size_t i = 0; i < markers.size(); ++i) {
            if (!markers[i]) continue;
            const float d = (MarkerWorld(markers[i]) - mouseWorld).sqrMagnitude();
            if (d < best) {
                best = d;
                nearest = int(i);
            }
        }
        OnAddPointButtonPress(nearest + 1, mouseWorld);
    }
    // 4, 5. The add-path caption and the add-shooter button.
    if (addPathButton) {
        const bool two = levelElements.paths.size() >= 2;
        if (auto* caption = addPathButton->GetComponentInChildren<engine::ui::Text>())
            caption->setText(two ? "轨道" + Num(selectedPathIndex + 1) : std::string("加轨道"));
        if (auto* image = addPathButton->GetComponent<engine::ui::Image>()) image->setColor(two ? kGreen : kWhite);
    }
    if (addShooterButton) addShooterButton->gameObject()->SetActive(levelElements.shooterPositions.size() < 2);
    // 6. The tutorial button.
    if (tutorialButton)
        tutorialButton->SetActive(WGameSettings::tutorialLevels.count(currentLevelIndex) > 0 ||
                                  WGameSettings::predefinedFirstEnteringBalls.count(currentLevelIndex) > 0);
    // Keys do not reach the screen while a field is being typed into.
    bool typing = false;
    for (const auto& [name, field] : fields)
        if (field && field->isFocused()) typing = true;
    // 7. Delete.
    if (!typing && Input::GetKeyDown(KeyCode::Delete) && removeEditRoot && removeEditRoot->activeSelf())
        OnDeleteButtonPressed();
    // 8. The time panel shows on timed levels.
    if (!chapterLevels || !chapterLevels->count(currentLevelIndex)) return;
    if (timeToComplete)
        timeToComplete->SetActive(chapterLevels->at(currentLevelIndex).levelType == LevelType::TIMED);
    // 9. Keys.
    if (typing) return;
    if (Input::GetKeyDown(KeyCode::A)) OnPreLevelButtonPress();
    else if (Input::GetKeyDown(KeyCode::D)) OnNextLevelButtonPress();
    else if (Input::GetKeyDown(KeyCode::LeftArrow)) OnPrePathButtonPress();
    else if (Input::GetKeyDown(KeyCode::RightArrow)) OnNextPathButtonPress();
    else if (Input::GetKeyDown(KeyCode::S)) SavelLevelJson();
}

// ---- Saving and the automatic walk ------------------------------------------------------

bool LevelMakerScene::SavelLevelJson() {
    if (!currentLevel || !currentLevelFromFile) {
        // Saving would write another level's parameters under this level's number.
        ShowErrorMessage("Level " + Num(currentLevelIndex) + " was not read from its file; it is not saved");
        LogManager::Error(LogTags::LevelBuilder, "Level {0} is not saved: its parameters were not read from its file",
                          currentLevelIndex);
        return false;
    }
    if (!chapterLevels) {
        ShowErrorMessage("Level " + Num(currentLevelIndex) + " has no chapter; it is not saved");
        return false;
    }
    const auto list = EditorFiles::ChapterListForSaving(*chapterLevels, currentLevelIndex);
    if (!list) {
        ShowErrorMessage("The chapter of level " + Num(currentLevelIndex) + " is incomplete; nothing is saved");
        return false;
    }
    // An imported level takes the project's numbering: one background lower past level 40
    // and its path among the thousands. Made once per loaded level, so that saving it again
    // does not move it further.
    if (importMode && !m_importAdjusted) {
        if (currentLevelIndex > 40) currentLevel->backgroundIndex -= 1;
        currentLevel->pathIndex += 1000;
        m_importAdjusted = true;
    }
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (int v : WGameSettings::mapLevelParts) parts.push_back(v);
    const bool ok = EditorFiles::SaveJsonFiles(
        {{EditorFiles::LevelFile(resourcesDir, currentLevelIndex), currentLevel->ToJson()},
         {EditorFiles::ChapterFile(resourcesDir, SavedChapterNumber()), LevelData::ChapterToJson(*list)},
         {EditorFiles::MapPartFile(resourcesDir), parts}});
    ShowErrorMessage(ok ? "Level " + Num(currentLevelIndex) + " saved"
                        : "Level " + Num(currentLevelIndex) + " could not be saved; the files are as they were");
    return ok;
}

bool LevelMakerScene::SaveLevelDataJson() {
    if (!chapterLevels) return false;
    const auto list = EditorFiles::ChapterListForSaving(*chapterLevels, currentLevelIndex);
    if (!list) return false;
    return EditorFiles::SaveJsonFile(EditorFiles::ChapterFile(resourcesDir, SavedChapterNumber()),
                                     LevelData::ChapterToJson(*list));
}

int LevelMakerScene::SavedChapterNumber() const {
    // The imported chapters are numbered one above the project's.
    return WGameSettings::GetMapPart(currentLevelIndex) - (importMode ? 1 : 0);
}

bool LevelMakerScene::SaveMapPartJson() {
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (int v : WGameSettings::mapLevelParts) parts.push_back(v);
    return EditorFiles::SaveJsonFile(EditorFiles::MapPartFile(resourcesDir), parts);
}

bool LevelMakerScene::SavePathJson() {
    if (!currentLevel) return false;
    if (importMode && !m_pathRead) {
        // The path on screen is another level's: the walk would save it under this number.
        LogManager::Error(LogTags::LevelBuilder, "Path {0} is not saved: no path file of level {1} was read",
                          currentLevel->pathIndex, currentLevelIndex);
        ShowErrorMessage("Path " + Num(currentLevel->pathIndex) + " was not read; it is not saved");
        return false;
    }
    if (importMode) {
        const std::vector<int> taken = EditorFiles::TakenPathNumbers(resourcesDir);
        if (std::find(taken.begin(), taken.end(), currentLevel->pathIndex) != taken.end()) {
            LogManager::Error(LogTags::LevelBuilder, "SavePathJson=====>Repeat {0}", currentLevel->pathIndex);
            return false;
        }
    }
    // The project's path files hold pixels, which is what the game reads: a path imported in
    // spline form (world units) is written in pixels.
    LevelElements saved = levelElements;
    if (isSpline) {
        const auto toPixels = [](std::vector<Vector2Serializer>& places) {
            for (auto& p : places) p = Ser(WorldToPixel(p.ToVector2()));
        };
        for (auto& path : saved.paths) toPixels(path.points);
        toPixels(saved.shooterPositions);
        toPixels(saved.flowerCoordinates);
        toPixels(saved.vaduvorCoordinates);
    }
    const bool ok = EditorFiles::SaveJsonFile(EditorFiles::PathFile(resourcesDir, currentLevel->pathIndex), saved.ToJson());
    ShowErrorMessage(ok ? "Path " + Num(currentLevel->pathIndex) + " saved"
                        : "Path " + Num(currentLevel->pathIndex) + " could not be saved");
    return ok;
}

void LevelMakerScene::AutoSaveAllLevelData() {
    if (isAutoViewing) {
        isAutoViewing = false;
        if (autoViewAllLevelText) autoViewAllLevelText->setText("自动查看所有关卡");
        return;
    }
    isAutoViewing = true;
    if (autoViewAllLevelText) autoViewAllLevelText->setText("停止查看所有关卡");
    if (importMode) SaveImported();
    StartRoutine(AutoViewLevels());
}

engine::Routine LevelMakerScene::AutoViewLevels() {
    for (;;) {
        if (currentLevelIndex >= kLastLevel || !isAutoViewing) {
            isAutoViewing = false;
            if (autoViewAllLevelText) autoViewAllLevelText->setText("自动查看所有关卡");
            co_return;
        }
        LogManager::Debug(LogTags::LevelBuilder, "AutoSaveAllLevel===>{0}", currentLevelIndex);
        co_yield engine::WaitSeconds(0.5);
        OnNextLevelButtonPress();
        if (importMode) SaveImported();
    }
}

void LevelMakerScene::SaveImported() {
    SavelLevelJson();
    SavePathJson();
}

}  // namespace tamrik
