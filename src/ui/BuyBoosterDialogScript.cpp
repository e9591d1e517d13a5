/*
 * Builds the purchase offer for one booster package and turns its buttons into events. Create lays
 * out an empty dialog and wires the buttons; ArrangePopup then fills in the package and the
 * caller's handlers, so it has to run before the dialog is of use. The buy button closes the
 * dialog and hands the package on, while the balance button raises its event without closing the
 * dialog itself. No coins are taken here.
 */
#include "ui/BuyBoosterDialogScript.h"

#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/InventoryHelper.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DialogPanel.h"
#include "ui/SharedImageLibrary.h"

namespace tamrik {

namespace {
engine::ui::Text* Label(engine::ui::Button* b) {
    engine::Transform* t = b ? b->transform()->Find("Text") : nullptr;
    return t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}
}  // namespace

// The message key is the type's name with "Buy" added, so the title and the message of a type
// share a stem. Other types get two empty keys, and ArrangePopup then leaves the texts as they
// are.
std::pair<std::string, std::string> BuyBoosterDialogScript::TextKeys(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::ZorbelBall:
        case InventoryItemType::ZorbelFire:
        case InventoryItemType::ZorbelTwister:
        case InventoryItemType::StartBomb:
        case InventoryItemType::StartRocket: {
            const std::string name = InventoryItemTypeName(type);
            return {name, name + "Buy"};
        }
        default: return {"", ""};
    }
}

BuyBoosterDialogScript* BuyBoosterDialogScript::Create() {
    engine::GameObject* dialog = DialogPanel::Create("BuyBoosterDialog", {600, 640});
    auto* s = dialog->AddComponent<BuyBoosterDialogScript>();
    s->Title = DialogPanel::AddText(dialog, "Title", "", 48, {0, 250}, {540, 70}, true);
    s->BoosterImage = DialogPanel::AddImage(dialog, "BoosterImage", "", {0, 120}, {150, 150});
    s->Amount = DialogPanel::AddText(dialog, "Amount", "", 36, {110, 70}, {120, 50}, true);
    s->Message = DialogPanel::AddText(dialog, "Message", "", 30, {0, -20}, {540, 120});
    engine::ui::Button* buy = DialogPanel::AddButton(dialog, "OkButton", "0", {-130, -160}, {240, 104}, "UI/Button");
    engine::ui::Button* balance =
        DialogPanel::AddButton(dialog, "BalanceButton", "0", {130, -160}, {240, 104}, "UI/ButtonBlue");
    engine::ui::Button* close =
        DialogPanel::AddButton(dialog, "CloseButton", WLocalization::Get("Close"), {0, -270}, {240, 90}, "UI/ButtonOrange");
    s->BuyButtonText = Label(buy);
    s->BalanceText = Label(balance);
    DialogPanel::AddCoin(s->BuyButtonText.get(), 52);
    DialogPanel::AddCoin(s->BalanceText.get(), 52);
    Wire(buy, [s] { s->BoosterBuyButtonClicked(); });
    Wire(balance, [s] { s->BalanceButtonClicked(); });
    Wire(close, [s] { s->CancelClicked(); });
    return s;
}

void BuyBoosterDialogScript::ArrangePopup(std::function<void(const Package&)> buy, std::function<void()> cancel,
                                          const Package& package) {
    m_package = package;
    if (BoosterImage) BoosterImage->setSprite(SharedImageLibrary::ItemPicture(package.ItemType));
    const auto [title, message] = TextKeys(package.ItemType);
    if (!title.empty() && Title) Title->setText(WLocalization::Get(title));
    if (!message.empty() && Message) Message->setText(WLocalization::Get(message));
    if (BuyButtonText) BuyButtonText->setText(std::to_string(package.CostInCoins));
    if (Amount) Amount->setText("x" + std::to_string(package.Count));
    // Handlers are added to the event, not put in place of earlier ones, so arranging the same
    // dialog twice would call both buyers.
    if (buy) OnBoosterBuyButtonClickedEvents.Add(std::move(buy));
    if (cancel) AddCancelAction(std::move(cancel));
    if (BalanceText)
        BalanceText->setText(std::to_string(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins)));
    // Placed last, when both labels hold their final numbers.
    DialogPanel::PlaceCoin(BuyButtonText.get());
    DialogPanel::PlaceCoin(BalanceText.get());
}

void BuyBoosterDialogScript::BoosterBuyButtonClicked() {
    if (AlreadyCloseAndExecute()) return;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    // Both are copied because the purchase is handed on through CloseAndExecute: the lambda holds
    // its own listeners and package and doesn't reach back into a dialog that is closing.
    engine::Event<const Package&> buy = OnBoosterBuyButtonClickedEvents;
    const Package package = m_package;
    CloseAndExecute([buy, package] { buy.Invoke(package); });
}

void BuyBoosterDialogScript::BalanceButtonClicked() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    OnBalanceButtonClickedEvents.Invoke();
}

}  // namespace tamrik
