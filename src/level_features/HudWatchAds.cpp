/*
 * Flies reward icons from the display to the things they reward, and shows the result on landing.
 * One routine, FlyRewardIcon, moves every icon; the senders differ in the target they look up and
 * in the callback they run at the end. Flights last over many frames, so targets are looked up
 * anew on each frame and the display is held by reference and tested before use.
 */
#include "level_features/HudWatchAds.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/LevelSounds.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level_features/HudPoints.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"

namespace tamrik {

namespace {
constexpr float kRewardShrink = 0.7f;
constexpr float kSlowMarkerShrink = 0.6f;
constexpr float kReviveShrink = 0.2f;
constexpr float kReviveEffectSeconds = 1.0f;

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// The draw is compared with a limit that is higher on levels divisible by 20. A draw of 40 gives
// the twister on level 20, where the limit is 46, but the ball on level 21, where it is 36.
InventoryItemType HudWatchAds::FreeBoosterFor(int draw, int level) {
    const int twisterBelow = level % 20 == 0 ? 46 : 36;
    return draw < twisterBelow ? InventoryItemType::ZorbelTwister : InventoryItemType::ZorbelBall;
}

// Arguments are taken by value because the routine keeps using them after the caller has returned.
// If the icon is missing the routine stops without calling end, so whatever end would show does
// not appear.
engine::Routine HudWatchAds::FlyRewardIcon(engine::Ref<engine::GameObject> icon, std::function<engine::Transform*()> target,
                                    float k, bool waitFirst, std::function<void()> end) {
    if (waitFirst) {
        co_yield engine::WaitSeconds(kRewardFlightWait);
        // Changing the parent keeps the icon's place on the screen. It must precede the reading of
        // the start point below.
        if (engine::GameObject* go = icon.get())
            if (engine::GameObject* root = m_hud.HUDInGame.get()) go->transform()->SetParent(root->transform(), true);
    }
    if (!icon) co_return;
    const engine::Transform* start = icon->transform();
    // The flight is drawn in screen points, so an icon of the display can reach a marker in the
    // field as well as a button.
    const engine::Vector3 from = HudPoints::ScreenPoint(start);
    float elapsed = 0.0f;
    for (;;) {
        if (!icon) co_return;
        engine::Transform* t = icon->transform();
        const float s = std::clamp(elapsed / kRewardFlightSeconds, 0.0f, 1.0f);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
        // covers half. The scale below uses the plain time fraction instead.
        const float e = 3.0f * s * s - 2.0f * s * s * s;
        const engine::Transform* goal = target ? target() : nullptr;
        // Without a target the icon shrinks where it is, and the flight still ends normally.
        const engine::Vector3 to = goal ? HudPoints::ScreenPoint(goal) : from;
        HudPoints::PlaceAtScreenPoint(t, from + (to - from) * e);
        t->setLocalScale({1.0f - k * s, 1.0f - k * s, 1.0f - s});
        elapsed += engine::Time::deltaTime();
        // The time is tested after drawing, so the last place drawn may fall just short of the
        // target; the callbacks passed in this file hide the icon at that moment.
        if (elapsed > kRewardFlightSeconds) break;
        co_yield engine::WaitNextFrame();
    }
    if (end) end();
    LevelSounds::Play(AudioTag::FlowerHit, PlayMode::Frame);
}

void HudWatchAds::SendFreeBooster() {
    engine::ui::Image* reward = WatchAdsReward.get();
    if (reward) reward->gameObject()->SetActive(true);
    const InventoryItemType item = FreeBoosterFor(m_hud.boosterRandom->Next(0, 100), WMetaData::currentLevel);
    // Boosters are numbered from 1 while the lists count from 0: the twister is booster 3 at index
    // 2, the ball booster 1 at index 0.
    const int booster = item == InventoryItemType::ZorbelTwister ? 3 : 1;
    WMetaData::WatchAdsRewardType = item;
    freeBoosterIndex = booster - 1;
    engine::ui::Button* button = size_t(freeBoosterIndex) < m_hud.BoosterBtns.size() ? m_hud.BoosterBtns[size_t(freeBoosterIndex)].get() : nullptr;
    freeBoosterFlyTarget = button ? button->gameObject() : nullptr;
    m_hud.boosters.GeFreeBoostersNumber(booster);
    // The charge is given before the flight starts, so it does not depend on the icon arriving;
    // only the badge waits for the landing.
    m_hud.boosters.freeBoosterCharges[size_t(booster - 1)] = 1;
    // With no image to fly, the badge shows at once.
    if (!reward) {
        m_hud.boosters.ShowFreeBoosterBadge(booster, true);
        return;
    }
    reward->setSprite(engine::Sprites::TryLoad(WHUD::kItemSpriteFolder + InventoryItemTypeName(item)));
    engine::Ref<WHUD> self = &m_hud;
    engine::Ref<engine::ui::Image> image = reward;
    m_hud.StartRoutine(FlyRewardIcon(
        reward->gameObject(),
        [self]() -> engine::Transform* {
            engine::GameObject* target = self ? self->watchAds.freeBoosterFlyTarget.get() : nullptr;
            return target ? target->transform() : nullptr;
        },
        kRewardShrink, false,
        [self, image, booster] {
            if (engine::ui::Image* i = image.get()) i->gameObject()->SetActive(false);
            if (WHUD* hud = self.get()) hud->boosters.ShowFreeBoosterBadge(booster, true);
        }));
}

// Icons are switched on before the flights start, and each flag that is set starts its own flight.
// All of them wait first, so the icons can be seen in place before they leave.
void HudWatchAds::SendWatchAdsBoosters() {
    if (WMetaData::HasWatchAdsBooster1) SetActive(WatchAdsBooster1, true);
    if (WMetaData::HasWatchAdsBooster2) SetActive(WatchAdsBooster2, true);
    if (WMetaData::HasWatchAdsBooster3) SetActive(WatchAdsBooster3, true);
    SetActive(WatchAdsGroup, true);
    engine::Ref<WHUD> self = &m_hud;

    if (WMetaData::HasWatchAdsBooster1) {
        engine::Ref<engine::GameObject> icon = WatchAdsBooster1;
        m_hud.StartRoutine(FlyRewardIcon(
            icon,
            [] {
                WChakraNew* meter = WChakraNew::instance();
                engine::GameObject* target = meter ? meter->SpeedUpIcon.get() : nullptr;
                return target ? target->transform() : nullptr;
            },
            kRewardShrink, true, [icon] {
                SetActive(icon, false);
                if (WChakraNew* meter = WChakraNew::instance()) meter->ShowSpeedUpIcon();
            }));
    }

    // The slow reward has its own sender because it may need one icon for each of two paths.
    if (WMetaData::HasWatchAdsBooster2) SendSlowMarkers();

    if (WMetaData::HasWatchAdsBooster3) {
        engine::Ref<engine::GameObject> icon = WatchAdsBooster3;
        m_hud.StartRoutine(FlyRewardIcon(
            icon,
            [self] {
                engine::GameObject* target = self ? self->watchAds.WatchAdsBooster3Target.get() : nullptr;
                return target ? target->transform() : nullptr;
            },
            kReviveShrink, true, [icon, self] {
                SetActive(icon, false);
                if (WHUD* hud = self.get()) SetActive(hud->watchAds.WatchAdsBooster3Target, true);
            }));
    }
}

void HudWatchAds::SendSlowMarkers() {
    WMain* main = WMain::Instance();
    auto marker = [](int path) -> engine::Transform* {
        WMain* m = WMain::Instance();
        // Path 0 has the first marker; any other index gives the second.
        engine::GameObject* go = !m ? nullptr : path == 0 ? m->SlowBoosterBall1 : m->SlowBoosterBall2;
        return go ? go->transform() : nullptr;
    };
    auto arrive = [marker](engine::Ref<engine::GameObject> icon, int path) {
        return [icon, marker, path] {
            SetActive(icon, false);
            if (engine::Transform* m = marker(path)) m->gameObject()->SetActive(true);
            if (WMain* main = WMain::Instance()) main->hasShowSlowBall = true;
        };
    };
    auto markerOf = [marker](int path) {
        return [marker, path]() -> engine::Transform* {
            return marker(path);
        };
    };
    // After the wait the markers are placed (again), then the icon flies to its path's.
    auto flyToMarker = [](HudWatchAds* ads, engine::Ref<engine::GameObject> go, bool underRoot,
                          std::function<engine::Transform*()> to, std::function<void()> end) -> engine::Routine {
        // This lambda captures nothing and gets all it needs as parameters: captures would live in
        // the lambda object, which is gone once SendSlowMarkers returns, while the routine is
        // still waiting.
        co_yield engine::WaitSeconds(kRewardFlightWait);
        engine::GameObject* root = ads->m_hud.HUDInGame.get();
        if (underRoot && go && root) go->transform()->SetParent(root->transform(), true);
        if (WMain* m = WMain::Instance()) m->SetSlowBoosterInPath();
        // The wait was already done above, so the flight is told not to wait again.
        co_yield ads->FlyRewardIcon(go, std::move(to), kSlowMarkerShrink, false, std::move(end));
    };
    engine::Ref<engine::GameObject> icon = WatchAdsBooster2;
    if (main && main->levelPaths.size() > 1 && icon) {
        // A copy of the icon flies to the second path's marker.
        engine::GameObject* copy = WatchAdsBooster2Template ? engine::Instantiate(*WatchAdsBooster2Template)
                                                            : engine::GameObject::Create("WatchAdsBooster2");
        engine::Transform* parent = m_hud.HUDInGame ? m_hud.HUDInGame->transform() : icon->transform()->parent();
        copy->transform()->SetParent(parent, false);
        // The copy is laid over the icon before either flight begins, so both appear to leave from
        // the same spot.
        copy->transform()->setPosition(icon->transform()->position());
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        engine::Ref<engine::GameObject> second = copy;
        m_hud.StartRoutine(flyToMarker(this, second, false, markerOf(1), arrive(second, 1)));
    }
    // This starts even when the icon is unset: the markers are still placed after the wait, but
    // the flight ends at once and hasShowSlowBall is not set.
    m_hud.StartRoutine(flyToMarker(this, icon, true, markerOf(0), arrive(icon, 0)));
}

// Swaps the waiting target for the effect, which is destroyed after one second rather than hidden,
// so it serves a single use.
void HudWatchAds::WatchAdsBooster3Actived() {
    SetActive(WatchAdsBooster3Active, true);
    SetActive(WatchAdsBooster3Target, false);
    if (engine::GameObject* effect = WatchAdsBooster3Active.get()) engine::Object::Destroy(effect, kReviveEffectSeconds);
}

}  // namespace tamrik
