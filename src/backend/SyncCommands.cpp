/*
 * Builds the requests for the level, inventory and chest uploads and handles what becomes of them.
 * Each command keeps a copy of what it sent, and its reply reads that copy through a plain pointer
 * to the command. CreateReply turns a result code into a reply object whose success or failure
 * method runs later, while FailedAndNoReply covers the case with no reply object. On success the
 * level and inventory paths compare the copy with the local data before marking it synced, so a
 * command must stay alive until its reply has run.
 */
#include "backend/SyncCommands.h"

#include "backend/BackendLinks.h"
#include "backend/CommandManager.h"
#include "core/LogManager.h"
#include "core/SondryDateTime.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"

namespace tamrik {

namespace {

class SyncLevelReply : public Reply {
public:
    // The pointer is kept a second time with its own type, so the reply can read the levels and
    // fromLevelWin without a cast.
    SyncLevelReply(SyncLevelCommand* command, ReplyReason reason) : Reply(command, reason), m_command(command) {}
    void PerformSuccessOperation() override {
        LogManager::Debug(LogTags::LevelProgressReply, "PerformSuccessOperation");
        SyncLevelCommand::MarkSentLevelsSynced(m_command->levels);
    }
    void PerformFailureOperation() override {
        LogManager::Debug(LogTags::LevelProgressReply, "PerformFailureOperation");
        // Only a level-win upload reports its failure; otherwise the rows simply stay unsynced.
        if (m_command->fromLevelWin) CommandManager::LevelWinUploadFailed();
    }

private:
    SyncLevelCommand* m_command;
};

class SyncChestReply : public Reply {
public:
    SyncChestReply(SyncChestCommand* command, ReplyReason reason) : Reply(command, reason), m_command(command) {}
    void PerformSuccessOperation() override {
        LogManager::Debug(LogTags::SyncChestReply, "PerformSuccessOperation");
        // Passes on the value the request carried, not the present one, which may have moved on
        // since.
        BackendLinks::Get().ChestUploaded(m_command->sentChest);
    }
    void PerformFailureOperation() override {
        // The chest stays unsynced: the next game-start batch sends it again.
        LogManager::Warning(LogTags::SyncChestReply, "PerformFailureOperation ({0})",
                            ReplyReasonName(GetReplyReason()));
    }

private:
    SyncChestCommand* m_command;
};

}  // namespace

SyncLevelCommand::SyncLevelCommand() {
    // With no result from the helper the list stays empty, and ShouldPerformed() then returns
    // false.
    if (auto unsynced = LevelHelper::Instance().GetUnSyncedLevels()) levels = std::move(*unsynced);
}

// Asks the store again instead of looking at the collected list, because another upload may have
// synced those levels since the constructor ran.
bool SyncLevelCommand::IsValid() { return LevelHelper::Instance().AreThereUnSyncedLevelsCount(); }

pb::GenericMessage SyncLevelCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::SYNC_LEVEL_MSG);
    pb::SyncLevelMessage body;
    for (const LevelEntity& level : levels) {
        pb::UserLevelProgressMetaData* p = body.add_progress();
        p->set_levelno(level.LevelNo);
        p->set_score(level.Score);
        p->set_stars(level.Stars);
    }
    PackMessage(body, m);
    return m;
}

void SyncLevelCommand::CreateReply(std::unique_ptr<google::protobuf::Message>, int32_t resultCode) {
    reply = std::make_shared<SyncLevelReply>(this, ResultCodesExtension::AsReplyReason(resultCode));
}

// Handled like a failure reply, whether or not the server was reached.
void SyncLevelCommand::FailedAndNoReply(bool) {
    LogManager::Debug(LogTags::LevelProgressReply, "PerformFailureOperation (NoReply)");
    if (fromLevelWin) CommandManager::LevelWinUploadFailed();
}

// Works on the stored rows as they are now. If level 12 was sent with score 500 and 2 stars and
// has since become 800 with 3 stars, the comparison fails and the row stays unsynced. The full
// synchronisation also uses this for the levels it has just stored from the server.
void SyncLevelCommand::MarkSentLevelsSynced(const std::vector<LevelEntity>& sent) {
    LevelHelper& helper = LevelHelper::Instance();
    std::vector<LevelEntity> unchanged;
    for (const LevelEntity& level : sent) {
        // The stored row is marked, never the sent copy: writing the sent copy back would
        // replace a better result made meanwhile with the older one.
        LevelEntity current = helper.GetLevelEntity(level.LevelNo);
        // A level without an Id has no stored row to mark, and one already synced needs nothing.
        if (!current.Id || current.Synced != 0) continue;
        if (current.Score == level.Score && current.Stars == level.Stars) unchanged.push_back(current);
    }
    helper.MarkLevelsSynced(unchanged);
}

bool SyncInventoryCommand::ShouldPerformed() { return InventoryHelper::Instance().AreThereUnsyncedItems(); }

// Shared with the full synchronisation, so both uploads describe the inventory in the same way.
pb::InventoryMetaData SyncInventoryCommand::CreateInventoryMetaData() {
    InventoryHelper& inv = InventoryHelper::Instance();
    LifeStatusHelper& lives = LifeStatusHelper::Instance();
    pb::InventoryMetaData m;
    m.set_coins(inv.GetItemAmount(InventoryItemType::Coins));
    m.set_zorbelball(inv.GetItemAmount(InventoryItemType::ZorbelBall));
    m.set_zorbelfire(inv.GetItemAmount(InventoryItemType::ZorbelFire));
    m.set_zorbeltwister(inv.GetItemAmount(InventoryItemType::ZorbelTwister));
    m.set_startbomb(inv.GetItemAmount(InventoryItemType::StartBomb));
    m.set_startrocket(inv.GetItemAmount(InventoryItemType::StartRocket));
    m.set_usertype(inv.GetItemAmount(InventoryItemType::UserType));
    m.set_stars(inv.GetItemAmount(InventoryItemType::Stars));
    // The sync time brings the lives up to date, so it is taken before the lives.
    m.set_lifetime(lives.GetSyncTime());
    m.set_life(inv.GetItemAmount(InventoryItemType::Life));
    // The field is set only while its row is unsynced. Unset numbers go out as 0, so a real 0 is
    // sent as -1 to tell it from a field left out: 90 seconds go as 90, none left as -1.
    if (!inv.IsSynced(InventoryItemType::UnlimitedLife)) {
        const int32_t seconds = lives.GetUnlimitedLifeTime();
        m.set_unlimitedlife(seconds == 0 ? -1 : seconds);
    }
    return m;
}

// Compares nine balances with the present ones; the lives time and the unlimited lives take no
// part.
bool SyncInventoryCommand::IsSame(const pb::InventoryMetaData& sent) {
    InventoryHelper& inv = InventoryHelper::Instance();
    return sent.zorbelball() == inv.GetItemAmount(InventoryItemType::ZorbelBall) &&
           sent.zorbelfire() == inv.GetItemAmount(InventoryItemType::ZorbelFire) &&
           sent.zorbeltwister() == inv.GetItemAmount(InventoryItemType::ZorbelTwister) &&
           sent.coins() == inv.GetItemAmount(InventoryItemType::Coins) &&
           sent.startbomb() == inv.GetItemAmount(InventoryItemType::StartBomb) &&
           sent.startrocket() == inv.GetItemAmount(InventoryItemType::StartRocket) &&
           sent.usertype() == inv.GetItemAmount(InventoryItemType::UserType) &&
           sent.stars() == inv.GetItemAmount(InventoryItemType::Stars) &&
           sent.life() == inv.GetItemAmount(InventoryItemType::Life);
}

// A dropped command gets no reply, so the waiting callback has to run here.
bool SyncInventoryCommand::IsValid() {
    if (ShouldPerformed()) return true;
    RunDone();
    return false;
}

pb::GenericMessage SyncInventoryCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::SYNC_INVENTORY_MSG);
    pb::SyncInventoryMessage body;
    // The copy is kept for IsSame, which needs the balances as they were when the request was
    // built.
    sentInventory = CreateInventoryMetaData();
    *body.mutable_inventory() = sentInventory;
    PackMessage(body, m);
    // Remembered so that the reply can tell whether the counter has moved since the request was
    // built.
    focusCounter = BackendLinks::Get().FocusCounter();
    return m;
}

void SyncInventoryCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    std::optional<pb::SyncInventoryResponseMessage> answer;
    // The message is freed when this method returns, so the answer is copied out. The cast relies
    // on ResponseType creating this very class.
    if (message) answer = *static_cast<pb::SyncInventoryResponseMessage*>(message.get());
    reply = std::make_shared<SyncInventoryReply>(this, ResultCodesExtension::AsReplyReason(resultCode), std::move(answer));
}

void SyncInventoryCommand::FailedAndNoReply(bool) { RunDone(); }

void SyncInventoryCommand::RunDone() {
    if (!m_done) return;
    // The callback is moved out and the member cleared before the call, so a nested RunDone finds
    // nothing to run, and the command is not touched afterwards.
    auto done = std::move(m_done);
    m_done = nullptr;
    done();
}

void SyncInventoryReply::PerformSuccessOperation() {
    // If the counter was 3 at sending and is 4 now, the answer is not applied and no row is marked
    // synced.
    if (m_command->focusCounter == BackendLinks::Get().FocusCounter()) {
        LogManager::Debug(LogTags::SyncInventoryReply, "Inventory Reply Success");
        const pb::SyncInventoryResponseMessage answer = m_answer.value_or(pb::SyncInventoryResponseMessage{});
        LifeStatusHelper::Instance().UpdateUnlimitedLifeFromBackend(answer.unlimitedlife(), false);
        SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(answer.servertime(), std::nullopt);
        // A change made while the request was on its way keeps the rows unsynced, so the next
        // inventory command sends it.
        if (SyncInventoryCommand::IsSame(m_command->sentInventory)) InventoryHelper::Instance().MarkInventoriesAsSynced();
    } else {
        LogManager::Debug(LogTags::SyncInventoryReply, "Response is not in the same focus counter.");
    }
    // Runs on both branches, since whoever waits for the upload must go on even when the answer
    // was ignored.
    m_command->RunDone();
}

// Nothing is marked, so the rows stay unsynced; the callback carries no result and runs as after a
// success.
void SyncInventoryReply::PerformFailureOperation() {
    LogManager::Debug(LogTags::SyncInventoryReply, "Inventory Reply Failed");
    m_command->RunDone();
}

pb::GenericMessage SyncChestCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::SYNC_CHEST_MSG);
    pb::SyncChestMessage body;
    // Read once and stored, so the request and the later ChestUploaded call use the same value.
    sentChest = BackendLinks::Get().ChestLevel();
    body.mutable_chests()->set_chest(sentChest);
    PackMessage(body, m);
    return m;
}

void SyncChestCommand::CreateReply(std::unique_ptr<google::protobuf::Message>, int32_t resultCode) {
    reply = std::make_shared<SyncChestReply>(this, ResultCodesExtension::AsReplyReason(resultCode));
}

void SyncChestCommand::FailedAndNoReply(bool reached) {
    LogManager::Warning(LogTags::SyncChestReply, "No answer to the chest upload (reached: {0}); it goes again later",
                        reached);
}

}  // namespace tamrik
