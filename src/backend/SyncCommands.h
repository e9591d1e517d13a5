// The upload commands that keep the server's copy of the player's progress current between
// full synchronisations: the level results not yet synced, the whole inventory record and the
// chest value.
// Nothing is marked synced before the server has accepted it, and only what was sent and has
// not changed since.
#pragma once

#include <functional>
#include <vector>

#include "backend/Command.h"
#include "data/LevelDao.h"

namespace tamrik {

class SyncLevelCommand : public Command {
public:
    // Collects the unsynced level results.
    SyncLevelCommand();

    bool ShouldPerformed() const { return !levels.empty(); }
    bool IsValid() override;
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::SYNC_LEVEL_RESPONSE_MSG; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override { return nullptr; }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "SyncLevelCommand"; }

    // Marks synced each sent level whose stored result is still the one sent; a level improved
    // while the upload was on its way stays unsynced and goes with the next upload.
    static void MarkSentLevelsSynced(const std::vector<LevelEntity>& sent);

    std::vector<LevelEntity> levels;
    // Sent by the level-win batch: when it fails, the next game-start batch carries the levels.
    bool fromLevelWin = false;
};

class SyncInventoryCommand : public Command {
public:
    explicit SyncInventoryCommand(std::function<void()> done = nullptr) : m_done(std::move(done)) {}

    static bool ShouldPerformed();
    // The inventory as the server keeps it.
    static pb::InventoryMetaData CreateInventoryMetaData();
    // Every balance of `sent` still equals the local one.
    static bool IsSame(const pb::InventoryMetaData& sent);

    // Drops the command, running `done`, when no row is unsynced any more.
    bool IsValid() override;
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::SYNC_INVENTORY_RESPONSE_MSG; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        return std::make_unique<pb::SyncInventoryResponseMessage>();
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "SyncInventoryCommand"; }

    // Runs `done` the first time only.
    void RunDone();

    pb::InventoryMetaData sentInventory;
    int32_t focusCounter = 0;

private:
    std::function<void()> m_done;
};

class SyncInventoryReply : public Reply {
public:
    SyncInventoryReply(SyncInventoryCommand* command, ReplyReason reason, std::optional<pb::SyncInventoryResponseMessage> answer)
        : Reply(command, reason), m_command(command), m_answer(std::move(answer)) {}
    void PerformSuccessOperation() override;
    void PerformFailureOperation() override;

private:
    SyncInventoryCommand* m_command;
    std::optional<pb::SyncInventoryResponseMessage> m_answer;
};

// Uploads the chest value. The server's acceptance marks the value that was sent synced; a
// value changed while the upload was on its way stays unsynced and goes with the next batch.
class SyncChestCommand : public Command {
public:
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::SYNC_CHEST_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override { return nullptr; }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "SyncChestCommand"; }

    // The chest value the request carried.
    int32_t sentChest = 0;
};

}  // namespace tamrik
