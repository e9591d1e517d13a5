// How the dialog manager opens the meta popups (inbox, settings, support, offers, rating):
// the popup is built and scaled to the screen, recorded under its name, the manager becomes
// its close method, and its reveal is queued under the popup's item name.
#pragma once

#include <functional>
#include <string>

#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "ui/ConfirmDialogs.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"

namespace tamrik {

template <class T, class Build>
T* OpenMetaPopup(DialogManager& manager, const std::string& record, const std::string& itemName, Build build,
                 std::function<void()> extraClose = nullptr) {
    T* script = nullptr;
    engine::GameObject* go = manager.CreatePopup(
        [&]() -> engine::GameObject* {
            script = build();
            return script ? script->gameObject() : nullptr;
        },
        DialogManager::PopupKind::Other);
    if (!go || !script) return nullptr;
    manager.asked.push_back(record);
    engine::Ref<DialogManager> self = &manager;
    script->CloseMethod.Add([self](engine::GameObject* dialog, std::function<void()> next) {
        if (self) self->HideCurrentDialog(dialog, std::move(next));
    });
    if (extraClose) script->CloseMethod.Add([extraClose](engine::GameObject*, std::function<void()>) { extraClose(); });
    manager.QueuePopupReveal(itemName, DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
    return script;
}

// A confirm dialog's look from its text keys (no message or cancel button for an empty key).
inline ConfirmLook ConfirmLookOf(const std::string& objectName, const std::string& titleKey,
                                 const std::string& messageKey, const std::string& picture, const std::string& okKey,
                                 const std::string& cancelKey = "") {
    ConfirmLook look;
    look.objectName = objectName;
    look.title = WLocalization::Get(titleKey);
    if (!messageKey.empty()) look.message = WLocalization::Get(messageKey);
    look.picture = picture;
    look.okLabel = WLocalization::Get(okKey);
    if (!cancelKey.empty()) look.cancelLabel = WLocalization::Get(cancelKey);
    return look;
}

}  // namespace tamrik
