// Assembles the three standard batches that keep the game in step with the back end: the
// game-start batch (the map's start, a healthy ping), the focus-in batch (the app regains
// focus) and the level-win batch (a won level). Two flags avoid double work between them: a
// level-win batch already carried the level, inventory and league uploads, and a focus-in or
// short batch already asked for the server information (unless that request failed).
#pragma once

#include "backend/Command.h"
#include "engine/StaticState.h"

namespace tamrik {

class CommandManager {
public:
    static void SendGameStartCommands();
    // A healthy ping's game-start batch: sent unless a full game-start batch already went out
    // since the last short one and the app has not lost and regained focus since (a ping that
    // was repeated after failing brings no second batch).
    static void SendGameStartCommandsAfterPing();
    static void SendFocusInCommands();
    static void SendLevelWinCommands();

    // The batches as they would be sent now (the flags change as when sending).
    static CommandList BuildGameStartCommands(bool& send);
    static CommandList BuildFocusInCommands();
    static CommandList BuildLevelWinCommands();

    static bool GetInfoSent() { return s_getInfoSent; }
    static bool LevelWinSent() { return s_levelWinSent; }
    // The level upload of a level-win batch failed: the next game-start batch uploads again.
    static void LevelWinUploadFailed() { s_levelWinSent = false; }
    // A server-information request failed unanswered: the next full batch asks again.
    static void GetInfoFailed() { s_getInfoSent = false; }
    static void ResetStatics();

private:
    static inline bool s_getInfoSent = false;
    static inline bool s_levelWinSent = false;
    static inline bool s_fullBatchSent = false;
    static inline int32_t s_fullBatchFocus = 0;
};

TAMRIK_RESET_STATICS(CommandManager);

}  // namespace tamrik
