// Results of the local database: a table of rows, each row a map from column name to value.
// DbValue is also what statements take as bound parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tamrik {

// One SQLite value: null, 64-bit integer, double, text or bytes.
class DbValue {
public:
    using Blob = std::vector<uint8_t>;
    using Storage = std::variant<std::monostate, int64_t, double, std::string, Blob>;

    DbValue() = default;
    DbValue(std::nullptr_t) {}
    DbValue(int32_t v) : m_v(int64_t(v)) {}
    DbValue(int64_t v) : m_v(v) {}
    DbValue(double v) : m_v(v) {}
    DbValue(std::string v) : m_v(std::move(v)) {}
    DbValue(const char* v) : m_v(v ? Storage(std::string(v)) : Storage()) {}
    DbValue(Blob v) : m_v(std::move(v)) {}
    DbValue(const std::optional<std::string>& v) : m_v(v ? Storage(*v) : Storage()) {}
    DbValue(const std::optional<int32_t>& v) : m_v(v ? Storage(int64_t(*v)) : Storage()) {}

    // A floating-point value as the tables store it: rounded to four decimals.
    static DbValue Real(double v);

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_v); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(m_v); }
    bool IsReal() const { return std::holds_alternative<double>(m_v); }
    bool IsText() const { return std::holds_alternative<std::string>(m_v); }
    bool IsBlob() const { return std::holds_alternative<Blob>(m_v); }

    // Integers as stored; a real truncated toward zero; a text read as a decimal integer
    // (0 when it is none); null 0.
    int64_t AsInt64() const;
    // The 64-bit value narrowed to 32 bits (wrapping), as a 32-bit field reads it.
    int32_t AsInt32() const { return static_cast<int32_t>(AsInt64()); }
    double AsDouble() const;
    // Null gives none; numbers give their invariant decimal text.
    std::optional<std::string> AsText() const;
    const Blob* AsBlob() const { return std::get_if<Blob>(&m_v); }

    const Storage& storage() const { return m_v; }
    bool operator==(const DbValue& o) const { return m_v == o.m_v; }

private:
    Storage m_v;
};

class DataRow {
public:
    // The value of a column; null when the row has no such column.
    const DbValue& operator[](const std::string& name) const;
    bool Has(const std::string& name) const;
    // Adds the column or replaces its value.
    void Set(const std::string& name, DbValue value);
    size_t size() const { return m_values.size(); }
    void reserve(size_t n) { m_values.reserve(n); }

private:
    // Rows have few columns: a linear search is faster than hashing here.
    std::vector<std::pair<std::string, DbValue>> m_values;
};

class DataTable {
public:
    DataTable() {
        Columns.reserve(11);
        Rows.reserve(50);
    }

    std::vector<std::string> Columns;
    std::vector<DataRow> Rows;

    // Maps Columns[i] to values[i]; throws std::invalid_argument when the counts differ.
    void AddRow(std::vector<DbValue> values);
    const DataRow& Item(size_t index) const { return Rows.at(index); }
};

}  // namespace tamrik
