#include "core/device/ToastMessageUtils.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace tamrik {

namespace {

engine::GameObject* FirstChild(engine::GameObject* go) {
    if (!go || go->transform()->childCount() == 0) return nullptr;
    return go->transform()->GetChild(0)->gameObject();
}

engine::GameObject* BuildToast() {
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("ToastMessage");
    canvas->setSortingOrder(30000);
    engine::Transform* root = canvas->transform();
    engine::ui::Image* panel = engine::ui::UiFactory::CreateImage("Panel", root, "UI/Panel", {0, 0}, {600, 110},
                                                                  engine::Color{0.1f, 0.1f, 0.1f, 0.85f});
    panel->setRaycastTarget(false);
    engine::ui::RectTransform* content = engine::ui::UiFactory::CreateRect("Content", panel->transform(), {0, 0}, {560, 90});
    engine::ui::Text* text = engine::ui::UiFactory::CreateText("Text", content->transform(), "", 30, {0, 0}, {560, 90});
    text->setRaycastTarget(false);
    return canvas->gameObject();
}

}  // namespace

void ToastMessageUtils::RegisterDefaultTemplate() {
    if (!engine::Templates::TryFind(kTemplatePath)) engine::Templates::Register(kTemplatePath, BuildToast);
}

engine::GameObject* ToastMessageUtils::ShowMessage(const std::string& message, Position position, float duration) {
    RegisterDefaultTemplate();
    engine::Template* tmpl = engine::Templates::Find(kTemplatePath);
    if (!tmpl) return nullptr;
    // The copy gets the text and the placing (the template itself is a builder and stays as
    // it is).
    engine::GameObject* copy = engine::Instantiate(*tmpl);
    engine::GameObject* panel = FirstChild(copy);
    engine::GameObject* holder = FirstChild(FirstChild(panel));
    engine::ui::Text* text = holder ? holder->GetComponent<engine::ui::Text>() : nullptr;
    if (!text) {
        LogManager::Error(LogTags::Common, "The toast template {0} has no text where it should be", kTemplatePath);
        engine::Object::Destroy(copy);
        return nullptr;
    }
    text->setText(message);
    PlaceToast(panel, position);
    DestroyAfter(copy, duration);
    return copy;
}

void ToastMessageUtils::ShowMessageLog(const std::string&, Position, float) {}

void ToastMessageUtils::PlaceToast(engine::GameObject* panel, Position position) {
    if (!panel) return;
    engine::ui::RectTransform* rect = engine::ui::RectOf(panel);
    const bool top = position == Position::top;
    rect->setAnchorMin({0.5f, top ? 1.0f : 0.0f});
    rect->setAnchorMax({0.5f, top ? 1.0f : 0.0f});
    rect->setAnchoredPosition({0.5f, top ? -100.0f : 100.0f});
}

void ToastMessageUtils::DestroyAfter(engine::GameObject* object, float seconds) {
    if (object) engine::Object::Destroy(object, seconds);
}

}  // namespace tamrik
