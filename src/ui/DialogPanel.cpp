#include "ui/DialogPanel.h"

#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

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

}  // namespace tamrik
