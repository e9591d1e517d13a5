/*
 * Builds the rating and update dialogs from DialogPanel parts and decides what follows the rating
 * answer. Each Create lays out the controls and wires the buttons to the base dialog's OkClicked
 * and CancelClicked, and ArrangePopup later adds the caller's actions. RunFlow carries one done
 * callback through all its branches, so a waiting caller continues whether the question is
 * skipped, accepted or declined.
 */
#include "ui/RateUsDialogs.h"

#include "app/PindleGame.h"
#include "backend/NetworkHelper.h"
#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/RateUsLogicHelper.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

RateUsDialogScript* RateUsDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("RateUsDialog", {560, 520});
    auto* d = dialog->AddComponent<RateUsDialogScript>();
    DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("RateUs"), 46, {0, 190}, {500, 70}, true);
    d->StarsPanel = DialogPanel::AddText(dialog, "StarsPanel", "\u2605\u2605\u2605\u2605\u2605", 64, {0, 100},
                                         {500, 90})->gameObject();
    // Stays empty until ArrangePopup fills it in.
    d->RateUsText = DialogPanel::AddText(dialog, "RateUsText", "", 30, {0, -10}, {500, 120});
    Button* ok = DialogPanel::AddButton(dialog, "OkButton", WLocalization::Get("Rate"), {-120, -170}, {220, 96},
                                        "UI/Button");
    Wire(ok, [d] { d->OkClicked(); });
    Button* cancel = DialogPanel::AddButton(dialog, "CloseButton", WLocalization::Get("Later"), {120, -170},
                                            {220, 96}, "UI/ButtonOrange");
    Wire(cancel, [d] { d->CancelClicked(); });
    return d;
}

void RateUsDialogScript::ArrangePopup(std::function<void()> ok, std::function<void()> cancel) {
    AddOkAction(std::move(ok));
    AddCancelAction(std::move(cancel));
    if (StarsPanel) StarsPanel->SetActive(true);
    if (RateUsText) RateUsText->setText(WLocalization::Get("RateUsDesc"));
}

void RateUsDialogScript::RunFlow(DialogManager& dialogs, int highestWonLevel, std::function<void()> done) {
    // A level that doesn't qualify finishes the job at once, without a dialog and without touching
    // the counters.
    if (!RateUsLogicHelper::ShouldDisplay(highestWonLevel)) {
        if (done) done();
        return;
    }
    // The answer comes later, when the manager may no longer exist, so the callback holds a Ref
    // and tests it.
    Ref<DialogManager> manager = &dialogs;
    dialogs.ShowRateUsDialog(
        [manager, done] {
            // ShouldDisplay already needed a connection, but it can drop while the dialog is open.
            // Neither counter changes in that case, so the failed attempt doesn't use up an
            // answer.
            if (!NetworkHelper::IsThereConnection()) {
                // Here done passes to the no-connection popup; it is called directly only when
                // there is no manager to show one.
                if (manager) manager->ShowNoConnectionDialog(done);
                else if (done) done();
                return;
            }
            RateUsLogicHelper::RateUsConfirm();
            PindleGame::instance().RateUs();
            if (done) done();
        },
        [done] {
            RateUsLogicHelper::RateUsCancel();
            if (done) done();
        });
}

UpdateDialogScript* UpdateDialogScript::Create(const std::string& objectName) {
    GameObject* dialog = DialogPanel::Create(objectName, {560, 460});
    auto* d = dialog->AddComponent<UpdateDialogScript>();
    d->Title = DialogPanel::AddText(dialog, "TitleHolder", "", 44, {0, 150}, {500, 70}, true);
    // The holder is the title text's own object, so moving it in ArrangePopup moves the title.
    d->TitleHolder = d->Title->gameObject();
    d->Message = DialogPanel::AddText(dialog, "Message", "", 30, {0, 30}, {500, 140});
    Button* ok = DialogPanel::AddButton(dialog, "OkButton", WLocalization::Get("Ok"), {-120, -140}, {220, 96},
                                        "UI/Button");
    // The label is the button's child named "Text"; without such a child OkButtonText stays null.
    if (Transform* t = ok->transform()->Find("Text")) d->OkButtonText = t->gameObject()->GetComponent<Text>();
    Wire(ok, [d] { d->OkClicked(); });
    Button* cancel = DialogPanel::AddButton(dialog, "CancelButton", WLocalization::Get("Close"), {120, -140},
                                            {220, 96}, "UI/ButtonOrange");
    d->CancelButton = cancel->gameObject();
    Wire(cancel, [d] { d->CancelClicked(); });
    return d;
}

void UpdateDialogScript::ArrangePopup(std::function<void()> ok, std::function<void()> cancel, bool cancellable) {
    AddOkAction(std::move(ok));
    AddCancelAction(std::move(cancel));
    // The layout from Create is already the two-button one, so a cancellable popup needs no more
    // work.
    if (cancellable) return;
    if (CancelButton) CancelButton->SetActive(false);
    // The class keeps no field for the OK button, so it is found by its name from Create and moved
    // from x -120 to the middle. This local also hides the parameter ok, which has been moved from
    // by now.
    if (auto* ok = DialogPanel::TopSection(gameObject())->Find("OkButton"))
        if (auto* rect = ok->gameObject()->GetComponent<RectTransform>()) rect->setAnchoredPosition({0, -140});
    // Lowers the title from y 150 to 36.
    if (TitleHolder)
        if (auto* rect = TitleHolder->GetComponent<RectTransform>()) rect->setAnchoredPosition({0, 36});
}

}  // namespace tamrik
