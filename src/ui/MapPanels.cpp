/*
 * Shows won coins and lives arriving on the map: a text with the amount rises, pooled items fly
 * into a panel, and the number there steps up as they land. The shared base turns world points
 * into flight layer units, spawns and moves the items, and plays the text, the bounce and the hit
 * particles. The coin panel and the inbox button build one tween sequence per item on top of it;
 * the unlimited-life panel shows just the text. The number on screen runs behind the stored one:
 * it starts at the total less the reward and catches up landing by landing.
 */
#include "ui/MapPanels.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/HelperLocator.h"
#include "app/NotificationCenter.h"
#include "core/Format.h"
#include "core/LogManager.h"
#include "core/Statistics.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "core/pool/GenericObjectPool.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/PlayerInfoManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/WGameSettings.h"
#include "ui/DialogManager.h"
#include "ui/SocialHelper.h"

namespace tamrik {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
constexpr int kPoolSize = 10;

void Sort(GameObject* go, const std::string& layer, int order) {
    for (auto* r : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        r->setSortingLayerName(layer);
        r->setSortingOrder(order);
    }
}

// Every renderer of a particle object on one layer and order.
void SortParticles(GameObject* go, const std::string& layer, int order) {
    for (auto* p : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        p->setSortingLayerName(layer);
        p->setSortingOrder(order);
    }
}

// Creates the pool only while the template has no copies, waiting or in use, so panels that share
// a template and repeated calls don't add ten more each time.
void PoolOnce(engine::Template* t) {
    if (t && GenericObjectPool::CountPooled(t) + GenericObjectPool::CountSpawned(t) == 0)
        GenericObjectPool::CreatePool(t, kPoolSize);
}

// Runs `fn` from the panel's tweens after `delay` seconds (also 0: the next tween step, never
// inside the caller's own call).
void After(engine::Component* owner, float delay, std::function<void()> fn) {
    auto seq = engine::Tweens::NewSequence();
    seq->AppendInterval(delay);
    seq->AppendCallback(std::move(fn));
    seq->SetTarget(owner);
}
}  // namespace

// ---- shared ----------------------------------------------------------------------------------

Vector3 MapRewardPanel::ToLayer(Vector3 p) const {
    // Without a flight layer, points stay in world space, and the callers below set world
    // positions instead of local ones.
    if (!FlightLayer) return p;
    engine::Camera* cam = FlightCamera.get();
    // With no usable camera there is no scale to work out: x and y pass through unscaled and only
    // the depth is dropped.
    if (!cam || cam->orthographicSize() <= 0) return {p.x, p.y, 0};
    const Vector3 c = cam->transform()->position();
    float scale = 1;
    if (auto* canvas = FlightLayer->gameObject()->GetComponentInParent<engine::ui::Canvas>()) scale = canvas->scaleFactor();
    // Canvas units per world unit: an orthographic camera shows twice its size in height, and the
    // canvas scale turns pixels into canvas units. With a screen 1920 high, size 5 and scale 2
    // this is 1920 / 10 / 2 = 96, so a point one unit right of the camera lands at x = 96.
    const float k = float(engine::Screen::height()) / (2 * cam->orthographicSize()) / (scale > 0 ? scale : 1.0f);
    return {(p.x - c.x) * k, (p.y - c.y) * k, 0};
}

void MapRewardPanel::PlaceFlying(GameObject* item, Vector3 p) const {
    if (FlightLayer) item->transform()->setLocalPosition(ToLayer(p));
    else item->transform()->setPosition(p);
}

engine::Tween::Ptr MapRewardPanel::MoveFlying(GameObject* item, Vector3 p, float duration) const {
    if (FlightLayer) return engine::Tweens::LocalMove(item->transform(), ToLayer(p), duration);
    return engine::Tweens::Move(item->transform(), p, duration);
}

// Just the y of the converted point is used, so the zero given for x has no effect on the result.
engine::Tween::Ptr MapRewardPanel::MoveFlyingY(GameObject* item, float y, float duration) const {
    if (FlightLayer) return engine::Tweens::LocalMoveY(item->transform(), ToLayer({0, y, 0}).y, duration);
    return engine::Tweens::MoveY(item->transform(), y, duration);
}

// Takes a copy from the pool, under the flight layer if there is one, and places it by the world
// point either way. Null when the template is missing or the pool gives nothing, so callers must
// check.
GameObject* MapRewardPanel::SpawnFlying(engine::Template* t, Vector3 p) const {
    if (!t) return nullptr;
    GameObject* go = FlightLayer ? GenericObjectPool::Spawn(t, FlightLayer) : GenericObjectPool::Spawn(t, p);
    if (go) PlaceFlying(go, p);
    return go;
}

// Floats a "+text" up from half a unit below `position` to half a unit above it in two seconds.
// Returns false, with nothing left on screen, when there is no template, no copy or no label in
// the copy.
bool MapRewardPanel::ShowRewardText(Vector3 position, const std::string& text, const std::string& sortingLayer,
                                    int sortingOrder, bool keepTemplateLayer) {
    if (!TextTemplate) return false;
    PoolOnce(TextTemplate);
    GameObject* go = SpawnFlying(TextTemplate, {position.x, position.y - 0.5f, position.z});
    if (!go) return false;
    // A world text, or a text of the flight layer's canvas.
    auto* label = go->GetComponentInChildren<engine::TextRenderer>(true);
    auto* uiLabel = label ? nullptr : go->GetComponentInChildren<engine::ui::Text>(true);
    // A copy without a label would never reach the recycling step at the end, so it goes back to
    // the pool here.
    if (!label && !uiLabel) {
        GenericObjectPool::Recycle(go);
        return false;
    }
    go->SetActive(true);
    if (label) {
        // The closing step of the sequence switches the label off before recycling, so a reused
        // copy has to be switched on again.
        label->setEnabled(true);
        label->setRichText(true);
        label->setText("<b>+</b>" + text);
        label->setColor(engine::Color(1, 1, 1, 0));
        if (!keepTemplateLayer) label->setSortingLayerName(sortingLayer);
        label->setSortingOrder(sortingOrder);
    } else {
        uiLabel->setEnabled(true);
        uiLabel->setSupportRichText(true);
        uiLabel->setText("<b>+</b>" + text);
        uiLabel->setColor(engine::Color(1, 1, 1, 0));
    }
    engine::Transform* t = go->transform();
    t->setLocalScale({0, 0, 0});
    // The tweens outlive this call, so they hold references they can test and skip their work once
    // the label or the object is gone.
    Ref<engine::TextRenderer> ref = label;
    Ref<engine::ui::Text> uiRef = uiLabel;
    Ref<GameObject> goRef = go;
    // Builds a half-second fade to the given alpha on whichever of the two labels exists; it is
    // used once to fade in and once to fade out.
    auto alpha = [ref, uiRef](float a) {
        return engine::Tweens::ToAlpha(
            [ref, uiRef] { return ref ? ref->color() : uiRef ? uiRef->color() : engine::Color(); },
            [ref, uiRef](engine::Color c) {
                if (ref) ref->setColor(c);
                if (uiRef) uiRef->setColor(c);
            },
            a, 0.5f);
    };
    auto seq = engine::Tweens::NewSequence();
    seq->Insert(0, alpha(1));
    seq->Insert(0, engine::Tweens::Scale(t, 1.0f, 0.5f)->SetEase(engine::TweenEase::OutSine));
    seq->Insert(0, MoveFlyingY(go, position.y + 0.5f, 2.0f)->SetEase(engine::TweenEase::InQuad));
    // Fade-in runs from 0 to 0.5 s and fade-out from 1.5 to 2.0 s, which ends together with the
    // two-second rise. The appended callback therefore recycles the text when it is already
    // transparent.
    seq->Insert(1.5f, alpha(0));
    seq->AppendCallback([ref, uiRef, goRef] {
        if (ref) ref->setEnabled(false);
        if (uiRef) uiRef->setEnabled(false);
        if (goRef) GenericObjectPool::Recycle(goRef.get());
    });
    seq->SetTarget(t);
    return true;
}

bool MapRewardPanel::IsBouncing() const { return m_bounce && m_bounce->IsPlaying(); }

// Nudges the panel up by 3 and back in a tenth of a second. Landings that come while it is still
// moving are ignored: the resting height is read from the current position, so a bounce begun at
// the top of another would settle 3 too high.
void MapRewardPanel::Bounce() {
    if (IsBouncing()) return;
    engine::ui::RectTransform* rt = engine::ui::RectOf(gameObject());
    Ref<engine::ui::RectTransform> ref = rt;
    auto y = [ref](float to, float d) {
        return engine::Tweens::To([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                                  [ref](float v) {
                                      if (ref) ref->setAnchoredPosition({ref->anchoredPosition().x, v});
                                  },
                                  to, d);
    };
    const float base = rt ? rt->anchoredPosition().y : 0.0f;
    m_bounce = engine::Tweens::NewSequence();
    m_bounce->Append(y(base + 3, 0.04f)->SetEase(engine::TweenEase::OutSine));
    m_bounce->Append(y(base, 0.06f));
    m_bounce->SetTarget(this);
}

// The burst is spawned at a world position even when a flight layer is set, so `at` must not go
// through ToLayer. The copy returns to the pool after two seconds.
void MapRewardPanel::PlayHitParticles(Vector3 at, const std::string& sortingLayer, int sortingOrder) {
    if (!HitParticleTemplate) return;
    PoolOnce(HitParticleTemplate);
    GameObject* go = GenericObjectPool::Spawn(HitParticleTemplate, at);
    if (!go) return;
    SortParticles(go, sortingLayer, sortingOrder);
    for (auto* p : go->GetComponentsInChildren<engine::ParticleSystem>()) p->Play();
    Ref<GameObject> ref = go;
    After(this, 2.0f, [ref] {
        if (ref) GenericObjectPool::Recycle(ref.get());
    });
}

// ---- coin panel ------------------------------------------------------------------------------

void TopCoinPanelScript::Awake() {
    s_current = this;
    PoolOnce(CollectCoinTemplate);
    PoolOnce(HitParticleTemplate);
    // Cleared before the first refresh, which would leave the label untouched while a hold is
    // counted.
    blockCount = 0;
    RefreshBalance();
    Ref<TopCoinPanelScript> self = this;
    // Polling once a second picks up balance changes that come with neither a spending nor a claim
    // event, and keeps the free coins dot current.
    InvokeRepeating("BalanceUpdater", [self] {
        if (self) self->RefreshBalance();
    }, 1.0f, 1.0f);
    NotificationCenter& hub = HelperLocator::GetNotificationCenter();
    m_spendToken = hub.SpendingSucceed.Add([self](const std::string&, const std::string&, int) {
        if (self) self->RefreshBalance();
    });
    m_claimToken = hub.CoinClaimSucceed.Add([self](int) {
        if (self) self->RefreshBalance();
    });
    m_subscribed = true;
    if (AddCoinButton && WGameSettings::isMainland) AddCoinButton->SetActive(false);
}

// The handlers are removed only if Awake added them, and the flag keeps a second pass from
// removing them again.
void TopCoinPanelScript::OnDestroy() {
    if (m_subscribed) {
        NotificationCenter& hub = HelperLocator::GetNotificationCenter();
        hub.SpendingSucceed.Remove(m_spendToken);
        hub.CoinClaimSucceed.Remove(m_claimToken);
        m_subscribed = false;
    }
    // Another panel may have made itself current since, and its entry must stay.
    if (s_current.get() == this) s_current = nullptr;
}

void TopCoinPanelScript::RefreshBalance() {
    UpdateFreeCoinsDot();
    // While any hold is open the label belongs to the running animation, and writing the stored
    // total would spoil its count. The dot is updated before this check, so holds don't freeze it.
    if (blockCount != 0 || !BalanceText) return;
    BalanceText->setText(std::to_string(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins)));
}

void TopCoinPanelScript::UpdateFreeCoinsDot() {
    if (!FreeCoinsDot) return;
    // The red dot while the store has free coins waiting.
    const bool on = PlayerInfoManager::CanWatchFreeCoinsVideo();
    if (FreeCoinsDot->activeSelf() != on) FreeCoinsDot->SetActive(on);
}

// Holds are counted, so overlapping ones nest: the label follows the stored balance again only
// after as many releases as holds.
void TopCoinPanelScript::DisableUpdatingBalance() {
    ++blockCount;
    LogManager::Debug(LogTags::COINS, "Updating Balance Disabled: {0}", blockCount);
}

// A release without a hold is ignored; a count below zero would block RefreshBalance just as one
// above it does. The label isn't rewritten here but by the next refresh.
void TopCoinPanelScript::EnableUpdatingBalance() {
    if (blockCount == 0) return;
    --blockCount;
    LogManager::Debug(LogTags::COINS, "Updating Balance Enabled: {0}", blockCount);
}

// Slow start, fast finish, from 0 at t = 0 to 1 at t = 1; halfway through it has covered only
// about 0.29 of the range.
float TopCoinPanelScript::MyEase(float t) { return 1.0f - std::cos(t * engine::Mathf::PI * 0.5f); }

// Shares the amount out so that the parts add up to it exactly, the first coins taking the
// remainder: 10 over 4 coins gives 3, 3, 2, 2. With fewer units than coins the later ones are
// worth 0 and still fly: 2 over 3 gives 1, 1, 0.
std::vector<int> TopCoinPanelScript::SplitAmount(int amount, int coinCount) {
    std::vector<int> out;
    if (coinCount <= 0) return out;
    int r = amount % coinCount;
    for (int i = 0; i < coinCount; ++i) {
        int v = amount / coinCount;
        if (r > 0) {
            ++v;
            --r;
        }
        out.push_back(v);
    }
    return out;
}

// `newBalance` is the total after the reward, so the count starts at `newBalance - added`: 500
// with 120 added runs from 380 to 500. A panel that isn't active in the hierarchy gets the end
// value at once, with no routine.
void TopCoinPanelScript::AnimateBalanceFrom(int newBalance, int added) {
    if (!gameObject()->activeInHierarchy()) {
        if (BalanceText) BalanceText->setText(std::to_string(newBalance));
        return;
    }
    StartRoutine(IncrementBalanceText(newBalance - added, added, kCountUpSeconds));
}

engine::Routine TopCoinPanelScript::IncrementBalanceText(int start, int range, float duration) {
    // Held for the whole count, or the once-a-second refresh would jump the label to the final
    // total midway.
    DisableUpdatingBalance();
    float elapsed = 0;
    while (true) {
        // The check precedes the step, so the end value written at t = 1 stays up for a frame
        // before the hold is released.
        if (elapsed >= duration) {
            EnableUpdatingBalance();
            co_return;
        }
        // Capped at the duration so that a long frame can't carry the count past its end value.
        elapsed = std::min(elapsed + engine::Time::deltaTime(), duration);
        const float t = duration > 0 ? elapsed / duration : 1.0f;
        if (BalanceText) BalanceText->setText(std::to_string(start + int(MyEase(t) * float(range))));
        co_yield engine::WaitNextFrame();
    }
}

void TopCoinPanelScript::ShowCoinText(Vector3 position, int amount, const std::string& sortingLayer, int sortingOrder) {
    // The text keeps its template's layer; only its order follows the caller.
    ShowRewardText(position, std::to_string(amount), sortingLayer, sortingOrder, true);
}

void TopCoinPanelScript::PulseCoinImage() {
    if (!CoinImageGO) return;
    engine::Transform* t = CoinImageGO->transform();
    // Drops a pulse still running, so that two tweens don't pull the same scale at once.
    engine::Tweens::Kill(t);
    t->setLocalScale({1.1f, 1.1f, 1.1f});
    engine::Tweens::Scale(t, 1.0f, 0.1f)->SetEase(engine::TweenEase::InCubic)->SetTarget(t);
}

// The landing point in world space, from the most exact marker to the plainest: the collect
// position, then the coin image, then the panel itself.
Vector3 TopCoinPanelScript::CollectPoint() const {
    if (CoinCollectPosition) return CoinCollectPosition->transform()->position();
    if (CoinImageGO) return CoinImageGO->transform()->position();
    return transform()->position();
}

// Expects the reward to be included in `newBalance` already. The flying path takes no hold on the
// balance itself, so one has to be open before the call for the running count to last; otherwise
// the next refresh puts the stored total on the label. `onComplete` never runs inside this call.
void TopCoinPanelScript::StartCoinCollectAnimation(int newBalance, int amount, int coinCount, Vector3 start,
                                                   std::function<void()> onComplete, const std::string& sortingLayer,
                                                   int sortingOrder, bool curved) {
    if (amount <= 0) {
        // No coins won: nothing to show or count, and the caller goes on.
        After(this, 0, [onComplete] {
            if (onComplete) onComplete();
        });
        return;
    }
    // The landings add their shares to the label's own text, so it must start at the total without
    // the reward to finish on `newBalance`.
    if (BalanceText) BalanceText->setText(std::to_string(newBalance - amount));
    ShowCoinText(start, amount, sortingLayer, sortingOrder);
    AudioManager::Play(AudioTag::LeagueClaimSuccess, PlayMode::Frame);
    if (coinCount <= 0) {
        // Nothing flies: the balance counts up where it stands and the caller goes on.
        AnimateBalanceFrom(newBalance, amount);
        After(this, 0, [onComplete] {
            if (onComplete) onComplete();
        });
        return;
    }
    const std::vector<int> values = SplitAmount(amount, coinCount);
    for (int i = 0; i < coinCount; ++i) {
        // Only this coin carries `onComplete`. Both flights give a later index a later landing, so
        // it is also the last to arrive.
        const bool last = i == coinCount - 1;
        if (curved) FlyCurved(i, values[size_t(i)], last, start, sortingLayer, sortingOrder, onComplete);
        else FlyStraight(i, values[size_t(i)], last, start, sortingLayer, sortingOrder, onComplete);
    }
}

GameObject* TopCoinPanelScript::TakeCoin(Vector3 at, const std::string& layer, int order) {
    GameObject* coin = SpawnFlying(CollectCoinTemplate, at);
    if (!coin) return nullptr;
    // All coins are taken at the start and wait their turn at zero size, unseen until their own
    // scale tween begins.
    coin->transform()->setLocalScale({0, 0, 0});
    // One below the reward text, so the coins pass behind the number.
    Sort(coin, layer, order - 1);
    return coin;
}

// Ends both kinds of flight in the same way. The coin may be null; its value is then still added
// to the balance.
void TopCoinPanelScript::AppendLanding(engine::Sequence& seq, Ref<GameObject> coin, int value, bool last,
                                       const std::string& layer, int order, const std::function<void()>& onComplete) {
    // The coin lands with its worth; after the last one the caller goes on half a second later.
    Ref<TopCoinPanelScript> self = this;
    seq.AppendCallback([self, coin, value, layer, order] {
        if (self) self->Land(coin.get(), value, layer, order);
    });
    if (last) {
        seq.AppendInterval(0.5f);
        seq.AppendCallback([onComplete] {
            if (onComplete) onComplete();
        });
    }
    // Tied to the panel, not the coin: Land kills the tweens of the coin's transform, and the last
    // sequence still has its pause and `onComplete` to run after that.
    seq.SetTarget(this);
}

void TopCoinPanelScript::FlyStraight(int index, int value, bool last, Vector3 start, const std::string& layer,
                                     int order, const std::function<void()>& onComplete) {
    const float dx = Statistics::NextFloat(-0.75f, 0.75f);
    const float dy = Statistics::NextFloat(-0.4f, 0.4f);
    GameObject* coin = TakeCoin({start.x + dx, start.y + dy, start.z}, layer, order);
    Ref<GameObject> coinRef = coin;
    auto seq = engine::Tweens::NewSequence();
    // Coins leave a tenth of a second apart. With 0.3 s to grow, 0.1 s to rest and 1.3 s to fly,
    // coin i lands at 0.1 * i + 1.7 s, so the third one (i = 2) lands at 1.9 s.
    seq->AppendInterval(float(index) * 0.1f);
    if (coin) {
        engine::Transform* ct = coin->transform();
        seq->Append(engine::Tweens::Scale(ct, 1.0f, 0.3f)->SetEase(engine::TweenEase::OutSine));
        seq->AppendInterval(0.1f);
        seq->Append(MoveFlying(coin, CollectPoint(), 1.3f)->SetEase(engine::TweenEase::InBack, 1.2f));
    } else {
        // No coin to show: its worth still lands on time.
        seq->AppendInterval(1.7f);
    }
    AppendLanding(*seq, coinRef, value, last, layer, order, onComplete);
}

// The coin first bursts outwards from the start point, waits, then curves into the panel. Coin i
// lands at 0.02 * i + 0.35 + 0.05 * i + 1.3 s: the first after 1.65 s, the fourth after 1.86 s.
void TopCoinPanelScript::FlyCurved(int index, int value, bool last, Vector3 start, const std::string& layer,
                                   int order, const std::function<void()>& onComplete) {
    GameObject* coin = TakeCoin(start, layer, order);
    const float u = Statistics::NextFloat();
    const float u2 = Statistics::NextFloat();
    // Successive coins take successive quarter turns, so the burst spreads to all sides however
    // the random numbers fall. With u between 0 and 1, index 1 gives an angle from 100 to 175
    // degrees.
    const float angle = (float(index % 4) * 90.0f + 10.0f + 75.0f * u) * engine::Mathf::Deg2Rad;
    const float radius = 0.5f + u2;
    const Vector3 burst{start.x + std::cos(angle) * radius, start.y + std::sin(angle) * radius, start.z};
    Ref<TopCoinPanelScript> self = this;
    Ref<GameObject> coinRef = coin;
    auto seq = engine::Tweens::NewSequence();
    seq->AppendInterval(float(index) * 0.02f);
    if (coin) {
        engine::Transform* ct = coin->transform();
        seq->Append(engine::Tweens::Scale(ct, 0.8f, 0.1f)->SetEase(engine::TweenEase::OutSine));
        seq->Append(MoveFlying(coin, burst, 0.25f)->SetEase(engine::TweenEase::OutCirc));
        seq->AppendInterval(float(index) * 0.05f);
        // The curve is built only once the burst is over, because it starts from where the coin
        // then is and aims at where the panel then is.
        seq->AppendCallback([self, coinRef] {
            if (!self || !coinRef) return;
            // A quadratic curve into the panel through a control point below and beside the coin.
            // Worked out in the flight layer's units, the layer being a plain scale of the world.
            engine::Transform* t = coinRef->transform();
            const bool layer = self->FlightLayer != nullptr;
            const Vector3 from = layer ? t->localPosition() : t->position();
            const Vector3 to = layer ? self->ToLayer(self->CollectPoint()) : self->CollectPoint();
            // The length of one world unit in layer units. Taking the difference of two converted
            // points cancels the camera's position, and the random offsets keep the same visible
            // size in both spaces.
            const float unit = layer ? self->ToLayer({1, 0, 0}).x - self->ToLayer({0, 0, 0}).x : 1.0f;
            // The control point lies twice the climb below the start: from y = 0 to y = 3 it sits
            // near y = -6, so the coin dips before it rises.
            const Vector3 control{from.x + (2 * Statistics::NextFloat() - 1) * unit,
                                  from.y - 2 * (to.y - from.y) + (2 * Statistics::NextFloat() - 1) * unit, from.z};
            Ref<GameObject> c = coinRef;
            auto curve = engine::Tweens::To([] { return 0.0f; },
                                            [c, from, control, to, layer](float s) {
                                                if (!c) return;
                                                const float a = 1 - s;
                                                // The quadratic Bezier formula: at s = 0 this is
                                                // `from`, at s = 1 it is `to`, and the control point
                                                // only bends the path between them.
                                                const Vector3 p = from * (a * a) + control * (2 * a * s) + to * (s * s);
                                                if (layer) c->transform()->setLocalPosition(p);
                                                else c->transform()->setPosition(p);
                                            },
                                            1.0f, 1.3f);
            curve->SetEase(engine::TweenEase::InSine);
            curve->SetTarget(t);
        });
        // The curve runs as a tween of its own, outside this sequence. This pause must last as
        // long as the curve, or the coin would land early or hang at the panel.
        seq->AppendInterval(1.3f);
    } else {
        // Stands in for the growth, the burst, the wait and the curve, so a missing coin's value
        // arrives on schedule.
        seq->AppendInterval(0.35f + float(index) * 0.05f + 1.3f);
    }
    AppendLanding(*seq, coinRef, value, last, layer, order, onComplete);
}

// The sound and the balance step happen even with no coin; the bounce and the particles need one.
void TopCoinPanelScript::Land(GameObject* coin, int value, const std::string& layer, int order) {
    AudioManager::Play(AudioTag::LeagueGoldCollect, PlayMode::Frame);
    if (coin) {
        // Tweens left on the transform, such as the end of the curve, would go on moving the
        // object after the pool has handed it out again.
        engine::Tweens::Kill(coin->transform());
        GenericObjectPool::Recycle(coin);
        Bounce();
        PlayHitParticles(CoinImageGO ? CoinImageGO->transform()->position() : CollectPoint(), layer, order + 1);
    }
    AddToBalanceText(value);
}

// The label itself holds the running total. Grouping commas are stripped before reading, so
// "1,250" plus 50 becomes "1300".
void TopCoinPanelScript::AddToBalanceText(int value) {
    if (!BalanceText) return;
    std::string text = BalanceText->text();
    std::erase(text, ',');
    long long current = 0;
    try {
        current = text.empty() ? 0 : std::stoll(text);
    } catch (const std::exception&) {
        current = 0;
    }
    BalanceText->setText(std::to_string(current + value));
}

// ---- inbox button ----------------------------------------------------------------------------

void InboxButtonScript::Awake() {
    s_current = this;
    PoolOnce(LifeTemplate);
    PoolOnce(HitParticleTemplate);
    Ref<InboxButtonScript> self = this;
    m_inboxToken = HelperLocator::GetNotificationCenter().OnInboxUpdated.Add([self] {
        if (self) self->UpdateInboxCount();
    });
    m_subscribed = true;
}

void InboxButtonScript::Start() {
    ShowBadge(0);
    UpdateInboxCount();
}

// Drops the inbox handler and gives up the current slot only if this button still holds it.
void InboxButtonScript::OnDestroy() {
    if (m_subscribed) HelperLocator::GetNotificationCenter().OnInboxUpdated.Remove(m_inboxToken);
    m_subscribed = false;
    if (s_current.get() == this) s_current = nullptr;
}

// Image and text are switched together: a count of 0 or less hides both and empties the text.
void InboxButtonScript::ShowBadge(int n) {
    if (IndicatorImage && IndicatorImage->activeSelf() != (n > 0)) IndicatorImage->SetActive(n > 0);
    if (theText) {
        theText->setText(n > 0 ? std::to_string(n) : "");
        if (theText->gameObject()->activeSelf() != (n > 0)) theText->gameObject()->SetActive(n > 0);
    }
}

// The text a player would see: empty when either part of the badge is missing or switched off.
std::string InboxButtonScript::BadgeText() const {
    if (!IndicatorImage || !IndicatorImage->activeSelf() || !theText || !theText->gameObject()->activeSelf()) return "";
    return theText->text();
}

void InboxButtonScript::UpdateInboxCount() { ShowBadge(InboxDAO::Instance().GetCount()); }

void InboxButtonScript::OnButtonClicked() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    DialogManager* dialogs = CurrentDialogManager ? CurrentDialogManager.get() : DialogManager::Instance();
    if (dialogs) dialogs->ShowInboxDialog("map", nullptr);
}

// Expects the lives to be in the inbox already and sets the badge back by that many at once,
// before the delay. With 5 items and 3 lives it shows 2, then 3, 4 and 5 as they land.
void InboxButtonScript::StartLifeCollectAnimation(int amount, Vector3 start, std::function<void()> onComplete,
                                                  float delay) {
    // Kept at 0 or above in case the inbox holds fewer items than the lives announced.
    const int shown = std::max(InboxDAO::Instance().GetCount() - amount, 0);
    ShowBadge(shown);
    Ref<InboxButtonScript> self = this;
    After(this, std::max(delay, 0.0f), [self, amount, start, shown, onComplete] {
        if (!self) return;
        if (amount <= 0) {
            // No lives won: nothing shows, and the caller goes on.
            if (onComplete) onComplete();
            self->UpdateInboxCount();
            return;
        }
        self->ShowRewardText(start, std::to_string(amount), "Default", 5, false);
        AudioManager::Play(AudioTag::LeagueClaimSuccess, PlayMode::Frame);
        const Vector3 target =
            self->LifeCollectPosition ? self->LifeCollectPosition->transform()->position() : self->transform()->position();
        // One object flies per life, so the amount also sets the length of the show: life i lands
        // at 0.1 * i + 1.7 s.
        for (int i = 0; i < amount; ++i) {
            const bool last = i == amount - 1;
            const Vector3 at{start.x + Statistics::NextFloat(-0.75f, 0.75f), start.y + Statistics::NextFloat(-0.4f, 0.4f),
                             start.z};
            GameObject* life = self->SpawnFlying(self->LifeTemplate, at);
            Ref<GameObject> lifeRef = life;
            auto seq = engine::Tweens::NewSequence();
            seq->AppendInterval(float(i) * 0.1f);
            if (life) {
                life->transform()->setLocalScale({0, 0, 0});
                Sort(life, "LoadingScreen", 4);
                seq->Append(engine::Tweens::Scale(life->transform(), 1.0f, 0.3f)->SetEase(engine::TweenEase::OutSine));
                seq->AppendInterval(0.1f);
                seq->Append(self->MoveFlying(life, target, 1.3f)->SetEase(engine::TweenEase::InBack, 1.2f));
            } else {
                // The same 0.3 + 0.1 + 1.3 s as the visible flight, so the badge keeps its rhythm
                // without an object.
                seq->AppendInterval(1.7f);
            }
            seq->AppendCallback([self, lifeRef, shown, i, target] {
                if (!self) return;
                // Worked out from the index rather than read back from the label, so an inbox
                // update in between is overwritten by the next landing.
                self->ShowBadge(shown + i + 1);
                AudioManager::Play(AudioTag::LifeChallengeHearthLanding, PlayMode::Frame);
                if (lifeRef) {
                    engine::Tweens::Kill(lifeRef->transform());
                    GenericObjectPool::Recycle(lifeRef.get());
                }
                self->Bounce();
                if (auto* tab = self->GetComponent<InboxTab>()) tab->PlayHitAnimation();
                self->PlayHitParticles(target, "Default", 6);
            });
            if (last) {
                seq->AppendInterval(0.5f);
                // The caller goes first, so the stored count read after it includes any change it
                // makes to the inbox.
                seq->AppendCallback([self, onComplete] {
                    if (onComplete) onComplete();
                    if (self) self->UpdateInboxCount();
                });
            }
            // Bound to the button, so that killing the tweens of the landed life doesn't end the
            // sequence that still has to call `onComplete`.
            seq->SetTarget(self.get());
        }
    });
}

// ---- unlimited-life panel --------------------------------------------------------------------

void LifePanelScript::Awake() { s_current = this; }

// Nothing flies here and no number steps up. `onComplete` runs two seconds after the delay, or
// right after the delay if the panel is gone by then. A negative delay counts as 0.
void LifePanelScript::StartLifeCollectAnimation(int hours, Vector3 start, std::function<void()> onComplete, float delay) {
    Ref<LifePanelScript> self = this;
    After(this, std::max(delay, 0.0f), [self, hours, start, onComplete] {
        if (self) {
            self->ShowRewardText(start, Format(WLocalization::Get("HourShort"), hours), "Default", 5, false);
            AudioManager::Play(AudioTag::FireworkExplode1, PlayMode::Frame);
        }
        // The caller goes on once the text has risen and faded.
        if (self) After(self.get(), 2.0f, onComplete ? onComplete : std::function<void()>([] {}));
        else if (onComplete) onComplete();
    });
}

}  // namespace tamrik
