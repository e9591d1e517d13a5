// Names for the files written beside a file before they replace it, and for copies kept aside.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// A temporary name beside target that no other writer uses: this process's id and a counter,
// so two processes (or threads) saving the same file never write into each other's copy.
std::string UniqueTempPath(const std::string& target);

// Removes from dir (not its sub-folders) the temporaries that UniqueTempPath names
// ("<name>.tmp-<process>-<count>") left by an earlier process that ended before it could rename
// or remove them; those of this process are left alone. The caller holds the folder's lock, so
// no other writer is using them. Returns how many were removed.
int RemoveLeftoverTemps(const std::string& dir);

// base when no file has that name, else the first of base-2, base-3, ... that is free: a copy
// kept aside never replaces an earlier one.
std::string FreeAsideName(const std::string& base);

// Writes bytes to a new file at path that only its owner may read or write (mode 0600), synced
// to the disk; an existing file is an error. False, with the cause in error, when any step fails.
bool WriteOwnerOnlyFile(const std::string& path, std::string_view bytes, std::string& error);

// Replaces target with bytes through an owner-only temporary beside it: readers see the old
// file or the new one, never a part. False, with the cause in error, when it fails (target is
// then unchanged and no temporary is left).
bool ReplaceWithOwnerOnlyFile(const std::string& target, std::string_view bytes, std::string& error);

}  // namespace engine
