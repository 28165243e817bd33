/*
 * Turns a folder name into a folder this process holds, through steps that each report a
 * FolderProblem and a text. claimSaveFolder makes the folder, opens it once and passes the
 * descriptor to claimOpened, which runs the checks, takes the lock and clears stale temporaries
 * relative to that descriptor. The outcome lives in one record for the whole process, which
 * releaseSaveFolder empties. No mutex guards it, so calls must not overlap between threads.
 */
#include "platform/files/save_folder.h"
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include "platform/files/file_access.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "kestufight/";
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
constexpr const char* kProbeName = ".kestufight-probe";

// A lockFd of -1 means nothing is held. Otherwise the open descriptor is what keeps the lock
// alive, and dir is the folder's name with its final slash.
struct Claim {
    std::string dir;
    int lockFd = -1;
};
Claim held;

std::string withSlash(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}

// Fills why and hands p back, so a failing check can report and leave in one return statement.
FolderProblem problem(FolderProblem p, std::string& why, const std::string& text) {
    why = text;
    return p;
}

// Ownership and mode of the opened folder itself, so a rename of the name
// meanwhile cannot pass one folder's check for another.
FolderProblem checkFolder(int dirFd, const std::string& dir, std::string& why) {
    struct stat st;
    if (::fstat(dirFd, &st) != 0 || !S_ISDIR(st.st_mode))
        return problem(FolderProblem::NotAFolder, why, "the save folder " + dir + " is not a folder");
    if (st.st_uid != ::geteuid())
        return problem(FolderProblem::NotOwned, why,
                       "the save folder " + dir + " belongs to another user (uid " + std::to_string(st.st_uid) +
                           "); not using it");
    if (st.st_mode & kOthersWrite) {
        // Mode 0775 has the group write bit (0775 & 0022 = 0020) and is refused with "0775" in the
        // text, while 0755 gives 0 and passes. Four octal digits and the terminator fit the
        // buffer.
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        return problem(FolderProblem::OpenToOthers, why,
                       "the save folder " + dir + " can be written by other users (mode " + mode +
                           "); not using it (chmod go-w makes it private)");
    }
    return FolderProblem::None;
}

// Creating a file is the only sure test: permissions, read-only mounts and
// full quotas all show there.
FolderProblem checkTakesFiles(int dirFd, const std::string& dir, std::string& why) {
    ::unlinkat(dirFd, kProbeName, 0);
    // O_EXCL makes success mean that a new file was really created, which is why a probe left by
    // an interrupted run is unlinked first.
    int fd = ::openat(dirFd, kProbeName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return problem(FolderProblem::NotWritable, why,
                       "the save folder " + dir + " cannot take new files (" + std::strerror(errno) + ")");
    ::close(fd);
    ::unlinkat(dirFd, kProbeName, 0);
    return FolderProblem::None;
}

// The lock file is opened without following a link and must be our own
// regular file; -1 with the problem in why otherwise.
FolderProblem takeLock(int dirFd, const std::string& dir, int& lockFd, std::string& why) {
    // O_CLOEXEC matters for the lock too: a child program that inherited the descriptor would keep
    // the folder locked after the game has ended. O_NONBLOCK keeps the open from waiting on a
    // special file of that name, which the type check then refuses.
    lockFd = ::openat(dirFd, kLockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st;
    if (lockFd < 0 || ::fstat(lockFd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        // The reason is taken before close, which may change errno.
        const std::string reason = lockFd < 0 ? std::strerror(errno) : "it is not a regular file of this user";
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
        return problem(FolderProblem::NotWritable, why,
                       "cannot lock the save folder " + dir + ": " + dir + kLockFile + ": " + reason);
    }
    // LOCK_NB returns at once with EWOULDBLOCK when another holder exists, instead of waiting for
    // that game to end.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(lockFd);
        // Back to -1, so that claimOpened does not close the same descriptor a second time.
        lockFd = -1;
        if (err == EWOULDBLOCK)
            return problem(
                FolderProblem::InUse, why,
                "the save folder " + dir + " is in use by another kestufight; one game at a time can use it");
        return problem(FolderProblem::NotWritable, why,
                       "cannot lock the save folder " + dir + ": " + std::strerror(err));
    }
    return FolderProblem::None;
}

// Remnants of replacements of the game's own files interrupted before
// their rename; only the lock holder may remove them, as another game's
// could still be in flight otherwise.
void removeStaleTemps(int dirFd, const std::vector<std::string>& ownFiles) {
    // closedir also closes the descriptor given to fdopendir, so the listing gets a duplicate and
    // dirFd stays open for the unlinkat calls below. A folder that cannot be listed only skips the
    // cleaning; the claim still stands.
    int fd = ::dup(dirFd);
    DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!d) {
        if (fd >= 0) ::close(fd);
        return;
    }
    // Names are gathered first and removed after the listing, so the folder does not change under
    // readdir. A name listed twice is harmless, as its second unlinkat just fails.
    std::vector<std::string> stale;
    while (struct dirent* e = ::readdir(d))
        for (const std::string& own : ownFiles)
            if (isReplaceTempOf(e->d_name, own)) stale.push_back(e->d_name);
    ::closedir(d);
    for (const std::string& name : stale) ::unlinkat(dirFd, name.c_str(), 0);
}

// The order matters: nothing is created in the folder before its owner and mode pass, and the
// probe and the cleaning run under the lock, so two games cannot remove each other's files. On
// failure the lock is given up here and lockFd is -1 again; on success the caller owns it.
FolderProblem claimOpened(int dirFd, const std::string& dir, int& lockFd, std::string& why,
                          const std::vector<std::string>& ownFiles) {
    FolderProblem p = checkFolder(dirFd, dir, why);
    if (p == FolderProblem::None) p = takeLock(dirFd, dir, lockFd, why);
    if (p == FolderProblem::None) p = checkTakesFiles(dirFd, dir, why);
    if (p != FolderProblem::None && lockFd >= 0) {
        ::close(lockFd);
        lockFd = -1;
    }
    if (p == FolderProblem::None) removeStaleTemps(dirFd, ownFiles);
    return p;
}

}  // namespace

std::string defaultSaveFolder(const char* xdgDataHome, const char* home, const std::string& accountHome) {
    // "/data" gives "/data/kestufight/"; a relative "data" falls through to the home folder.
    if (xdgDataHome && xdgDataHome[0] == '/') return withSlash(xdgDataHome) + kAppFolder;
    std::string base = home && *home ? home : accountHome;
    if (base.empty()) return {};
    return withSlash(base) + ".local/share/" + kAppFolder;
}

std::string accountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may return -1 when it has no size to suggest; the buffer then starts at 16384 bytes.
    std::vector<char> buf(size_t(size > 0 ? size : 16384));
    struct passwd pw;
    struct passwd* found = nullptr;
    // ERANGE means the entry did not fit. Doubling stops once the buffer has reached 1 MiB, six
    // steps from 16384, so the loop is bounded.
    while (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) == ERANGE && buf.size() < (1u << 20))
        buf.resize(buf.size() * 2);
    // pw_dir points into buf, so it is copied into the returned string before buf goes away.
    return found && found->pw_dir ? found->pw_dir : "";
}

FolderProblem claimSaveFolder(const std::string& given, std::string& why, const std::vector<std::string>& ownFiles) {
    if (given.empty())
        return problem(FolderProblem::CannotCreate, why,
                       "no save folder: HOME is unset and the account has no home folder (use --save-dir)");
    const std::string dir = withSlash(given);
    // Folders are compared by text after the slash is added: "/a" and "/a/" are the same, but
    // another spelling of the path counts as another folder.
    if (held.lockFd >= 0 && held.dir == dir) return FolderProblem::None;
    // Released before the new claim, because a second open of the same lock file conflicts with
    // the first even within one process. A claim that fails after this point leaves nothing held.
    releaseSaveFolder();
    if (!makeDirectories(dir, kPrivateFolderMode)) {
        // Saved before the message is built, since the string work may change errno.
        const int err = errno;
        if (err == ENOTDIR || err == EEXIST)
            return problem(FolderProblem::NotAFolder, why,
                           "the save folder " + dir + " is not a folder (it or a folder above it is a file)");
        return problem(FolderProblem::CannotCreate, why,
                       "cannot create the save folder " + dir + ": " + std::strerror(err));
    }
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return problem(FolderProblem::NotWritable, why,
                       "cannot open the save folder " + dir + ": " + std::strerror(errno));
    int lockFd = -1;
    FolderProblem p = claimOpened(dirFd, dir, lockFd, why, ownFiles);
    ::close(dirFd);
    // Ownership of the lock descriptor passes to held here; dirFd was needed only for the checks.
    if (p == FolderProblem::None) held = {dir, lockFd};
    return p;
}

// Closing the descriptor drops the lock, while the lock file itself stays in the folder. Calling
// this with nothing held does nothing.
void releaseSaveFolder() {
    if (held.lockFd >= 0) ::close(held.lockFd);
    held = {};
}

}  // namespace engine
