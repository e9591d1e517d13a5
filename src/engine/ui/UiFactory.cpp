/*
 * Builds ready-wired widget trees out of a few shared steps. CreateRect makes the object,
 * CreateImage and CreateText add a graphic to it, and the larger builders add a control component
 * and hand it those parts. Child sizes and font sizes are worked out from the size passed in at
 * creation, so most of them do not follow a later resize of the widget.
 */
#include "engine/ui/UiFactory.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

Canvas* UiFactory::CreateCanvas(const std::string& name, RenderMode mode, Camera* camera, Vector2 reference, float match) {
    GameObject* go = GameObject::Create(name);
    // CreateRect copies the parent's layer, so setting it here passes the layer on to widgets
    // built under this canvas.
    go->setLayer(LayerMask::UI);
    RectOf(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->setRenderMode(mode);
    if (camera) canvas->setWorldCamera(camera);
    auto* scaler = go->AddComponent<CanvasScaler>();
    // A world-space canvas keeps the scaler's own defaults; `reference` and `match` are ignored
    // for it.
    if (mode != RenderMode::WorldSpace) {
        scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution(reference);
        scaler->setMatchWidthOrHeight(match);
    }
    go->AddComponent<GraphicRaycaster>();
    canvas->UpdatePlacement();
    return canvas;
}

RectTransform* UiFactory::CreateRect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    // Without a parent the object keeps the layer it was created with.
    if (parent) go->setLayer(parent->gameObject()->layer());
    RectTransform* rt = RectOf(go);
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return rt;
}

Image* UiFactory::CreateImage(const std::string& name, Transform* parent, const std::string& sprite, Vector2 position,
                              Vector2 size, Color color) {
    RectTransform* rt = CreateRect(name, parent, position, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    if (!sprite.empty()) img->setSprite(Sprites::TryLoad(sprite));
    // Checked only after the sprite is set, because the borders come from it. An empty name or a
    // failed load leaves the image type alone.
    if (img->sprite() && img->sprite()->hasBorder()) img->setType(ImageType::Sliced);
    img->setColor(color);
    return img;
}

Text* UiFactory::CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                            Vector2 position, Vector2 size, TextAnchor alignment, Color color) {
    RectTransform* rt = CreateRect(name, parent, position, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setAlignment(alignment);
    t->setColor(color);
    // Text lets presses through, so a label does not take them from the plate behind it.
    t->setRaycastTarget(false);
    return t;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, const std::string& label, Vector2 position,
                                Vector2 size, const std::string& sprite) {
    Image* bg = CreateImage(name, parent, sprite, position, size);
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->setTargetGraphic(bg);
    if (!label.empty()) {
        // The size passed here is provisional, as the label is stretched and inset below. The font
        // starts at 42% of the height, cut to a whole number.
        Text* t = CreateText("Text", bg->transform(), label, int(size.y * 0.42f), {0, 0}, size);
        t->setFontStyle(FontStyle::Bold);
        // The label keeps to the plate's face (inside its rim and above its lower lip), on one
        // line, and shrinks to fit it when a translation is longer than the plate is wide.
        t->rectTransform()->Stretch();
        // A plate smaller than its picture's corners draws them smaller, its rim and lip too.
        const float sx = std::min(1.0f, size.x / kLabelInsetCorners.x), sy = std::min(1.0f, size.y / kLabelInsetCorners.y);
        // Offsets run inwards from the stretched edges, hence the minus signs for right and top. A
        // plate 33 high has sy 0.5, giving 5.5 below and 2.5 above, while a width of 72 or more
        // keeps the full 14 at each side.
        t->rectTransform()->setOffsetMin({kLabelInset.x * sx, kLabelInset.y * sy});
        t->rectTransform()->setOffsetMax({-kLabelInset.z * sx, -kLabelInset.w * sy});
        // Overflow turns wrapping off, so best fit has to shrink a long label instead of breaking
        // it over several lines.
        t->setHorizontalOverflow(HorizontalWrapMode::Overflow);
        t->setResizeTextForBestFit(true);
        // Shrinking stops at 55% of the starting size, but not below 8: a plate 100 high goes from
        // 42 down to 23, one 30 high from 12 down to 8.
        t->setResizeTextMinSize(std::max(8, int(size.y * 0.42f * 0.55f)));
        t->gameObject()->AddComponent<Shadow>()->setEffectDistance({0, -2});
    }
    return b;
}

Toggle* UiFactory::CreateToggle(const std::string& name, Transform* parent, const std::string& label, Vector2 position,
                                Vector2 size, bool isOn) {
    RectTransform* root = CreateRect(name, parent, position, size);
    auto* toggle = root->gameObject()->AddComponent<Toggle>();
    // The box is a square at the left end, as tall as the toggle. For 300 by 40 its centre is at
    // -130 and it ends at -110; the label is 244 wide around 28, so it runs from -94 to the right
    // edge at 150.
    float box = size.y;
    Image* bg = CreateImage("Background", root->transform(), "UI/Checkbox", {-size.x * 0.5f + box * 0.5f, 0}, {box, box});
    Image* check = CreateImage("Checkmark", bg->transform(), "UI/Checkmark", {0, 0}, {box * 0.8f, box * 0.8f});
    check->setRaycastTarget(false);
    Text* t = CreateText("Label", root->transform(), label, int(size.y * 0.55f), {box * 0.5f + 8.0f, 0},
                         {size.x - box - 16.0f, size.y}, TextAnchor::MiddleLeft, DarkText());
    (void)t;
    toggle->setTargetGraphic(bg);
    toggle->setGraphic(check);
    // Sets the starting state at once, with no fade and no event.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

InputField* UiFactory::CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder,
                                        Vector2 position, Vector2 size) {
    Image* bg = CreateImage(name, parent, "UI/InputField", position, size);
    auto* field = bg->gameObject()->AddComponent<InputField>();
    int fs = int(size.y * 0.45f);
    // Leaves 16 units at each side and 6 above and below. Placeholder and typed text share this
    // box and font size, so the text appears where the placeholder stood.
    Vector2 inner{size.x - 32.0f, size.y - 12.0f};
    Text* ph = CreateText("Placeholder", bg->transform(), placeholder, fs, {0, 0}, inner, TextAnchor::MiddleLeft,
                          Color::FromBytes(150, 140, 130));
    ph->setFontStyle(FontStyle::Italic);
    Text* text = CreateText("Text", bg->transform(), "", fs, {0, 0}, inner, TextAnchor::MiddleLeft, DarkText());
    // Typed markup stays plain characters instead of changing the look of the text.
    text->setSupportRichText(false);
    // Entered text stays on one line instead of wrapping at the field's width.
    text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    field->setTargetGraphic(bg);
    field->setTextComponent(text);
    field->setPlaceholder(ph);
    return field;
}

ScrollRect* UiFactory::CreateScrollView(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                                        bool vertical) {
    Image* bg = CreateImage(name, parent, "UI/PanelInset", position, size);
    auto* scroll = bg->gameObject()->AddComponent<ScrollRect>();
    RectTransform* viewport = CreateRect("Viewport", bg->transform());
    viewport->Stretch();
    viewport->setOffsetMin({8, 8});
    viewport->setOffsetMax({-8, -8});
    // Clips the content to the inset viewport, so items scrolled past its edge do not draw over
    // the panel's rim.
    viewport->gameObject()->AddComponent<RectMask2D>();
    // An invisible image so presses between items still reach the scroll view.
    auto* catcher = viewport->gameObject()->AddComponent<Image>();
    catcher->setColor(Color::clear());
    RectTransform* content = CreateRect("Content", viewport->transform());
    if (vertical) {
        // Anchored along the whole top edge: the width follows the viewport, and the height is the
        // content's own, to be changed as items are added.
        content->Set({0, 1}, {1, 1}, {0, 0}, {0, size.y});
        // With the pivot on that same edge, taller content grows downwards and its top stays put.
        // The horizontal case does the same from the left edge.
        content->setPivot({0.5f, 1});
    } else {
        content->Set({0, 0}, {0, 1}, {0, 0}, {size.x, 0});
        content->setPivot({0, 0.5f});
    }
    scroll->setContent(content);
    scroll->setViewport(viewport);
    scroll->setHorizontal(!vertical);
    scroll->setVertical(vertical);
    return scroll;
}

Dropdown* UiFactory::CreateDropdown(const std::string& name, Transform* parent, const std::vector<std::string>& options,
                                    Vector2 position, Vector2 size) {
    Image* bg = CreateImage(name, parent, "UI/InputField", position, size);
    auto* dd = bg->gameObject()->AddComponent<Dropdown>();
    // The label is moved left to leave room for the arrow. For 300 by 40 it is 236 wide around
    // -10, ending at 108, and the arrow takes 120 to 140.
    Text* label = CreateText("Label", bg->transform(), "", int(size.y * 0.45f), {-size.y * 0.25f, 0},
                             {size.x - size.y - 24.0f, size.y}, TextAnchor::MiddleLeft, DarkText());
    Image* arrow = CreateImage("Arrow", bg->transform(), "UI/DropdownArrow", {size.x * 0.5f - size.y * 0.5f, 0},
                               {size.y * 0.5f, size.y * 0.5f}, DarkText());
    arrow->setRaycastTarget(false);
    dd->setTargetGraphic(bg);
    dd->setCaptionText(label);
    // Rows in the open list are as tall as the closed control.
    dd->setItemHeight(size.y);
    dd->AddOptions(options);
    return dd;
}

}  // namespace engine::ui
