/*
 * Builds the treasure chest popup, shows the event's progress and remaining time, and offers the
 * claim once TreasureEventHelper allows it. Open creates the dialog, attaches the actions for OK
 * and cancel, and then calls ArrangePopup, which reads the helper and picks between the info view
 * and the claim view. ArrangePopup also starts UpdateTime, a routine that refreshes the time text
 * while the dialog stays up. The helper is looked up anew at these steps and may be null, which
 * gives a popup without progress or claim.
 */
#include "meta/chests/TreasureChestPopup.h"

#include <algorithm>

#include "app/OrientationManager.h"
#include "core/StringFormatUtils.h"
#include "core/TimeHelper.h"
#include "core/TimeSpan.h"
#include "core/WLocalization.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/ChestArt.h"
#include "meta/chests/TreasureEventHelper.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/MetaPopup.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

void TreasureRewardProgressBar::UpdateBar(int total, int done) {
    // Levels won past the target (a player restored further on, or one who plays on before
    // claiming) still read as a full bar, never as "40/10".
    if (total > 0) done = std::clamp(done, 0, total);
    if (ProgressText) ProgressText->setText(std::to_string(done) + "/" + std::to_string(total));
    // With 4 of 10 levels done the fill is 0.4. A total of 0 gives an empty bar instead of a
    // division by zero, and the count above is then printed unclamped.
    if (ProgressBar) ProgressBar->setFillAmount(total > 0 ? (1.0f / float(total)) * float(done) : 0.0f);
}

std::string TreasureEventChestDetailDialogScript::TargetText(int targetLevel) {
    // Without a target level the info line stays blank instead of naming level 0.
    if (targetLevel <= 0) return "";
    std::string text = WLocalization::Get("TreasureEventInfoDialogTarget");
    const std::string mark = "{0}";
    // Replaces every "{0}" in the translated text, which may hold none or several. The search
    // restarts from the front and still ends, since the digits put in never form a new mark.
    for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), std::to_string(targetLevel));
    return text;
}

std::string TreasureEventChestDetailDialogScript::MessageFor(int total, int done) {
    // The text that names the total is for a player who has not started; any progress switches to
    // the general message.
    if (done != 0) return WLocalization::Get("TreasureEventInfoDialogMessage");
    std::string text = WLocalization::Get("TreasureEventInfoDialogMessage10");
    const std::string mark = "{0}";
    for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), std::to_string(total));
    return text;
}

TreasureEventChestDetailDialogScript* TreasureEventChestDetailDialogScript::Create() {
    ChestArt::Register();
    GameObject* dialog = DialogPanel::Create("TreasureChestDetailDialog", {600, 700});
    auto* d = dialog->AddComponent<TreasureEventChestDetailDialogScript>();
    DialogPanel::AddText(dialog, "Title", WLocalization::Get("TreasureEventInfoDialogTitle"), 44, {0, 290}, {520, 70}, true);
    Transform* top = DialogPanel::TopSection(dialog);
    // Base and lid are placed relative to this rect, so moving it moves the whole chest.
    RectTransform* chest = UiFactory::CreateRect("Chest", top, {0, 150}, {200, 160});
    UiFactory::CreateImage("Base", chest->transform(), ChestArt::SpriteName(ChestArt::Style::Treasure, "Base"), {0, -20}, {190, 119});
    UiFactory::CreateImage("Lid", chest->transform(), ChestArt::SpriteName(ChestArt::Style::Treasure, "Lid"), {0, 48}, {190, 89});
    d->DialogMessage = DialogPanel::AddText(dialog, "DialogMessage", "", 30, {0, 10}, {520, 120});
    // The bar: a dark track, a fill from the left, the count over it.
    RectTransform* barRoot = UiFactory::CreateRect("ProgressBar", top, {0, -90}, {460, 54});
    auto* bar = barRoot->gameObject()->AddComponent<TreasureRewardProgressBar>();
    UiFactory::CreateImage("BarBg", barRoot->transform(), "UI/PanelInset", {0, 0}, {460, 54}, Color::FromBytes(70, 44, 30));
    // At 448 by 42 inside the 460 by 54 track, the fill leaves an edge of 6 all round.
    Image* fill = UiFactory::CreateImage("BarFill", barRoot->transform(), "", {0, 0}, {448, 42}, Color::FromBytes(255, 196, 40));
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillOrigin(0);
    bar->ProgressBar = fill;
    bar->ProgressText = UiFactory::CreateText("ProgressText", barRoot->transform(), "", 30, {0, 0}, {440, 50});
    d->ProgressBar = bar;
    d->TimeLeftText = DialogPanel::AddText(dialog, "TimeLeftText", "", 32, {0, -160}, {520, 50}, true);
    // While the hunt runs: where the chest waits. Once it is reached: the claim.
    d->InfoText = DialogPanel::AddText(dialog, "InfoPanel", "", 28, {0, -250}, {520, 80});
    // The panel is the text's own object, so switching it off hides the info line itself.
    d->InfoPanel = d->InfoText->gameObject();
    // Congratulation and button share this holder, so one SetActive call shows or hides both. It
    // takes up the same area as the info line, which is why ArrangePopup shows one or the other.
    RectTransform* claimHolder = UiFactory::CreateRect("ClaimButton", top, {0, -245}, {520, 170});
    UiFactory::CreateText("Congrats", claimHolder->transform(), WLocalization::Get("TreasureEventInfoDialogCongrats"), 28,
                          {0, 55}, {520, 44}, TextAnchor::MiddleCenter, UiFactory::DarkText());
    Button* claim = UiFactory::CreateButton("Claim", claimHolder->transform(), WLocalization::Get("Claim"), {0, -25},
                                            {300, 100}, "UI/Button");
    Wire(claim, [d] { d->OkClicked(); });
    d->ClaimButton = claimHolder->gameObject();
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {255, 305}, {70, 70}, "UI/ButtonRed");
    Wire(close, [d] { d->CancelClicked(); });
    d->CloseButton = close->gameObject();
    return d;
}

void TreasureEventChestDetailDialogScript::Open(DialogManager& dialogs, const std::string& mode, std::function<void()> action) {
    auto* d = OpenMetaPopup<TreasureEventChestDetailDialogScript>(dialogs, "TreasureChestDetail", "chestInfoDialog",
                                                                  [] { return Create(); });
    if (!d) return;
    // The click comes later than this call, so the manager is held in a Ref that the handler can
    // test before using it.
    Ref<DialogManager> manager = &dialogs;
    // The claim is checked again at the click, because the event's state may have changed since
    // the popup opened. If it holds, the action goes on to the claim page; otherwise it runs here,
    // provided one was given.
    d->AddOkAction([manager, action] {
        TreasureEventHelper* helper = MetaHelpers::Treasure();
        if (helper && helper->CanClaim() && manager) manager->ShowTreasureEventChestClaimPage(action);
        else if (action) action();
    });
    // Closing runs the same action directly, so the caller's flow goes on whichever way the popup
    // is left.
    d->AddCancelAction(action);
    d->ArrangePopup(dialogs.UiCamera.get(), mode);
}

void TreasureEventChestDetailDialogScript::ArrangePopup(Camera* camera, const std::string&) {
    TreasureEventHelper* helper = MetaHelpers::Treasure();
    if (helper) helper->SetInfoDialogAsShown();
    if (camera) {
        const float s = ScaleForAspect(OrientationManager::GetPortraitAspect(camera));
        // The factor multiplies the scale the dialog already has, so this method relies on running
        // once per dialog.
        transform()->setLocalScale(transform()->localScale() * s);
    }
    // A missing helper gives "0/0", an empty bar and the text for a player who has not started.
    const int total = helper ? helper->GetTotalLevelCount() : 0;
    const int done = helper ? helper->GetCurrentProgress() : 0;
    if (ProgressBar) ProgressBar->UpdateBar(total, done);
    if (DialogMessage) DialogMessage->setText(MessageFor(total, done));
    StartRoutine(UpdateTime());
    // One flag drives all three parts, so the views cannot mix: with a claim ready the info line
    // and the close button are hidden and the claim holder shows.
    const bool claim = helper && helper->CanClaim();
    if (InfoText) InfoText->setText(TargetText(helper ? helper->GetTargetLevel() : 0));
    if (InfoPanel) InfoPanel->SetActive(!claim);
    if (ClaimButton) ClaimButton->SetActive(claim);
    if (CloseButton) CloseButton->SetActive(!claim);
}

Routine TreasureEventChestDetailDialogScript::UpdateTime() {
    for (;;) {
        // The helper is fetched again on each pass since it may go away during the wait. The time
        // left is also asked for anew, not counted down, so a late wake-up causes no drift.
        TreasureEventHelper* helper = MetaHelpers::Treasure();
        const int64_t left = helper ? helper->LeftDuration() : 0;
        // An expired event and a missing helper both end the loop; "Finished" is then written once
        // and the routine is over.
        if (left <= 0) break;
        if (TimeLeftText) TimeLeftText->setText(TimeHelper::GetPrettyTime(TimeSpan::FromSeconds(double(left)), false));
        co_yield WaitSeconds(1.0);
    }
    if (TimeLeftText) TimeLeftText->setText(WLocalization::Get("Finished"));
}

}  // namespace tamrik
