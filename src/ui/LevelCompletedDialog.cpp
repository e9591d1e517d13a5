#include "ui/LevelCompletedDialog.h"

#include <algorithm>

#include "app/EndLevelData.h"
#include "app/HelperLocator.h"
#include "app/EventSender.h"
#include "app/PindleGame.h"
#include "backend/CommandManager.h"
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
#include "ui/SocialConnectPanel.h"

namespace tamrik {

LevelCompletedDialog* LevelCompletedDialog::Create() {
    constexpr float kHeight = 700.0f;
    engine::GameObject* dialog = DialogPanel::Create("LevelCompletedDialog", {620, kHeight});
    auto* script = dialog->AddComponent<LevelCompletedDialog>();
    BuildBase(dialog, script, WLocalization::Get("level_complete"), kHeight, -85.0f);
    for (int i = 0; i < 3; ++i) {
        // The middle star stands a little higher and larger.
        const float x = static_cast<float>(i - 1) * 160.0f;
        const float y = i == 1 ? 70.0f : 45.0f;
        const float size = i == 1 ? 140.0f : 116.0f;
        script->Stars[static_cast<size_t>(i)] =
            DialogPanel::AddImage(dialog, "Star" + std::to_string(i + 1), "UI/StarEmpty", {x, y}, {size, size});
    }
    engine::ui::Button* next =
        DialogPanel::AddButton(dialog, "ContinueButton", WLocalization::Get("Continue"), {0, -220}, {330, 110}, "UI/Button");
    if (engine::Transform* label = next->transform()->Find("Text"))
        script->ShareButtonText = label->gameObject()->GetComponent<engine::ui::Text>();
    Wire(next, [script] { script->OkClicked(); });
    script->FacebookConnect = SocialConnectPanel::Add(DialogPanel::TopSection(dialog), {0, -kHeight * 0.5f - 75},
                                                      [script] { script->FacebookConnectButtonTapped(); });
    return script;
}

void LevelCompletedDialog::ArrangePopup(int level, const std::string& title, std::function<void()> okAction,
                                        std::function<void()> cancelAction, bool firstShowing) {
    // The life the level used comes back (only once: a second showing settles nothing).
    if (firstShowing) LifeStatusHelper::Instance().IncreaseLife(true);
    LevelHelper& levels = LevelHelper::Instance();
    const LevelEntity stored = levels.GetLevelEntity(level);
    const int highestWon = levels.GetHighestLevelUserWon();
    const bool league = WMetaData::levelProgressType == LevelProgressType::League;
    m_previousStars = league || stored.Score <= 0 ? 0 : stored.Stars;
    if (firstShowing && !league && stored.Score <= 0) SubscribePushTopics(level);
    if (highestWon < level) LevelManager::LastPlayedLevelWonFirstTime = true;
    const WMain* main = WMain::Instance();
    m_wonStars = WSceneGame::StarsForScore(main ? main->scoreInCurrentLevel : 0);
    m_firstShowing = firstShowing;
    ShowStars(m_previousStars);
    ArrangeBase(level, title, std::move(okAction), std::move(cancelAction));
    if (firstShowing) Settle(level);
}

void LevelCompletedDialog::FacebookConnectButtonTapped() {
    ConnectAndReshow("level_completed", [ok = m_keptOk, cancel = m_keptCancel] {
        if (DialogManager* dm = DialogManager::Instance()) dm->ShowLevelCompletedDialog(ok, cancel, false);
    });
}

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
    if (data.IsLastLevel) {
        GrantFirstPassRewards(level);
        PindleGame::instance().LevelUp(level, "Stars: " + std::to_string(m_wonStars));
    } else if (league) {
        // The league moves on through its level-won observer.
        GrantFirstPassRewards(level);
    }
    LevelLinks::Meta().CrownRushLevelWon(level, league);
    // The won level and what it earned go to the back end at once.
    CommandManager::SendLevelWinCommands();
    PlayersLeaderboardDAO::Instance().UpdateCurrentUser();
    if (LevelManager::LastPlayedLevelWonFirstTime) WLevelBalanceSystem::AddConsecutivePassCount();
}

std::vector<std::pair<InventoryItemType, int>> LevelCompletedDialog::FirstPassRewards(int level) {
    switch (level) {
        case 6: return {{InventoryItemType::StartBomb, 2}, {InventoryItemType::StartRocket, 2}};
        case 8: return {{InventoryItemType::ZorbelBall, 2}};
        case 18: return {{InventoryItemType::ZorbelFire, 2}};
        case 28: return {{InventoryItemType::ZorbelTwister, 2}};
        default: return {};
    }
}

void LevelCompletedDialog::GrantFirstPassRewards(int level) {
    // Only the level just reached for the first time earns them.
    if (LevelHelper::Instance().GetHighestLevelUserWon() != level) return;
    InventoryHelper& inventory = InventoryHelper::Instance();
    for (const auto& [type, count] : FirstPassRewards(level)) inventory.AddItemAmount(type, count, false);
}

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

void LevelCompletedDialog::UpdateText(const std::string& title, int level) {
    LevelFailedDialogScript::UpdateText(title, level);
    if (m_firstShowing && m_previousStars < m_wonStars) StartRoutine(StarAnimation());
    else ShowStars(m_wonStars);
}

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
