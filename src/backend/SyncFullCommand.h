// The full synchronisation: uploads the unsynced level results, the whole inventory and the
// chest value, and replaces the local progress, inventory, lives and chest value with the
// server's answer, adding the inventory changes the server holds for the player.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "backend/Command.h"
#include "data/InventoryHelper.h"
#include "data/LevelDao.h"

namespace tamrik {

class SyncFullCommand : public Command {
public:
    using Callback = std::function<void(bool success, bool clientChosen)>;
    explicit SyncFullCommand(Callback callback);

    bool IsItReallyNeeded();
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::SYNC_FULL_RESPONSE_MSG; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        return std::make_unique<pb::SyncFullResponseMessage>();
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "SyncFullCommand"; }

    // The server's inventory with the delta added, each sum at least 0 and lives 0..5.
    static pb::InventoryMetaData MergeDelta(const pb::InventoryMetaData& server, const pb::InventoryMetaData& delta);
    static ServerInventory ToServerInventory(const pb::InventoryMetaData& m);

    std::optional<std::vector<LevelEntity>> levels;

private:
    Callback m_callback;
};

class SyncFullReply : public Reply {
public:
    SyncFullReply(SyncFullCommand* command, ReplyReason reason, const pb::SyncFullResponseMessage* answer,
                  SyncFullCommand::Callback callback);
    void PerformSuccessOperation() override;
    void PerformFailureOperation() override;

    pb::InventoryMetaData inventory;
    bool markSynced = true;
    std::vector<pb::UserLevelProgressMetaData> levelProgress;
    int32_t chests = 0;
    int64_t serverTime = 0;
    bool clientChosen = false;

    // Stores the answer locally (the first step of the apply routine).
    void Apply();
    // Runs the callback the first time only.
    void Finish(bool success, bool clientChosen);

private:
    SyncFullCommand::Callback m_callback;
};

}  // namespace tamrik
