// Stored account credentials, table `Accounts`. The password column holds the salted one-way
// hash the caller made, never a password in clear text.
#pragma once

#include "data/GenericDao.h"

namespace tamrik {

struct AccountEntity : Entity {
    std::string Account;
    std::string Password;  // the stored hash
    std::optional<std::string> Name;
    std::optional<std::string> Identity;

    AccountEntity() = default;
    AccountEntity(std::optional<int32_t> id, std::string account, std::string password, std::optional<std::string> name,
                  std::optional<std::string> identity)
        : Account(std::move(account)), Password(std::move(password)), Name(std::move(name)), Identity(std::move(identity)) {
        Id = id;
    }
};

class AccountDao : public GenericDao<AccountEntity> {
public:
    AccountDao();

    // The account's row, or a new one with an empty id and empty texts.
    AccountEntity GetAccountEntity(const std::string& account);
    void Reset() { RemoveAll(); }

    std::string TableName() const override { return "Accounts"; }
    std::vector<DbValue> ToValueArray(const AccountEntity& e) const override {
        return {e.Id, e.Account, e.Password, e.Name, e.Identity};
    }
    std::string CreateTableSql() const override;
    ColumnMap ToColumnMap(const AccountEntity& e) const override {
        return {{"account", e.Account}, {"password", e.Password}, {"name", e.Name}, {"identity", e.Identity}};
    }
    AccountEntity FromRow(const DataRow& row) const override;
};

}  // namespace tamrik
