#include "data/AccountDao.h"

namespace tamrik {

AccountDao::AccountDao() { CreateTable(); }

std::string AccountDao::CreateTableSql() const {
    return "CREATE TABLE IF NOT EXISTS `" + TableName() +
           "` (\n"
           "\t`id`\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
           "\t`account`\tTEXT NOT NULL,\n"
           "\t`password`\tTEXT NOT NULL,\n"
           "\t`name`\tTEXT,\n"
           "\t`identity`\tTEXT\n"
           ");";
}

AccountEntity AccountDao::FromRow(const DataRow& row) const {
    return AccountEntity(row["id"].AsInt32(), row["account"].AsText().value_or(""), row["password"].AsText().value_or(""),
                         row["name"].AsText(), row["identity"].AsText());
}

AccountEntity AccountDao::GetAccountEntity(const std::string& account) {
    auto found = QueryOne("select * from " + TableName() + " where account=?", {account});
    if (found) return *found;
    return AccountEntity(std::nullopt, "", "", std::string(), std::string());
}

}  // namespace tamrik
