// Names for the files written beside a file before they replace it, and for copies kept aside.
#pragma once

#include <string>

namespace engine {

// A temporary name beside target that no other writer uses: this process's id and a counter,
// so two processes (or threads) saving the same file never write into each other's copy.
std::string UniqueTempPath(const std::string& target);

// base when no file has that name, else the first of base-2, base-3, ... that is free: a copy
// kept aside never replaces an earlier one.
std::string FreeAsideName(const std::string& base);

}  // namespace engine
