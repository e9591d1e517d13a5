#include "data/DataTable.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/Format.h"

namespace tamrik {

namespace {
const DbValue kNull;
}

DbValue DbValue::Real(double v) {
    // The tables keep four decimals: the stored value is the one the text "0.0000" names.
    if (!std::isfinite(v)) return DbValue(v);
    std::string text = FormatValue(FormatArg(v), "0.0000");
    double parsed = v;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    return DbValue(parsed);
}

int64_t DbValue::AsInt64() const {
    if (auto* i = std::get_if<int64_t>(&m_v)) return *i;
    if (auto* d = std::get_if<double>(&m_v)) {
        if (!std::isfinite(*d)) return 0;
        if (*d >= 9.2e18 || *d <= -9.2e18) return 0;
        return static_cast<int64_t>(*d);
    }
    if (auto* s = std::get_if<std::string>(&m_v)) {
        int64_t out = 0;
        const char* b = s->data();
        const char* e = b + s->size();
        if (b != e && *b == '+') ++b;
        auto r = std::from_chars(b, e, out);
        if (r.ec != std::errc() || r.ptr != e) return 0;
        return out;
    }
    return 0;
}

double DbValue::AsDouble() const {
    if (auto* d = std::get_if<double>(&m_v)) return *d;
    if (auto* i = std::get_if<int64_t>(&m_v)) return double(*i);
    if (auto* s = std::get_if<std::string>(&m_v)) {
        double out = 0;
        auto r = std::from_chars(s->data(), s->data() + s->size(), out);
        if (r.ec != std::errc() || r.ptr != s->data() + s->size()) return 0;
        return out;
    }
    return 0;
}

std::optional<std::string> DbValue::AsText() const {
    if (auto* s = std::get_if<std::string>(&m_v)) return *s;
    if (auto* i = std::get_if<int64_t>(&m_v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&m_v)) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, *d);
        return std::string(buf, r.ptr);
    }
    if (auto* b = std::get_if<Blob>(&m_v)) return std::string(b->begin(), b->end());
    return std::nullopt;
}

const DbValue& DataRow::operator[](const std::string& name) const {
    for (auto& [k, v] : m_values)
        if (k == name) return v;
    return kNull;
}

bool DataRow::Has(const std::string& name) const {
    for (auto& kv : m_values)
        if (kv.first == name) return true;
    return false;
}

void DataRow::Set(const std::string& name, DbValue value) {
    for (auto& [k, v] : m_values)
        if (k == name) {
            v = std::move(value);
            return;
        }
    m_values.emplace_back(name, std::move(value));
}

void DataTable::AddRow(std::vector<DbValue> values) {
    if (values.size() != Columns.size())
        throw std::invalid_argument("The number of values in the row must match the number of column");
    DataRow row;
    row.reserve(std::max<size_t>(11, values.size()));
    for (size_t i = 0; i < values.size(); ++i) row.Set(Columns[i], std::move(values[i]));
    Rows.push_back(std::move(row));
}

}  // namespace tamrik
