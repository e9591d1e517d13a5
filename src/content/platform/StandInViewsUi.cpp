#include "content/platform/StandInViewsUi.h"

#include <cmath>
#include <memory>

#include "core/Format.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace tamrik {

namespace {

using engine::ui::UiFactory;

// Above everything the game draws.
constexpr int kSortingOrder = 30000;

engine::ui::Canvas* CreateOverlay(const std::string& name) {
    engine::ui::Canvas* canvas = UiFactory::CreateCanvas(name);
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kSortingOrder);
    engine::Object::DontDestroyOnLoad(canvas->gameObject());
    // A full-screen shade that also keeps the game's buttons from being pressed.
    UiFactory::CreateImage("Shade", canvas->transform(), "", {0, 0}, {4000, 4000}, engine::Color(0, 0, 0, 0.85f));
    return canvas;
}

// Counts the placeholder down in real time (the game may be paused under it) and then reports
// it watched. Its close button takes it away at once, as an advert's close does: a rewarded
// video closed before its end earns nothing; any other advert counts as seen. A placeholder
// removed early reports nothing more.
class AdvertCountdown : public engine::Component {
public:
    std::function<void(bool)> done;
    engine::Ref<engine::ui::Text> label;
    float left = StandInViewsUi::kAdvertSeconds;
    bool rewarded = false;

    void Close() { Finish(!rewarded || left <= 0); }

protected:
    void Update() override {
        left -= engine::Time::unscaledDeltaTime();
        if (label) label->setText(Format("{0}", int(std::ceil(std::max(left, 0.0f)))));
        if (left > 0) return;
        Finish(true);
    }

private:
    void Finish(bool watched) {
        auto finish = std::move(done);
        done = nullptr;
        engine::Object::Destroy(gameObject());
        if (finish) finish(watched);
    }
};

const char* AdvertTitle(platform::AdvertKind kind) {
    switch (kind) {
        case platform::AdvertKind::Rewarded: return "Rewarded video";
        case platform::AdvertKind::HouseAd: return "House advert";
        case platform::AdvertKind::ExitAd: return "Exit advert";
        case platform::AdvertKind::Interstitial: break;
    }
    return "Advert";
}

}  // namespace

void StandInViewsUi::ShowAdvert(platform::AdvertKind kind, const std::string& position, std::function<void(bool)> done) {
    engine::ui::Canvas* canvas = CreateOverlay(kAdvertCanvas);
    engine::Transform* root = canvas->transform();
    UiFactory::CreateText("Title", root, AdvertTitle(kind), 64, {0, 120}, {680, 100});
    UiFactory::CreateText("Placement", root, position.empty() ? std::string() : "(" + position + ")", 36, {0, 40},
                          {680, 60});
    AdvertCountdown* countdown = canvas->gameObject()->AddComponent<AdvertCountdown>();
    countdown->label = UiFactory::CreateText("Countdown", root, "", 96, {0, -120}, {300, 140});
    countdown->done = std::move(done);
    countdown->rewarded = kind == platform::AdvertKind::Rewarded;
    // The close in the top corner, as adverts have it.
    engine::ui::Button* close = UiFactory::CreateButton("CloseButton", root, "X", {0, 0}, {90, 90}, "UI/ButtonRed");
    if (auto* rect = close->GetComponent<engine::ui::RectTransform>()) rect->Set({1, 1}, {1, 1}, {-70, -70}, {90, 90});
    engine::Ref<AdvertCountdown> ref = countdown;
    close->onClick += [ref] {
        if (ref) ref->Close();
    };
}

void StandInViewsUi::ConfirmPurchase(const std::string& productId, bool subscription, std::function<void(bool)> done) {
    engine::ui::Canvas* canvas = CreateOverlay(kStoreCanvas);
    engine::Transform* root = canvas->transform();
    engine::ui::Image* panel = UiFactory::CreateImage("Panel", root, "UI/Panel", {0, 0}, {620, 460});
    UiFactory::CreateText("Title", panel->transform(), "Sandbox store", 48, {0, 160}, {560, 70}, engine::TextAnchor::MiddleCenter,
                          UiFactory::DarkText());
    UiFactory::CreateText("Product", panel->transform(),
                          (subscription ? "Subscribe to " : "Buy ") + productId + "?\nNo money is taken.", 34, {0, 40},
                          {560, 150}, engine::TextAnchor::MiddleCenter, UiFactory::DarkText());
    // Either button answers once and takes the view away.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    engine::Ref<engine::GameObject> view = canvas->gameObject();
    auto reply = [answer, view](bool confirmed) {
        if (!*answer) return;
        auto finish = std::move(*answer);
        *answer = nullptr;
        if (view) engine::Object::Destroy(view.get());
        finish(confirmed);
    };
    UiFactory::CreateButton("Buy", panel->transform(), "Buy", {-140, -150}, {240, 100})->onClick += [reply] { reply(true); };
    UiFactory::CreateButton("Cancel", panel->transform(), "Cancel", {140, -150}, {240, 100})->onClick += [reply] {
        reply(false);
    };
}

void StandInViewsUi::Install() {
    static StandInViewsUi views;
    platform::StandInViews::Install(&views);
}

}  // namespace tamrik
