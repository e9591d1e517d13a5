#include "ui/DialogPanel.h"

#include <algorithm>

#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/TextLooks.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
void UseLanguageFont(Text* text) {
    if (text && !WLocalization::font_main().empty()) text->setFont(WLocalization::font_main());
}
}  // namespace

GameObject* DialogPanel::Create(const std::string& name, Vector2 size) {
    Canvas* canvas = UiFactory::CreateCanvas(name);
    canvas->setSortingOrder(kSortingOrder);
    Transform* root = canvas->transform();
    // The dialog's input is switched off as one when it closes.
    canvas->gameObject()->AddComponent<CanvasGroup>();
    UiFactory::CreateImage("TopSection", root, "UI/Panel", {0, 0}, size);
    return canvas->gameObject();
}

Transform* DialogPanel::TopSection(GameObject* dialog) { return dialog ? dialog->transform()->Find("TopSection") : nullptr; }

Text* DialogPanel::AddText(GameObject* dialog, const std::string& name, const std::string& text, int fontSize,
                           Vector2 position, Vector2 size, bool bold) {
    Text* t = UiFactory::CreateText(name, TopSection(dialog), text, fontSize, position, size, TextAnchor::MiddleCenter,
                                    UiFactory::DarkText());
    if (bold) t->setFontStyle(FontStyle::Bold);
    UseLanguageFont(t);
    // Dialog titles carry the game's title look.
    if (bold && name.find("Title") != std::string::npos) TextLooks::GradientTitle(t);
    return t;
}

Button* DialogPanel::AddButton(GameObject* dialog, const std::string& name, const std::string& label, Vector2 position,
                               Vector2 size, const std::string& sprite) {
    Button* b = UiFactory::CreateButton(name, TopSection(dialog), label, position, size, sprite);
    if (Transform* t = b->transform()->Find("Text")) {
        Text* text = t->gameObject()->GetComponent<Text>();
        UseLanguageFont(text);
    }
    return b;
}

Image* DialogPanel::AddImage(GameObject* dialog, const std::string& name, const std::string& sprite, Vector2 position,
                             Vector2 size) {
    return UiFactory::CreateImage(name, TopSection(dialog), sprite, position, size);
}

namespace {
constexpr float kCoinGap = 6.0f;
}

Image* DialogPanel::AddCoin(Text* text, float size) {
    if (!text) return nullptr;
    RectTransform* rect = text->rectTransform();
    rect->setAnchoredPosition(rect->anchoredPosition() + Vector2{(size + kCoinGap) * 0.5f, 0});
    Image* coin = UiFactory::CreateImage("Coin", text->transform(), "UI/Coin", {0, 0}, {size, size});
    PlaceCoin(text);
    return coin;
}

void DialogPanel::PlaceCoin(Text* text) {
    if (!text) return;
    Transform* coin = text->transform()->Find("Coin");
    RectTransform* rect = coin ? coin->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // The text is centred in its rectangle: the coin stands just left of its first letter.
    const float width = std::min(text->preferredWidth(), text->rectTransform()->rect().width);
    rect->setAnchoredPosition({-(width * 0.5f + kCoinGap + rect->rect().width * 0.5f), 0});
}

}  // namespace tamrik
