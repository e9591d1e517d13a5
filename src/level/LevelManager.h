// The level scene's root: sets the fixed tick of play, records the level as the last one
// played (the map reads it to show the result), tells the scene switch the level scene is
// ready, replays the level ("TryAgain"), fades the pause panel and opens the level loader.
#pragma once

#include <functional>

#include "app/LevelProgressType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}

namespace tamrik {

class DialogManager;

class LevelManager : public engine::Component {
public:
    static inline const engine::Color BackgroundColor{0.86f, 0.86f, 0.86f, 1.0f};
    static inline int LastPlayedLevel = 0;
    static inline bool LastPlayedLevelWon = false;
    static inline bool LastPlayedLevelWonFirstTime = false;
    static inline int LastPlayedLevelStarsWon = 0;
    static inline LevelProgressType LastPlayedLevelType = LevelProgressType::Default;
    // Whether the end of the last level was stored (its won row, or its counted failure): false
    // when a write failed (a full disk), so the result will be gone at the next start.
    static inline bool LastPlayedLevelResultStored = true;
    static inline const engine::Color pausePanelClearColor{1.0f, 1.0f, 1.0f, 0.0f};
    static inline const engine::Color pausePanelDimColor{1.0f, 1.0f, 1.0f, 0.58f};

    engine::GameObject* SimpleBannerPopup = nullptr;
    DialogManager* CurrentDialogManager = nullptr;
    engine::SpriteRenderer* CurrentBackGroundImage = nullptr;
    // The level this scene plays.
    int CurrentLevel = 1;
    engine::SpriteRenderer* PausePanel = nullptr;
    bool levelDataReady = false;
    bool handlersThisFrame = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override { handlersThisFrame = false; }

    // Plays the level again.
    void ResetScene();
    // Fades the dimming panel (and its input blocker) in or out.
    void ShowPausePanel(bool show, engine::GameObject* blocker);
    engine::Routine DelayedStart(int frames, std::function<void()> callback);
    void OpenLevelLoader();
    static void ResetLastPlayedData();
    void UpdateLevelDataAfterFacebookConnect();
    void RunHandlersThisFrame() { handlersThisFrame = true; }

    static void ResetStatics();

private:
    void RecordLastPlayedLevel();
    engine::Routine ReplayRoutine();
    void ShowPrelevelDialogForReplay();
    void StartLevelScene();
    engine::Routine FadePanel(float from, float to, engine::GameObject* blocker, bool hideAtEnd);
    engine::RoutineHandle m_fade{};
    bool m_fading = false;
};

TAMRIK_RESET_STATICS(LevelManager);

}  // namespace tamrik
