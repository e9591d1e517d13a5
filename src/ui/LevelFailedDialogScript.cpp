/*
 * Builds the panel, fills it from the running level's state and books a counted loss. Create makes
 * and wires the parts; ArrangePopup then fills them through ArrangeBase and goes on to the
 * bookkeeping when the loss counts. The social connect closes the panel and brings it back from
 * the copies of the two actions that ArrangeBase kept, with counting off.
 */
#include "ui/LevelFailedDialogScript.h"

#include <algorithm>

#include "app/EndLevelData.h"
#include "app/AnalyticsPayloads.h"
#include "app/EventSender.h"
#include "app/HelperLocator.h"
#include "backend/NetworkHelper.h"
#include "app/PindleGame.h"
#include "core/device/SystemInfo.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "level_features/WHUD.h"
#include "core/Format.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/LevelHelper.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelLinks.h"
#include "level/WGameSettings.h"
#include "level/WLevelBalanceSystem.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/LevelManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/LoginUtils.h"
#include "ui/SocialConnectPanel.h"

namespace tamrik {

namespace {
// A localized format with one number; a broken translation shows the number after its text.
std::string LocalizedWithNumber(const std::string& key, int number) {
    const std::string text = WLocalization::Get(key);
    try {
        return Format(text, number);
    } catch (const std::exception&) {
        LogManager::Error(LogTags::DIALOG, "The text {0} is not a format with one number", key);
        return text + " " + std::to_string(number);
    }
}
}  // namespace

void LevelFailedDialogScript::BuildBase(engine::GameObject* dialog, LevelFailedDialogScript* script,
                                        const std::string& heading, float height, float scoreY) {
    // Positions are measured from the panel's centre. A height of 640 gives a top of 320, so the
    // title sits at 220 and the heading at 145 until LayOut stacks the column.
    const float top = height * 0.5f;
    script->LevelNoText = DialogPanel::AddText(dialog, "LevelNoText", "", 56, {0, top - 100}, {560, 80}, true);
    script->LevelFailedText = DialogPanel::AddText(dialog, "LevelFailedText", heading, 40, {0, top - 175}, {560, 60});
    script->ScoreText = DialogPanel::AddText(dialog, "ScoreText", "", 40, {0, scoreY}, {560, 60});
}

LevelFailedDialogScript* LevelFailedDialogScript::Create() {
    constexpr float kHeight = 640.0f;
    engine::GameObject* dialog = DialogPanel::Create("LevelFailedDialog", {620, kHeight});
    auto* script = dialog->AddComponent<LevelFailedDialogScript>();
    BuildBase(dialog, script, WLocalization::Get("level_failed"), kHeight, -5.0f);
    engine::ui::Button* retry = DialogPanel::AddButton(dialog, "RetryButton", WLocalization::Get("Retry"), {-140, -150},
                                                       {250, 104}, "UI/Button");
    engine::ui::Button* menu = DialogPanel::AddButton(dialog, "MenuButton", WLocalization::Get("Menu"), {140, -150},
                                                      {250, 104}, "UI/ButtonOrange");
    script->RetryButton = retry->gameObject();
    script->MenuButton = menu->gameObject();
    Wire(retry, [script] { script->OkClicked(); });
    Wire(menu, [script] { script->CancelClicked(); });
    // The y is -320 + 90 = -230, which is 90 above the panel's lower edge.
    script->FacebookConnect = SocialConnectPanel::Add(DialogPanel::TopSection(dialog), {0, -kHeight * 0.5f + 90},
                                                      [script] { script->FacebookConnectButtonTapped(); });
    // This comes last because Rows reads the fields set above; a part assigned later would be
    // missing from the column.
    script->LayOut();
    return script;
}

std::vector<DialogPanel::StackRow> LevelFailedDialogScript::Rows() {
    // A field may be empty, for example in a panel built without that part, so its row gets a null
    // object instead of a call on a null component.
    auto go = [](engine::Component* c) { return c ? c->gameObject() : nullptr; };
    // The row heights repeat the sizes the parts were built with (80 and 60 for the texts, 104 for
    // the buttons), so a change of size in BuildBase or Create has to be made here too.
    return {
        {{go(LevelNoText.get())}, 80},
        {{go(LevelFailedText.get())}, 60},
        {{go(ScoreText.get())}, 60},
        {{RetryButton.get(), MenuButton.get()}, 104, 30},
        {{go(FacebookConnect.get())}, 116},
    };
}

void LevelFailedDialogScript::LayOut() {
    engine::Transform* top = DialogPanel::TopSection(gameObject());
    auto* panel = top ? top->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    // Without the top section or its rectangle there is no height to stack in, and the parts keep
    // the positions they were built with.
    if (!panel) return;
    // For a panel 640 high, half is 320 and the column runs from 290 down to -290, a margin of 30
    // at both ends.
    const float half = panel->sizeDelta().y * 0.5f;
    DialogPanel::Stack(Rows(), half - 30.0f, -half + 30.0f, 16.0f);
}

void LevelFailedDialogScript::ArrangeBase(int level, const std::string& title, std::function<void()> okAction,
                                          std::function<void()> cancelAction) {
    m_level = level;
    UpdateText(title, level);
    // The copies must be taken before the moves at the end of this method, which leave both
    // parameters unusable. The social connect needs them later to open the panel again.
    m_keptOk = okAction;
    m_keptCancel = cancelAction;
    if (FacebookConnect) FacebookConnect->Refresh();
    // Stacking follows the text update and the refresh, so that the column is laid out from the
    // state they leave.
    LayOut();
    AddOkAction(std::move(okAction));
    AddCancelAction(std::move(cancelAction));
}

void LevelFailedDialogScript::ArrangePopup(int level, const std::string& title, std::function<void()> okAction,
                                           std::function<void()> cancelAction, bool countAsFailure) {
    ArrangeBase(level, title, std::move(okAction), std::move(cancelAction));
    if (!countAsFailure) return;
    // The loss is stored before the count is read, so the count below already includes it: 3
    // passes the test for the package, 2 does not.
    LevelManager::LastPlayedLevelResultStored = WLevelBalanceSystem::SetLevelFail(level, true);
    // From the third loss of the same level the special package may be offered.
    if (WLevelBalanceSystem::GetNUmberOfFailsForLevel(level) > 2) LevelLinks::Meta().OfferSpecialPackage();
    EndLevelData data;
    data.LevelType = LevelProgressType::Default;
    data.LevelNo = level;
    data.IsLastLevel = LevelHelper::Instance().GetHighestLevelUserWon() == level;
    data.FirstTry = WLevelBalanceSystem::GetNUmberOfFailsForLevel(level) == -1;
    data.StarsWon = 0;
    HelperLocator::GetNotificationCenter().TriggerLevelFailed(data);
    PindleGame::instance().FailLevel(std::to_string(level));
    WLevelBalanceSystem::ResetConsecutivePassCounter();
    // The crown rush loses its stage and the record goes out once per lost level: a showing
    // again after the social connect is not a second loss.
    LevelLinks::Meta().LevelLost(level, WMetaData::levelProgressType == LevelProgressType::League);
    // The crown stage is read after LevelLost has been told of the loss, so the record carries the
    // stage as the loss left it. Sending earlier could report a different stage.
    EventSender::SendEventToServer("LevelFail", LevelResultPayload(level, CrownStageForPayload(), -1));
}

// A stage of -1 is reported as 0, while a stage of 2 stays 2.
int LevelFailedDialogScript::CrownStageForPayload() { return std::max(LevelLinks::Meta().ResultStage(), 0); }

// Reads the live state at the moment of the call, so it belongs before the level is reset or left:
// without the main object, score and duration go out as 0, and without the display its index does
// too. The fail count is also the current one, which is why a counted loss is stored before the
// record is built.
std::string LevelFailedDialogScript::LevelResultPayload(int level, int crownStage, int result) {
    const WMain* main = WMain::Instance();
    const WHUD* hud = WHUD::instance();
    JsonInventory inventory;
    inventory.FillInventoryData();
    JsonObject out;
    out["LN"] = level;
    out["LL"] = LevelHelper::Instance().GetLeaderboardLevel();
    out["LST"] = WMetaData::LevelStartType;
    out["CS"] = crownStage;
    out["IL"] = InboxDAO::Instance().GetCount();
    out["R"] = result;
    out["US"] = main ? main->scoreInCurrentLevel : 0;
    // The seconds since the level's start are cut, not rounded: 75.9 is sent as 75.
    out["D"] = main ? static_cast<int>(engine::Time::realtimeSinceStartup() - main->StartTime) : 0;
    out["RS"] = hud ? hud->EgoDialogIndex : 0;
    out["FC"] = WLevelBalanceSystem::GetNUmberOfFailsForLevel(level);
    out["AV"] = WGameSettings::GetVersionNo();
    out["DM"] = SystemInfo::Current().deviceModel;
    out["ID"] = inventory.ToJson();
    out["OP"] = JsonStartLevel::OSVersion();
    out["UD"] = engine::Application::deviceUniqueIdentifier();
    return out.dump();
}

void LevelFailedDialogScript::UpdateText(const std::string&, int level) {
    // Both texts are checked because a panel sharing this method may lack either one.
    if (LevelNoText) {
        if (WMetaData::levelProgressType == LevelProgressType::League) {
            const std::optional<LeagueLevel> league = LevelLinks::Meta().League();
            // When the league level cannot be had, the title still appears, with stage 0.
            LevelNoText->setText(WLocalization::Get("Stage") + " " + std::to_string(league ? league->StageNumber : 0));
        } else {
            LevelNoText->setText(LocalizedWithNumber("LevelTitle", level));
        }
    }
    if (ScoreText) {
        const WMain* main = WMain::Instance();
        ScoreText->setText(Format("<color=#3E2320>{0}: </color> <color=#BD000E>{1}</color>", WLocalization::Get("Score"),
                                  main ? main->scoreInCurrentLevel : 0));
    }
}

void LevelFailedDialogScript::CancelClicked() {
    AudioManager::Play(AudioTag::ButtonCloseClip, PlayMode::Multiple);
    CancelClickedWithoutClosing();
}

// The panel closes before the connection is checked, so both ways on must carry `reshow`: the
// no-connection dialog receives it as its action, and the login calls it with the result ignored.
// As the panel may be gone by then, `reshow` must not use it.
void LevelFailedDialogScript::ConnectAndReshow(const std::string& source, std::function<void()> reshow) {
    CloseDialog();
    if (!NetworkHelper::IsThereConnection()) {
        if (DialogManager* dm = DialogManager::Instance()) dm->ShowNoConnectionDialog(reshow);
        return;
    }
    LoginUtils::Instance().StartLogin(source, FacebookDialogRequest::LoginInOk, [reshow](bool) { reshow(); },
                                      DialogManager::Instance());
}

void LevelFailedDialogScript::FacebookConnectButtonTapped() {
    // The actions are captured by value instead of through `this`, which has been closed when the
    // lambda runs. The dialog manager is also looked up afresh, and if there is none the panel
    // does not come back.
    ConnectAndReshow("level_failed", [ok = m_keptOk, cancel = m_keptCancel] {
        if (DialogManager* dm = DialogManager::Instance()) dm->ShowLevelFailedDialog(ok, cancel, false);
    });
}

}  // namespace tamrik
