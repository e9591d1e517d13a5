// The one component of the first scene ("LoadingScreenScene"): brings the services up in
// their order when it is created, lets the initial splash show, creates the objects that live
// for the whole run, settles the one-time full sync with the back end and then starts the
// game, once.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace tamrik {

class SceneLoading;

class LoadingScreen : public engine::Component {
public:
    // The audio manager and the sound library, kept for the whole run; the switches are the
    // player's stored ones.
    static void CreateAudio();
    // The settings-store counter of full syncs this install has completed.
    static constexpr const char* NewSyncLevelsKey = "NewSyncLevels";
    static constexpr const char* GameAppContextName = "GameAppContext";
    // How long, in real time, the start-up waits behind the splash for the restore of an
    // account that came back with the cloud record, before it chooses the map or level 1.
    static constexpr double kRestoreWaitSeconds = 12.0;

    // The transition overlay of the first scene (scene data).
    engine::Ref<SceneLoading> SceneLoadingScript;

    void Awake() override;
    void Start() override;

    // The start-up sequence has handed over to the game starter.
    bool gameStarted() const { return m_gameStarted; }
    // Runs after the resolution scaling has called back.
    void OnResolutionSet();

private:
    // A data folder that cannot be written: one error line and a toast at start-up.
    static void TellWhenProgressCannotBeKept();
    engine::Routine StartupSequence();
    engine::Routine WaitForRestore();
    void CreateGameAppContext();
    void CheckFullSync();
    void StartGame();
    bool m_gameStarted = false;
};

}  // namespace tamrik
