/*
 * Moves values between the form's widgets and the scene's current level, along with that level's
 * entry in the chapter. RefreshLevelFields fills the widgets from the data, and the handlers take
 * the opposite way: they read a widget, parse its text and store the result. Both directions share
 * the tables below, so a field name and its level member are paired in one place. Level type, hard
 * flag and star scores live in the chapter entry rather than in the level, so their handlers look
 * the entry up by currentLevelIndex and do nothing when it is missing.
 */
#include "editor/MakerParameterForm.h"

#include <algorithm>
#include <iterator>

#include "core/LogManager.h"
#include "editor/LevelChecks.h"
#include "editor/LevelMakerScene.h"
#include "editor/MakerFieldText.h"
#include "engine/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "level/WBallType.h"
#include "level/WGameSettings.h"

namespace tamrik {

using namespace makertext;

namespace {

// The one-field parameter handlers: handler, text field, and the level field it sets.
struct IntParameter {
    // Compared with the name passed to OnParameterEndEdit, so the spelling must match it exactly.
    const char* handler;
    const char* field;
    // A pointer to member lets one loop read or write whichever int the row names, through
    // L.*p.member, instead of needing a handler for each field.
    int WLevel::*member;
};
struct FloatParameter {
    const char* handler;
    const char* field;
    float WLevel::*member;
};
// The first two rows serve edits only: RefreshLevelFields writes those two fields by name and
// leaves them out of its loop over this table.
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
    // Has to equal both the key in the level's powerUpArray and the key given to
    // OnPowerBallEndEdit.
    const char* key;
    // Position i here belongs to value i of the level's entry, so changing the order would swap
    // the stored times.
    const char* fields[3];
};
const PowerUpFields kPowerUps[] = {
    {"reverse", {"reverseCreateMinIntervalTimeField", "reverseCreateMaxIntervalTimeField", "reverseAppearanceTimeField"}},
    {"slow", {"slowCreateMinIntervalTimeField", "slowCreateMaxIntervalTimeField", "slowAppearanceTimeField"}},
    {"stop", {"stopCreateMinIntervalTimeField", "stopCreateMaxIntervalTimeField", "stopAppearanceTimeField"}},
    {"plus5", {"addTimeCreateMinIntervalTimeField", "addTimeCreateMaxIntervalTimeField", "addTimeAppearanceTimeField"}},
};
// Same order as the three values of flowerAppearanceTimeInLevel, which are matched to these names
// by index.
const char* const kFlowerFields[3] = {"flowerCreateMinIntervalTimeField", "flowerCreateMaxIntervalTimeField",
                                      "flowerAppearanceTimeField"};


// Whether a number is one of the ball kinds.
bool IsDefinedBallType(int v) {
    // The numbers have gaps, so a range test would not do: 6 is accepted and 7 is refused, 605 and
    // 607 are accepted and 606 is refused.
    static constexpr int kKinds[] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 101, 102, 103, 104, 105, 106, 121, 122, 123, 124, 125, 126, 141, 142, 143, 144, 145, 146, 181, 182, 183, 184, 185, 186, 201, 306, 350, 600, 601, 602, 603, 604, 605, 607, 651, 700, 701, 800, 1001, 1002, 1003, 1004};
    return std::find(std::begin(kKinds), std::end(kKinds), v) != std::end(kKinds);
}

}  // namespace

// Does nothing without a level. It can also change data: a level type that has no dropdown entry
// is replaced further down.
void MakerParameterForm::RefreshLevelFields() {
    if (!m_scene.currentLevel) return;
    WLevel& L = *m_scene.currentLevel;
    m_scene.SetFieldText("startInitBallNumberField", Num(L.numberOfBallOnStartInit));
    m_scene.SetFieldText("totalBallNumberField", Num(L.timeForInsertingBalls));
    m_scene.SetFieldText("speedInPathOfBallField", Num(L.speedOfBallInPath));
    m_scene.SetFieldText("speedShotOfBallField", Num(L.speedOfBallShot));
    m_scene.SetFieldText("startingSpeedUpPercentField", Num(L.percentageForStartingSpeedUp));
    m_scene.SetFieldText("endingSpeedUpPercentField", Num(L.percentageForEndingSpeedUp));

    // While this is set, OnBallTypeToggleValueChanged returns at once. Otherwise a handler run by
    // the first setIsOn would collect toggles that are only partly updated and overwrite the
    // level's colours with them.
    isRefreshing = true;
    // A level without a colour list is shown like one with an empty list: all toggles off and a
    // count of 0.
    const std::vector<WBallType> colours = L.typeOfballs.value_or(std::vector<WBallType>{});
    for (int c = 0; c < 6; ++c) {
        // Toggle c stands for ball type c + 1, so toggle 0 is type 1 and toggle 5 is type 6.
        // OnBallTypeToggleValueChanged uses the same shift in reverse.
        const bool on = std::find(colours.begin(), colours.end(), static_cast<WBallType>(c + 1)) != colours.end();
        if (m_scene.ballToggles[c]) m_scene.ballToggles[c]->setIsOn(on);
    }
    isRefreshing = false;
    if (m_scene.ballTypeNumberText) m_scene.ballTypeNumberText->setText("球颜色(" + Num(int(colours.size())) + ")");

    m_scene.SetFieldText("randomesFactorForBallCreateField", Join(L.randomesFactorForBallsInPath.value_or(std::vector<int>{})));
    // The names are wrapped in std::string so that != compares their text and not the addresses of
    // two char pointers.
    for (const auto& p : kIntParameters)
        if (std::string(p.field) != "startInitBallNumberField" && std::string(p.field) != "totalBallNumberField")
            m_scene.SetFieldText(p.field, Num(L.*p.member));
    for (const auto& p : kFloatParameters) m_scene.SetFieldText(p.field, Num(L.*p.member));
    m_scene.SetFieldText("freezeAvaragePercentsField", Join(L.freezeAveragePercents.value_or(std::vector<float>{})));

    // Only an entry with exactly three values can be matched to the three fields;
    // OnPowerBallEndEdit applies the same condition before it writes.
    if (L.powerUpArray) {
        for (const auto& pu : kPowerUps) {
            auto it = L.powerUpArray->find(pu.key);
            if (it == L.powerUpArray->end() || it->second.size() != 3) continue;
            for (int i = 0; i < 3; ++i) m_scene.SetFieldText(pu.fields[i], Num(it->second[i]));
        }
    }
    if (L.flowerAppearanceTimeInLevel && L.flowerAppearanceTimeInLevel->size() == 3)
        for (int i = 0; i < 3; ++i) m_scene.SetFieldText(kFlowerFields[i], Num((*L.flowerAppearanceTimeInLevel)[i]));

    // Without a chapter the iterator is a mere placeholder. The next test checks chapterLevels
    // first, so the placeholder is never compared or dereferenced.
    auto entryIt = m_scene.chapterLevels ? m_scene.chapterLevels->find(m_scene.currentLevelIndex) : std::map<int, LevelData>::iterator{};
    // Everything below needs the chapter entry, including RefreshChecks, which fetches it with
    // at(). The fields above come from the level alone and are already filled by now.
    if (!m_scene.chapterLevels || entryIt == m_scene.chapterLevels->end()) {
        LogManager::Error(LogTags::LevelBuilder, "Level {0} has no entry in its chapter", m_scene.currentLevelIndex);
        return;
    }
    LevelData& entry = entryIt->second;
    // Set without notifying, because showing a stored value is not an edit and must not run the
    // change handler.
    if (m_scene.hardLevel) m_scene.hardLevel->SetIsOnWithoutNotify(entry.hardLevel);
    const char* stars[3] = {"scoreStar1Field", "scoreStar2Field", "scoreStar3Field"};
    // Missing scores are shown as blanks: with two stored scores the third field is empty.
    for (int i = 0; i < 3; ++i)
        m_scene.SetFieldText(stars[i], i < int(entry.scoreStars.size()) ? Num(entry.scoreStars[i]) : std::string());
    if (const auto e = LevelMakerScene::EntryOfLevelType(entry.levelType)) {
        if (m_scene.levelTypeDropdown) m_scene.levelTypeDropdown->SetValueWithoutNotify(*e);
    } else {
        // The dropdown falls back to its first entry. Since the silent setter runs no handler,
        // OnLevelTypeChanged is called by hand to store that entry's type in the chapter, and it
        // must come after the setter because it reads the dropdown's value.
        if (m_scene.levelTypeDropdown) m_scene.levelTypeDropdown->SetValueWithoutNotify(0);
        OnLevelTypeChanged();
        L.timeForInsertingBalls = 200;
        LogManager::Error(LogTags::LevelBuilder, "levelTypeError======>{0}", std::string("DESTROY_ALL"));
    }
    // Runs after the type fallback so that the checks see the type and the ball insertion value as
    // they now stand.
    RefreshChecks();
    if (m_scene.levelDifficultyDropdown) m_scene.levelDifficultyDropdown->SetValueWithoutNotify(L.levelDifficulty);
    m_scene.SetFieldText("mapAreaIdInputField", Num(WGameSettings::GetMapPart(m_scene.currentLevelIndex)));
    m_scene.SetFieldText("mapAreaPartInputField", Join(WGameSettings::mapLevelParts));

    // Cleared first because the code below writes a field only when the settings hold balls for
    // this level; otherwise the previous level's balls would stay on show.
    for (const char* f : {"predefinedShooterBallsField", "predefinedPath1BallsField", "predefinedPath2BallsField"})
        m_scene.SetFieldText(f, "");
    if (m_scene.predefinedPath2BallsPanel) m_scene.predefinedPath2BallsPanel->SetActive(m_scene.levelElements.paths.size() == 2);
    const auto typesText = [](const std::vector<WBallType>& balls) {
        std::string out;
        // The comma goes before each ball but the first, so the types 1, 2 and 101 give "1,2,101".
        for (size_t i = 0; i < balls.size(); ++i) out += (i ? "," : "") + Num(static_cast<int>(balls[i]));
        return out;
    };
    // The outer list holds one ball list per path: element 0 fills the first path's field, and
    // element 1, if there is one, the second's.
    if (auto it = WGameSettings::predefinedFirstEnteringBalls.find(m_scene.currentLevelIndex);
        it != WGameSettings::predefinedFirstEnteringBalls.end() && !it->second.empty()) {
        m_scene.SetFieldText("predefinedPath1BallsField", typesText(it->second[0]));
        if (it->second.size() > 1) m_scene.SetFieldText("predefinedPath2BallsField", typesText(it->second[1]));
    }
    if (auto it = WGameSettings::predefinedFirstShooterBalls.find(m_scene.currentLevelIndex);
        it != WGameSettings::predefinedFirstShooterBalls.end())
        m_scene.SetFieldText("predefinedShooterBallsField", typesText(it->second));
}

// The caller must make sure that the level and the chapter are loaded and that the chapter has an
// entry for currentLevelIndex: both pointers are used untested, and at() throws for a missing key.
void MakerParameterForm::RefreshChecks() {
    const LevelData& entry = m_scene.chapterLevels->at(m_scene.currentLevelIndex);
    lastCheckLines = LevelChecks::CheckAndLog(m_scene.currentLevelIndex, *m_scene.currentLevel, entry, &m_scene.levelElements, m_scene.importMode);
    if (m_scene.checksText) {
        std::string text;
        for (const auto& line : lastCheckLines) text += line + "\n";
        m_scene.checksText->setText(lastCheckLines.empty() ? "All checks pass" : text);
    }
}

// The result tells whether the name belongs to one of the tables, not whether the edit was
// accepted. "OnGemCountEndEdit" returns true both for "12", which is stored, and for "abc", which
// is logged and leaves gemCount as it was.
bool MakerParameterForm::OnParameterEndEdit(const std::string& handler) {
    for (const auto& p : kIntParameters) {
        if (handler != p.handler) continue;
        if (!m_scene.currentLevel) return true;
        // The test asks whether a number was parsed, not whether it is nonzero, so "0" is stored
        // too.
        if (const auto v = ParseInt(m_scene.FieldText(p.field)))
            (*m_scene.currentLevel).*p.member = *v;
        else
            LogManager::Error(LogTags::LevelBuilder, "{0}: \"{1}\" is not a whole number", std::string(p.field),
                              m_scene.FieldText(p.field));
        return true;
    }
    for (const auto& p : kFloatParameters) {
        if (handler != p.handler) continue;
        if (!m_scene.currentLevel) return true;
        if (const auto v = ParseFloat(m_scene.FieldText(p.field)))
            (*m_scene.currentLevel).*p.member = *v;
        else
            LogManager::Error(LogTags::LevelBuilder, "{0}: \"{1}\" is not a number", std::string(p.field),
                              m_scene.FieldText(p.field));
        return true;
    }
    return false;
}

void MakerParameterForm::OnLevelDifficultyValueChange() {
    if (m_scene.currentLevel && m_scene.levelDifficultyDropdown) m_scene.currentLevel->levelDifficulty = m_scene.levelDifficultyDropdown->value();
}

void MakerParameterForm::OnBallTypeToggleValueChanged() {
    if (isRefreshing || !m_scene.currentLevel) return;
    std::vector<WBallType> colours;
    for (int c = 0; c < 6; ++c)
        if (m_scene.ballToggles[c] && m_scene.ballToggles[c]->isOn()) colours.push_back(static_cast<WBallType>(c + 1));
    // Replaces the whole list, in ascending type order whatever the order of the clicks. With all
    // toggles off an empty list is stored, not an unset one.
    m_scene.currentLevel->typeOfballs = colours;
    if (m_scene.ballTypeNumberText) m_scene.ballTypeNumberText->setText("球颜色(" + Num(int(colours.size())) + ")");
}

void MakerParameterForm::OnBallCreateRandomFactorEndEdit() {
    if (!m_scene.currentLevel) return;
    // Values are collected here and stored only after the whole text has parsed, so one bad piece
    // leaves the level's factors untouched.
    std::vector<int> values;
    for (const auto& piece : Split(m_scene.FieldText("randomesFactorForBallCreateField"))) {
        const auto v = ParseInt(piece);
        if (!v) {
            LogManager::Error(LogTags::LevelBuilder, "randomesFactorForBallCreateField: \"{0}\" is not a whole number",
                              piece);
            return;
        }
        values.push_back(*v);
    }
    m_scene.currentLevel->randomesFactorForBallsInPath = values;
}

void MakerParameterForm::OnFreezeAveragePercentsEndEdit() {
    if (!m_scene.currentLevel) return;
    std::vector<float> values;
    bool ok = true;
    for (const auto& piece : Split(m_scene.FieldText("freezeAvaragePercentsField"))) {
        const auto v = ParseFloat(piece);
        if (!v) {
            ok = false;
            break;
        }
        values.push_back(*v);
    }
    // Exactly four numbers are needed; three, five or an unreadable piece bring up the message and
    // leave the stored percentages alone.
    if (ok && values.size() == 4)
        m_scene.currentLevel->freezeAveragePercents = values;
    else
        m_scene.ShowErrorMessage("必须设置对应四个层级的比例");
    // Runs after success and failure alike: refused text is replaced by the stored values, and
    // accepted text is shown in the form Join gives it.
    m_scene.SetFieldText("freezeAvaragePercentsField", Join(m_scene.currentLevel->freezeAveragePercents.value_or(std::vector<float>{})));
}

void MakerParameterForm::OnPowerBallEndEdit(const std::string& key) {
    if (!m_scene.currentLevel) return;
    for (const auto& pu : kPowerUps) {
        if (key != pu.key) continue;
        if (!m_scene.currentLevel->powerUpArray) return;
        auto it = m_scene.currentLevel->powerUpArray->find(key);
        // The size test also guards the writes at the end, which index elements 0 to 2 of the
        // entry.
        if (it == m_scene.currentLevel->powerUpArray->end() || it->second.size() != 3) {
            LogManager::Error(LogTags::LevelBuilder, "The level has no three values for the power-up {0}", key);
            return;
        }
        // All three fields are parsed before the first write, so a bad third field cannot leave
        // the entry with two new values and one old one.
        float v[3];
        for (int i = 0; i < 3; ++i) {
            const auto parsed = ParseFloat(m_scene.FieldText(pu.fields[i]));
            if (!parsed) {
                LogManager::Error(LogTags::LevelBuilder, "{0}: \"{1}\" is not a number", std::string(pu.fields[i]),
                                  m_scene.FieldText(pu.fields[i]));
                return;
            }
            v[i] = *parsed;
        }
        for (int i = 0; i < 3; ++i) it->second[i] = v[i];
        return;
    }
}

void MakerParameterForm::OnFlowerAppearanceEndEdit() {
    if (!m_scene.currentLevel) return;
    float v[3];
    for (int i = 0; i < 3; ++i) {
        const auto parsed = ParseFloat(m_scene.FieldText(kFlowerFields[i]));
        if (!parsed) {
            LogManager::Error(LogTags::LevelBuilder, "{0}: \"{1}\" is not a number", std::string(kFlowerFields[i]),
                              m_scene.FieldText(kFlowerFields[i]));
            return;
        }
        v[i] = *parsed;
    }
    auto& times = m_scene.currentLevel->flowerAppearanceTimeInLevel;
    // Unlike a power-up, a missing flower list is created here, and a short one is padded with
    // zeros to three, so that the indexed writes below stay in range. Elements after the third are
    // kept.
    if (!times) times.emplace();
    if (times->size() < 3) times->resize(3, 0.0f);
    for (int i = 0; i < 3; ++i) (*times)[i] = v[i];
}

// Stops at the first piece that is not a number or not a known ball kind, so a text with several
// bad pieces shows one message.
void MakerParameterForm::OnPredefinendBalls(const std::string& field) {
    for (const auto& piece : Split(m_scene.FieldText(field))) {
        const auto v = ParseInt(piece);
        if (!v || !IsDefinedBallType(*v)) {
            m_scene.ShowErrorMessage("设置的球的类型不合法");
            return;
        }
    }
}

// Also called directly by RefreshLevelFields. The type is taken from the dropdown's current value,
// which therefore has to be set beforehand.
void MakerParameterForm::OnLevelTypeChanged() {
    if (!m_scene.chapterLevels || !m_scene.levelTypeDropdown) return;
    auto it = m_scene.chapterLevels->find(m_scene.currentLevelIndex);
    if (it == m_scene.chapterLevels->end()) return;
    it->second.levelType = LevelMakerScene::LevelTypeOfEntry(m_scene.levelTypeDropdown->value());
}

void MakerParameterForm::OnHardLevelToggleValueChanged() {
    if (!m_scene.chapterLevels || !m_scene.hardLevel) return;
    auto it = m_scene.chapterLevels->find(m_scene.currentLevelIndex);
    if (it != m_scene.chapterLevels->end()) it->second.hardLevel = m_scene.hardLevel->isOn();
}

void MakerParameterForm::OnScoreStarEndEdit() {
    if (!m_scene.chapterLevels) return;
    auto it = m_scene.chapterLevels->find(m_scene.currentLevelIndex);
    if (it == m_scene.chapterLevels->end()) return;
    const char* stars[3] = {"scoreStar1Field", "scoreStar2Field", "scoreStar3Field"};
    // As with the power-up times, nothing is stored until all three scores have parsed.
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const auto parsed = ParseInt(m_scene.FieldText(stars[i]));
        if (!parsed) {
            LogManager::Error(LogTags::LevelBuilder, "{0}: \"{1}\" is not a whole number", std::string(stars[i]),
                              m_scene.FieldText(stars[i]));
            return;
        }
        v[i] = *parsed;
    }
    auto& s = it->second.scoreStars;
    // Pads a short list so that the three writes below have elements to write to.
    if (s.size() < 3) s.resize(3, 0);
    for (int i = 0; i < 3; ++i) s[i] = v[i];
}

}  // namespace tamrik
