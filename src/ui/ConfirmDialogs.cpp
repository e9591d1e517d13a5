/*
 * Lays out the confirm dialogs from a ConfirmLook and returns the finished script. Make creates
 * the panel with the height HeightOf gives, adds the script and calls Fill, which places the parts
 * from the top and bottom edges inwards and wires the buttons to the script's OkClicked and
 * CancelClicked. Create then copies the parts into a ConfirmDialogScript. CreateBoosterInfo goes
 * the same way, but Fill stops early for it and it adds its own message and rows.
 */
#include "ui/ConfirmDialogs.h"

#include "core/WLocalization.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/DialogIcons.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {

constexpr Vector2 kButtonSize{240, 100};
constexpr float kBoosterInfoHeight = 860.0f;

// The button's label, its size brought down until it fits the button.
Text* LabelOf(Button* button) {
    Transform* t = button ? button->transform()->Find("Text") : nullptr;
    Text* label = t ? t->gameObject()->GetComponent<Text>() : nullptr;
    // 18 units stay free on either side: the label may be 204 wide on a 240 wide button.
    ConfirmDialogs::FitToWidth(label, kButtonSize.x - 36);
    return label;
}

}  // namespace

// Goes down in steps of 2, so a 46 title tries 44, 42 and so on. At 22 it stops even if the text
// is still too wide.
void ConfirmDialogs::FitToWidth(Text* text, float width) {
    if (!text) return;
    while (text->fontSize() > 22 && text->preferredWidth() > width) text->setFontSize(text->fontSize() - 2);
}

float ConfirmDialogs::HeightOf(const ConfirmLook& look) {
    if (look.objectName == "BoosterInfoDialog") return kBoosterInfoHeight;
    return look.picture.empty() ? 500.0f : 660.0f;
}

// The title at the top, the close cross in the corner, the buttons at the bottom, and the
// picture and the message between them.
ConfirmParts ConfirmDialogs::Fill(GameObject* dialog, DialogScript* script, const ConfirmLook& look) {
    DialogIcons::Register();
    ConfirmParts parts;
    parts.canvas = dialog->GetComponent<Canvas>();
    // The dialog's centre is the origin, so the top edge is half the height: 250 for a dialog 500
    // tall, which puts the title at 178 and the buttons at -145.
    const float top = HeightOf(look) * 0.5f;
    parts.title = DialogPanel::AddText(dialog, "Title", look.title, 46, {0, top - 72}, {kTitleWidth, 76}, true);
    FitToWidth(parts.title, kTitleWidth);
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {kWidth * 0.5f - 45, top - 45}, {70, 70},
                                           "UI/ButtonRed");
    DialogScript::Wire(close, [script] { script->CancelClicked(); });
    const float buttonY = -top + 105;
    const bool two = !look.cancelLabel.empty();
    Button* ok = DialogPanel::AddButton(dialog, "OkButton", look.okLabel, {two ? -135.0f : 0.0f, buttonY}, kButtonSize,
                                        "UI/Button");
    parts.okText = LabelOf(ok);
    DialogScript::Wire(ok, [script] { script->OkClicked(); });
    if (two) {
        Button* cancel = DialogPanel::AddButton(dialog, "CancelButton", look.cancelLabel, {135, buttonY}, kButtonSize,
                                                "UI/ButtonOrange");
        parts.cancelText = LabelOf(cancel);
        DialogScript::Wire(cancel, [script] { script->CancelClicked(); });
    }
    // The booster information needs the room for its rows, so message and picture stay null in the
    // returned parts.
    if (look.objectName == "BoosterInfoDialog") return parts;
    float y = top - 130;
    if (!look.picture.empty()) {
        parts.picture = DialogPanel::AddImage(dialog, "Picture", look.picture, {0, y - 80}, {170, 170});
        y -= 175;
    }
    // The message fills the room down to the buttons.
    const float bottom = buttonY + kButtonSize.y * 0.5f + 10;
    // With a picture the dialog is 660 tall: y drops from 200 to 25 and bottom is -165, so the
    // message is 190 high around -70. Without one it is 500 tall, y is 120 and bottom -85, giving
    // 205 around 17.5.
    parts.message = DialogPanel::AddText(dialog, "Message", look.message, 31, {0, (y + bottom) * 0.5f},
                                         {520, y - bottom});
    return parts;
}

ConfirmDialogScript* ConfirmDialogs::Create(const ConfirmLook& look) {
    ConfirmParts parts;
    ConfirmDialogScript* d = Make<ConfirmDialogScript>(look, parts);
    d->DialogCanvas = parts.canvas;
    d->Title = parts.title;
    d->Message = parts.message;
    d->OkButtonText = parts.okText;
    d->CancelButtonText = parts.cancelText;
    d->QuitButtonActionImage = parts.picture;
    return d;
}

// Counts from 1; an index outside 1 to 3 gives an empty string instead of reading past the table.
const char* ConfirmDialogs::AdvertBoosterIcon(int index) {
    static const char* icons[3] = {"Level/Chakra/SpeedUp", "Level/Booster/SlowMarker", "Level/Booster/Revive"};
    return index >= 1 && index <= 3 ? icons[index - 1] : "";
}

ConfirmDialogScript* ConfirmDialogs::CreateBoosterInfo() {
    ConfirmLook look;
    look.objectName = "BoosterInfoDialog";
    look.title = WLocalization::Get("BoosterInfoTitle");
    look.okLabel = WLocalization::Get("Ok");
    ConfirmDialogScript* d = Create(look);
    GameObject* dialog = d->gameObject();
    const float top = kBoosterInfoHeight * 0.5f;
    // Create left Message null for this dialog, so it is set here.
    d->Message = DialogPanel::AddText(dialog, "Message", WLocalization::Get("BoosterInfoIntro"), 28, {0, top - 160},
                                      {520, 80});
    // One row per booster: its picture on a button's face, its name and what it does.
    for (int k = 1; k <= 3; ++k) {
        // With top at 430 the rows stand at 150, 0 and -150; each is 136 high, which leaves 14
        // between them.
        const float y = top - 280 - float(k - 1) * 150;
        const std::string n = std::to_string(k);
        Transform* row = UiFactory::CreateImage("Booster" + n, DialogPanel::TopSection(dialog), "UI/PanelInset", {0, y},
                                                {540, 136})
                             ->transform();
        UiFactory::CreateImage("Back", row, "UI/Button", {-200, 0}, {112, 112});
        UiFactory::CreateImage("Icon", row, AdvertBoosterIcon(k), {-200, 2}, {88, 88});
        Text* name = UiFactory::CreateText("Name", row, WLocalization::Get("AdBoosterName" + n), 30, {70, 30}, {380, 44},
                                           TextAnchor::MiddleLeft, UiFactory::DarkText());
        name->setFontStyle(FontStyle::Bold);
        Text* info = UiFactory::CreateText("Description", row, WLocalization::Get("AdBoosterInfo" + n), 25, {70, -20},
                                           {380, 66}, TextAnchor::MiddleLeft, UiFactory::DarkText());
        if (!WLocalization::font_main().empty())
            for (Text* text : {name, info}) text->setFont(WLocalization::font_main());
    }
    return d;
}

}  // namespace tamrik
