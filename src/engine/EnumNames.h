// A table of an enumeration's values and their texts, read in place of a switch that only
// returns a text per value:
//
//     constexpr EnumName<Colour> kColourNames[] = {{Colour::Red, "red"}, {Colour::Blue, "blue"}};
//     NameOf(kColourNames, colour, "none");
#pragma once

#include <cstddef>

namespace engine {

template <typename E>
struct EnumName {
    E value;
    const char* name;
};

// The text of `value` in the table, or `otherwise` for a value it does not list.
template <typename E, std::size_t N>
constexpr const char* NameOf(const EnumName<E> (&table)[N], E value, const char* otherwise) {
    for (const EnumName<E>& row : table)
        if (row.value == value) return row.name;
    return otherwise;
}

}  // namespace engine
