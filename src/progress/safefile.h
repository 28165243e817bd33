#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// File helpers for the save: a whole-file replace that never leaves a
// half-written file under the final name, a bounded whole-file read, and
// moving a damaged file out of the way.
namespace safefile {

// Called with the temporary file's path once it is complete and on disk,
// just before it replaces the target. Returning false abandons the save
// there, as a crash at that moment would (tests use it).
using BeforeReplace = std::function<bool(const std::string& tempPath)>;

// Writes `bytes` to `path` + ".tmp" in the same folder, flushes it to disk,
// renames it over `path` and flushes the folder. On any failure the old
// file is untouched and the reason is logged; false then.
bool replace(const std::string& path, const std::vector<uint8_t>& bytes, const BeforeReplace& hook = {});

enum class ReadResult { Ok, Missing, Failed, TooLarge };
// Reads the whole file when it holds at most `maxSize` bytes.
ReadResult read(const std::string& path, size_t maxSize, std::vector<uint8_t>& out);

// Renames `path` to `path` + ".bad", or to ".bad.2" ... ".bad.9" when
// earlier ones are taken (the oldest damaged copies are the ones worth
// keeping; the last name is reused once all are taken). Returns the new
// name, empty when the rename failed.
std::string keepAside(const std::string& path);

}  // namespace safefile
