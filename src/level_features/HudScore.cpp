// The display's score: the counter, the bar with its stars, and the floating labels.
#include "level_features/HudScore.h"

#include <algorithm>

#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelSounds.h"
#include "level/WGameSettings.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level_features/VyxScoreBarStar.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"

namespace tamrik {

namespace {
// Match points by combo counter: the label's text key (with " x1" / " x2" for the first two)
// and the bonus on top of 50 a ball. Longer chain reactions score as the last row.
struct ComboRow {
    const char* key;
    const char* suffix;
    int bonus;
};
// The combo counter is the row index. Row 0 is a placeholder: IncreseScoreTask handles counter 0
// apart, so the null key is not looked up. Three balls at counter 7 use row 5 and score 150 +
// 12000 = 12150.
constexpr ComboRow kComboTable[] = {
    {nullptr, nullptr, 0},     {"combo", " x1", 1000}, {"combo", " x2", 1500},
    {"nice", nullptr, 3000},   {"awesome", nullptr, 6000}, {"fantastic", nullptr, 12000},
};
constexpr int kTopCombo = 5;

int LevelScore() {
    WMain* main = WMain::Instance();
    return main ? main->scoreInCurrentLevel : 0;
}

// Red is the highest byte and alpha the lowest: 0xFF800000 gives red 1, green about 0.5, blue 0
// and alpha 0.
engine::Color ColorFromRgba(uint32_t rgba) {
    return engine::Color(float((rgba >> 24) & 0xFF) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
                         float((rgba >> 8) & 0xFF) / 255.0f, float(rgba & 0xFF) / 255.0f);
}
}  // namespace

// Looks the level up with find, so asking for an unknown level adds no entry to the table. The
// length of the list is not checked here; callers must do that before they index it.
const std::vector<int>& HudScore::StarThresholds() {
    static const std::vector<int> none;
    auto& table = WMetaData::GetAllLevelsData();
    auto it = table.find(WMetaData::currentLevel);
    if (it == table.end()) return none;
    return it->second.scoreStars;
}

// Stars are numbered from 1 to 3; another number, or an unset widget, gives null.
engine::GameObject* HudScore::StarMarker(int k) const {
    const engine::Ref<engine::GameObject>* markers[] = {&ScoreStarEmpty1, &ScoreStarEmpty2, &ScoreStarEmpty3};
    return k >= 1 && k <= 3 ? markers[k - 1]->get() : nullptr;
}

engine::GameObject* HudScore::FullStar(int k) const {
    const engine::Ref<engine::GameObject>* stars[] = {&ScoreStarFull1, &ScoreStarFull2, &ScoreStarFull3};
    return k >= 1 && k <= 3 ? stars[k - 1]->get() : nullptr;
}

void HudScore::SetUpScore() {
    if (CurrentScoreText) CurrentScoreText->setText("0");
    displayedScore = 0;
    if (ScoreFillBar) ScoreFillBar->setFillAmount(0.0f);
    // The levels table is loaded here if nothing has filled it yet. This must come before
    // StarThresholds, which would otherwise find no entry.
    if (WMetaData::GetAllLevelsData().empty()) {
        const auto table = WMetaData::DeserializeLevelsDataFromJSON(WGameSettings::GetMapPart(WMetaData::currentLevel));
        WMetaData::SetAllLevelsData(&table);
    }
    const std::vector<int>& stars = StarThresholds();
    if (stars.size() < 3 || stars[2] <= 0) {
        // Without the level's stars the bar stays empty and no star can be lit.
        LogManager::Error(LogTags::Common, "WHUD: level {0} has no star scores", WMetaData::currentLevel);
        // A maximum of 0 makes UpdateScoreBar keep the fill at 0 instead of dividing by it.
        scoreBarMax = 0.0f;
        return;
    }
    scoreBarMax = float(stars[2]);
    const float t3 = float(stars[2]);
    // Each marker stands at its threshold's share of the third star's score, with a slight
    // adjustment for the first and the last. Thresholds 1000, 2000 and 4000 put the markers at
    // 0.2475, 0.5 and 1.02 of the bar's length.
    const float xs[3] = {WHUD::kScoreBarLength * 0.99f * float(stars[0]) / t3, WHUD::kScoreBarLength * float(stars[1]) / t3,
                         WHUD::kScoreBarLength * 1.02f * (t3 / t3)};
    for (int k = 1; k <= 3; ++k)
        if (engine::GameObject* marker = StarMarker(k)) marker->transform()->setLocalPosition({xs[k - 1], 0.0f, 0.0f});
}

void HudScore::UpdateScoreBar() {
    if (!ScoreFillBar) return;
    // With a maximum of 4000, a bar score of 1000 fills a quarter, and 5000 is capped at a full
    // bar.
    ScoreFillBar->setFillAmount(scoreBarMax > 0.0f ? std::min(float(WHUD::barScore) / scoreBarMax, 1.0f) : 0.0f);
}

// The level score itself changes at once; the text and the bar catch up in routines of their own.
// Without a WMain nothing happens, not even the label.
void HudScore::IncreseScore(int points, engine::Vector3 position, const std::string& label, uint32_t color,
                        const std::string& secondText, int comboIndex) {
    WMain* main = WMain::Instance();
    if (!main) return;
    // One counting routine at a time may run, since it works from the shared temp fields that are
    // overwritten below.
    if (m_countRoutine) {
        m_hud.StopRoutine(m_countRoutine);
        m_countRoutine = {};
        // The new count starts from the score before this increase: the text shows it at once,
        // so a quick run of increases (a combo, the level's closing bonuses) moves the text
        // along with the bar and its stars instead of holding an old number until it ends.
        displayedScore = main->scoreInCurrentLevel;
        if (CurrentScoreText) CurrentScoreText->setText(std::to_string(displayedScore));
    }
    CreateScoreLabel(points, position, label, color, secondText, comboIndex);
    const int before = main->scoreInCurrentLevel;
    tempStartScoreOnAdding = before;
    tempDifferenceOfScoreOnAdding = points;
    tempTimeCounterForIncreasingScore = 0.0f;
    // The bar restarts from the score before this increase, even if an earlier fill had not got
    // that far.
    WHUD::barScore = before;
    main->scoreInCurrentLevel += points;
    const int after = main->scoreInCurrentLevel;

    // A tenth of the points per frame fills the bar in about ten frames: 250 points move it by 25.
    // Below 10 points the division would give 0 and the bar would never arrive, so the step is 1.
    // A loss gives a negative step, and FillScoreBar then snaps to the new score on its first
    // pass.
    const int step = (points >= 10 || points <= -10) ? points / 10 : 1;
    m_hud.StartRoutine(FillScoreBar(step));

    const std::vector<int>& stars = StarThresholds();
    for (int k = 1; k <= 3 && k <= int(stars.size()); ++k) {
        const int threshold = stars[size_t(k - 1)];
        // A star lights only on the increase that crosses its threshold, so its animation is not
        // repeated by later points. One increase can light several: going from 900 to 2100 passes
        // both 1000 and 2000.
        if (before >= threshold || after < threshold) continue;
        if (engine::GameObject* full = FullStar(k))
            if (auto* image = full->GetComponent<engine::ui::Image>()) image->setEnabled(true);
        if (engine::GameObject* marker = StarMarker(k))
            if (auto* star = marker->GetComponent<VyxScoreBarStar>()) star->PlayWinAnimation(k - 1);
    }
    m_countRoutine = m_hud.StartRoutine(CountScoreText());
}

void HudScore::IncreseScoreTask(int count, engine::Vector3 position) {
    WMain* main = WMain::Instance();
    const int combo = main ? main->comboCounter : 0;
    int points = 50 * count;
    std::string label;
    // A match at counter 0 scores its balls alone and counts toward the strike bonus instead. A
    // missing WMain also reads as 0; IncreseScore then adds nothing, but the chakra meter still
    // hears of the balls.
    if (combo == 0) {
        if (main) main->IncrementStrikeBonus(position);
    } else if (combo > 0) {
        const ComboRow& row = kComboTable[std::min(combo, kTopCombo)];
        label = WLocalization::Get(row.key);
        if (row.suffix) label += row.suffix;
        points += row.bonus;
    }
    // A negative counter is no combo at all: the match scores its balls only, without style.
    const int style = combo < 0 ? WHUD::kStyleNone : std::min(combo, kTopCombo);
    IncreseScore(points, position, label, 0, "", style);
    WChakraNew::ActionHappenedStatic(count);
}

// Bypasses the combo counter, so neither a combo bonus nor the strike bonus applies: 4 balls give
// 200.
void HudScore::IncreseScoreSpecial(int count, engine::Vector3 position) {
    IncreseScore(50 * count, position, "", 0, "", WHUD::kStyleNone);
    WChakraNew::ActionHappenedStatic(count);
}

// The 1000 is added once per call, not per ball: 4 balls give 1400.
void HudScore::IncreseScoreBooster(int count, engine::Vector3 position) {
    IncreseScore(100 * count + 1000, position, "", 0, "", WHUD::kStyleNone);
    WChakraNew::ActionHappenedStatic(count);
}

// The line break stays even when the label is empty, so 1000 points alone read "\n+1000".
// PopScoreOnMatch3 compares against exactly that text, so a change of format must be made in both
// places.
std::string HudScore::ScoreLabelText(int points, const std::string& label) {
    return points != 0 ? label + "\n+" + std::to_string(points) : label;
}

void HudScore::CreateScoreLabel(int points, engine::Vector3 position, const std::string& label, uint32_t color,
                            const std::string&, int comboIndex) {
    // Keep the record bounded over a long level.
    if (labels.size() >= 1024) labels.erase(labels.begin(), labels.begin() + 512);
    labels.push_back({points, position, ScoreLabelText(points, label), color, comboIndex});
    m_hud.StartRoutine(PopScoreOnMatch3(points, position, label, color, comboIndex));
}

// Climbs in steps of 0.05 s for about half a second. The elapsed time doubled is the fraction
// shown: at 0.25 s an increase of 1000 has added 500.
engine::Routine HudScore::CountScoreText() {
    co_yield engine::WaitSeconds(0.05);
    for (;;) {
        co_yield engine::WaitSeconds(0.05);
        if (tempTimeCounterForIncreasingScore < 0.5f) {
            tempTimeCounterForIncreasingScore += 0.05f;
            displayedScore = tempStartScoreOnAdding +
                             engine::Mathf::RoundToInt(tempTimeCounterForIncreasingScore * float(tempDifferenceOfScoreOnAdding) * 2.0f);
            if (CurrentScoreText) CurrentScoreText->setText(std::to_string(displayedScore));
        } else {
            // The last step takes the real level score, which removes any rounding left by the
            // climb.
            displayedScore = LevelScore();
            if (CurrentScoreText) CurrentScoreText->setText(std::to_string(displayedScore));
            // An empty handle tells IncreseScore that no count is running and there is nothing to
            // stop.
            m_countRoutine = {};
            co_return;
        }
    }
}

engine::Routine HudScore::FillScoreBar(int step) {
    for (;;) {
        WHUD::barScore += step;
        // The goal is read again on each pass, so points added meanwhile extend the climb. On
        // reaching or passing it the bar score is set to the goal exactly, which keeps a coarse
        // step from overshooting.
        const int score = LevelScore();
        if (WHUD::barScore < score) {
            UpdateScoreBar();
            co_yield engine::WaitNextFrame();
        } else {
            WHUD::barScore = score;
            UpdateScoreBar();
            co_return;
        }
    }
}

// The label is taken by value because the routine outlives the caller's string across its waits.
engine::Routine HudScore::PopScoreOnMatch3(int points, engine::Vector3 position, std::string label, uint32_t color,
                                       int comboIndex) {
    const std::string text = ScoreLabelText(points, label);
    // One world unit counts as 100 canvas units before the scaling below.
    const engine::Vector3 canvasPoint{position.x * 100.0f, position.y * 100.0f, -2.0f};
    const engine::Color outline = ColorFromRgba(color);
    // From world units to the display's canvas units for this screen's shape.
    const float width = float(std::max(1, engine::Screen::width()));
    const float aspect = float(engine::Screen::height()) / width;
    const bool tall = aspect >= 1.778f;
    // On screens below the 1.778 ratio both scales come to about 0.937, whatever the shape. On
    // taller ones they part: at a ratio of 2, x is scaled by 3.2 / 3.84, about 0.833, and y by 6.4
    // / 7.36, about 0.870.
    const float xScale = (1280.0f / aspect * 0.5f / 100.0f) / (tall ? 3.84f : 1366.0f / aspect / 100.0f * 0.5f);
    const float yScale = 6.4f / (tall ? aspect * 736.0f / 100.0f * 0.5f : 6.83f);

    co_yield engine::WaitSeconds(WHUD::kLabelDelay);

    engine::GameObject* go = nullptr;
    engine::Animator* animator = nullptr;
    // Without a template the routine goes on with no object, so the combo sounds below still play.
    if (ScoreLbl) {
        go = engine::Instantiate(*ScoreLbl, m_hud.transform());
        go->setName("HUDlbl" + text);
        if (auto* textChild = go->GetComponentInChildren<engine::ui::Text>(true)) textChild->setText(text);
        if (auto* effect = go->GetComponentInChildren<engine::ui::Outline>(true))
            effect->setEffectColor({outline.r, outline.g, outline.b, 1.0f});
        go->transform()->SetAsLastSibling();
        go->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        go->transform()->setLocalPosition({canvasPoint.x * xScale, canvasPoint.y * yScale, -2.0f});
        animator = go->GetComponent<engine::Animator>();
    }
    auto play = [animator](const char* state) {
        if (animator) animator->Play(state);
    };

    WMain* main = WMain::Instance();
    // The dragonfly is recognised by its text alone, 1000 points with no label. The flag is
    // cleared only once a label was really enlarged.
    if (go && main && main->firstEverDragonfly && text == "\n+1000") {
        // The first dragonfly caught shows its points large.
        go->transform()->setLocalScale({2.5f, 2.5f, 2.5f});
        main->firstEverDragonfly = false;
    }
    if (go && !text.empty() &&
        (text == WLocalization::Get("reverse_activated") || text == WLocalization::Get("slow_activated") ||
         text == WLocalization::Get("stop_activated"))) {
        // A power-up announcement shows beside the shooter, on the side toward the middle.
        if (WShooter* shooter = WShooter::instance()) {
            const engine::Vector3 s = shooter->transform()->position();
            const engine::Vector3 at = go->transform()->position();
            // A shooter at x -1 puts the label at x 1, and one at x 1 puts it at -1; the label
            // keeps its own depth.
            go->transform()->setPosition({s.x <= 0.0f ? s.x + 2.0f : s.x - 2.0f, s.y, at.z});
        }
        play("Powerups_label_in");
    }
    // Combo styles end at 5 because IncreseScoreTask caps the counter there. Style 2 has a sound
    // but no animation of its own.
    switch (comboIndex) {
        case 2: LevelSounds::Play(AudioTag::Combo1, PlayMode::Multiple); break;
        case 3: play("Combo_nice"); LevelSounds::Play(AudioTag::Combo2, PlayMode::Multiple); break;
        case 4: play("Combo_awesome"); LevelSounds::Play(AudioTag::Combo3, PlayMode::Multiple); break;
        case 5: play("Combo_fantastic"); LevelSounds::Play(AudioTag::Combo4, PlayMode::Multiple); break;
        case WHUD::kStyleCharm: play("BonusCharm"); LevelSounds::Play(AudioTag::FlowerScore, PlayMode::Frame); break;
        case WHUD::kStyleStrike: play("Strike"); LevelSounds::Play(AudioTag::Strike, PlayMode::Frame); break;
        case WHUD::kStyleGapBonus: play("GapBonus"); break;
        default: break;
    }
    // The lifetime runs from here, after the initial delay, so the delay does not shorten the time
    // on screen.
    if (go) engine::Object::Destroy(go, WHUD::kLabelLifetime);
}

}  // namespace tamrik
