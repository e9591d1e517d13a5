/*
 * Builds the star chest popup in code and fills it with the current star count. Open passes Create
 * to OpenMetaPopup as the factory and then calls ArrangePopup, which hands both callbacks to the
 * base class and reads the balance from StarChestHelper. The count is read once at that point; a
 * later change shows after another ShowProgress call.
 */
#include "meta/chests/StarChestInfoDialog.h"

#include <algorithm>
#include <string>

#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/ChestArt.h"
#include "meta/chests/StarChestHelper.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/MetaPopup.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// The back panel is drawn 16 wider than this, a rim of 8 on both sides, and the star's centre lies
// at -380 / 2 - 6 = -196, just past the bar's left end.
constexpr float kBarWidth = 380.0f;
constexpr float kBarY = -20.0f;
}  // namespace

StarChestInfoDialog* StarChestInfoDialog::Create() {
    ChestArt::Register();
    GameObject* dialog = DialogPanel::Create("StarChestInfoDialog", {600, 780});
    auto* d = dialog->AddComponent<StarChestInfoDialog>();
    Transform* top = DialogPanel::TopSection(dialog);
    d->Title = DialogPanel::AddText(dialog, "Title", WLocalization::Get("StarChest"), 44, {0, 320}, {460, 70}, true);
    // The chest, as the map's button shows it, with its glow behind.
    Image* glow = UiFactory::CreateImage("Glow", top, ChestArt::SpriteName(ChestArt::Style::Star, "Glow"), {0, 150},
                                         {340, 340});
    glow->setColor(Color(1, 1, 1, 0.6f));
    UiFactory::CreateImage("ChestBase", top, ChestArt::SpriteName(ChestArt::Style::Star, "Base"), {0, 110}, {200, 126});
    UiFactory::CreateImage("ChestLid", top, ChestArt::SpriteName(ChestArt::Style::Star, "Lid"), {0, 195}, {200, 95});
    // The stars in so far: a bar that fills, a star at its start and the count over it.
    UiFactory::CreateImage("ProgressBack", top, "UI/PanelInset", {0, kBarY}, {kBarWidth + 16, 52});
    Image* fill = UiFactory::CreateImage("ProgressFill", top, "UI/ButtonOrange", {0, kBarY}, {kBarWidth, 38});
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillOrigin(0);
    // The bar and its text stay empty until ShowProgress sets them.
    fill->setFillAmount(0.0f);
    d->ProgressFill = fill;
    UiFactory::CreateImage("StarImage", top, "UI/Star", {-kBarWidth / 2 - 6, kBarY + 4}, {76, 76});
    d->ProgressText = DialogPanel::AddText(dialog, "ProgressText", "", 32, {10, kBarY}, {200, 48}, true);
    d->Message = DialogPanel::AddText(dialog, "Message", WLocalization::Get("StarChestStarTutorial"), 28, {0, -125},
                                      {500, 110});
    Button* play = DialogPanel::AddButton(dialog, "OkButton", WLocalization::Get("Play"), {0, -270}, {280, 96}, "UI/Button");
    // The label is found by its child name "Text"; if there is no such child, OkButtonText is left
    // unset and the button itself still works.
    if (Transform* label = play->transform()->Find("Text")) d->OkButtonText = label->gameObject()->GetComponent<Text>();
    Wire(play, [d] { d->OkClicked(); });
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {255, 345}, {70, 70}, "UI/ButtonRed");
    if (Transform* label = close->transform()->Find("Text")) d->CancelButtonText = label->gameObject()->GetComponent<Text>();
    Wire(close, [d] { d->CancelClicked(); });
    return d;
}

void StarChestInfoDialog::Open(DialogManager& manager, std::function<void()> ok, std::function<void()> cancel) {
    auto* d = OpenMetaPopup<StarChestInfoDialog>(manager, "StarChestInfo", "starChestInfoDialog",
                                                 [] { return StarChestInfoDialog::Create(); });
    // When no dialog comes back, the two callbacks are neither stored nor called.
    if (d) d->ArrangePopup(std::move(ok), std::move(cancel), manager.UiCamera.get());
}

void StarChestInfoDialog::ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel, Camera* camera) {
    // The base class name is needed: this method has the same name and parameters, so an
    // unqualified call would call itself without end.
    ConfirmDialogScript::ArrangePopup(std::move(onOk), std::move(onCancel), camera);
    StarChestHelper* helper = MetaHelpers::StarChest();
    // Without a star chest helper the popup still opens and reads "0/20".
    ShowProgress(helper ? helper->StarCount() : 0);
}

void StarChestInfoDialog::ShowProgress(int stars) {
    const int total = StarChestHelper::StarChestCollectCount;
    // The balance may run to 22, which shows as "20/20" and a full bar; 7 stars give "7/20" and a
    // fill of 0.35. The widgets are tested because a dialog not built by Create may lack them.
    const int shown = std::clamp(stars, 0, total);
    if (ProgressFill) ProgressFill->setFillAmount(float(shown) / float(total));
    if (ProgressText) ProgressText->setText(std::to_string(shown) + "/" + std::to_string(total));
}

}  // namespace tamrik
