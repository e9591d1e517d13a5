#include "backend/SyncFullCommand.h"

#include <algorithm>

#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "backend/LifeHackHelper.h"
#include "backend/SyncCommands.h"
#include "core/LogManager.h"
#include "core/SondryDateTime.h"
#include "core/Task.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/WPlayerPrefs.h"
#include "engine/Time.h"

namespace tamrik {

SyncFullCommand::SyncFullCommand(Callback callback) : m_callback(std::move(callback)) {
    if (!LifeHackHelper::IsHacked()) levels = LevelHelper::Instance().GetUnSyncedLevels();
}

bool SyncFullCommand::IsItReallyNeeded() {
    if (levels && !levels->empty()) return true;
    return InventoryHelper::Instance().AreThereUnsyncedItems();
}

pb::GenericMessage SyncFullCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::SYNC_FULL_MSG);
    // With a lives-cheat report held the server answers with its own state only.
    if (LifeHackHelper::IsHacked()) return m;
    pb::SyncFullMessage body;
    if (levels) {
        for (const LevelEntity& level : *levels) {
            pb::UserLevelProgressMetaData* p = body.add_levelprogress();
            p->set_levelno(level.LevelNo);
            p->set_score(level.Score);
            p->set_stars(level.Stars);
        }
    }
    *body.mutable_inventory() = SyncInventoryCommand::CreateInventoryMetaData();
    body.mutable_chests()->set_chest(BackendLinks::Get().ChestLevel());
    const int32_t clLevel = BackendLinks::Get().ChampionsLeagueLevelNo();
    if (clLevel > 0) {
        body.set_cllevel(clLevel);
        body.set_clid(BackendLinks::Get().ChampionsLeagueId());
    }
    PackMessage(body, m);
    return m;
}

void SyncFullCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    // The reply takes the callback: it calls back once, after the answer is applied or failed.
    reply = std::make_shared<SyncFullReply>(this, ResultCodesExtension::AsReplyReason(resultCode),
                                            static_cast<const pb::SyncFullResponseMessage*>(message.get()),
                                            std::move(m_callback));
    m_callback = nullptr;
}

void SyncFullCommand::FailedAndNoReply(bool) {
    if (!m_callback) return;
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    callback(false, false);
}

void SyncFullReply::Finish(bool success, bool chosen) {
    if (!m_callback) return;
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    callback(success, chosen);
}

pb::InventoryMetaData SyncFullCommand::MergeDelta(const pb::InventoryMetaData& server, const pb::InventoryMetaData& delta) {
    pb::InventoryMetaData r = server;
    auto add = [](int32_t a, int32_t b) {
        const int64_t sum = int64_t(a) + int64_t(b);
        return int32_t(std::clamp<int64_t>(sum, 0, INT32_MAX));
    };
    r.set_coins(add(server.coins(), delta.coins()));
    r.set_zorbelball(add(server.zorbelball(), delta.zorbelball()));
    r.set_zorbelfire(add(server.zorbelfire(), delta.zorbelfire()));
    r.set_zorbeltwister(add(server.zorbeltwister(), delta.zorbeltwister()));
    r.set_startbomb(add(server.startbomb(), delta.startbomb()));
    r.set_startrocket(add(server.startrocket(), delta.startrocket()));
    r.set_stars(add(server.stars(), delta.stars()));
    r.set_unlimitedlife(add(server.unlimitedlife(), delta.unlimitedlife()));
    r.set_life(std::clamp(add(server.life(), delta.life()), 0, LifeStatusHelper::MaximumLifes));
    return r;
}

ServerInventory SyncFullCommand::ToServerInventory(const pb::InventoryMetaData& m) {
    ServerInventory r;
    r.coins = m.coins();
    r.zorbelBall = m.zorbelball();
    r.zorbelFire = m.zorbelfire();
    r.zorbelTwister = m.zorbeltwister();
    r.startBomb = m.startbomb();
    r.startRocket = m.startrocket();
    r.userType = m.usertype();
    r.stars = m.stars();
    r.unlimitedLife = m.unlimitedlife();
    r.lives = m.life();
    if (m.has_lifetime()) r.lifeTime = m.lifetime();
    return r;
}

SyncFullReply::SyncFullReply(SyncFullCommand* command, ReplyReason reason, const pb::SyncFullResponseMessage* answer,
                             SyncFullCommand::Callback callback)
    : Reply(command, reason), m_callback(std::move(callback)) {
    if (!answer) return;
    inventory = answer->inventory();
    if (answer->has_deltainventory()) {
        InventoryHelper::DeltaInventorySyncTimeStamp = engine::Time::realtimeSinceStartup();
        markSynced = false;
        inventory = SyncFullCommand::MergeDelta(answer->inventory(), answer->deltainventory());
    }
    levelProgress.assign(answer->levelprogress().begin(), answer->levelprogress().end());
    chests = answer->chests().chest();
    serverTime = answer->servertime();
    clientChosen = answer->clientchosen() == 1;
}

void SyncFullReply::Apply() {
    WPlayerPrefs::SetPrefInt("NewSyncLevels", WPlayerPrefs::GetPrefInt("NewSyncLevels", 0) + 1);
    LevelHelper& levelHelper = LevelHelper::Instance();
    // Results won while the request was on its way are not in the answer; they are kept and
    // stored again over the server's, where better, so they are uploaded next.
    std::vector<LevelEntity> localUnsynced;
    if (!LifeHackHelper::IsHacked()) {
        if (auto rows = levelHelper.GetUnSyncedLevels()) localUnsynced = std::move(*rows);
    }
    levelHelper.Reset();
    std::vector<pb::UserLevelProgressMetaData> sorted = levelProgress;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.levelno() > b.levelno(); });
    std::vector<LevelEntity> stored;
    for (const auto& p : sorted) {
        if (levelHelper.SaveOrUpdateLevel(p.levelno(), p.score(), p.stars()))
            stored.emplace_back(std::nullopt, p.levelno(), p.score(), p.stars(), 0);
    }
    // The server already holds what it sent: those rows are synced, not uploaded again.
    SyncLevelCommand::MarkSentLevelsSynced(stored);
    for (const LevelEntity& row : localUnsynced) levelHelper.SaveOrUpdateLevel(row.LevelNo, row.Score, row.Stars);

    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(
        serverTime, inventory.has_lifetime() ? std::optional<std::string>(inventory.lifetime()) : std::nullopt);
    InventoryHelper::Instance().SyncInventoryFromBackend(SyncFullCommand::ToServerInventory(inventory), markSynced);
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(serverTime, std::nullopt);
    LifeStatusHelper::Instance().ReInit();
    // The server's own value is synced as it stands; only a merged delta still has to go back.
    LifeStatusHelper::Instance().UpdateUnlimitedLifeFromBackend(inventory.unlimitedlife(), !markSynced);
    // Writing the unlimited lives may add their row, unsynced: what the server sent is on it.
    if (markSynced) InventoryHelper::Instance().MarkInventoriesAsSynced();
    BackendLinks::Get().SyncChestsFromBackend(chests);
    // A merged delta is not on the server yet: the merged inventory goes back at once.
    if (!markSynced) InventoryHelper::Instance().ForceSyncServerNow();
}

namespace {
engine::Routine ApplyRoutine(std::shared_ptr<SyncFullReply> reply) {
    reply->Apply();
    co_yield engine::WaitNextFrame();
    reply->Finish(true, reply->clientChosen);
    LogManager::Debug(LogTags::ChampionsLeague, "SyncLevelCommand and CheckStatusCommand called after SyncFullCommand.");
    CommandList batch;
    BackendLinks::Get().AppendAfterFullSyncCommands(batch);
    BackendCaller::Instance().Send(std::move(batch));
}
}  // namespace

void SyncFullReply::PerformSuccessOperation() {
    if (LifeHackHelper::IsHacked()) LifeHackHelper::Restored();
    // The routine outlives the batch that owns this reply: it holds the reply itself, and
    // with it the callback.
    auto self = std::static_pointer_cast<SyncFullReply>(command->reply);
    Task(ApplyRoutine(self), true, LifeTime::App);
}

void SyncFullReply::PerformFailureOperation() { Finish(false, false); }

}  // namespace tamrik
