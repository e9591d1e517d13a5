/*
 * Moves the level clock a frame at a time and fills in the header around it. Update changes
 * m_hud.tempTimeInLevel up or down by level type, refreshes the text field, then derives the bar's
 * fill from levelProgress and m_hud.maxAmount. SetLevelProgressBar has to run first, since it
 * resets levelProgress and chooses the maxAmount that Update divides by. Text goes through two
 * small caches, one for times and one for counts, so the field is written only when its content
 * would differ.
 */
#include "level_features/HudClock.h"

#include <cmath>
#include <cstdint>

#include "core/Format.h"
#include "core/LogManager.h"
#include "core/SlowCheckTime.h"
#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelLinks.h"
#include "level/WEndLevel.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level_features/WDragonfly.h"
#include "level_features/WHUD.h"
#include "level_features/WVaduvor.h"

namespace tamrik {

namespace {
// A blank text gives an empty result. Otherwise the second search must succeed too, as a non-blank
// character is known to exist.
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The frame the progress bar's fill sits in; the fill itself when it stands alone.
engine::GameObject* ProgressBarObject(engine::ui::Image* fill) {
    // The parent counts as the frame only when its name is exactly "ProgressBar"; renaming that
    // object would leave the frame on screen and switch the fill alone.
    engine::Transform* parent = fill->transform()->parent();
    if (parent && parent->gameObject()->name() == "ProgressBar") return parent->gameObject();
    return fill->gameObject();
}

// A limit of exactly 0 means an untimed level, and a missing main reads as untimed too.
bool HasTimeLimit(const WMain* main) { return main && main->currentLevel.timeToCompleteLevel != 0.0f; }
}  // namespace

// ---- Clock ----------------------------------------------------------------------------------

void HudClock::Update() {
    WMain* main = WMain::Instance();
    if (!main || WMain::rewindActive() || !main->gameIsStarted) return;
    // Every twentieth frame is left out, as the display's other slow checks are.
    if (SlowCheckTime::ShouldPass() || WMain::isGamePaused) return;
    const float delta = engine::Time::deltaTime();
    const bool held = main->TimerInstance()->SpecialBlock;
    const LevelType type = WMetaData::GetCurrentLevelType();
    const bool countsUp = (type == LevelType::DESTROY_ALL || type == LevelType::DRAGONFLY) && !HasTimeLimit(main);
    if (countsUp) {
        if (!held) m_hud.tempTimeInLevel += delta;
    } else {
        if (!held) m_hud.tempTimeInLevel -= delta;
        // Tested even while held, so the end flag is raised again on each pass at zero. The clamp
        // also matters for the text: 0 reads "0:00", while -0.01 would read just "0".
        if (m_hud.tempTimeInLevel <= 0.0f) {
            m_hud.tempTimeInLevel = 0.0f;
            WEndLevel::TimeEqualZero = true;
        }
    }
    UpdateTimeInOfLevelInHud();
    // Dragonfly and stand levels only needed their count refreshed above; their progress bar is
    // hidden, so they stop here.
    if (type != LevelType::DESTROY_ALL && type != LevelType::TIMED) return;
    if (!held) {
        // A clearing level's bar mirrors the clock, but a timed level's clock runs down, so its
        // elapsed time is summed separately. With maxAmount 60 and 15 s gone the fill is 0.25; a
        // maxAmount of 0 gives an empty bar, not a division by zero.
        if (type == LevelType::DESTROY_ALL) levelProgress = m_hud.tempTimeInLevel;
        else levelProgress += delta;
    }
    if (engine::ui::Image* fill = GameProgressFillBar.get())
        fill->setFillAmount(m_hud.maxAmount > 0.0f ? levelProgress / m_hud.maxAmount : 0.0f);
}

void HudClock::UpdateTimeInOfLevelInHud() {
    engine::ui::Text* field = CurrentTimeText.get();
    if (!field) return;
    switch (WMetaData::GetCurrentLevelType()) {
        case LevelType::DRAGONFLY: {
            WMain* main = WMain::Instance();
            ShowCount(field, main ? main->dragonFlyLeftToCollect : 0, "x");
            break;
        }
        case LevelType::VADUVOR: ShowCount(field, WVaduvor::GetNumerOfStandsLeft(), ""); break;
        case LevelType::DESTROY_ALL:
        case LevelType::TIMED: {
            // The clock's text changes once a second: it is made again only then.
            const int64_t shown = ClockShownValue(m_hud.tempTimeInLevel);
            // m_clockShown starts at -2, which ClockShownValue cannot return, so the first pass
            // writes the text. Comparing the field's text as well restores the clock after other
            // code wrote there.
            if (shown != m_clockShown || field->text() != m_clockText) {
                m_clockText = FloatSecondsToTimeFormat(m_hud.tempTimeInLevel);
                m_clockShown = shown;
                field->setText(m_clockText);
            }
            break;
        }
        default: break;
    }
}

// A count left to take, after its prefix: its text is made again only when the count changed
// or something else wrote the field, not every frame.
void HudClock::ShowCount(engine::ui::Text* field, int64_t count, const char* prefix) {
    // The prefix is not compared, so a caller that changed it alone would keep the old text; each
    // level type passes a fixed one.
    if (count == m_countShown && field->text() == m_countText) return;
    m_countText = prefix;
    m_countText += std::to_string(count);
    m_countShown = count;
    field->setText(m_countText);
}

// The whole seconds to the nearest millisecond, twice over, plus one for the wider form past
// ten minutes; -1 for no time (not a number, endless or negative).
int64_t HudClock::ClockShownValue(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) return -1;
    // Rounding to milliseconds first absorbs float noise: 59.9996 becomes 60000 ms and counts as
    // 60 s, while 59.9 stays at 59. Doubling frees the lowest bit for the format flag, so 60 s
    // gives 120 and 605 s gives 1211.
    const int64_t total = std::llround(static_cast<double>(seconds) * 1000.0) / 1000;
    return total * 2 + (seconds > 600.0f ? 1 : 0);
}

std::string HudClock::FloatSecondsToTimeFormat(float seconds) {
    // Not a number, an endless time and a negative one all read "0".
    const int64_t shown = ClockShownValue(seconds);
    if (shown < 0) return "0";
    // Shown as a time of day: whole seconds, minutes wrapping at 60, no hours.
    const int64_t total = shown / 2;
    const int secs = static_cast<int>(total % 60);
    const int minutes = static_cast<int>((total / 60) % 60);
    // The wider form differs only once the minutes wrap: 3605 s gives 7211 and reads "00:05",
    // while 5 s gives 10 and reads "0:05".
    return shown % 2 ? Format("{0:00}:{1:00}", minutes, secs) : Format("{0}:{1:00}", minutes, secs);
}

// ---- Start: progress bar, badge, header -----------------------------------------------------

void HudClock::SetLevelProgressBar() {
    WMain* main = WMain::Instance();
    engine::ui::Image* fill = GameProgressFillBar.get();
    switch (WMetaData::GetCurrentLevelType()) {
        case LevelType::DRAGONFLY:
        case LevelType::VADUVOR:
            if (fill) ProgressBarObject(fill)->SetActive(false);
            break;
        case LevelType::DESTROY_ALL:
        case LevelType::TIMED: {
            if (fill) ProgressBarObject(fill)->SetActive(true);
            levelProgress = 0.0f;
            if (fill) fill->setFillAmount(0.0f);
            if (main)
                m_hud.maxAmount = WMetaData::GetCurrentLevelType() == LevelType::DESTROY_ALL
                                ? static_cast<float>(main->currentLevel.timeForInsertingBalls)
                                : main->currentLevel.timeToCompleteLevel;
            break;
        }
        default: break;
    }
}

void HudClock::SetLevelTypeImage() {
    engine::ui::Image* badge = LevelTypeImage.get();
    if (!badge) return;
    WMain* main = WMain::Instance();
    // Stays null for a timed level without a limit or a dragonfly level whose average is 0, and
    // the badge is then left untouched. Each comma joins two assignments, so sprite and scale are
    // set under the same condition.
    const std::string* sprite = nullptr;
    float scale = 0.0f;
    switch (WMetaData::GetCurrentLevelType()) {
        case LevelType::DESTROY_ALL: sprite = &LevelTypeClear, scale = 0.2f; break;
        case LevelType::TIMED:
            if (HasTimeLimit(main)) sprite = &LevelTypeTimed, scale = 0.3f;
            break;
        case LevelType::DRAGONFLY:
            if (WDragonfly::dragonflyAverageShow != 0.0f) sprite = &LevelTypeRelease, scale = 0.25f;
            break;
        case LevelType::VADUVOR: sprite = &LevelTypeVaduvor, scale = 0.2f; break;
        default: break;
    }
    if (!sprite) return;
    badge->setSprite(engine::Sprites::Load(*sprite));
    badge->transform()->setLocalScale({scale, scale, 0.0f});
    badge->SetNativeSize();
}

void HudClock::SetLevelHeader() {
    std::string title;
    int number = WMetaData::currentLevel;
    // A league stage shows the league's own LevelNo; if the league cannot be had, the number stays
    // WMetaData::currentLevel under the stage title.
    if (WMetaData::levelProgressType == LevelProgressType::League) {
        title = Trim(WLocalization::Get("Stage"));
        if (const std::optional<LeagueLevel> league = LevelLinks::Meta().League()) number = league->LevelNo;
        else LogManager::Error(LogTags::Common, "A league stage without the league; the header shows level {0}", number);
    } else {
        title = Trim(WLocalization::Get("Level"));
    }
    if (engine::ui::Text* t = LevelTitleText.get()) t->setText(title);
    if (engine::ui::Text* t = CurrentLevelText.get()) t->setText(std::to_string(number));
}

void HudClock::SetSettingsButtonInteractable(bool on) {
    if (SettingsButton) SettingsButton->setInteractable(on);
}

}  // namespace tamrik
