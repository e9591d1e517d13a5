// What the back end asks of the shell, answered by the shell: the cloud service of the native
// tools, their traceroute, the scene switch and the identity-change listener. Installed by the
// HTTP client's start-up, which also starts the first contact with the back end; the start-up
// layer derives the game's links from these, adding what the dialogs and the league answer.
#pragma once

#include "backend/BackendLinks.h"
#include "engine/StaticState.h"

namespace tamrik {

class ShellBackendLinks : public IBackendLinks {
public:
    bool IsCloudServiceReady() override;
    // The account of the cloud record, while it holds a valid one.
    int64_t CloudUserId() override;
    std::optional<std::string> CloudUserToken() override;
    void ClearCloudData() override;
    void StartTraceroute(const std::string& host) override;
    bool IsMapSceneCurrent() override;
    bool IsLevelSceneCurrent() override;
    void LoadMapScene() override;
    void UserIdChanged() override;
    int32_t FocusCounter() override;
    bool IsPreviousSceneMap() override;
    void ReportBonusCoins(double coins, int32_t source) override;
    // The champions league's part, answered through the shell's league link.
    int32_t ChampionsLeagueLevelNo() override;
    int64_t ChampionsLeagueId() override;
    void AppendGameStartFeatureCommands(CommandList& batch, bool fromMap, bool levelWinSent) override;
    void AppendLevelWinFeatureCommands(CommandList& batch) override;
    void AppendAfterFullSyncCommands(CommandList& batch) override;
    // The native tools' forced-update message.
    void CancelForceUpdateMessage() override;

    // Sets the HTTP client's limits and log adapter and installs these links unless the game
    // installed its own (which build on these). With the setting
    // "root_point" empty the game runs offline and says so once; otherwise, once the cloud
    // service is up, the probes run and a login goes out when no user id is known.
    static void StartHttpClient();
    static void ResetStatics() { s_toldOffline = false; }

private:
    static inline bool s_toldOffline = false;
};

TAMRIK_RESET_STATICS(ShellBackendLinks);

}  // namespace tamrik
