/*
 * Stores inbox messages in a table and copies them to and from a JSON backup in the app's private
 * folder. Operations first pass through TableReady, which creates and migrates the table and tries
 * again on a later call if that failed; Reset goes straight to the delete. Simple reads and writes
 * are guarded and turn a database error into 0, none or false, whereas saving and loading catch
 * exceptions themselves so that a failure is told apart from an empty inbox.
 */
#include "data/InboxDAO.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/LogManager.h"
#include "data/DataGuard.h"
#include "data/PrivateFile.h"
#include "engine/Application.h"

namespace tamrik {

namespace {
std::unique_ptr<InboxDAO> g_instance;

using nlohmann::json;

constexpr int kBackupVersion = 1;

// An absent id or message id is written as null, which FromJson reads back as absent.
json ToJson(const InboxEntity& e) {
    json j;
    j["Id"] = e.Id ? json(*e.Id) : json(nullptr);
    j["From"] = e.From;
    j["MessageId"] = e.MessageId ? json(*e.MessageId) : json(nullptr);
    j["FromId"] = e.FromId;
    j["Type"] = e.Type;
    j["MessageType"] = int(e.MessageType);
    j["MessageOriginType"] = int(e.MessageOriginType);
    j["Selected"] = e.Selected;
    return j;
}

// The range is checked on the 64-bit value because reading it straight as 32 bits would narrow it
// silently: 2147483648 is refused here. A fraction such as 3.0 is refused too.
bool IsInt32(const json& j) {
    if (!j.is_number_integer()) return false;
    int64_t v = j.get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX;
}

// One entry of a backup, checked field by field; none when it is malformed.
std::optional<InboxEntity> FromJson(const json& j) {
    if (!j.is_object()) return std::nullopt;
    auto id = j.find("Id");
    auto from = j.find("From");
    auto messageId = j.find("MessageId");
    auto fromId = j.find("FromId");
    auto type = j.find("Type");
    // From, FromId and Type are required. Id and MessageId may be missing or null, but a wrong
    // type in either rejects the entry.
    if (from == j.end() || !from->is_string()) return std::nullopt;
    if (fromId == j.end() || !IsInt32(*fromId) || type == j.end() || !IsInt32(*type)) return std::nullopt;
    if (id != j.end() && !id->is_null() && !IsInt32(*id)) return std::nullopt;
    if (messageId != j.end() && !messageId->is_null() && !messageId->is_string()) return std::nullopt;
    InboxEntity e(id != j.end() && !id->is_null() ? std::optional<int32_t>(id->get<int32_t>()) : std::nullopt, from->get<std::string>(),
                  messageId != j.end() && messageId->is_string() ? std::optional<std::string>(messageId->get<std::string>()) : std::nullopt,
                  fromId->get<int32_t>(), type->get<int32_t>());
    // The remaining fields are optional: a missing or mistyped one keeps the entity's default and
    // does not reject the entry.
    auto mt = j.find("MessageType");
    if (mt != j.end() && IsInt32(*mt)) {
        int v = mt->get<int>();
        if (v == 0 || v == 1 || v == 4) e.MessageType = static_cast<MessageType>(v);
    }
    auto mo = j.find("MessageOriginType");
    if (mo != j.end() && IsInt32(*mo)) e.MessageOriginType = static_cast<MessageOriginType>(mo->get<int>());
    auto sel = j.find("Selected");
    if (sel != j.end() && sel->is_boolean()) e.Selected = sel->get<bool>();
    return e;
}

// Writes text to path through a synced temporary file renamed over it.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& error) {
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the old file in one step.
    const std::string tmp = path + ".tmp";
    bool ok = WritePrivateFile(tmp, text, false, error);
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        // Read before the unlink below, which could change errno.
        error = std::strerror(errno);
    }
    // After a failure the file at path is still the previous one.
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}
}  // namespace

InboxDAO& InboxDAO::Instance() {
    if (!g_instance) g_instance.reset(new InboxDAO());
    return *g_instance;
}

void InboxDAO::ResetStatics() { g_instance.reset(); }

// The result is ignored: the object exists even when the table could not be made.
InboxDAO::InboxDAO() { TableReady(); }

bool InboxDAO::TableReady() {
    // The flag is set only when both steps succeed. A retry may repeat them, since CREATE skips an
    // existing table and Migrate counts the columns anew: if a two-column table failed after
    // gaining messageId, the retry sees three and adds the other two.
    if (!m_tableMade)
        m_tableMade = GuardWrite(LogTags::InboxDao, "Making the inbox table", [this] {
            CreateTable();
            Migrate();
        });
    return m_tableMade;
}

// Answers 0 for a failure as well as for no match. The result is looked up under the expression's
// own text, so the SQL passed in must spell it COUNT(*) and give it no alias.
int32_t InboxDAO::Count(const char* operation, const std::string& sql, const std::vector<DbValue>& params) {
    if (!TableReady()) return 0;
    return GuardDb(LogTags::InboxDao, operation, int32_t(0), [&] {
        auto table = Query(sql, params);
        if (!table || table->Rows.empty()) return int32_t(0);
        return table->Rows.front()["COUNT(*)"].AsInt32();
    });
}

// AUTOINCREMENT keeps SQLite from giving a deleted message's id to a later one. `from` is an SQL
// keyword and needs its quotes.
std::string InboxDAO::CreateTableSql() const {
    return "CREATE TABLE IF NOT EXISTS `" + TableName() +
           "` (\n"
           "\t`id`\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
           "\t`from`\tTEXT NOT NULL,\n"
           "\t`messageId`\tTEXT,\n"
           "\t`fromId`\tINTEGER,\n"
           "\t`type`\tINTEGER\n"
           ");";
}

void InboxDAO::Migrate() {
    auto info = Query("PRAGMA table_info(" + TableName() + ")");
    if (!info) return;
    size_t columns = info->Rows.size();
    if (columns == 2) {
        LogManager::Warning(LogTags::InboxDao, "Migrated from old Inbox Database. This table has messageId column!");
        Execute("ALTER TABLE " + TableName() + " ADD COLUMN messageId TEXT;");
    }
    // The count is the one taken at the start and does not grow with the step above, hence the
    // test for 2 again.
    if (columns == 2 || columns == 3) {
        LogManager::Warning(LogTags::InboxDao, "Migrated from old Inbox Database. This table has fromId column!");
        // SQLite accepts a new NOT NULL column only with a default that is not null.
        Execute("ALTER TABLE " + TableName() + " ADD COLUMN fromId INTEGER NOT NULL DEFAULT(0);");
    }
    if (columns >= 2 && columns <= 4) {
        LogManager::Warning(LogTags::InboxDao, "Migrated from old Inbox Database. This table has type column!");
        Execute("ALTER TABLE " + TableName() + " ADD COLUMN type INTEGER DEFAULT(0);");
    }
}

InboxEntity InboxDAO::FromRow(const DataRow& row) const {
    return InboxEntity(row["id"].AsInt32(), row["from"].AsText().value_or(""), row["messageId"].AsText(), row["fromId"].AsInt32(),
                       row["type"].AsInt32());
}

// True only when a row was inserted; a duplicate, an unready table and a failed write all give
// false. The same message id from another sender is no duplicate.
bool InboxDAO::AddEntry(const std::string& from, const std::string& messageId, int64_t fromId, int32_t type) {
    if (!TableReady()) return false;
    bool added = false;
    GuardWrite(LogTags::InboxDao, "Adding an inbox entry", [&] {
        auto table = Query("select COUNT(*) from " + TableName() + " WHERE messageId=? and fromId=?", {messageId, fromId});
        // Leaving here counts as a successful guarded write, which is why a separate flag carries
        // the answer.
        if (table && !table->Rows.empty() && table->Rows.front()["COUNT(*)"].AsInt32() > 0) return;
        InboxEntity e(std::nullopt, from, messageId, static_cast<int32_t>(fromId), type);
        CreateEntity(e);
        added = true;
    });
    return added;
}

int32_t InboxDAO::CountMessage(const std::string& messageId, int64_t fromId) {
    return Count("Counting an inbox message", "select COUNT(*) from " + TableName() + " WHERE messageId=? and fromId=?",
                 {messageId, fromId});
}

int32_t InboxDAO::GetCount() { return Count("Counting the inbox", "Select COUNT(*) From " + TableName(), {}); }

int32_t InboxDAO::GetCountByType(int32_t type) {
    return Count("Counting the inbox by type", "Select COUNT(*) From " + TableName() + " WHERE type=?", {type});
}

// None stands for an empty inbox as well as for a failed read.
std::optional<std::vector<InboxEntity>> InboxDAO::GetAllEntries() {
    if (!TableReady()) return std::nullopt;
    return GuardDb(LogTags::InboxDao, "Reading the inbox", std::optional<std::vector<InboxEntity>>(),
                   [this] { return QueryList("select * from " + TableName() + " order by id ASC"); });
}

// Also true when no row has this id, as the delete still succeeds.
bool InboxDAO::RemoveEntry(int32_t id) {
    return TableReady() &&
           GuardWrite(LogTags::InboxDao, "Removing an inbox entry", [&] { Execute("delete from " + TableName() + " where id=?", {id}); });
}

// Unguarded, so a database error reaches the reset manager.
void InboxDAO::Reset() { RemoveAll(); }

std::string InboxDAO::BackupPath(const std::string& name) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / (name + ".dat")).string();
}

bool InboxDAO::SaveToFile(const std::string& name) {
    std::string path = BackupPath(name);
    try {
        // An inbox that cannot be read is not an empty one: the backup stays.
        if (!TableReady()) throw std::runtime_error("the inbox table could not be made");
        // Queried directly and not through GetAllEntries, so that a read error throws and the
        // backup is not taken for outdated and removed.
        auto entries = QueryList("select * from " + TableName() + " order by id ASC");
        if (!entries || entries->empty()) {
            std::error_code ec;
            // An empty inbox has no backup file, otherwise a later load would bring old messages
            // back. A file that is already absent is no error.
            std::filesystem::remove(path, ec);
            if (ec) throw std::runtime_error("could not remove " + path + ": " + ec.message());
            return true;
        }
        json list = json::array();
        for (const auto& e : *entries) list.push_back(ToJson(e));
        json doc{{"version", kBackupVersion}, {"entries", std::move(list)}};
        std::string error;
        // The text is complete before the file is touched, so a failure while building it leaves
        // the old backup in place.
        if (!ReplaceFile(path, doc.dump(), error)) throw std::runtime_error("could not write " + path + ": " + error);
        return true;
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::InboxDao, "Inbox Dao Save to local file Error:{0} Stack:{1}", e.what(), "");
        return false;
    }
}

// Merges the backup into the table: an entry whose id is stored overwrites that row, another is
// inserted under a new id, and rows the backup does not mention stay.
bool InboxDAO::LoadFromFile(const std::string& name) {
    std::string path = BackupPath(name);
    std::error_code ec;
    // No file means an empty inbox was saved or nothing was, so there is nothing to load and that
    // is a success.
    if (!std::filesystem::exists(path, ec)) return true;
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // Catches a file that could not be opened. An empty file passes and is refused by the
        // parse below.
        if (!in.good() && !in.eof()) {
            LogManager::Error(LogTags::InboxDao, "Inbox backup {0} could not be read.", path);
            return false;
        }
        text = ss.str();
    }
    // With exceptions off, bad JSON comes back as a discarded value.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
        LogManager::Error(LogTags::InboxDao, "Inbox backup {0} is not a backup this game wrote; nothing was loaded from it.", path);
        return false;
    }
    std::vector<InboxEntity> entries;
    int skipped = 0;
    for (const auto& j : doc["entries"]) {
        auto e = FromJson(j);
        if (e) entries.push_back(std::move(*e));
        else ++skipped;
    }
    if (skipped > 0) LogManager::Warning(LogTags::InboxDao, "Inbox backup {0}: {1} malformed entries skipped.", path, skipped);
    try {
        if (!TableReady()) throw std::runtime_error("the inbox table could not be made");
        // One failing entry undoes the whole load, because leaving the block without Commit rolls
        // back.
        DbTransaction tx;
        for (auto& e : entries) CreateOrUpdate(e);
        tx.Commit();
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::InboxDao, "Inbox backup {0} could not be stored: {1}", path, e.what());
        return false;
    }
    return true;
}

}  // namespace tamrik
