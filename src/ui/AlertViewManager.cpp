/*
 * Shows floating messages and keeps a registry of the live ones, keyed by their text. The manager
 * first ends a live view with the same text, then builds the new view, starts it with Init and
 * enters it in the registry. Init starts a tween sequence whose completion calls Finish, which
 * reports the text back so that the registry entry goes, and then destroys the view's object. A
 * view destroyed from outside reports through OnDestroy instead. Lambdas that may run later hold
 * Refs and test them, since the view, its text or the manager may be gone by then.
 */
#include "ui/AlertViewManager.h"

#include "app/OrientationManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace tamrik {

using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

void AlertView::StopAnimation() {
    // A sequence that has already ended or been killed is left alone, so its completion is not
    // asked for twice.
    if (sequence && sequence->IsActive()) sequence->Complete();
}

void AlertView::Finish() {
    // The callback is moved out and the member cleared before the call, because a moved-from
    // std::function is not guaranteed to be empty. OnDestroy then finds nothing to report. A
    // second report could erase the entry of a newer view that has since been registered under the
    // same text.
    auto done = std::move(finished);
    finished = nullptr;
    if (done) done(text);
    engine::Object::Destroy(gameObject());
}

void AlertView::OnDestroy() {
    // Killed first, so the tweens stop working on a view that is going away. The callback is still
    // set only if Finish has not run, as when the parent is destroyed in mid-animation; without
    // this call the registry would keep an entry for a dead view.
    if (sequence) sequence->Kill();
    if (finished) {
        auto done = std::move(finished);
        finished = nullptr;
        done(text);
    }
}

namespace {
// Fades to alpha 0 from the colour the text has. If the text is destroyed meanwhile, the getter
// gives a default colour and the setter does nothing.
engine::Tween::Ptr FadeText(engine::ui::Text* text, float seconds) {
    engine::Ref<engine::ui::Text> ref = text;
    return Tweens::ToAlpha([ref] { return ref ? ref->color() : engine::Color(); },
                           [ref](engine::Color c) {
                               if (ref) ref->setColor(c);
                           },
                           0.0f, seconds);
}
}  // namespace

void AlertViewCamera::Init(engine::Camera* camera, const std::string& shown, Vector3 position,
                           std::function<void(const std::string&)> done, engine::TweenEase moveCurve) {
    m_camera = camera;
    finished = std::move(done);
    text = shown;
    if (AlertText) AlertText->setText(shown);
    if (canvas) canvas->setSortingLayerName("LoadingScreen");
    m_world = position;
    // The text is what pops and moves; the view's own transform stands in when there is no text.
    engine::Transform* t = AlertText ? AlertText->transform() : transform();
    t->setLocalScale({0, 0, 0});
    const float ortho = camera ? camera->orthographicSize() : 6.8266664f;
    // The rise is 2% of the height an orthographic camera sees: with a size of 5 that is 2 x 5 x
    // 0.02 = 0.2 world units.
    const float targetY = position.y + 2.0f * ortho * 0.02f;
    // The view stands over the camera's view point of the world position; its rise is the
    // world rise seen through that camera.
    auto toScreen = [cam = m_camera](Vector3 w) {
        // Without a camera the world x and y are taken as screen coordinates unchanged.
        if (!cam) return Vector2{w.x, w.y};
        const Vector3 s = cam->WorldToScreenPoint(w);
        return Vector2{s.x, s.y};
    };
    auto* rect = t->gameObject()->GetComponent<engine::ui::RectTransform>();
    // Screen pixels are divided by the canvas scale to give canvas units: at scale 2, pixel 600
    // becomes 300. Both ends are worked out once, so a camera that moves later does not bend the
    // path.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const Vector2 start = toScreen(position) * (1.0f / scale);
    const Vector2 end = toScreen({position.x, targetY, position.z}) * (1.0f / scale);
    if (rect) rect->setAnchoredPosition(start);
    engine::Ref<engine::ui::RectTransform> r = rect;
    sequence = Tweens::NewSequence();
    sequence->Insert(0.0f, Tweens::Scale(t, 1.0f, kPopSeconds)->SetEase(engine::TweenEase::OutSine));
    sequence->Insert(0.0f, Tweens::To([r] { return r ? r->anchoredPosition() : Vector2{}; },
                                      [r](Vector2 v) {
                                          if (r) r->setAnchoredPosition(v);
                                      },
                                      end, kRiseSeconds)
                               ->SetEase(moveCurve));
    // Pop and rise both start at 0; the fade is inserted at 1.5 s, when the rise ends, and lasts
    // until 2.5 s. With no text there is no fade and the view finishes at 1.5 s.
    if (AlertText) sequence->Insert(kRiseSeconds, FadeText(AlertText.get(), kFadeSeconds)->SetEase(moveCurve));
    engine::Ref<AlertViewCamera> self = this;
    sequence->SetTarget(this)->OnComplete([self] {
        if (self) self->Finish();
    });
}

// For a camera of size 5 and aspect 0.5 in portrait this gives 10 x 0.5 x 0.9 = 4.5 world units,
// and in landscape 10 x 0.8 x 0.9 = 7.2. The constants 6.8266664 and 0.5625 serve when there is no
// camera.
float AlertViewCamera::TextWidth() const {
    const engine::Camera* cam = m_camera.get();
    const float ortho = cam ? cam->orthographicSize() : 6.8266664f;
    const float side = OrientationManager::IsPortrait(cam) ? (cam ? cam->aspect() : 0.5625f) : 0.8f;
    return 2.0f * ortho * side * CameraSizeRatio;
}

void AlertViewUI::Init(engine::ui::RectTransform* parent, const std::string& shown,
                       std::function<void(const std::string&)> done, engine::TweenEase moveCurve) {
    m_parent = parent;
    finished = std::move(done);
    text = shown;
    auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>();
    transform()->setPosition({0, 0, 0});
    transform()->setLocalScale({0, 0, 0});
    if (rect) {
        // The rect is reset before its width and height are read below, since font size and rise
        // are derived from them.
        rect->setSizeDelta({0, 0});
        rect->setAnchoredPosition({0, 0});
    }
    const float width = rect ? rect->rect().width : 0.0f;
    for (engine::ui::Text* t : {AlertText.get(), AlertTextShadow.get()})
        if (t) {
            t->setText(shown);
            // This replaces the size given at creation and drops the fraction: a width of 610
            // gives 42.7, so 42.
            t->setFontSize(static_cast<int>(width * 0.07f));
        }
    if (AlertTextNew) AlertTextNew->setText(shown);
    const float height = rect ? rect->rect().height : 0.0f;
    // The view rises by a twentieth of its height, so 800 gives 40 units.
    const Vector2 target = (rect ? rect->anchoredPosition() : Vector2{}) + Vector2{0, height / 20.0f};
    engine::Ref<engine::ui::RectTransform> r = rect;
    sequence = Tweens::NewSequence();
    sequence->Insert(0.0f, Tweens::Scale(transform(), 1.0f, kPopSeconds)->SetEase(engine::TweenEase::OutSine));
    sequence->Insert(0.0f, Tweens::To([r] { return r ? r->anchoredPosition() : Vector2{}; },
                                      [r](Vector2 v) {
                                          if (r) r->setAnchoredPosition(v);
                                      },
                                      target, kRiseSeconds)
                               ->SetEase(moveCurve));
    if (AlertText)
        sequence->Insert(kRiseSeconds, FadeText(AlertText.get(), kFadeSeconds)->SetEase(engine::TweenEase::OutSine));
    // Inserted at the same moment as the label's fade, so the two vanish together and the total
    // stays 2.5 s.
    if (AlertTextShadow)
        sequence->Insert(kRiseSeconds,
                         FadeText(AlertTextShadow.get(), kFadeSeconds)->SetEase(engine::TweenEase::OutSine));
    engine::Ref<AlertViewUI> self = this;
    sequence->SetTarget(this)->OnComplete([self] {
        if (self) self->Finish();
    });
}

void AlertViewManager::Awake() { s_instance = this; }

void AlertViewManager::OnDestroy() {
    // Only the registered manager clears the pointer; an older one destroyed after a newer one
    // woke leaves the newer in place.
    if (s_instance.get() == this) s_instance = nullptr;
}

void AlertViewManager::ShowAlert(const std::string& text, engine::Camera* camera, Vector3 worldPosition) {
    // With no manager alive the message is dropped silently.
    if (AlertViewManager* m = instance()) m->ShowNewAlertCamera(text, camera, worldPosition);
}

void AlertViewManager::ShowUIAlert(engine::ui::RectTransform* parent, const std::string& text) {
    if (AlertViewManager* m = instance()) m->ShowNewAlertUI(parent, text);
}

// Gives null both for an unknown text and for an entry whose view is already gone.
AlertView* AlertViewManager::LiveView(const std::string& text) const {
    auto it = m_liveViews.find(text);
    return it == m_liveViews.end() ? nullptr : it->second.get();
}

void AlertViewManager::EndSameText(const std::string& text) {
    auto it = m_liveViews.find(text);
    if (it == m_liveViews.end()) return;
    // Completing the old view runs its callback, which erases this very entry and invalidates the
    // iterator. Hence the copied Ref, and the erase by key afterwards, which does nothing if the
    // entry has already gone and removes it if the view was dead.
    engine::Ref<AlertView> old = it->second;
    if (old) old->StopAnimation();
    m_liveViews.erase(text);
}

void AlertViewManager::ShowNewAlertCamera(const std::string& text, engine::Camera* camera, Vector3 position) {
    // This has to come before the new view is registered: the old view's callback erases by text
    // and would otherwise take the new entry with it.
    EndSameText(text);
    // The caller's camera comes first, then MyCamera, then the main camera.
    if (!camera) camera = MyCamera ? MyCamera.get() : engine::Camera::main();
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("AlertViewCamera");
    canvas->setSortingOrder(300);
    auto* view = canvas->gameObject()->AddComponent<AlertViewCamera>();
    view->canvas = canvas;
    view->AlertText = engine::ui::UiFactory::CreateText("AlertText", canvas->transform(), text, 44, {0, 0},
                                                        {600, 80}, engine::TextAnchor::MiddleCenter,
                                                        engine::Color::FromBytes(255, 236, 140));
    if (auto* rt = view->AlertText->gameObject()->GetComponent<engine::ui::RectTransform>())
        rt->Set({0, 0}, {0, 0}, {0, 0}, {600, 80});
    engine::Ref<AlertViewManager> self = this;
    view->Init(camera, text, position, [self](const std::string& t) {
        if (self) self->m_liveViews.erase(t);
    }, MoveCurve);
    m_liveViews[text] = view;
}

void AlertViewManager::ShowNewAlertUI(engine::ui::RectTransform* parent, const std::string& text) {
    // Checked before EndSameText, so a call without a parent leaves a live message with the same
    // text running.
    if (!parent) return;
    EndSameText(text);
    engine::ui::RectTransform* rect = engine::ui::UiFactory::CreateRect("AlertViewUI", parent->transform());
    auto* view = rect->gameObject()->AddComponent<AlertViewUI>();
    // Stretching has to precede Init, which takes the font size and the rise from this rect's
    // dimensions.
    rect->Stretch();
    view->AlertTextShadow = engine::ui::UiFactory::CreateText("AlertTextShadow", rect->transform(), text, 30, {2, -2},
                                                              {600, 80}, engine::TextAnchor::MiddleCenter,
                                                              engine::Color(0, 0, 0, 0.6f));
    view->AlertText = engine::ui::UiFactory::CreateText("AlertText", rect->transform(), text, 30, {0, 0}, {600, 80},
                                                        engine::TextAnchor::MiddleCenter,
                                                        engine::Color::FromBytes(255, 236, 140));
    engine::Ref<AlertViewManager> self = this;
    view->Init(parent, text, [self](const std::string& t) {
        if (self) self->m_liveViews.erase(t);
    }, MoveCurve);
    m_liveViews[text] = view;
}

}  // namespace tamrik
