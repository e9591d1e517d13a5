/*
 * Builds the popup shown after a won level and, on its first showing, also books the win.
 * Arranging reads the player's earlier result, sets up the star display and only then settles: it
 * notifies observers, saves the score, grants rewards and sends the commands to the back end. The
 * order matters, because the star gain and the first-win test compare against the state before
 * saving, while the reward test needs the state after it. A repeated showing skips the settling
 * and goes straight to the final stars.
 */
#include "ui/LevelCompletedDialog.h"

#include <algorithm>

#include "app/EndLevelData.h"
#include "app/HelperLocator.h"
#include "app/EventSender.h"
#include "app/PindleGame.h"
#include "backend/CommandManager.h"
#include "data/DataGuard.h"
#include "data/InventoryHelper.h"
#include "data/PlayersLeaderboardDAO.h"
#include "engine/SettingsStore.h"
#include "level/LevelLinks.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelManager.h"
#include "level/WLevelBalanceSystem.h"
#include "level/WMain.h"
#include "level/LevelLinks.h"
#include "level/WMetaData.h"
#include "level/WSceneGame.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/SharedImageLibrary.h"
#include "ui/SocialConnectPanel.h"

namespace tamrik {

namespace {
// No entry of FirstPassRewards has more than this many rewards. A longer entry would still be
// granted in full, but ShowRewards would display only the first two.
constexpr int kRewardCells = 2;
}  // namespace

// Builds the whole object tree once, with empty stars and a hidden rewards strip; the values
// arrive later through ArrangePopup. LayOut comes last, when the objects that Rows reports have
// been created.
LevelCompletedDialog* LevelCompletedDialog::Create() {
    constexpr float kHeight = 820.0f;
    engine::GameObject* dialog = DialogPanel::Create("LevelCompletedDialog", {620, kHeight});
    auto* script = dialog->AddComponent<LevelCompletedDialog>();
    BuildBase(dialog, script, WLocalization::Get("level_complete"), kHeight, -85.0f);
    script->StarsPanel = engine::ui::UiFactory::CreateRect("StarsPanel", DialogPanel::TopSection(dialog), {0, 0}, {480, 150})
                             ->gameObject();
    for (int i = 0; i < 3; ++i) {
        // The middle star stands a little higher and larger.
        const float x = static_cast<float>(i - 1) * 160.0f;
        // With a spacing of 160 the stars stand at x = -160, 0 and 160.
        const float y = i == 1 ? 10.0f : -12.0f;
        const float size = i == 1 ? 140.0f : 116.0f;
        script->Stars[static_cast<size_t>(i)] = engine::ui::UiFactory::CreateImage(
            "Star" + std::to_string(i + 1), script->StarsPanel->transform(), "UI/StarEmpty", {x, y}, {size, size});
    }
    // The rewards row: a picture and a count per reward, on an inset strip.
    engine::ui::Image* rewards = DialogPanel::AddImage(dialog, "RewardsPanel", "UI/PanelInset", {0, 0}, {460, 84});
    script->RewardsPanel = rewards->gameObject();
    for (int i = 0; i < kRewardCells; ++i) {
        // ShowRewards finds these cells and their children again by name ("Reward1", "Reward2",
        // "Icon", "Count"), so a renamed object would silently stay unfilled.
        engine::Transform* cell =
            engine::ui::UiFactory::CreateRect("Reward" + std::to_string(i + 1), rewards->transform(), {0, 0}, {200, 70})
                ->transform();
        engine::ui::UiFactory::CreateImage("Icon", cell, "", {-55, 0}, {64, 64});
        engine::ui::Text* count = engine::ui::UiFactory::CreateText("Count", cell, "", 34, {35, 0}, {110, 50},
                                                                     engine::TextAnchor::MiddleLeft,
                                                                     engine::ui::UiFactory::DarkText());
        count->setFontStyle(engine::FontStyle::Bold);
    }
    // Stays hidden until ShowRewards finds something in m_paid.
    rewards->gameObject()->SetActive(false);
    engine::ui::Button* next =
        DialogPanel::AddButton(dialog, "ContinueButton", WLocalization::Get("Continue"), {0, -220}, {330, 110}, "UI/Button");
    script->ContinueButton = next->gameObject();
    if (engine::Transform* label = next->transform()->Find("Text"))
        script->ShareButtonText = label->gameObject()->GetComponent<engine::ui::Text>();
    Wire(next, [script] { script->OkClicked(); });
    script->FacebookConnect = SocialConnectPanel::Add(DialogPanel::TopSection(dialog), {0, -kHeight * 0.5f + 90},
                                                      [script] { script->FacebookConnectButtonTapped(); });
    script->LayOut();
    return script;
}

// Lists the popup's rows from top to bottom with their heights. The stars, rewards and button
// heights (150, 84, 110) repeat the sizes given in Create, so change both together. A component
// that was never set yields a null entry instead of a call through a null reference.
std::vector<DialogPanel::StackRow> LevelCompletedDialog::Rows() {
    auto go = [](engine::Component* c) { return c ? c->gameObject() : nullptr; };
    return {
        {{go(LevelNoText.get())}, 80},
        {{go(LevelFailedText.get())}, 56},
        {{StarsPanel.get()}, 150},
        {{go(ScoreText.get())}, 56},
        {{RewardsPanel.get()}, 84},
        {{ContinueButton.get()}, 110},
        {{go(FacebookConnect.get())}, 116},
    };
}

// Fills the strip from m_paid and hides it when nothing was paid. The layout is run again at the
// end because the strip's visibility may have changed.
void LevelCompletedDialog::ShowRewards() {
    if (!RewardsPanel) return;
    RewardsPanel->SetActive(!m_paid.empty());
    const int shown = std::min<int>(int(m_paid.size()), kRewardCells);
    for (int i = 0; i < kRewardCells; ++i) {
        engine::Transform* cell = RewardsPanel->transform()->Find("Reward" + std::to_string(i + 1));
        if (!cell) continue;
        // A cell without a reward is switched off, so a single reward leaves no empty cell beside
        // it.
        cell->gameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        // The cells share the strip evenly.
        const float x = shown == 1 ? 0.0f : (float(i) - 0.5f) * 220.0f;
        // One reward sits in the middle at x = 0; two sit at -110 and 110, which leaves 20 units
        // between cells that are 200 wide.
        cell->gameObject()->GetComponent<engine::ui::RectTransform>()->setAnchoredPosition({x, 0});
        const auto& [type, count] = m_paid[size_t(i)];
        if (engine::Transform* icon = cell->Find("Icon"))
            icon->gameObject()->GetComponent<engine::ui::Image>()->setSprite(SharedImageLibrary::ItemPicture(type));
        if (engine::Transform* text = cell->Find("Count"))
            text->gameObject()->GetComponent<engine::ui::Text>()->setText("x" + std::to_string(count));
    }
    LayOut();
}

// Prepares the popup for a won level. With firstShowing false the life, the push topics and the
// settling are all skipped, so showing the popup again does not pay or count the win twice.
void LevelCompletedDialog::ArrangePopup(int level, const std::string& title, std::function<void()> okAction,
                                        std::function<void()> cancelAction, bool firstShowing) {
    // The life the level used comes back (only once: a second showing settles nothing).
    if (firstShowing) LifeStatusHelper::Instance().IncreaseLife(true);
    LevelHelper& levels = LevelHelper::Instance();
    // Both the stored result and the highest won level must be read before Settle saves this win.
    // Winning level 9 with 8 as the highest, for example, marks a first win; read after the save,
    // the comparison could miss it.
    const LevelEntity stored = levels.GetLevelEntity(level);
    const int highestWon = levels.GetHighestLevelUserWon();
    const bool league = WMetaData::levelProgressType == LevelProgressType::League;
    // A league stage, or a level without a positive stored score, counts as having no earlier
    // stars, so all the stars won now are treated as new.
    m_previousStars = league || stored.Score <= 0 ? 0 : stored.Stars;
    if (firstShowing && !league && stored.Score <= 0) SubscribePushTopics(level);
    if (highestWon < level) LevelManager::LastPlayedLevelWonFirstTime = true;
    const WMain* main = WMain::Instance();
    m_wonStars = WSceneGame::StarsForScore(main ? main->scoreInCurrentLevel : 0);
    // UpdateText reads this flag and both star counts to choose between the animation and the
    // final picture, so they are set before the base arranges the popup.
    m_firstShowing = firstShowing;
    ShowStars(m_previousStars);
    ArrangeBase(level, title, std::move(okAction), std::move(cancelAction));
    // Settle fills m_paid, so the rewards can only be shown after it.
    if (firstShowing) Settle(level);
    ShowRewards();
}

void LevelCompletedDialog::FacebookConnectButtonTapped() {
    // The callback keeps copies of the two actions and no pointer to this dialog, so it does not
    // depend on the dialog still existing when it runs.
    ConnectAndReshow("level_completed", [ok = m_keptOk, cancel = m_keptCancel] {
        if (DialogManager* dm = DialogManager::Instance()) dm->ShowLevelCompletedDialog(ok, cancel, false);
    });
}

// Books the win; ArrangePopup calls it for the first showing only. The steps depend on each
// other's order, so move none without checking what it reads.
void LevelCompletedDialog::Settle(int level) {
    LevelHelper& levels = LevelHelper::Instance();
    const WMain* main = WMain::Instance();
    const int score = main ? main->scoreInCurrentLevel : 0;
    const bool league = WMetaData::levelProgressType == LevelProgressType::League;
    NotificationCenter& hub = HelperLocator::GetNotificationCenter();
    if (league) {
        LevelManager::LastPlayedLevelStarsWon = m_wonStars;
        hub.TriggerNewStarWon(level, m_previousStars, m_wonStars);
        LevelManager::LastPlayedLevelWonFirstTime = true;
    } else {
        // Outside the league only the improvement counts: going from 1 star to 3 gives 2, while 3
        // followed by 2 gives 0 and sends no star event.
        LevelManager::LastPlayedLevelStarsWon = std::max(m_wonStars - m_previousStars, 0);
        if (m_wonStars > m_previousStars) hub.TriggerNewStarWon(level, m_previousStars, m_wonStars);
    }
    // Both read before this win is recorded.
    EndLevelData data;
    data.LevelType = WMetaData::levelProgressType;
    data.LevelNo = level;
    data.StarsWon = m_wonStars;
    data.IsLastLevel = levels.GetLeaderboardLevel() == level;
    data.FirstTry = WLevelBalanceSystem::GetNUmberOfFailsForLevel(level) == -1;
    // The result counts as stored only if this write succeeds and, outside the league, the level
    // save does too. A failure is recorded in LastPlayedLevelResultStored and does not stop the
    // steps that follow.
    bool stored = WLevelBalanceSystem::SetLevelFail(level, false);
    hub.TriggerLevelWon(data);
    // League stages keep their results with the league.
    if (!league && !levels.SaveOrUpdateLevel(level, score, m_wonStars)) {
        LogManager::Error(LogTags::DIALOG, "The result of level {0} could not be saved", level);
        stored = false;
    }
    LevelManager::LastPlayedLevelResultStored = stored;
    WMain::isGamePaused = true;
    PindleGame::instance().FinishLevel(std::to_string(level));
    // The crown stage is read before the crown rush counts the win.
    EventSender::SendEventToServer("LevelPass", LevelResultPayload(level, CrownStageForPayload(), m_wonStars));
    // IsLastLevel was taken before the save, but the highest won level is asked for again here,
    // after it. m_paid is filled only in this branch; the league branch below grants without
    // showing anything on the strip.
    if (data.IsLastLevel) {
        // What the first pass pays is shown on the panel.
        if (levels.GetHighestLevelUserWon() == level) m_paid = FirstPassRewards(level);
        GrantFirstPassRewards(level);
        PindleGame::instance().LevelUp(level, "Stars: " + std::to_string(m_wonStars));
    } else if (league) {
        // The league moves on through its level-won observer.
        GrantFirstPassRewards(level);
    }
    LevelLinks::Meta().LevelWon(level, league);
    // The won level and what it earned go to the back end at once.
    CommandManager::SendLevelWinCommands();
    GuardWrite(LogTags::DIALOG, "Updating the own leaderboard rows", [] { PlayersLeaderboardDAO::Instance().UpdateCurrentUser(); });
    // In the league the flag was set to true above, so each settled league win is counted here;
    // elsewhere a replay does not set it.
    if (LevelManager::LastPlayedLevelWonFirstTime) WLevelBalanceSystem::AddConsecutivePassCount();
}

// The single table for both showing and granting, so the strip and the inventory agree. Levels not
// listed pay nothing.
std::vector<std::pair<InventoryItemType, int>> LevelCompletedDialog::FirstPassRewards(int level) {
    switch (level) {
        case 6: return {{InventoryItemType::StartBomb, 2}, {InventoryItemType::StartRocket, 2}};
        case 8: return {{InventoryItemType::ZorbelBall, 2}};
        case 18: return {{InventoryItemType::ZorbelFire, 2}};
        case 28: return {{InventoryItemType::ZorbelTwister, 2}};
        default: return {};
    }
}

// Compares with the highest won level, so it has to run after the level is saved. Replaying level
// 6 when 8 is the highest adds nothing.
void LevelCompletedDialog::GrantFirstPassRewards(int level) {
    // Only the level just reached for the first time earns them.
    if (LevelHelper::Instance().GetHighestLevelUserWon() != level) return;
    InventoryHelper& inventory = InventoryHelper::Instance();
    for (const auto& [type, count] : FirstPassRewards(level)) inventory.AddItemAmount(type, count, false);
}

// Subscribes to push topics as the player passes levels 12 and 22, and notes this in the settings.
// A player already past 22 without the key, for example on winning level 30, gets both topics at
// once; the stored key then keeps later levels from repeating it.
void LevelCompletedDialog::SubscribePushTopics(int level) {
    static constexpr const char* kKey = "fcm_old_user";
    PindleGame& bridge = PindleGame::instance();
    if (level == 12) {
        bridge.FCMSubscribing("StarTournament");
        engine::SettingsStore::SetInt(kKey, 1);
    } else if (level == 22) {
        bridge.FCMSubscribing("CrownRush");
        engine::SettingsStore::SetInt(kKey, 2);
    } else if (!engine::SettingsStore::HasKey(kKey) && level > 22) {
        bridge.FCMSubscribing("StarTournament");
        bridge.FCMSubscribing("CrownRush");
        engine::SettingsStore::SetInt(kKey, 3);
    }
}

// Animates only a first showing that gained stars. Otherwise the stars of this run appear at once,
// even if fewer than before: an earlier 3 and a new 2 shows two.
void LevelCompletedDialog::UpdateText(const std::string& title, int level) {
    LevelFailedDialogScript::UpdateText(title, level);
    if (m_firstShowing && m_previousStars < m_wonStars) StartRoutine(StarAnimation());
    else ShowStars(m_wonStars);
}

// Lights only the newly won stars, one at a time. From 1 to 3, the loop skips k = 1, then shows
// two stars with the second sound and three with the third, pausing after each.
engine::Routine LevelCompletedDialog::StarAnimation() {
    co_yield engine::WaitSeconds(kStarsDelay);
    for (int k = 1; k <= 3; ++k) {
        if (m_previousStars < k && k <= m_wonStars) {
            ShowStars(k);
            static constexpr AudioTag kStarSounds[] = {AudioTag::LevelCompleteStar1, AudioTag::LevelCompleteStar2,
                                                       AudioTag::LevelCompleteStar3};
            AudioManager::Play(kStarSounds[k - 1], PlayMode::Frame);
            co_yield engine::WaitSeconds(kStarSeconds);
        }
    }
    ShowStars(m_wonStars);
}

// The count is clamped to 0 to 3, and every star is set each time, so a call can lower the display
// as well as raise it.
void LevelCompletedDialog::ShowStars(int count) {
    m_shownStars = std::clamp(count, 0, 3);
    for (int i = 0; i < 3; ++i)
        if (Stars[static_cast<size_t>(i)])
            Stars[static_cast<size_t>(i)]->setSprite(engine::Sprites::TryLoad(i < m_shownStars ? "UI/Star" : "UI/StarEmpty"));
}

void LevelCompletedDialog::OkClicked() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    OkClickedWithoutClosing();
}

void LevelCompletedDialog::CancelClicked() {
    AudioManager::Play(AudioTag::ButtonCloseClip, PlayMode::Multiple);
    CancelClickedWithoutClosing();
}

}  // namespace tamrik
