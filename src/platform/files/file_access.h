#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The one way the program reads and replaces its own files (save, settings,
// leaderboards, input logs, screenshots). Every such file sits where another
// local user or a careless script may have put a FIFO, a device or a
// symlink to one, so:
// - reads take regular files only, opened without blocking and checked on
//   the opened descriptor (no stat-then-open race), up to a size cap;
// - replacements write a new private file under a unique name, never
//   through an existing name or link, sync it and rename it over the
//   target, so the target is always either the old or the new file.
namespace engine {

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

// Reads the whole of `path` into out when it is a regular file of at most
// maxBytes bytes. Anything else leaves out empty; why (when given) then
// says what is wrong, naming the path.
ReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string* why = nullptr);
ReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                           std::string* why = nullptr);

// Called with the new file's path once it is complete and on disk, just
// before it replaces the target. Returning false abandons the replacement
// there, as a crash at that moment would (tests use it).
using BeforeReplace = std::function<bool(const std::string& tempPath)>;

// Writes the bytes to a new file beside `path` (created with O_EXCL and
// O_NOFOLLOW, mode 0600), syncs it, renames it over `path` and syncs the
// folder. False with the reason in why when anything fails; `path` is then
// untouched and the new file removed (unless the hook abandoned the
// replacement, which leaves it as a crash would).
bool replaceFile(const std::string& path, const void* data, size_t size, std::string& why,
                 const BeforeReplace& hook = {});

// New files are named <target> + kReplaceTempMark + "<process id>-<count>-
// <clock in lower-case hex>"; one left behind by a crash is recognised by
// isReplaceTempOf, given the name of the file it was to replace (the save
// folder's owner removes them at start-up). Nothing else matches: not
// another file's, nor a player's "notes.new-2026.txt".
inline constexpr const char* kReplaceTempMark = ".new-";
bool isReplaceTempOf(const std::string& fileName, const std::string& targetName);

// mkdir -p, missing folders made with `mode`; true when the folder exists
// afterwards. Otherwise errno tells why (ENAMETOOLONG for a path the system
// would not take, found before anything is made) and the folders this call
// made are removed again.
bool makeDirectories(const std::string& dir, unsigned mode = 0755);

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

}  // namespace engine
