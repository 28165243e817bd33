#pragma once
#include <string>

// Moving a damaged file out of the way, so that what replaces it destroys
// nothing. (Reading and replacing the player's files: platform/files/file_access.h.)
namespace safefile {

// Renames `path` to `path` + ".bad", or to ".bad.2" ... ".bad.9" when
// earlier ones are taken (the oldest damaged copies are the ones worth
// keeping; the last name is reused once all are taken). Returns the new
// name, empty when the rename failed.
std::string keepAside(const std::string& path);

// Writes `bytes` (what `path` held) under the name keepAside would take,
// leaving `path` itself where it is, for a file that is about to be
// replaced by the part of it that could be read. Returns the copy's name,
// empty when it could not be written.
std::string keepCopy(const std::string& path, const std::string& bytes);

}  // namespace safefile
