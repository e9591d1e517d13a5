/*
 * Covers the screen, swaps the scene underneath and uncovers it again, written as routines that
 * pause across frames. Show picks one of two paths, HintTransition or SplashTransition; both run
 * LoadNextScene in the middle and end in Finish, which frees the overlay for the next request. The
 * static SceneLoaded flag links old and new scene: a transition clears it before the load, and
 * LoadNextScene waits until it is true again. The state field tells the per-frame code what is
 * showing, so Update can lay out a hint again when the screen turns and LateUpdate can dim foreign
 * canvases under a splash. Every picture part may be null, as in a plain overlay, and is tested
 * before use.
 */
#include "app/SceneLoading.h"

#include <algorithm>
#include <any>

#include "app/HelperLocator.h"
#include "app/HintController.h"
#include "app/OrientationManager.h"
#include "app/SceneLoadingBackground.h"
#include "app/ShellLinks.h"
#include "app/SceneManager.h"
#include "app/SplashDialogManager.h"
#include "core/LogManager.h"
#include "core/Statistics.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "core/motion/Auto.h"
#include "core/motion/Ease.h"
#include "data/DataLinks.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"

namespace tamrik {

namespace {
// Uncovering after a map page load takes twice as long as FadeOutDur, which is 0.2.
constexpr float kStaticFadeOut = 0.4f;

// ArrangePreLevelHint passes its draw here after taking out 5 for the rotor hint. Draws 1 to 4
// have their own case and 0 falls to the default, the bucket picture, so no index yields a null
// path.
const char* HintSpritePath(int index) {
    switch (index) {
        case 1: return "Images/Transition/hint_rotor_5";
        case 2: return "Images/Transition/hint_rotor_combo";
        case 3: return "Images/Transition/hint_tnt_7";
        case 4: return "Images/Transition/hint_tnt_combo";
        default: return "Images/Transition/hint_bucket_9";
    }
}

// Changes the height alone; x and depth stay as the scene data placed them.
void SetLocalY(engine::Component* part, float y) {
    if (!part) return;
    engine::Vector3 p = part->transform()->localPosition();
    p.y = y;
    part->transform()->setLocalPosition(p);
}

void SetLocalXY(engine::Component* part, float x, float y) {
    if (!part) return;
    const engine::Vector3 p = part->transform()->localPosition();
    part->transform()->setLocalPosition({x, y, p.z});
}

void SetScale(engine::Component* part, float s) {
    if (part) part->transform()->setLocalScale({s, s, s});
}

// A part under an inactive parent counts as not shown, even if its own switch is on.
bool Shown(engine::Component* part) { return part && part->gameObject()->activeInHierarchy(); }

// The hint the context asks for; the number or the value may be stored.
HintType HintOf(const ApplicationContext& context) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so both
    // stored types can be tried in turn. A number is cast without a range check; an unknown one
    // ends in the default case of HintTransition's switch and gives the plain loading picture.
    const std::any* value = context.Get(ApplicationContextKeys::SceneLoadingHintType);
    if (!value) return HintType::Brizo;
    if (const int* n = std::any_cast<int>(value)) return static_cast<HintType>(*n);
    if (const HintType* h = std::any_cast<HintType>(value)) return *h;
    return HintType::Brizo;
}
}  // namespace

// No part is assigned here, so the overlay runs the full transition logic and timing with nothing
// to draw. The tag lets SceneManager find it the same way as the one from the first scene.
SceneLoading* SceneLoading::CreatePlain() {
    LogManager::Debug(LogTags::SCENE, "No transition overlay in this run; a plain one covers the scene changes");
    engine::GameObject* go = engine::GameObject::Create("SceneLoading");
    go->setTag("SceneLoading");
    return go->AddComponent<SceneLoading>();
}

void SceneLoading::Awake() {
    SceneLoading* registered = SceneManager::RegisteredLoadingSceneScript();
    if (registered && registered != this) {
        // One overlay for the whole run.
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
    SceneManager::RegisterLoadingSceneScript(this);
    // The camera's size must be read before ArrangeForOrientation(true) below, which overwrites
    // it. baseSize is then left alone, so repeated turns scale from the same number and never from
    // an already scaled one. Without a camera the default of 5 stays, except on an ultra-wide
    // screen.
    portrait = OrientationManager::IsPortrait(SceneLoadingCamera.get());
    if (OrientationManager::IsUltraWide()) baseSize = 10.0f;
    else if (SceneLoadingCamera) baseSize = SceneLoadingCamera->orthographicSize();
    ArrangeForOrientation(true);
}

void SceneLoading::Update() { ArrangeForOrientation(false); }

// After the frame's routines, so a scene loaded by the transition this frame is covered
// before it is drawn.
void SceneLoading::LateUpdate() { CoverOverlays(SplashCover()); }

// Uses the alpha of the splash picture as the measure of cover, so the canvases follow its fade
// without a timer of their own. Zero means no splash state, no loader, or an inactive or missing
// picture.
float SceneLoading::SplashCover() const {
    if (state != TransitionState::InitialSplash && state != TransitionState::ProgressSplash) return 0.0f;
    const tamrik::SplashImageLoader* splash = SplashImageLoader.get();
    if (!splash || !splash->gameObject()->activeInHierarchy() || !splash->SplashImage) return 0.0f;
    return splash->SplashImage->color().a;
}

// Called once a frame. Any cover above zero dims the canvases present at that moment, so those the
// new scene brings in mid-splash are caught too; a cover of zero takes all added groups away
// again.
void SceneLoading::CoverOverlays(float cover) {
    if (cover <= 0.0f) {
        if (m_coverGroups.empty()) return;
        // A reference may be empty by now, since a scene load can take a canvas and its group with
        // it.
        for (engine::Ref<engine::ui::CanvasGroup>& group : m_coverGroups)
            if (group) engine::Object::Destroy(group.get());
        m_coverGroups.clear();
        return;
    }
    for (engine::ui::Canvas* canvas : engine::FindObjectsOfType<engine::ui::Canvas>()) {
        // Nested canvases are skipped because a group on the root already dims everything below
        // it.
        if (!canvas->isRootCanvas()) continue;
        engine::GameObject* go = canvas->gameObject();
        // The overlay's own dialogs stand over the splash.
        bool own = false;
        // Walks up the parents; meeting the overlay's own transform marks the canvas as part of
        // the overlay.
        for (engine::Transform* t = go->transform(); t && !own; t = t->parent()) own = t == transform();
        if (own) continue;
        // A group of the overlay's own beside any the canvas has: the groups on one object
        // multiply, so a dialog's own fade keeps working under it.
        engine::ui::CanvasGroup* group = nullptr;
        // Looks for the group added on an earlier frame. Without this search every frame of the
        // splash would add another one to the same canvas.
        for (const engine::Ref<engine::ui::CanvasGroup>& g : m_coverGroups)
            if (g && g->gameObject() == go) group = g.get();
        if (!group) {
            group = go->AddComponent<engine::ui::CanvasGroup>();
            m_coverGroups.emplace_back(group);
        }
        // With the splash at alpha 0.75, the canvas stands at 0.25; as the splash reaches 0, the
        // canvas reaches 1.
        group->setAlpha(1.0f - cover);
    }
}

// Update passes false and gets work done only on a turn; the transitions pass true, because the
// layout must be right even if the orientation is unchanged.
void SceneLoading::ArrangeForOrientation(bool force) {
    const bool p = OrientationManager::IsPortrait(SceneLoadingCamera.get());
    if (!force && p == portrait) return;
    portrait = p;
    // Portrait uses baseSize as it is, landscape multiplies it by the portrait aspect: a baseSize
    // of 10 with an aspect of 0.5 would give 5.
    if (SceneLoadingCamera)
        SceneLoadingCamera->setOrthographicSize(
            portrait ? baseSize : baseSize * OrientationManager::GetPortraitAspect(SceneLoadingCamera.get()));
    // Only these two states have positions that depend on the orientation and need laying out
    // again.
    if (state == TransitionState::RandomRotor) ArrangeRotorHint();
    else if (state == TransitionState::SaveYourProgress) ArrangeSaveProgressHint();
}

void SceneLoading::Show(std::shared_ptr<ApplicationContext> context, SceneName newScene, SceneName oldScene,
                        std::function<void()> onComplete) {
    // Tested before the ProgressSplash check below, so a change out of the progress scene still
    // gets through while its splash stands. Map to RefreshingProgress and back both take this
    // path; GamePlay to Map takes the hint path.
    if (oldScene == SceneName::InitialLoading || newScene == SceneName::RefreshingProgress ||
        oldScene == SceneName::RefreshingProgress) {
        StartRoutine(SplashTransition(newScene, oldScene, std::move(onComplete)));
        return;
    }
    // While the progress splash stands, only a change out of the progress scene moves on.
    if (state == TransitionState::ProgressSplash) return;
    StartRoutine(HintTransition(std::move(context), newScene, oldScene, std::move(onComplete)));
}

// ---- Transitions ----------------------------------------------------------------------------

engine::Routine SceneLoading::HintTransition(std::shared_ptr<ApplicationContext> context, SceneName newScene,
                                             SceneName oldScene, std::function<void()> onComplete) {
    // The context and the callback are taken by value because the routine outlives the call to
    // Show; references would dangle after the first pause.
    IsSceneLoading = true;
    if (BackgroundScript) BackgroundScript->ArrangeForLevelButtonType();
    ArrangeForOrientation(true);
    if (SceneLoadingGO) SceneLoadingGO->SetActive(true);
    // Brings the overlay back from where Park left it at the end of the last transition.
    transform()->setPosition({0, 0, 0});
    // All hint parts start hidden; the Arrange call chosen below switches on those its hint uses.
    SetActive(HintSpriteGO.get(), false);
    SetActive(HintSpriteGlowGO.get(), false);
    SetActive(HintText.get(), false);
    SetActive(BackgroundGO.get(), true);
    // The spinner turns with every change, not only the first.
    SetActive(LoadingSpriteGO.get(), true);
    SetActive(SceneLoadingCamera.get(), true);
    ShellLinks::Dialogs().EnableBackButton();

    // The Arrange calls also set state, which decides below which parts fade in. A null context is
    // treated like one without a hint.
    switch (context ? HintOf(*context) : HintType::Brizo) {
        case HintType::EndLevel: ArrangeEndLevelHint(*context); break;
        case HintType::PreLevel: ArrangePreLevelHint(); break;
        default: ArrangePlainLoading(); break;
    }

    Fade(BackgroundGO.get(), 0, 1, FadeInDur);
    Fade(LoadingSpriteGO.get(), 0, 1, FadeInDur);
    Fade(LoadingText.get(), 0, 1, FadeInDur);
    // Brizo has no hint picture, and the rotor hint has already started its own fade in
    // ArrangePreLevelHint.
    if (state != TransitionState::Brizo && state != TransitionState::RandomRotor) {
        Fade(HintSpriteGO.get(), 0, 1, FadeInDur);
        if (state == TransitionState::SaveYourProgress) Fade(HintSpriteGlowGO.get(), 0, 1, FadeInDur);
    }
    if (Shown(HintText.get())) Fade(HintText.get(), 0, 1, FadeInDur);
    // The fades run as separate routines, so this wait is what keeps the old scene in place until
    // the screen is covered.
    co_yield engine::WaitSeconds(FadeInDur);

    HelperLocator::GetNotificationCenter().SceneLoadingStarted(SceneManager::GetSceneName(oldScene),
                                                               SceneManager::GetSceneName(newScene));
    AudioManager::StopSong(nullptr, false);
    co_yield engine::WaitNextFrame();

    // Must come before the load: cleared afterwards, it could wipe out the new scene's report and
    // leave LoadNextScene waiting forever. For other scenes the flag is left as it is.
    if (newScene == SceneName::GamePlay || newScene == SceneName::Map) SceneLoaded(false);
    co_yield LoadNextScene(oldScene, newScene);

    Fade(BackgroundGO.get(), 1, 0, FadeOutDur);
    Fade(LoadingSpriteGO.get(), 1, 0, FadeOutDur);
    Fade(LoadingText.get(), 1, 0, FadeOutDur);
    // Asks the parts themselves, so only what is really on screen is faded out.
    if (Shown(HintSpriteGO.get())) Fade(HintSpriteGO.get(), 1, 0, FadeOutDur);
    if (Shown(HintSpriteGlowGO.get())) Fade(HintSpriteGlowGO.get(), 1, 0, FadeOutDur);
    if (Shown(HintText.get())) Fade(HintText.get(), 1, 0, FadeOutDur);
    if (RotorHintScript && RotorHintScript->IsActive()) RotorHintScript->FadeTo(1, 0, FadeOutDur, Ease::SineInOut);
    co_yield engine::WaitSeconds(FadeOutDur);

    SetActive(BackgroundGO.get(), false);
    if (HintSpriteGO) HintSpriteGO->setSprite(nullptr);
    if (HintSpriteGlowGO) HintSpriteGlowGO->setSprite(nullptr);
    SetActive(HintSpriteGO.get(), false);
    SetActive(HintSpriteGlowGO.get(), false);
    SetActive(LoadingSpriteGO.get(), false);
    SetActive(HintText.get(), false);
    if (RotorHintScript) RotorHintScript->Activate(false);
    SetActive(SceneLoadingCamera.get(), false);
    if (SceneLoadingGO) SceneLoadingGO->SetActive(false);
    // Parking and the state reset come before Finish, which may start the next transition through
    // a waiting request; cleanup done later could undo what that one has set up.
    Park();
    state = TransitionState::None;
    Finish(onComplete);
}

engine::Routine SceneLoading::SplashTransition(SceneName newScene, SceneName oldScene, std::function<void()> onComplete) {
    IsSceneLoading = true;
    ArrangeForOrientation(true);
    // Progress wins when both reasons apply: InitialLoading to RefreshingProgress shows the
    // progress splash.
    const bool progress = oldScene == SceneName::RefreshingProgress || newScene == SceneName::RefreshingProgress;
    // Returns without any change if this splash is already up, as when the first scene or the
    // progress scene is left.
    co_yield ShowSplash(progress ? SplashType::Progress : SplashType::Initial);
    // Only the map is waited for: a level entered from the first scene is uncovered at once.
    if (newScene == SceneName::Map) SceneLoaded(false);
    co_yield LoadNextScene(oldScene, newScene);
    // The progress scene keeps its splash up until the change that leaves it.
    if (newScene != SceneName::RefreshingProgress) co_yield HideSplash();
    Finish(onComplete);
}

void SceneLoading::Finish(const std::function<void()>& onComplete) {
    // Cleared first, because LoadLevel turns away requests while it is set; both the callback and
    // the waiting request may call it.
    IsSceneLoading = false;
    if (onComplete) onComplete();
    SceneManager::RunPendingRequest();
}

engine::Routine SceneLoading::LoadNextScene(SceneName oldScene, SceneName newScene) {
    // These are the names from GetSceneName, which the tests below compare against; the load
    // itself uses EngineSceneName, which differs for some scenes.
    const std::string oldName = SceneManager::GetSceneName(oldScene);
    const std::string sceneName = SceneManager::GetSceneName(newScene);
    // The pages go before the release, so that what they held can count as unused.
    if (IMapPageLoader* pages = MapPages()) pages->RemoveMapPages();
    // The level scene leaves nothing worth releasing.
    if (oldName != "GamePlayScene") {
        engine::AsyncOperation release = engine::Resources::UnloadUnusedAssets();
        while (!release.isDone()) co_yield engine::WaitNextFrame();
    }
    LogManager::Debug(LogTags::SCENE, "LoadNextScene > SceneName:{0}", sceneName);
    engine::SceneManager::LoadScene(SceneManager::EngineSceneName(newScene));
    // Gives the new scene a few frames before the connection test, which looks up the map's object
    // by its tag.
    co_yield engine::WaitFrames(5);

    // Reset before the test, since ShouldShowInternetRequiredDialog writes the page number when it
    // answers true.
    pendingMapPage = -1;
    reason = InternetRequiredShowReason::None;
    if (!DataLinks::Backend().IsThereConnection() && ShouldShowInternetRequiredDialog(sceneName)) {
        reason = InternetRequiredShowReason::NoConnection;
        ShowInternetConnectionRequiredDialog();
    }
    // Example: offline at the start, the dialog opens at once. If the connection returns after 3
    // seconds, it closes and the deadline moves to second 13. If the pictures are still missing
    // then, the dialog opens again with PoorConnectionTimeout and stays until the scene is ready.
    double deadline = engine::Time::realtimeSinceStartupAsDouble() + 5.0;
    for (;;) {
        // Tested first, so a scene that is ready ends the wait even with a dialog open. There is
        // no other way out of the loop.
        if (SceneLoaded()) {
            if (m_internetDialogShown) HideInternetConnectionRequiredDialog();
            break;
        }
        // The page test stands last because it searches the scene and sets pendingMapPage; it runs
        // only once the deadline has passed with no dialog up.
        if (!m_internetDialogShown && engine::Time::realtimeSinceStartupAsDouble() > deadline &&
            ShouldShowInternetRequiredDialog(sceneName)) {
            reason = InternetRequiredShowReason::PoorConnectionTimeout;
            ShowInternetConnectionRequiredDialog();
        }
        // Only the dialog for a missing connection reacts to its return; after a timeout the
        // connection may have been there all along.
        if (reason == InternetRequiredShowReason::NoConnection && DataLinks::Backend().IsThereConnection()) {
            reason = InternetRequiredShowReason::None;
            HideInternetConnectionRequiredDialog();
            deadline = engine::Time::realtimeSinceStartupAsDouble() + 10.0;
        }
        co_yield engine::WaitNextFrame();
    }
}

// ---- Splash ---------------------------------------------------------------------------------

void SceneLoading::ShowInitialSplash() {
    // Set directly, without a routine, so the first ShowSplash(Initial) finds its splash already
    // standing and returns.
    state = TransitionState::InitialSplash;
    SetActive(SceneLoadingCamera.get(), true);
    if (SceneLoadingGO) SceneLoadingGO->SetActive(false);
    if (SplashImageLoader) SplashImageLoader->ShowInitialSplash();
}

engine::Routine SceneLoading::ShowSplash(SplashType type) {
    if ((type == SplashType::Initial && state == TransitionState::InitialSplash) ||
        (type == SplashType::Progress && state == TransitionState::ProgressSplash))
        co_return;
    // Kept because state is overwritten on the next line, while the loader is still to be told
    // whether the initial splash stood before.
    const TransitionState previous = state;
    state = type == SplashType::Initial ? TransitionState::InitialSplash : TransitionState::ProgressSplash;
    SetActive(SceneLoadingCamera.get(), true);
    if (SceneLoadingGO) SceneLoadingGO->SetActive(false);
    // Without a loader the state is set all the same, so Show and HideSplash behave as if a splash
    // stood.
    if (!SplashImageLoader) co_return;
    SplashImageLoader->gameObject()->SetActive(true);
    co_yield SplashImageLoader->ShowSplash(type, portrait, previous != TransitionState::InitialSplash);
}

engine::Routine SceneLoading::HideSplash() {
    if (SplashImageLoader) {
        // State keeps its splash value until the loader is done. Reset earlier, SplashCover would
        // report 0 and the canvases would jump to full strength in the middle of the fade.
        co_yield SplashImageLoader->HideSplash();
        SplashImageLoader->gameObject()->SetActive(false);
    }
    SetActive(SceneLoadingCamera.get(), false);
    state = TransitionState::None;
}

// ---- Static loading -------------------------------------------------------------------------

engine::Routine SceneLoading::ShowStaticLoading() {
    // Reuses the parts of the hint path but starts no load and leaves IsSceneLoading alone, so
    // this cover does not hold back scene requests.
    if (SceneLoadingGO) SceneLoadingGO->SetActive(true);
    transform()->setPosition({0, 0, 0});
    SetActive(BackgroundGO.get(), true);
    SetActive(LoadingSpriteGO.get(), true);
    SetActive(SceneLoadingCamera.get(), true);
    Fade(BackgroundGO.get(), 0, 1, FadeInDur);
    Fade(LoadingSpriteGO.get(), 0, 1, FadeInDur);
    ArrangePlainLoading();
    co_yield engine::WaitSeconds(FadeInDur);
}

engine::Routine SceneLoading::HideStaticLoading(int frames) {
    // The frames pass under full cover, before the fade begins.
    co_yield engine::WaitFrames(frames);
    Fade(BackgroundGO.get(), 1, 0, kStaticFadeOut);
    Fade(LoadingSpriteGO.get(), 1, 0, kStaticFadeOut);
    co_yield engine::WaitSeconds(kStaticFadeOut);
    SetActive(BackgroundGO.get(), false);
    SetActive(LoadingSpriteGO.get(), false);
    SetActive(HintText.get(), false);
    SetActive(SceneLoadingCamera.get(), false);
    Park();
    if (SceneLoadingGO) SceneLoadingGO->SetActive(false);
}

// ---- Connection dialog ----------------------------------------------------------------------

IMapPageLoader* SceneLoading::MapPages() const {
    // Searched anew on each call, since the map's object comes and goes with its scene. The
    // controller is recognised by the interface it implements, and components no longer alive are
    // passed over.
    engine::GameObject* map = engine::GameObject::FindWithTag("MapManager");
    if (!map) return nullptr;
    for (const auto& c : map->components())
        if (c->alive())
            if (auto* pages = dynamic_cast<IMapPageLoader*>(c.get())) return pages;
    return nullptr;
}

bool SceneLoading::ShouldShowInternetRequiredDialog(const std::string& sceneName) {
    // The map's name as GetSceneName gives it, not the engine's name for the scene.
    if (sceneName != "NewMapScene") return false;
    // Without the map's controller there are no page pictures to wait for.
    IMapPageLoader* pages = MapPages();
    if (!pages || pages->IsRequiredMapPageSpritesLoaded()) return false;
    // A side effect of a true answer: the page is noted for as long as the dialog is up, and
    // hiding the dialog sets it back to -1.
    pendingMapPage = pages->GetRequiredMapPageId();
    return true;
}

void SceneLoading::ShowInternetConnectionRequiredDialog() {
    m_internetDialogShown = true;
    // The loading sign gives way to the dialog; hiding the dialog brings it back.
    if (SplashImageLoader && SplashImageLoader->LoadingGO) SplashImageLoader->LoadingGO->SetActive(false);
    if (SplashDialogManager) SplashDialogManager->ShowInternetConnectionRequiredDialog();
}

void SceneLoading::HideInternetConnectionRequiredDialog() {
    m_internetDialogShown = false;
    if (SplashImageLoader && SplashImageLoader->LoadingGO) SplashImageLoader->LoadingGO->SetActive(true);
    if (SplashDialogManager) SplashDialogManager->HideInternetConnectionRequiredDialog();
    pendingMapPage = -1;
}

// ---- Hints ----------------------------------------------------------------------------------

void SceneLoading::ArrangePlainLoading() {
    state = TransitionState::Brizo;
    SetActive(HintSpriteGO.get(), false);
    SetLocalY(LoadingSpriteGO.get(), -4.25f);
    SetScale(LoadingSpriteGO.get(), 1.2f);
}

void SceneLoading::ArrangePreLevelHint() {
    if (HintSpriteGO) HintSpriteGO->setSprite(nullptr);
    SetScale(HintSpriteGO.get(), 1.2f);
    SetScale(LoadingSpriteGO.get(), 1.2f);
    // Draws 0 to 4 pick a picture and 5 picks the rotor, so the rotor is one outcome of six.
    const int draw = Statistics::Next(6);
    if (draw == 5) {
        state = TransitionState::RandomRotor;
        ArrangeRotorHint();
        // The rotor hint is drawn by its own script, so it fades in from here; the picture stays
        // hidden and without a sprite.
        if (RotorHintScript) {
            RotorHintScript->Activate(true);
            RotorHintScript->FadeTo(0, 1, FadeInDur, Ease::SineInOut);
        }
        return;
    }
    state = TransitionState::Hint;
    LoadHintSprite(draw);
    SetLocalY(LoadingSpriteGO.get(), -2.25f);
    if (HintSpriteGO) HintSpriteGO->transform()->setLocalPosition({0.2f, 0.51f, 0.0f});
}

// A context that does not say whether the game was won counts as not won. A winner at level 50
// always gets the plain picture; at 51 or above, and not connected, the coin decides.
void SceneLoading::ArrangeEndLevelHint(const ApplicationContext& context) {
    // In this order, so the coin is only tossed for a player the hint is meant for.
    const bool show = context.GetBool(ApplicationContextKeys::IsGameWon).value_or(false) &&
                      !UserIdHelper::Instance().IsConnectedToFb() &&
                      LevelHelper::Instance().GetMaxReachedCoreLevel() >= 51 && Statistics::NextBool();
    if (!show) {
        ArrangePlainLoading();
        return;
    }
    if (HintSpriteGO) HintSpriteGO->setSprite(nullptr);
    if (HintSpriteGlowGO) HintSpriteGlowGO->setSprite(nullptr);
    SetScale(HintSpriteGO.get(), 1.2f);
    SetScale(HintSpriteGlowGO.get(), 3.6f);
    SetScale(LoadingSpriteGO.get(), 1.2f);
    state = TransitionState::SaveYourProgress;
    if (HintText) {
        // Made transparent before it is switched on, so the text cannot flash at full strength
        // before HintTransition starts its fade.
        engine::Color c = HintText->color();
        c.a = 0.0f;
        HintText->setColor(c);
        HintText->setText(WLocalization::Get("SceneHintSaveProgress"));
        // The hint tells what to do: its text shows with the picture.
        SetActive(HintText.get(), true);
    }
    ArrangeSaveProgressHint();
}

// Also run by ArrangeForOrientation when the screen turns during the hint, so it holds only
// placement and leaves the rotor script's fade undisturbed.
void SceneLoading::ArrangeRotorHint() {
    if (HintSpriteGO) HintSpriteGO->transform()->setLocalPosition({0.2f, 0.51f, 0.0f});
    SetLocalY(LoadingSpriteGO.get(), portrait ? -5.0f : -4.0f);
    SetScale(LoadingSpriteGO.get(), 1.3f);
}

// Runs once when the hint is chosen and again on each turn; every value is set outright, so
// repeating it does no harm. The text and alpha belong to ArrangeEndLevelHint.
void SceneLoading::ArrangeSaveProgressHint() {
    if (HintSpriteGO) {
        HintSpriteGO->setSprite(engine::Sprites::Load("Images/Transition/hint_save_your_progress_without_glow"));
        SetActive(HintSpriteGO.get(), true);
    }
    if (HintSpriteGlowGO) {
        HintSpriteGlowGO->setSprite(engine::Sprites::Load("Images/Transition/hint_save_your_progress_glow"));
        SetActive(HintSpriteGlowGO.get(), true);
    }
    SetLocalY(LoadingSpriteGO.get(), portrait ? -6.4f : -4.5f);
    SetLocalXY(HintSpriteGO.get(), 0.3f, portrait ? 1.5f : 1.7f);
    SetLocalXY(HintSpriteGlowGO.get(), -0.2f, portrait ? 1.0f : 1.25f);
    SetLocalY(HintText.get(), portrait ? -2.7f : -2.5f);
}

void SceneLoading::LoadHintSprite(int index) {
    if (!HintSpriteGO) return;
    HintSpriteGO->setSprite(engine::Sprites::Load(HintSpritePath(index)));
    SetActive(HintSpriteGO.get(), true);
}

// ---- Parts ----------------------------------------------------------------------------------

void SceneLoading::Fade(engine::SpriteRenderer* renderer, float from, float to, float duration) {
    // Each fade is a routine of its own, so several run side by side; the caller waits out the
    // duration itself.
    if (renderer) StartRoutine(Auto::FadeTo(renderer, from, to, duration, Ease::SineInOut));
}

void SceneLoading::Fade(engine::TextRenderer* text, float from, float to, float duration) {
    if (text) StartRoutine(Auto::FadeTo(text, from, to, duration, Ease::SineInOut));
}

void SceneLoading::SetActive(engine::Component* part, bool on) {
    if (!part) return;
    // A camera is switched by its component, not its object, so whatever else sits on or under
    // that object stays active.
    if (auto* camera = dynamic_cast<engine::Camera*>(part)) {
        camera->setEnabled(on);
        return;
    }
    part->gameObject()->SetActive(on);
}

// HintTransition and ShowStaticLoading move the overlay back to the origin before showing it.
void SceneLoading::Park() { transform()->setPosition({ParkedAt, ParkedAt, ParkedAt}); }

}  // namespace tamrik
