// Base of every table row: the primary key, empty for a row not stored yet.
#pragma once

#include <cstdint>
#include <optional>

namespace tamrik {

struct Entity {
    std::optional<int32_t> Id;

    std::optional<int32_t> GetPrimaryKey() const { return Id; }
    void SetPrimaryKey(std::optional<int32_t> id) { Id = id; }
};

}  // namespace tamrik
