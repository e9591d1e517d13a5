/*
 * Moves and refreshes the map's visible pieces. Side displays report being enabled or disabled to
 * their controller, which undoes its last swap, stacks both sides again and may move one display
 * across. In the tab container the slide methods only choose a slide from -2 to 2 and leave the
 * rest to one shared step that moves the pages, the bar and the highlight and raises the page
 * events. The coin, badge and chest components work on their own and cover tween restarts, pooled
 * particles and one-time callbacks.
 */
#include "ui/MapDisplays.h"

#include <algorithm>
#include <cmath>

#include "core/SlowCheckTime.h"
#include "core/image/SortingTools.h"
#include "core/audio/AudioManager.h"
#include "core/pool/GenericObjectPool.h"
#include "data/InventoryHelper.h"
#include "engine/GameObject.h"
#include "core/Statistics.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace tamrik {

using engine::Vector3;

// ---- side displays ----

void MapDisplay::Place(int row, float offset, float x) {
    engine::Transform* t = transform();
    // The height is remembered at the first placing only. Later calls measure from it, so repeated
    // stacking does not push the display further down each time.
    if (!m_hasBase) {
        m_baseY = t->localPosition().y;
        m_hasBase = true;
    }
    // Row 2 with an offset of 0.5 lands 2 x 1.8 + 0.5 = 4.1 below the base.
    t->setLocalPosition({x, m_baseY - (float(row) * 1.8f + offset), t->localPosition().z});
    if (m_tutorialMember) {
        const Vector3 p = t->position();
        m_tutorialMember->setPosition({p.x, p.y - m_drop, p.z});
    }
}

void MapDisplay::OnEnable() {
    if (Controller) Controller->OnMapDisplaysChange();
}

void MapDisplay::OnDisable() {
    if (Controller) Controller->OnMapDisplaysChange();
}

void MapDisplayController::OnMapDisplaysChange() {
    // The stored value is the list index plus one, and 0 means no swap. The swapped display goes
    // back to its own side first, so each change is balanced from the original layout and not from
    // the result of the last one.
    if (m_swapped > 0 && m_swapped <= int(MapDisplays.size())) {
        if (MapDisplay* d = MapDisplays[size_t(m_swapped - 1)].get())
            d->Side = d->Side == MapSide::Left ? MapSide::Right : MapSide::Left;
    }
    m_swapped = 0;
    StackDisplays();
    BalanceSides();
}

void MapDisplayController::StackDisplays() {
    m_left = m_right = 0;
    float leftOffset = 0, rightOffset = 0;
    for (auto& ref : MapDisplays) {
        MapDisplay* d = ref.get();
        if (!d) continue;
        const bool left = d->Side == MapSide::Left;
        int& count = left ? m_left : m_right;
        float& offset = left ? leftOffset : rightOffset;
        const bool active = d->gameObject()->activeInHierarchy() && d->enabled();
        // The display's own offset is added before it is placed, so it shifts this display and the
        // ones below it on the same side.
        if (active) offset += d->HeightOffset;
        // An inactive display is placed too, at the next free row, but does not use it up. Active,
        // hidden, active on one side gives rows 0, 1 and 1, so no gap is left.
        d->Place(count, offset, left ? Left : Right);
        if (active) ++count;
    }
}

void MapDisplayController::BalanceSides() {
    // Three on the left and one on the right leads to a swap; three and two does not. The counts
    // come from the stacking pass, which must therefore run first.
    if (m_swapped != 0 || m_left < 3 || m_right > 1) return;
    for (size_t i = 0; i < MapDisplays.size(); ++i) {
        MapDisplay* d = MapDisplays[i].get();
        if (!d || !d->CanBeSwapped()) continue;
        d->Side = d->Side == MapSide::Left ? MapSide::Right : MapSide::Left;
        // Only the first display that agrees to be swapped changes side. Its place is kept so that
        // the next change can undo it.
        m_swapped = int(i) + 1;
        StackDisplays();
        return;
    }
}

// ---- floating notice ----

void FadingAndFloatingText::DoAnimation() {
    if (m_animating) return;  // showing the object below calls back here
    m_animating = true;
    gameObject()->SetActive(true);
    m_animating = false;
    engine::Transform* t = transform();
    t->setPosition(m_start);
    t->setLocalScale({0.1f, 0.1f, 0.1f});
    // A notice asked for again while the last one still runs must drop the old sequence, whose
    // closing callback would otherwise hide the new notice early.
    if (m_sequence) m_sequence->Kill();
    engine::Ref<engine::ui::Text> text = TextItSelf, shadow = Shadow;
    auto fade = [](engine::Ref<engine::ui::Text> r) {
        return engine::Tweens::ToAlpha([r] { return r ? r->color() : engine::Color(); },
                                       [r](engine::Color c) {
                                           if (r) r->setColor(c);
                                       },
                                       0.0f, 0.5f);
    };
    if (text) {
        engine::Color c = text->color();
        c.a = 1;
        text->setColor(c);
    }
    if (shadow) shadow->setColor(engine::Color(0, 0, 0, 0.5882353f));
    m_sequence = engine::Tweens::NewSequence();
    m_sequence->Insert(0, engine::Tweens::Scale(t, 1.0f, 0.1f)->SetEase(engine::TweenEase::OutSine));
    // The text rises one unit in 2 seconds, starts to fade at 2.5 and is gone at 3.0, when the
    // appended callback hides the object.
    m_sequence->Insert(0, engine::Tweens::MoveY(t, m_start.y + 1, 2.0f));
    if (text) m_sequence->Insert(2.5f, fade(text));
    if (shadow) m_sequence->Insert(2.5f, fade(shadow));
    engine::Ref<engine::GameObject> self = gameObject();
    m_sequence->AppendCallback([self] {
        if (self) self->SetActive(false);
    });
    m_sequence->SetTarget(t);
}

// ---- badges, crowns ----

void AskLifeNotificationIcon::UpdateCount(int n) {
    if (CountText) {
        CountText->setText(std::to_string(n));
        CountText->gameObject()->SetActive(n > 0);
    }
    if (CountBackground) CountBackground->SetActive(n > 0);
}

// Stages count from one: stage 2 shows the crown at index 1. Stage 0 or one past the list hides
// them all.
void CrownDisplay::PrepareCrown(int stage) {
    for (size_t i = 0; i < Crowns.size(); ++i)
        if (Crowns[i]) Crowns[i]->SetActive(int(i) == stage - 1);
}

// ---- tab container ----

ContainerManager::MapPage ContainerManager::PageOf(int slide) {
    // Slides -2 to 2 become page values 0 to 4, so the order of the enum must match the order of
    // the tabs.
    if (slide < -2 || slide > 2) return MapPage::Map;
    return MapPage(slide + 2);
}

const std::array<float, 9>& ContainerManager::BarRow(int slide) {
    // One row for each slide, with tabs at even places and separators at odd ones. The bar is six
    // units wide: the chosen tab takes two and the other four take one each. For slide 0 the
    // chosen tab is at 0 with separators at -1 and 1, and the remaining tabs are centred at -2.5,
    // -1.5, 1.5 and 2.5.
    static const std::array<float, 9> rows[5] = {
        {-2.0f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f},
        {-2.5f, -2.0f, -1.0f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f},
        {-2.5f, -2.0f, -1.5f, -1.0f, 0.0f, 1.0f, 1.5f, 2.0f, 2.5f},
        {-2.5f, -2.0f, -1.5f, -1.0f, -0.5f, 0.0f, 1.0f, 2.0f, 2.5f},
        {-2.5f, -2.0f, -1.5f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 2.0f},
    };
    return rows[std::clamp(slide, -2, 2) + 2];
}

void ContainerManager::Start() {
    const float w = Width;
    // A notched screen's bar is taller: the separators and the highlight stretch down with it.
    for (size_t i = 1; i < BarItems.size() && i < 9; i += 2)
        if (engine::Transform* sep = BarItems[i]) {
            const Vector3 p = sep->localPosition();
            sep->setLocalPosition({p.x, HasNotch ? -0.34f : p.y, p.z});
            if (HasNotch) sep->setLocalScale({1, 1.17f, 1});
        }
    // The bar's items live in its scaled space, so world widths are divided by this scale before
    // use; a scale of zero is treated as 1.
    if (BottomPanel) BarScale = BottomPanel->localScale().x;
    const float k = BarScale != 0 ? BarScale : 1.0f;
    if (Highlight) {
        Highlight->setLocalScale({w / k * 100 / 6, HasNotch ? 1.38f : 1.0f, 1});
        Highlight->setLocalPosition({0, HasNotch ? -0.317f : 0.0f, 0});
    }
    // Pages stand one width plus a gap of 0.23 apart: a width of 5 gives -10.46, -5.23, 0, 5.23
    // and 10.46. Apply moves the container by the same step, so a changed gap must be changed
    // there too.
    const float xs[5] = {-0.46f - 2 * w, -0.23f - w, 0, w + 0.23f, 2 * w + 0.46f};
    for (size_t i = 0; i < Pages.size() && i < 5; ++i)
        if (Pages[i]) Pages[i]->setLocalPosition({xs[i], Pages[i]->localPosition().y, Pages[i]->localPosition().z});
    auto placeShadows = [w](std::vector<engine::Transform*>& shadows, float side) {
        for (size_t i = 0; i < shadows.size(); ++i)
            if (engine::Transform* t = shadows[i]) {
                const Vector3 p = t->localPosition();
                // Half a page plus 0.12 puts the first shadow in the gap beside the middle page;
                // the others follow a page step apart. A width of 5 gives 2.62, then 7.85.
                t->setLocalPosition({side * (w / 2 + 0.12f + (w + 0.23f) * float(i)), p.y, p.z});
            }
    };
    placeShadows(ShadowsRight, 1.0f);
    placeShadows(ShadowsLeft, -1.0f);
    Apply();
}

void ContainerManager::Apply() {
    // Listeners hear of the page before anything moves, while PageOpened comes from the end of the
    // sequence.
    PageWillBeActive.Invoke(PageOf(m_slide));
    // The previous slide's tweens are dropped first, since two sequences would pull the same
    // transforms to different places.
    if (m_sequence) m_sequence->Kill();
    m_sequence = engine::Tweens::NewSequence();
    if (Container)
        m_sequence->Insert(0, engine::Tweens::LocalMoveX(Container, -(Width + 0.23f) * float(m_slide), PageTransitionDuration)
                                  ->SetEase(engine::TweenEase::OutExpo));
    const std::array<float, 9>& row = BarRow(m_slide);
    // One sixth of the page width in the bar's own space.
    const float unit = Width / (BarScale != 0 ? BarScale : 1.0f) / 6;
    for (size_t i = 0; i < BarItems.size() && i < 9; ++i)
        if (BarItems[i]) m_sequence->Insert(0, engine::Tweens::LocalMoveX(BarItems[i], row[i] * unit, 0.3f));
    // The highlight goes to the chosen tab's entry, at twice the page number: slide 1 is page 3,
    // so entry 6, which is 1 in its row.
    if (Highlight)
        m_sequence->Insert(0, engine::Tweens::LocalMoveX(Highlight, row[size_t((m_slide + 2) * 2)] * unit, PageTransitionDuration)
                                  ->SetEase(engine::TweenEase::OutExpo));
    engine::Ref<ContainerManager> self = this;
    m_sequence->AppendCallback([self] {
        if (self) self->PageOpened.Invoke(self->GetActivePage());
    });
    m_sequence->SetTarget(this);
    // The chosen tab lit, the others plain.
    const size_t chosen = size_t(m_slide + 2);
    // Resetting every tab before switching the chosen one means the earlier choice need not be
    // known. The size checks allow lists shorter than five.
    for (auto& tab : PassiveTabs)
        if (tab) tab->SetActive(true);
    for (auto& tab : ActiveTabs)
        if (tab) tab->SetActive(false);
    if (chosen < PassiveTabs.size() && PassiveTabs[chosen]) PassiveTabs[chosen]->SetActive(false);
    if (chosen < ActiveTabs.size() && ActiveTabs[chosen]) ActiveTabs[chosen]->SetActive(true);
    // Applying the same slide again, as after a drag that snaps back, does not punch the icon a
    // second time.
    if (m_slide != m_previous) {
        m_previous = m_slide;
        if (chosen < ActiveIcons.size() && ActiveIcons[chosen])
            engine::Tweens::PunchScale(ActiveIcons[chosen], {0.5f, 0.5f, 0.5f}, MenuTransitionDuration, 3, 1.0f)
                ->SetTarget(ActiveIcons[chosen]);
    }
}

void ContainerManager::FocusSocial(bool focus) {
    if (BottomPanelBlocker) BottomPanelBlocker->SetActive(focus);
    // Entry 6 is the tab of slide 1, because tabs sit at even places.
    engine::Transform* social = BarItems.size() > 6 ? BarItems[6] : nullptr;
    // The sorting change is relative, so the stored shift guards it: a second focus call adds
    // nothing, and the release subtracts exactly what was added. The colliders below are set on
    // every call, whatever the shift.
    if (focus && m_socialShift == 0) {
        m_socialShift = kSocialFocusShift;
        if (social) SortingTools::ChangeContainerSorting(social, "UI", kSocialFocusShift, int(social->localPosition().z));
        if (SocialButtonPinkBorder1) SocialButtonPinkBorder1->SetActive(false);
        if (SocialButtonPinkBorder2) SocialButtonPinkBorder2->SetActive(false);
    } else if (!focus && m_socialShift == kSocialFocusShift) {
        m_socialShift = 0;
        if (social) SortingTools::ChangeContainerSorting(social, "UI", -kSocialFocusShift, int(social->localPosition().z));
        if (SocialButtonPinkBorder1) SocialButtonPinkBorder1->SetActive(true);
        if (SocialButtonPinkBorder2) SocialButtonPinkBorder2->SetActive(true);
    }
    for (auto& collider : TabColliders)
        if (collider) collider->setEnabled(!focus);
}

void ContainerManager::KillTweens() {
    if (m_sequence) m_sequence->Kill();
    if (Container) engine::Tweens::Kill(Container);
}

void ContainerManager::SlideToPosition(int p) {
    m_slide = std::clamp(p, -2, 2);
    Apply();
}

void ContainerManager::SlideToNext(int direction) {
    // A positive direction goes to the lower slide, and zero counts as a move to the higher one.
    // The ends do not wrap.
    m_slide = std::clamp(direction > 0 ? m_slide - 1 : m_slide + 1, -2, 2);
    Apply();
}

void ContainerManager::OnSwipe(int direction) {
    // The signs agree with SlideToNext except for zero, which here moves to the lower slide.
    m_slide = direction < 0 ? std::min(m_slide + 1, 2) : std::max(m_slide - 1, -2);
    Apply();
}

void ContainerManager::SlideToNearest() {
    const float x = Container ? Container->localPosition().x : 0.0f;
    // Adding half a width rounds to the nearest page: a width of 5 with the container at -3 gives
    // 5.5 / 5, cut to 1. The container moves left for higher slides, so a positive x means a
    // negative slide.
    const int n = Width > 0 ? int((Width / 2 + std::fabs(x)) / Width) : 0;
    m_slide = std::clamp(x > 0 ? -n : n, -2, 2);
    Apply();
}

// ---- coins figure, badges, tabs ----

void MapCoinsDisplay::Start() {
    // The pool is made here, before any hit can spawn a particle from it.
    if (CoinCollectParticle) GenericObjectPool::CreatePool(CoinCollectParticle, kParticlePool);
    Refresh();
}

void MapCoinsDisplay::Update() {
    if (!SlowCheckTime::ShouldPass()) Refresh();
}

void MapCoinsDisplay::Refresh() {
    InventoryHelper& inventory = InventoryHelper::Instance();
    // Coins still on their way are held back: 120 cached with 20 delayed shows 100, and a hit of 5
    // makes the next refresh show 105.
    if (CoinText) CoinText->setText(std::to_string(inventory.CachedCoin() - inventory.DelayedCoins()));
}

void MapCoinsDisplay::PlayHitAnimation(int n) {
    InventoryHelper& inventory = InventoryHelper::Instance();
    // This comes before the frame check, so a hit too close to the last one still counts its coins
    // and only loses its animation.
    inventory.SetDelayedCoins(inventory.DelayedCoins() - n);
    const int frame = engine::Time::frameCount();
    // After a pulse in frame 10, a hit in frame 11 plays nothing and one in frame 12 plays again.
    if (frame < m_lastHitFrame + 2 || !CoinTransform) return;
    m_lastHitFrame = frame;
    // A pulse cut off halfway leaves the coin shrunk, so the new one starts from full size.
    CoinTransform->setLocalScale({1, 1, 1});
    if (m_pulse) m_pulse->Kill();
    m_pulse = engine::Tweens::NewSequence();
    m_pulse->Append(engine::Tweens::Scale(CoinTransform, 0.9f, 0.1f));
    m_pulse->Append(engine::Tweens::Scale(CoinTransform, 1.0f, 0.1f));
    m_pulse->SetTarget(CoinTransform);
    PlayParticle();
}

void MapCoinsDisplay::PlayParticle() {
    if (!CoinCollectParticle || !CoinTransform) return;
    engine::GameObject* go = GenericObjectPool::Spawn(CoinCollectParticle, CoinTransform->position());
    if (!go) return;
    auto* ps = go->GetComponent<engine::ParticleSystem>();
    if (!ps) ps = go->GetComponentInChildren<engine::ParticleSystem>();
    if (ps) ps->Play();
    engine::Ref<engine::GameObject> held = go;
    engine::Ref<engine::ParticleSystem> system = ps;
    // The instance id gives each spawned object its own timer name, so overlapping particles are
    // each stopped and returned to the pool.
    Invoke("particle" + std::to_string(held->GetInstanceID()), [held, system] {
        if (system) system->Stop();
        if (held) GenericObjectPool::Recycle(held.get());
    }, kParticleSeconds);
}

void ChatHelpNotificationIcon::UpdateCount(int n) {
    if (CountText) CountText->setText(std::to_string(n));
}

void ChatHelpNotificationIcon::Show() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void ChatHelpNotificationIcon::Hide() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void TabButton::Select(bool selected, bool animate) {
    if (SelectedContainer) SelectedContainer->SetActive(selected);
    if (NotSelectedContainer) NotSelectedContainer->SetActive(!selected);
    // Without a label the method ends here, before the pop and the click sound.
    if (!Label) return;
    Label->setLocalScale({1, 1, 1});
    if (selected && animate) {
        transform()->setLocalScale({0.9f, 0.9f, 0.9f});
        engine::Tweens::Scale(transform(), 1.0f, 0.2f)->SetEase(engine::TweenEase::OutBack, 3.0f);
        AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    }
}

// ---- chest button, collecting coin, particle trigger ----

void MapChestButton::ButtonDown() {
    if (CanBeClicked && CanBeAnimated) transform()->setLocalScale({0.94f, 0.94f, 0.94f});
}

void MapChestButton::ButtonUp(bool isClick) {
    // The release does not look at CanBeClicked, so a button that stops being clickable while held
    // down still returns to full size.
    if (CanBeAnimated) transform()->setLocalScale({1, 1, 1});
    if (isClick && CanBeClicked) PerformAction();
}

void MapChestButton::PerformAction() {
    // With no listener there is no click sound either.
    if (m_OnClick.size() == 0) return;
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    m_OnClick.Invoke();
}

void CollectCoin::OnEnable() {
    // A random start within the first tenth of the clip keeps coins enabled together from moving
    // in step.
    if (CoinAnimator) CoinAnimator->Play("CoinCollectAnimation", -1, Statistics::NextFloat(0.0f, 0.1f));
    if (!CoinSpriteRenderer) return;
    // Every enabling starts again from a transparent dark tint and fades to opaque white in half a
    // second.
    CoinSpriteRenderer->setColor(engine::Color(101 / 255.0f, 93 / 255.0f, 54 / 255.0f, 0));
    engine::Ref<engine::SpriteRenderer> r = CoinSpriteRenderer;
    engine::Tweens::To([r] { return r ? r->color() : engine::Color(); },
                       [r](engine::Color c) {
                           if (r) r->setColor(c);
                       },
                       engine::Color::white(), 0.5f)
        ->SetTarget(CoinSpriteRenderer.get());
}

void CollectCoin::ChangeSortingLayer(const std::string& layer, int order) {
    if (!CoinSpriteRenderer) return;
    CoinSpriteRenderer->setSortingLayerName(layer);
    CoinSpriteRenderer->setSortingOrder(order);
}

// ---- chest display base ----

void MapChestDisplay::ChangeButtonDepth(float z) {
    if (!OpenButton) return;
    engine::Transform* t = OpenButton->transform();
    const Vector3 p = t->localPosition();
    t->setLocalPosition({p.x, p.y, z});
}

void MapChestDisplay::IncreaseSortingOrder(int n) {
    // The change is relative, so the pieces keep their order among themselves, and a call with the
    // negative value undoes it.
    for (auto& r : SpriteRenderers)
        if (r) r->setSortingOrder(r->sortingOrder() + n);
    for (auto& c : TextRenderers)
        if (c) c->setSortingOrder(c->sortingOrder() + n);
}

void MapChestDisplay::Pulse(bool on) {
    // A call while the pulse runs is ignored, so two endless tweens never share the scale; passing
    // false leaves a running pulse as it is.
    if (!on || Pulsing()) return;
    engine::Transform* t = transform();
    m_pulse = engine::Tweens::Scale(t, {kPulseScale, kPulseScale, t->localScale().z}, kPulseSeconds)
                  ->SetEase(engine::TweenEase::OutSine)
                  ->SetLoops(-1, engine::LoopType::Yoyo)
                  ->SetTarget(t);
}

bool MapChestDisplay::Pulsing() const { return m_pulse && m_pulse->IsActive(); }

bool MapChestDisplay::RunClickOnceCallback() {
    // The callback is taken out before it runs, so it runs once and may set a new one that
    // survives. The result tells whether there was one.
    auto action = std::exchange(m_clickOnce, nullptr);
    if (!action) return false;
    action();
    return true;
}

void MapChestDisplay::OnApplicationPause(bool paused) {
    // Refreshes on the return to the game, since the shown state may have aged while it was
    // paused.
    if (!paused) UpdateDisplay();
}

void MapChestDisplay::OnDestroy() {
    // The pulse loops without end, so it has to be stopped before its transform goes away.
    if (m_pulse) m_pulse->Kill();
}

void CollectCoin::ChangeSortingLayer(const Sorting& sorting) {
    if (!CoinSpriteRenderer) return;
    CoinSpriteRenderer->setSortingLayerID(sorting.LayerId);
    CoinSpriteRenderer->setSortingOrder(sorting.Order);
}

void MapAnimationParticleTrigger::TriggerParticles(int n) {
    // Numbers count from one: 1 plays the first system, while 0 or a number past the list is
    // ignored.
    if (n < 1 || n > int(Systems.size())) return;
    if (auto& ps = Systems[size_t(n - 1)]) ps->Play();
}

}  // namespace tamrik
