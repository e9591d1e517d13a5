#include "content/MetaButtons.h"

#include "core/WLocalization.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/DailyBonusHelper.h"
#include "ui/DialogManager.h"
#include "ui/OfferDialogs.h"
#include "ui/WeeklyVipHelper.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// Shows the buttons whose feature is on offer, checking once a second.
class MetaButtonsRow : public Component {
public:
    Ref<GameObject> dailyBonus, vip, offer;
    void Start() override {
        Refresh();
        InvokeRepeating("refresh", [this] { Refresh(); }, 1.0f, 1.0f);
    }
    void Refresh() {
        if (dailyBonus) dailyBonus->SetActive(DailyBonusHelper::Instance().IsDailyBonusAvailable());
        if (vip) vip->SetActive(WeeklyVipHelper::IsMapIconActive());
        if (offer) {
            const auto running = SpecialPackageOffers::Get().Current();
            offer->SetActive(running && running->secondsLeft > 0);
        }
    }
};

Button* Add(Transform* row, const std::string& name, const std::string& label, Vector2 at, std::function<void()> onClick) {
    Button* b = UiFactory::CreateButton(name, row, label, at, {118, 64}, "UI/ButtonOrange");
    if (Transform* t = b->transform()->Find("Text"))
        if (auto* text = t->gameObject()->GetComponent<Text>()) {
            text->setFontSize(20);
            if (!WLocalization::font_main().empty()) text->setFont(WLocalization::font_main());
        }
    b->onClick.Add(std::move(onClick));
    return b;
}

DialogManager* Dialogs() { return DialogManager::Instance(); }
}  // namespace

void MetaButtons::AddTo(Transform* canvasRoot) {
    // Two short columns at the screen's upper corners, clear of the title.
    RectTransform* row = UiFactory::CreateRect("MetaButtons", canvasRoot, {0, 0}, {720, 240});
    row->Set({0.5f, 1}, {0.5f, 1}, {0, -260}, {720, 240});
    auto* refresh = row->gameObject()->AddComponent<MetaButtonsRow>();
    Transform* t = row->transform();
    Add(t, "SettingsButton", WLocalization::Get("Settings"), {-292, 80}, [] {
        if (auto* d = Dialogs()) d->ShowSettingsDialog();
    });
    Add(t, "InboxButton", WLocalization::Get("Inbox"), {-292, 8}, [] {
        if (auto* d = Dialogs()) d->ShowInboxDialog("Map", nullptr);
    });
    refresh->dailyBonus = Add(t, "DailyBonusButton", WLocalization::Get("DailyBonusTitle"), {-292, -64}, [] {
        if (auto* d = Dialogs()) d->ShowDailyBounsDialog();
    })->gameObject();
    refresh->vip = Add(t, "WeeklyVipButton", "VIP", {292, 80}, [] {
        if (auto* d = Dialogs()) d->ShowWeeklyVipDialog(nullptr, "MapButton");
    })->gameObject();
    refresh->offer = Add(t, "SpecialPackageButton", WLocalization::Get("SpecialPackage_1"), {292, 8}, [] {
        if (auto* d = Dialogs()) d->ShowSpecailPackageDialog();
    })->gameObject();
}

}  // namespace tamrik
