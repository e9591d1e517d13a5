// How the league and tournament popups open: built and scaled to the screen by the dialog
// manager, which becomes their close method, and revealed under their item name; `afterReveal`
// runs once the reveal has ended.
#pragma once

#include <functional>
#include <string>

#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/DialogScript.h"

namespace tamrik {

template <class T, class Build>
T* OpenEventPopup(DialogManager& manager, const std::string& itemName, Build build,
                  std::function<void(T&)> afterReveal = nullptr) {
    T* script = nullptr;
    engine::GameObject* go = manager.CreatePopup(
        [&]() -> engine::GameObject* {
            script = build();
            return script ? script->gameObject() : nullptr;
        },
        DialogManager::PopupKind::Other);
    if (!go || !script) return nullptr;
    engine::Ref<DialogManager> self = &manager;
    script->CloseMethod.Add([self](engine::GameObject* dialog, std::function<void()> next) {
        if (self) self->HideCurrentDialog(dialog, std::move(next));
    });
    engine::Ref<T> ref = script;
    std::function<void()> revealed;
    if (afterReveal)
        revealed = [ref, afterReveal] {
            if (ref && ref->isOpen()) afterReveal(*ref);
        };
    manager.QueuePopupReveal(itemName, DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true, nullptr,
                             nullptr, nullptr, std::move(revealed));
    return script;
}

// The claim panel under a standings list (the final rank, the reward, the claim button), built
// hidden into the popup's fields; the listing shows it when its season has ended.
template <class T>
void BuildClaimPanel(engine::GameObject* dialog, T* d, std::function<void()> onClaim) {
    using namespace engine;
    using namespace engine::ui;
    Transform* top = DialogPanel::TopSection(dialog);
    GameObject* reward = UiFactory::CreateRect("RewardHolder", top, {0, -380}, {560, 110})->gameObject();
    d->RewardHolder = reward;
    d->ClaimRankHolder = UiFactory::CreateRect("ClaimRankHolder", reward->transform(), {-180, 0}, {160, 100})->gameObject();
    d->ClaimRankText = UiFactory::CreateText("ClaimRankText", d->ClaimRankHolder->transform(), "", 40, {0, 0}, {160, 100},
                                             TextAnchor::MiddleCenter, UiFactory::DarkText());
    d->ClaimRewardImage = UiFactory::CreateImage("ClaimRewardImage", reward->transform(), "UI/Coin", {20, 0}, {70, 70});
    d->ClaimRewardText = UiFactory::CreateText("ClaimRewardText", reward->transform(), "", 34, {130, 0}, {160, 80},
                                               TextAnchor::MiddleCenter, UiFactory::DarkText());
    d->NoneReward = UiFactory::CreateText("NoneReward", reward->transform(), WLocalization::Get("LeagueNoReward"), 28,
                                          {80, 0}, {320, 80}, TextAnchor::MiddleCenter, UiFactory::DarkText())
                        ->gameObject();
    GameObject* holder = UiFactory::CreateRect("ClaimButtonHolder", top, {0, -455}, {300, 80})->gameObject();
    d->ClaimButtonHolder = holder;
    Button* share = UiFactory::CreateButton("ShareButton", holder->transform(), WLocalization::Get("Claim"), {0, 0}, {280, 80});
    d->ShareButton = share;
    if (Transform* t = share->transform()->Find("Text")) d->ClaimButtonText = t->gameObject()->GetComponent<Text>();
    DialogScript::Wire(share, std::move(onClaim));
    reward->SetActive(false);
    holder->SetActive(false);
}

}  // namespace tamrik
