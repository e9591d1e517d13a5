/*
 * Opens three popups for the dialog manager and wires what happens when they close. Each opener
 * creates its dialog, gives up if none came back, and then arranges it with its callbacks and the
 * interface camera. The daily challenge takes the longer way: it is created, hooked, arranged and
 * queued for its reveal step by step here.
 */
#include "meta/MetaDialogOpeners.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/daily/DailyChallengeDialogScript.h"
#include "meta/events/CrownInfoDialogScript.h"
#include "meta/events/SpecialPackage.h"
#include "meta/wheel/FortuneWheelDialog.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/MapCanvas.h"
#include "ui/MetaPopup.h"

namespace tamrik {

void MetaDialogOpeners::OpenCrownInfo(DialogManager& manager, std::function<void()> ok, std::function<void()> cancel) {
    auto* d = OpenMetaPopup<CrownInfoDialogScript>(manager, "CrownInfo", "crownInfoDialog",
                                                   [] { return CrownInfoDialogScript::Create(); });
    // When no dialog came back, neither ok nor cancel is called.
    if (d) d->ArrangePopup(std::move(ok), std::move(cancel), manager.UiCamera.get());
}

void MetaDialogOpeners::OpenFortuneWheel(DialogManager& manager) {
    // A wheel without its eight prizes would open as a wheel of blank sectors: it stays shut.
    const FortuneWheelHelper& rules = FortuneWheelHelper::Instance();
    // Tested before the popup is created, so a refusal leaves nothing to undo. A missing table and
    // one of the wrong length are treated alike.
    if (!rules.Items || rules.Items->size() != size_t(FortuneWheelHelper::PrizeCount)) {
        LogManager::Error(LogTags::WHEEL, "The fortune wheel has no table of {0} prizes; its popup does not open",
                          FortuneWheelHelper::PrizeCount);
        return;
    }
    auto* d = OpenMetaPopup<FortuneWheelDialog>(manager, "FortuneWheel", "fortunewhellani",
                                                [] { return FortuneWheelDialog::Create(); });
    if (!d) return;
    d->ArrangePopup(&FortuneWheelHelper::Instance(), manager.UiCamera.get(), &manager);
    // The map's wheel button looks again at once whether the wheel still shows.
    d->CloseMethod.Add([](engine::GameObject*, std::function<void()>) {
        if (MapCanvas* canvas = MapCanvas::Current()) canvas->StartOrStopFortuneWheelAnimation();
    });
}

void MetaDialogOpeners::OpenDailyChallenge(DialogManager& manager, const std::string& mode, std::function<void()> ok,
                                           std::function<void()> closed) {
    DailyChallengeDialogScript* d = nullptr;
    // The maker fills d from inside CreatePopup and captures the locals by reference, so it must
    // not outlive this call. Create may give null, hence the test of both go and d below.
    engine::GameObject* go = manager.CreatePopup(
        [&]() -> engine::GameObject* {
            d = DailyChallengeDialogScript::Create();
            return d ? d->gameObject() : nullptr;
        },
        DialogManager::PopupKind::Other);
    if (!go || !d) return;
    manager.asked.push_back("DailyChallenge");
    engine::Ref<DialogManager> self = &manager;
    // The handler holds the manager through a Ref and tests it when the popup closes. Passing next
    // on leaves the follow-up step to HideCurrentDialog.
    d->CloseMethod.Add([self](engine::GameObject* dialog, std::function<void()> next) {
        if (self) self->HideCurrentDialog(dialog, std::move(next));
    });
    // The map's challenge button takes its claim look only once the popup has closed.
    d->CloseMethod.Add([](engine::GameObject*, std::function<void()>) { DailyChallengeDialogScript::OnDialogClosed.Invoke(); });
    d->ArrangePopup(&manager, mode, std::move(ok), std::move(closed), manager.UiCamera.get());
    engine::Ref<DailyChallengeDialogScript> dialog = d;
    // Queued after ArrangePopup, so the dialog has its mode and callbacks before it is revealed.
    // The finish callback tests its Ref because the dialog may be gone by then.
    manager.QueuePopupReveal("dailyChallengeDialog", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true,
                             nullptr, nullptr, nullptr, [dialog] {
                                 if (dialog) dialog->OnPopupAnimationFinished();
                             });
}

void MetaDialogOpeners::Install() {
    SpecialPackageRules::InstallOffers();
}

}  // namespace tamrik
