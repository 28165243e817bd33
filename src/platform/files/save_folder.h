#pragma once
#include <string>
#include <vector>

// The folder that holds the player's save and settings, and the claim one
// game lays on it for its whole run.
namespace engine {

// The default folder by the XDG base-directory rule: $XDG_DATA_HOME when it
// is an absolute path (a relative one is ignored, as the rule says), else
// <home>/.local/share, where home is $HOME when set and not empty, else the
// account's home folder from the password database; "kestufight/" is
// appended. Empty when there is no home at all.
std::string defaultSaveFolder(const char* xdgDataHome, const char* home, const std::string& accountHome);
// The effective user's home folder from the password database; empty when
// the account has none.
std::string accountHome();

enum class FolderProblem { None, CannotCreate, NotAFolder, NotOwned, OpenToOthers, NotWritable, InUse };

// Makes the folder ready for this run and holds it: creates it when missing
// (mode 0700), refuses it when it is not a folder, belongs to another user
// or can be written by group or others (another user could swap the save
// for a link there), checks that it takes new files, and takes an advisory
// lock (flock on kLockFile in it) that is held until releaseSaveFolder or
// the end of the process, so one game at a time uses a save folder.
// Holding the lock, it removes the new-file remnants of interrupted
// replacements of the files named in ownFiles (file_access.h), and nothing
// else. Claiming the folder already held is a no-op; claiming another
// releases the first. Not None: why names the folder and what is wrong.
FolderProblem claimSaveFolder(const std::string& dir, std::string& why, const std::vector<std::string>& ownFiles);
void releaseSaveFolder();

inline constexpr const char* kLockFile = "kestufight.lock";
// The mode a missing save folder is made with: the player's files only, as
// the XDG rule asks.
inline constexpr unsigned kPrivateFolderMode = 0700;

}  // namespace engine
