/*
 * Maps event entities to rows of their table and back, leaving the ordinary statements to the
 * generic base. The base's CreateOrUpdate drops an id that names no stored row, so a new event
 * keeps its server id only through CreateEntity.
 */
#include "data/EventDAO.h"

namespace tamrik {

// Called here and not in the base constructor, where the table name and CREATE text are still pure
// virtual.
EventDAO::EventDAO() { CreateTable(); }

std::string EventDAO::CreateTableSql() const {
    return "CREATE TABLE IF NOT EXISTS `" + TableName() +
           "` (\n"
           "\t`id`\tINTEGER NOT NULL PRIMARY KEY,\n"
           "\t`type`\tINTEGER,\n"
           "\t`endTime`\tINTEGER,\n"
           "\t`minLevel`\tINTEGER,\n"
           "\t`maxLevel`\tINTEGER,\n"
           "\t`filter`\tINTEGER,\n"
           "\t`version`\tINTEGER,\n"
           "\t`eligible`\tINTEGER,\n"
           "\t`data`\tTEXT\n"
           ");";
}

// Must follow the column order of the CREATE text, because the insert names no columns.
std::vector<DbValue> EventDAO::ToValueArray(const EventEntity& e) const {
    return {e.Id, e.Type, e.EndTime, e.MinLevel, e.MaxLevel, e.Filter, e.Version, e.Eligible, e.Data};
}

ColumnMap EventDAO::ToColumnMap(const EventEntity& e) const {
    return {{"id", e.Id},          {"type", e.Type},       {"endTime", e.EndTime}, {"minLevel", e.MinLevel}, {"maxLevel", e.MaxLevel},
            {"filter", e.Filter},  {"version", e.Version}, {"eligible", e.Eligible}, {"data", e.Data}};
}

EventEntity EventDAO::FromRow(const DataRow& row) const {
    return EventEntity(row["id"].AsInt32(), row["type"].AsInt32(), row["endTime"].AsInt64(), row["minLevel"].AsInt32(),
                       row["maxLevel"].AsInt32(), row["filter"].AsInt32(), row["version"].AsInt32(), row["eligible"].AsInt32(),
                       row["data"].AsText());
}

// An id without a row changes nothing and raises no error.
void EventDAO::UpdateEventEligibleStatus(int32_t id, int32_t eligible) {
    Execute("update " + TableName() + " set eligible = ? where id = ?", {eligible, id});
}

std::optional<std::vector<EventEntity>> EventDAO::FindAllEligibles() {
    return QueryList("select * from " + TableName() + " where eligible = 1 order by id asc");
}

}  // namespace tamrik
