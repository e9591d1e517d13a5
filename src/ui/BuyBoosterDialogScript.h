// The offer of one booster package for coins: the booster's picture, name and description, the
// count, the price on the buy button and the coin balance, whose button leads to the coin
// store. The buy hands the package to the buyer, who pays and grants it.
#pragma once

#include <functional>
#include <string>

#include "backend/SalesData.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class BuyBoosterDialogScript : public DialogScript {
public:
    engine::Ref<engine::ui::Text> Title, Message, Amount, BuyButtonText, BalanceText;
    engine::Ref<engine::ui::Image> BoosterImage;
    engine::Event<const Package&> OnBoosterBuyButtonClickedEvents;
    engine::Event<> OnBalanceButtonClickedEvents;

    static BuyBoosterDialogScript* Create();
    void ArrangePopup(std::function<void(const Package&)> buy, std::function<void()> cancel, const Package& package);
    void BoosterBuyButtonClicked();
    void BalanceButtonClicked();

    // The title and message keys of a booster type; empty for a type without its own.
    static std::pair<std::string, std::string> TextKeys(InventoryItemType type);
    const Package& package() const { return m_package; }

private:
    Package m_package;
};

}  // namespace tamrik
