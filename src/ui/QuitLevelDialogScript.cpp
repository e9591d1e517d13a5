/*
 * Asks the player to confirm leaving a level or the whole game, and holds back the first press
 * when leaving a level would cost something. ArrangePopup sets the wording and actions, and
 * OnQuitClicked then either goes straight to OkClicked or swaps the message for a warning built
 * from WarningPopup's keys. After a warning, Update fades the old message and turns the quit
 * button back on, so a second press is needed to leave.
 */
#include "ui/QuitLevelDialogScript.h"

#include <algorithm>

#include "app/ShellLinks.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/LifeStatusHelper.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WSceneGame.h"
#include "ui/DialogPanel.h"

namespace tamrik {

// The case with both stakes must be tested first, or either single test would catch it and name
// only half the loss.
std::string WarningPopup::StakeKey(bool crownAtStake, bool challengeAtStake) {
    if (crownAtStake && challengeAtStake) return "WarningCrownAndAchievements";
    if (challengeAtStake) return "WarningAchievements";
    if (crownAtStake) return "CrownGiveUp";
    return "";
}

// A stake outranks the lives warning. With no stake, 1 life left gives an empty key, meaning no
// warning, and 0 gives LastLifeWarning.
std::string WarningPopup::WarningKey(const std::string& stakeKey, int livesLeft) {
    if (!stakeKey.empty()) return stakeKey;
    return livesLeft >= 1 ? "" : "LastLifeWarning";
}

// The source argument is ignored, so every caller gets the same answer for the same state.
std::string WarningPopup::CurrentWarningKey(WarningSource) {
    const WMain* main = WMain::Instance();
    // Without a running WMain the score counts as 0.
    const int stars = WSceneGame::StarsForScore(main ? main->scoreInCurrentLevel : 0);
    const std::string stake =
        ShellLinks::Meta().GiveUpWarningKey(WMetaData::levelProgressType, WMetaData::currentLevel, stars);
    return WarningKey(stake, LifeStatusHelper::Instance().CurrentLifeData().LivesCount);
}

QuitLevelDialogScript* QuitLevelDialogScript::Create() {
    engine::GameObject* dialog = DialogPanel::Create("QuitLevelDialog", {600, 520});
    auto* s = dialog->AddComponent<QuitLevelDialogScript>();
    s->Title = DialogPanel::AddText(dialog, "Title", "", 48, {0, 190}, {540, 70}, true);
    s->Message = DialogPanel::AddText(dialog, "Message", "", 34, {0, 60}, {540, 170});
    // Has the same place and size as Message, so the two would overlap if both were visible.
    s->WarningText = DialogPanel::AddText(dialog, "WarningPopup", "", 36, {0, 60}, {540, 170}, true);
    s->QuitButton = DialogPanel::AddButton(dialog, "QuitButton", WLocalization::Get("Quit"), {-130, -170}, {240, 104}, "UI/ButtonOrange");
    engine::ui::Button* playOn = DialogPanel::AddButton(dialog, "PlayOnButton", WLocalization::Get("PlayOn"), {130, -170}, {240, 104}, "UI/Button");
    // Gives null when the button has no Text child; ArrangePopup's setter skips null labels.
    auto label = [](engine::ui::Button* b) -> engine::ui::Text* {
        engine::Transform* t = b ? b->transform()->Find("Text") : nullptr;
        return t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    };
    s->OkButtonText = label(s->QuitButton.get());
    s->CancelButtonText = label(playOn);
    Wire(s->QuitButton.get(), [s] { s->OnQuitClicked(); });
    Wire(playOn, [s] { s->CancelClicked(); });
    return s;
}

void QuitLevelDialogScript::ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel, bool quitGame) {
    m_quitGame = quitGame;
    AddOkAction(std::move(onOk));
    // An empty cancel action is not registered.
    if (onCancel) AddCancelAction(std::move(onCancel));
    auto set = [](const engine::Ref<engine::ui::Text>& t, const std::string& text) {
        if (t) t->setText(text);
    };
    set(Title, WLocalization::Get(quitGame ? "Quit" : "QuitLevel"));
    set(OkButtonText, WLocalization::Get(quitGame ? "QuitGame" : "Quit"));
    set(CancelButtonText, WLocalization::Get("PlayOn"));
    set(Message, "<color=#4F2F2B>" + WLocalization::Get(quitGame ? "QuitGameMessage" : "QuitText") + "</color>");
    if (WarningText) WarningText->gameObject()->SetActive(false);
}

void QuitLevelDialogScript::OnQuitClicked() {
    if (AlreadyCloseAndExecute()) return;
    if (QuitButton && !QuitButton->interactable()) return;
    // The key is worked out at the press, not when the panel opens, so it reflects the score and
    // lives at that moment.
    if (!m_quitGame && !m_warningShown) m_warningKey = WarningPopup::CurrentWarningKey(WarningSource::QuitLevel);
    if (m_quitGame || m_warningShown || m_warningKey.empty()) {
        OkClicked();
        return;
    }
    m_warningShown = true;
    if (WarningText) {
        WarningText->setText(WLocalization::Get(m_warningKey));
        WarningText->gameObject()->SetActive(true);
    }
    AudioManager::Play(AudioTag::CrownWarning, PlayMode::Frame);
    if (QuitButton) QuitButton->setInteractable(false);
    m_fadeLeft = kMessageFadeSeconds;
    // The button stays off for this hold, so a quick double tap cannot confirm a warning the
    // player has not read.
    m_reenableLeft = kQuitHoldSeconds;
}

void QuitLevelDialogScript::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_fadeLeft > 0.0f) {
        // Clamping at zero makes the last step write an alpha of exactly 0: with 0.01 s left, a
        // 0.016 s frame gives 0, not a negative alpha.
        m_fadeLeft = std::max(0.0f, m_fadeLeft - dt);
        if (Message) {
            engine::Color c = Message->color();
            c.a = m_fadeLeft / kMessageFadeSeconds;
            Message->setColor(c);
        }
    }
    if (m_reenableLeft > 0.0f) {
        m_reenableLeft -= dt;
        // Runs once per hold, on the frame the timer crosses zero, because the outer test then
        // fails.
        if (m_reenableLeft <= 0.0f && QuitButton) QuitButton->setInteractable(true);
    }
}

}  // namespace tamrik
