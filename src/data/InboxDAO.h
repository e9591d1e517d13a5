// The inbox of lives and rewards waiting to be claimed, table `InboxEntries`, with a backup
// file per user.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/GenericDao.h"
#include "engine/StaticState.h"

namespace tamrik {

enum class MessageType : int { AskForLife = 0, ReceiveLife = 1, Unknown = 4 };
enum class MessageOriginType : int { FromUser = 0, FromDailyBonus = 1, FromFortuneWheel = 2, FromTreasureHunt = 3, FromStarChest = 4 };

struct InboxEntity : Entity {
    std::string From;
    std::optional<std::string> MessageId;
    int32_t FromId = 0;
    int32_t Type = 0;
    // Not stored in the table.
    tamrik::MessageType MessageType = tamrik::MessageType::ReceiveLife;
    tamrik::MessageOriginType MessageOriginType = tamrik::MessageOriginType::FromUser;
    bool Selected = true;

    InboxEntity() = default;
    InboxEntity(std::optional<int32_t> id, std::string from, std::optional<std::string> messageId, int32_t fromId, int32_t type)
        : From(std::move(from)), MessageId(std::move(messageId)), FromId(fromId), Type(type),
          MessageOriginType(static_cast<tamrik::MessageOriginType>(fromId)) {
        Id = id;
    }
};

class InboxDAO : public GenericDao<InboxEntity> {
public:
    static constexpr int INBOX_LIVES_SOFT_LIMIT = 10;
    static constexpr int ASK_LIVES_TYPE = 0;
    static constexpr int DAILY_BONUS_LIVES_TYPE = 1;

    static InboxDAO& Instance();
    static void ResetStatics();

    // A database that cannot be read or written (a full disk, a damaged file) is logged; the
    // inbox then reads as empty and takes no changes, and its table, when it could not be made,
    // is made at the next call.
    // Stores a message unless one with the same message id and origin exists; true when stored.
    bool AddEntry(const std::string& from, const std::string& messageId, int64_t fromId, int32_t type);
    int32_t CountMessage(const std::string& messageId, int64_t fromId);
    int32_t GetCount();
    int32_t GetCountByType(int32_t type);
    // Every entry in id order; none when the inbox is empty.
    std::optional<std::vector<InboxEntity>> GetAllEntries();
    // True when the entry is gone.
    bool RemoveEntry(int32_t id);
    virtual void Reset();

    // The backup file "<name>.dat" in the data folder. Saving writes the whole inbox to a new
    // file that then replaces the old one, so a failed save keeps the previous backup; an
    // empty inbox removes the file. True when the backup now matches the inbox.
    bool SaveToFile(const std::string& name);
    // Stores every entry of the backup (an id that names a stored row updates it, any other
    // is inserted), all or none, and leaves the file in place. A missing file loads nothing
    // and answers true; an unreadable one is logged and answers false.
    bool LoadFromFile(const std::string& name);
    static std::string BackupPath(const std::string& name);

    std::string TableName() const override { return "InboxEntries"; }
    std::vector<DbValue> ToValueArray(const InboxEntity& e) const override { return {e.Id, e.From, e.MessageId, e.FromId, e.Type}; }
    std::string CreateTableSql() const override;
    ColumnMap ToColumnMap(const InboxEntity& e) const override {
        return {{"from", e.From}, {"messageId", e.MessageId}, {"fromId", e.FromId}, {"type", e.Type}};
    }
    InboxEntity FromRow(const DataRow& row) const override;

private:
    InboxDAO();
    void Migrate();
    // Makes the table (and brings an old one up to date) unless done; true when it is there.
    bool TableReady();
    // A count of rows of the inbox (0 when it cannot be read).
    int32_t Count(const char* operation, const std::string& sql, const std::vector<DbValue>& params);
    bool m_tableMade = false;
};

TAMRIK_RESET_STATICS(InboxDAO);

}  // namespace tamrik
