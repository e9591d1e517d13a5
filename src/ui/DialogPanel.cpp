/*
 * Builds a dialog as a canvas with one panel and hangs texts, buttons and pictures on that panel,
 * which it finds again by name. The helpers keep no state of their own: they work on the objects
 * passed in, so Create comes first, then the parts, then the layout. Positions count from the
 * middle of the parent. Stack lays out the rows that are showing, using StackHeight for their
 * total, and has to run again after a row is shown or hidden. AddCoin and PlaceCoin likewise split
 * a one-time setup from a step repeated on each change of text.
 */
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
// When the localization names no main font, the text keeps the font it was created with.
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
    // TopSection() finds the panel by this name, and each part added later is parented to it, so
    // the two names must stay the same.
    UiFactory::CreateImage("TopSection", root, "UI/Panel", {0, 0}, size);
    return canvas->gameObject();
}

// Gives null for a null dialog and also for one without such a child.
Transform* DialogPanel::TopSection(GameObject* dialog) { return dialog ? dialog->transform()->Find("TopSection") : nullptr; }

Text* DialogPanel::AddText(GameObject* dialog, const std::string& name, const std::string& text, int fontSize,
                           Vector2 position, Vector2 size, bool bold) {
    Text* t = UiFactory::CreateText(name, TopSection(dialog), text, fontSize, position, size, TextAnchor::MiddleCenter,
                                    UiFactory::DarkText());
    if (bold) t->setFontStyle(FontStyle::Bold);
    UseLanguageFont(t);
    // A translation longer than the text's rectangle is set smaller, down to 60 % of the size.
    t->setResizeTextForBestFit(true);
    // Multiplying first keeps the integer arithmetic right, as 3 / 5 alone would be 0. A size of
    // 40 may shrink to 24; a size of 15 would give 9 and is held at 10.
    t->setResizeTextMinSize(std::max(10, fontSize * 3 / 5));
    // Dialog titles carry the game's title look.
    if (bold && name.find("Title") != std::string::npos) TextLooks::GradientTitle(t);
    return t;
}

Button* DialogPanel::AddButton(GameObject* dialog, const std::string& name, const std::string& label, Vector2 position,
                               Vector2 size, const std::string& sprite) {
    Button* b = UiFactory::CreateButton(name, TopSection(dialog), label, position, size, sprite);
    // The label is a child named "Text"; a button without one is left as it is.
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
// AddCoin and PlaceCoin both count with this gap; with two different values the coin and its text
// would no longer stand centred as a pair.
constexpr float kCoinGap = 6.0f;
}

Image* DialogPanel::AddCoin(Text* text, float size) {
    if (!text) return nullptr;
    RectTransform* rect = text->rectTransform();
    // For a coin of 40 the text moves right by (40 + 6) / 2 = 23. With a text 100 wide, the coin's
    // left edge and the text's right edge then both lie 73 from the old centre. Each call moves
    // the text again, so call it once per text.
    rect->setAnchoredPosition(rect->anchoredPosition() + Vector2{(size + kCoinGap) * 0.5f, 0});
    Image* coin = UiFactory::CreateImage("Coin", text->transform(), "UI/Coin", {0, 0}, {size, size});
    PlaceCoin(text);
    return coin;
}

DialogPanel::Switch DialogPanel::AddSwitch(GameObject* dialog, const std::string& name, const std::string& label,
                                           const std::string& icon, Vector2 position, Vector2 size) {
    Switch out;
    out.button = AddButton(dialog, name, "", position, size, "UI/Button");
    Transform* t = out.button->transform();
    // The picture takes 62 % of the height, at most 72: a switch of 300 x 100 gets 62, and its
    // centre lies at -150 + 16 + 31 = -103.
    const float iconSize = std::min(size.y * 0.62f, 72.0f);
    const float iconX = -size.x * 0.5f + 16.0f + iconSize * 0.5f;
    // Used for the button and again for the off plate. The plate has the button's size and centre,
    // so the same coordinates put the second picture exactly over the first.
    auto picture = [&](Transform* parent) {
        Image* p = UiFactory::CreateImage("Icon", parent, icon, {iconX, 3}, {iconSize, iconSize});
        // The pictures take no presses, which leaves them to the button under them.
        p->setRaycastTarget(false);
        return p;
    };
    picture(t);
    // The off look covers the green plate and its picture: a grey plate, the picture again and
    // a red stroke through it. The words stay above it.
    Image* off = UiFactory::CreateImage("ToggleImage", t, "UI/ButtonGrey", {0, 0}, size);
    off->setRaycastTarget(false);
    picture(off->transform());
    Image* stroke = UiFactory::CreateImage("Stroke", off->transform(), "", {iconX, 3}, {iconSize * 1.1f, iconSize * 0.13f},
                                           Color::FromBytes(214, 40, 40));
    stroke->setRaycastTarget(false);
    stroke->transform()->setLocalRotation(Quaternion::Euler(0, 0, -45));
    out.offLook = off->gameObject();
    // The words fill what the picture leaves free. For 300 x 100 that runs from -103 + 31 + 6 =
    // -66 to 150 - 14 = 136, so they are centred at 35 and 202 wide.
    const float textLeft = iconX + iconSize * 0.5f + 6.0f, textRight = size.x * 0.5f - 14.0f;
    const float textX = (textLeft + textRight) * 0.5f, textW = textRight - textLeft;
    Text* words = UiFactory::CreateText("Text", t, label, int(size.y * 0.3f), {textX, size.y * 0.14f}, {textW, size.y * 0.38f});
    words->setFontStyle(FontStyle::Bold);
    words->setResizeTextForBestFit(true);
    words->setResizeTextMinSize(14);
    words->gameObject()->AddComponent<Shadow>()->setEffectDistance({0, -2});
    UseLanguageFont(words);
    // The state starts empty and ShowSwitch is not called here: the caller does that once to bring
    // the words and the off look in line with the setting.
    out.state = UiFactory::CreateText("State", t, "", int(size.y * 0.24f), {textX, -size.y * 0.2f}, {textW, size.y * 0.3f});
    out.state->setColor(Color::FromBytes(255, 246, 200));
    out.state->setResizeTextForBestFit(true);
    out.state->setResizeTextMinSize(12);
    UseLanguageFont(out.state);
    return out;
}

void DialogPanel::ShowSwitch(GameObject* offLook, Text* state, bool on) {
    if (offLook) offLook->SetActive(!on);
    if (state) state->setText(WLocalization::Get(on ? "SwitchOn" : "SwitchOff"));
}

namespace {
// A row counts while at least one of its objects is itself switched on; null entries are skipped,
// and an empty row is hidden.
bool RowShown(const DialogPanel::StackRow& row) {
    for (GameObject* go : row.items)
        if (go && go->activeSelf()) return true;
    return false;
}
}  // namespace

float DialogPanel::StackHeight(const std::vector<StackRow>& rows, float minGap) {
    float height = 0;
    int shown = 0;
    for (const StackRow& r : rows)
        if (RowShown(r)) {
            height += r.height;
            ++shown;
        }
    // Two shown rows of 60 and 80 with a gap of 10 take 150. With no row shown the result is 0,
    // not minus one gap.
    return shown > 0 ? height + minGap * float(shown - 1) : 0.0f;
}

float DialogPanel::Stack(const std::vector<StackRow>& rows, float top, float bottom, float minGap) {
    const float content = StackHeight(rows, minGap);
    int shown = 0;
    for (const StackRow& r : rows) shown += RowShown(r) ? 1 : 0;
    // One share goes above, one below and one between each two rows; the + 1 also avoids a
    // division by zero when no row shows. With 300 of room and the rows 60 and 80, gap 10, each
    // share is (300 - 150) / 3 = 50. Rows that do not fit get no share, start at `top` and run
    // past `bottom`; the returned height lets the caller notice.
    const float spare = std::max(0.0f, (top - bottom) - content) / float(shown + 1);
    float y = top - spare;
    for (const StackRow& r : rows) {
        if (!RowShown(r)) continue;
        y -= r.height * 0.5f;
        std::vector<GameObject*> items;
        for (GameObject* go : r.items)
            if (go && go->activeSelf()) items.push_back(go);
        float width = 0;
        for (GameObject* go : items) width += go->GetComponent<RectTransform>()->sizeDelta().x;
        // RowShown has passed, so there is at least one item and the unsigned size() - 1 cannot
        // wrap.
        width += r.gap * float(items.size() - 1);
        float x = -width * 0.5f;
        for (GameObject* go : items) {
            RectTransform* rect = go->GetComponent<RectTransform>();
            const float w = rect->sizeDelta().x;
            // The anchor is the item's centre: widths 100 and 60 with a gap of 40 start at -100
            // and land at -50 and 70.
            rect->setAnchoredPosition({x + w * 0.5f, y});
            x += w + r.gap;
        }
        y -= r.height * 0.5f + minGap + spare;
    }
    return content;
}

void DialogPanel::PlaceCoin(Text* text) {
    if (!text) return;
    Transform* coin = text->transform()->Find("Coin");
    RectTransform* rect = coin ? coin->gameObject()->GetComponent<RectTransform>() : nullptr;
    // A text without a coin is left alone, so this may be called for one that never got a picture.
    if (!rect) return;
    // The text is centred in its rectangle: the coin stands just left of its first letter.
    const float width = std::min(text->preferredWidth(), text->rectTransform()->rect().width);
    // The width above is capped at the rectangle, as a text shrunk to fit can report more than it
    // takes up.
    rect->setAnchoredPosition({-(width * 0.5f + kCoinGap + rect->rect().width * 0.5f), 0});
}

}  // namespace tamrik
