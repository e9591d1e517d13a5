/*
 * Adjusts a level to the player's record before it is played: a streak of passes leads to
 * HardenLevel, and enough fails lead to EaseLevel. GetBalancedLevel tries the streak first and
 * looks at the fails only when the streak does not qualify. Fail counts live in the static
 * levelFails map, loaded on first need and written back whole by SetLevelFail, while the pass
 * counter sits in the property table. Where the player stands is asked through IBalanceProgress,
 * which SetProgress can replace.
 */
#include "level/WLevelBalanceSystem.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/PindleGame.h"
#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "data/DataText.h"
#include "data/LevelHelper.h"
#include "data/WPlayerPrefs.h"
#include "engine/SettingsStore.h"
#include "level/LevelLinks.h"
#include "level/WMetaData.h"

namespace tamrik {

namespace {
PlainBalanceProgress g_plainProgress;
PlayerBalanceProgress g_playerProgress;
IBalanceProgress* g_progress = nullptr;

// A stored fail history that could not be read is kept here rather than overwritten.
constexpr const char* kUnreadableFailsKey = "userLevelFail_unreadable";

struct EasingRow {
    int applies;           // fails from which the row applies
    int extraFrom;         // fails from which further steps come
    int extraEvery;        // further steps when (fails - extraFrom) divides by this
    int extraDivisor;      // further step count: 1 + min(fails / this, 3)
    const char* suffix;
};

// One row per difficulty class 0..4.
constexpr EasingRow kEasingRows[] = {
    {5, 7, 2, 10, "_LEVEL1"},
    {10, 15, 3, 20, "_LEVEL2"},
    {15, 20, 3, 30, "_LEVEL3"},
    {20, 27, 4, 40, "_LEVEL4"},
    {25, 35, 5, 50, "_LEVEL5"},
};
}  // namespace

int PlayerBalanceProgress::GetHighestLevelUserWon() { return LevelHelper::Instance().GetHighestLevelUserWon(); }
bool PlayerBalanceProgress::IsLeagueLevel() { return WMetaData::levelProgressType == LevelProgressType::League; }
int PlayerBalanceProgress::LeagueId() {
    const std::optional<LeagueLevel> league = LevelLinks::Meta().League();
    return league ? league->LeagueId : 0;
}
int PlayerBalanceProgress::LeagueLevelNo() {
    const std::optional<LeagueLevel> league = LevelLinks::Meta().League();
    return league ? league->LevelNo : 0;
}

// Only the pointer is kept, so the object must outlive its use here. Null goes back to the
// player's own progress.
void WLevelBalanceSystem::SetProgress(IBalanceProgress* progress) { g_progress = progress; }
IBalanceProgress& WLevelBalanceSystem::Progress() { return g_progress ? *g_progress : g_playerProgress; }
PlainBalanceProgress& WLevelBalanceSystem::PlainProgress() { return g_plainProgress; }

// The loaded flag has to fall together with the map: an emptied map still marked as loaded would
// be saved over the stored history.
void WLevelBalanceSystem::ResetStatics() {
    levelFails.clear();
    failsLoaded = false;
    g_plainProgress = PlainBalanceProgress();
    g_progress = nullptr;
}

// League keys are negative to keep them apart from ordinary level numbers: league 7, level 3 gives
// -30007. In a league the level argument is ignored.
int WLevelBalanceSystem::LevelKey(int level) {
    IBalanceProgress& p = Progress();
    if (p.IsLeagueLevel()) return -(p.LeagueId() + p.LeagueLevelNo() * 10000);
    return level;
}

int WLevelBalanceSystem::ConsecutivePasses() {
    const auto stored = CoreLinks::Properties().FindValueByKey(kPassCounterKey);
    if (!stored) return 0;
    return ParseInt32(stored).value_or(0);
}

void WLevelBalanceSystem::LoadLevelFail() {
    if (failsLoaded) return;
    // Set before reading, so an empty or unreadable history is handled once and not on each call.
    failsLoaded = true;
    const std::string text = WPlayerPrefs::GetUserLevelPlayed();
    if (text.empty()) return;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const std::exception&) {
        // Null is not an object, so broken JSON joins the path for valid JSON of the wrong shape.
        doc = nullptr;
    }
    if (!doc.is_object()) {
        LogManager::Error(LogTags::Level, "The stored level fails under {0} can not be read; kept under {1}", kFailsKey,
                          kUnreadableFailsKey);
        // Copied at once, because the next SaveFails replaces the original text with a map that
        // does not hold it.
        engine::SettingsStore::SetString(kUnreadableFailsKey, text);
        engine::SettingsStore::Save();
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto key = ParseInt32(it.key());
        if (!key || !it.value().is_number_integer()) {
            LogManager::Warning(LogTags::Level, "Skipping the stored level fail entry {0}", it.key());
            continue;
        }
        levelFails[*key] = it.value().get<int>();
    }
}

bool WLevelBalanceSystem::SaveFails() {
    nlohmann::json obj = nlohmann::json::object();
    for (const auto& [key, count] : levelFails) obj[std::to_string(key)] = count;
    WPlayerPrefs::SetUserLevelPlayed(obj.dump());
    return WPlayerPrefs::Save();
}

// Changes the caller's level in place and returns the same reference, so a second call on one
// record would adjust it again.
WLevel& WLevelBalanceSystem::GetBalancedLevel(WLevel& level) {
    if (!failsLoaded) LoadLevelFail();
    IBalanceProgress& progress = Progress();
    const int highest = progress.GetHighestLevelUserWon();
    const bool league = progress.IsLeagueLevel();
    // Outside a league only the next unwon level is balanced: with 16 won, that is level 17.
    if (level.levelIndex != highest + 1 && !league) return level;

    const int passes = ConsecutivePasses();
    if (passes >= 5 && highest >= 16) {
        HardenLevel(level, passes);
        return level;
    }

    auto it = levelFails.find(LevelKey(level.levelIndex));
    const int fails = it == levelFails.end() ? 0 : it->second;
    const int d = level.levelDifficulty;
    // The difficulty indexes the table, so classes without a row leave the level as it is.
    if (d < 0 || d >= static_cast<int>(std::size(kEasingRows))) return level;
    const EasingRow& row = kEasingRows[d];
    if (fails < row.applies) return level;

    EaseLevel(level, true);
    if (fails >= row.extraFrom && (fails - row.extraFrom) % row.extraEvery == 0) {
        // With difficulty 0 and 11 fails, 11 - 7 divides by 2 and 1 + 11 / 10 gives 2 further
        // steps. With 8 fails only the first step runs.
        const int steps = 1 + std::min(fails / row.extraDivisor, 3);
        for (int i = 0; i < steps; ++i) EaseLevel(level, false);
    }
    PindleGame::instance().Event("LevelBalance", std::to_string(level.levelIndex) + row.suffix);
    return level;
}

void WLevelBalanceSystem::HardenLevel(WLevel& level, int p) {
    level.chakraSpeedIncrease *= 0.85f;
    if (p > 10) level.speedOfBallInPath += 1;
    // The addition grows with the streak: 20 at five passes, 34 at twelve.
    if (level.timeToCompleteLevel <= 0.0f) level.timeForInsertingBalls += 2 * p + 10;
}

// A further step drops the first and the sixth run of one, so 1, 2, 1, 3 becomes 2, 1, 3. Repeated
// steps work on the already thinned list and so remove more.
std::vector<int> WLevelBalanceSystem::ThinSingleRuns(const std::vector<int>& runs, bool firstStep) {
    if (firstStep || runs.empty()) return runs;
    std::vector<int> out;
    int ones = 0;
    for (int v : runs) {
        if (v == 1) {
            ++ones;
            if (ones == 1 || ones == 6) continue;
        }
        out.push_back(v);
    }
    // Ball entry needs at least one run length; a lone run of one stays.
    if (out.empty()) return runs;
    return out;
}

// On the first step 8, 20, 5 becomes 7, 18, 6; a further step changes only the maximum, to 16.
// Entries with fewer than three values are skipped because all three are indexed.
void WLevelBalanceSystem::EasePowerUps(PowerUpMap& powerUps, bool firstStep) {
    for (auto& [key, v] : powerUps) {
        if (v.size() < 3) continue;
        if (v[0] == 0.0f && v[1] == 0.0f) continue;
        if (v[1] > 10.0f) v[1] -= 2.0f;
        if (firstStep) {
            if (v[2] > 0.0f) v[2] += 1.0f;
            if (v[0] > 4.0f) v[0] -= 1.0f;
        }
    }
}

void WLevelBalanceSystem::EaseLevel(WLevel& level, bool firstStep) {
    if (level.randomesFactorForBallsInPath)
        level.randomesFactorForBallsInPath = ThinSingleRuns(*level.randomesFactorForBallsInPath, firstStep);
    // 0.6 becomes 0.9 and 1.0 becomes 1.2.
    if (firstStep && level.chakraSpeedIncrease != 0.0f)
        level.chakraSpeedIncrease *= static_cast<double>(level.chakraSpeedIncrease) < 0.8 ? 1.5f : 1.2f;
    // 0 picks the default speeds, so it must not be counted down to -1.
    if (firstStep && level.speedOfBallInPath != 0) level.speedOfBallInPath -= 1;
    if (level.powerUpArray) EasePowerUps(*level.powerUpArray, firstStep);
    for (float* rate : {&level.gummyAverageShow, &level.SnowBallHoleAverage, &level.GummyHoleAverage})
        if (*rate > 0.0f) *rate = std::max(*rate - 1.0f, 5.0f);
    // Further steps run after the first one, so 2 remains when there were any.
    WMetaData::isLevelEasier = firstStep ? 1 : 2;
}

bool WLevelBalanceSystem::SetLevelFail(int level, bool failed) {
    if (!failsLoaded) LoadLevelFail();
    IBalanceProgress& progress = Progress();
    // Nothing to record counts as success.
    if (level != progress.GetHighestLevelUserWon() + 1 && !progress.IsLeagueLevel()) return true;
    const int key = LevelKey(level);
    // A pass keeps an existing count and otherwise stores 0, which GetNUmberOfFailsForLevel can
    // tell from -1 for an untried level.
    if (failed)
        ++levelFails[key];
    else
        levelFails.try_emplace(key, 0);
    return SaveFails();
}

int WLevelBalanceSystem::GetNUmberOfFailsForLevel(int level) {
    // Read the stored history first: before it is loaded every level would look untried.
    if (!failsLoaded) LoadLevelFail();
    // A level of 0 or below is used as the key itself, so a negative league key can be looked up
    // directly.
    const int key = (level > 0 && Progress().IsLeagueLevel()) ? LevelKey(level) : level;
    auto it = levelFails.find(key);
    return it == levelFails.end() ? -1 : it->second;
}

int WLevelBalanceSystem::GetNUmberOfAllFails() {
    int sum = 0;
    for (const auto& [key, count] : levelFails) sum += count;
    return sum;
}

void WLevelBalanceSystem::AddConsecutivePassCount() {
    IPropertyTable& table = CoreLinks::Properties();
    const auto stored = table.FindValueByKey(kPassCounterKey);
    if (!stored) {
        table.UpdateOrCreateValueByKey(kPassCounterKey, "1");
        return;
    }
    const int n = ParseInt32(stored).value_or(0);
    const std::string next = std::to_string(n + 1);
    table.UpdateOrCreateValueByKey(kPassCounterKey, next);
    // n is the count before this pass, so the event first goes out on the sixth pass in a row.
    if (n > 4) PindleGame::instance().Event("ConsecutivePass", next);
}

void WLevelBalanceSystem::ResetConsecutivePassCounter() {
    CoreLinks::Properties().UpdateOrCreateValueByKey(kPassCounterKey, "0");
}

std::string WLevelBalanceSystem::FailsToText() {
    std::string out;
    for (const auto& [key, count] : levelFails) out += std::to_string(key) + " - " + std::to_string(count) + ";";
    return out;
}

std::string WLevelBalanceSystem::PowerUpsToText(const PowerUpMap& map) {
    std::string out;
    for (const auto& [key, v] : map) {
        out += key + ":";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + FloatText(v[i]);
    }
    return out;
}

// Uses the factors of EaseLevel's first step on a bare number: 0.5 gives 0.75.
float WLevelBalanceSystem::ScaleChakraIncrease(float value, bool firstStep) {
    if (value != 0.0f && firstStep) return value * (static_cast<double>(value) < 0.8 ? 1.5f : 1.2f);
    return value;
}

int WLevelBalanceSystem::DecrementIfSet(int value, bool flag) { return flag && value != 0 ? value - 1 : value; }

}  // namespace tamrik
