// The timed events the server announced, table `Events`; rows keep the server's event id.
#pragma once

#include "data/GenericDao.h"

namespace tamrik {

struct EventEntity : Entity {
    int32_t Type = 0;
    // Unix seconds; kept in 64 bits so end times past 2038 stay right.
    int64_t EndTime = 0;
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;
    int32_t Filter = 0;
    int32_t Version = 0;
    int32_t Eligible = 0;
    std::optional<std::string> Data;

    EventEntity() = default;
    EventEntity(int32_t id, int32_t type, int64_t endTime, int32_t minLevel, int32_t maxLevel, int32_t filter, int32_t version,
                int32_t eligible, std::optional<std::string> data)
        : Type(type), EndTime(endTime), MinLevel(minLevel), MaxLevel(maxLevel), Filter(filter), Version(version),
          Eligible(eligible), Data(std::move(data)) {
        Id = id;
    }
};

class EventDAO : public GenericDao<EventEntity> {
public:
    // Each holder makes its own; making one creates the table.
    EventDAO();

    void UpdateEventEligibleStatus(int32_t id, int32_t eligible);
    // Rows with eligible = 1 in id order; none when there is none.
    std::optional<std::vector<EventEntity>> FindAllEligibles();

    std::string TableName() const override { return "Events"; }
    std::vector<DbValue> ToValueArray(const EventEntity& e) const override;
    std::string CreateTableSql() const override;
    // Holds the id too, first.
    ColumnMap ToColumnMap(const EventEntity& e) const override;
    EventEntity FromRow(const DataRow& row) const override;
};

}  // namespace tamrik
