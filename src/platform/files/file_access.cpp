#include "platform/files/file_access.h"
#include "platform/files/browser.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace engine {
namespace {

// Opens without blocking (a FIFO would wait for a writer forever) and
// checks what was opened, not what the name pointed at a moment earlier.
template <class Bytes>
ReadStatus readInto(const std::string& path, size_t maxBytes, Bytes& out, std::string* why) {
    out.clear();
    std::string reason;
    auto fail = [&](ReadStatus s, const std::string& what) {
        if (why) *why = what;
        out.clear();
        return s;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return fail(ReadStatus::Missing, path + " does not exist");
        return fail(ReadStatus::Failed, "cannot read " + path + ": " + std::strerror(err));
    }
    struct stat st;
    ReadStatus status = ReadStatus::Ok;
    if (::fstat(fd, &st) != 0) {
        status = ReadStatus::Failed;
        reason = "cannot read " + path + ": " + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        status = ReadStatus::NotRegular;
        reason = path + (S_ISDIR(st.st_mode) ? " is a directory, not a file" : " is not a regular file");
    } else if (uint64_t(st.st_size) > maxBytes) {
        status = ReadStatus::TooLarge;
        reason = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    }
    if (status != ReadStatus::Ok) {
        ::close(fd);
        return fail(status, reason);
    }
    // One byte more than the file holds shows a file that grew meanwhile.
    out.resize(size_t(st.st_size) + 1);
    size_t n = 0;
    ssize_t got = 0;
    while (n < out.size() && (got = ::read(fd, &out[n], out.size() - n)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        n += size_t(got);
    }
    const int readError = got < 0 ? errno : 0;
    ::close(fd);
    if (readError || n != size_t(st.st_size))
        return fail(ReadStatus::Failed, "cannot read " + path + ": " +
                                            (readError ? std::strerror(readError) : "it changed while being read"));
    out.resize(n);
    return ReadStatus::Ok;
}

bool writeAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

// A name no other writer uses: the process id, a counter and the clock
// (isReplaceTempOf knows this form). rand() is left alone, since the game's
// replays depend on its sequence.
std::string uniqueTempName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    struct timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%ld-%u-%lx", long(::getpid()), counter++, long(ts.tv_nsec));
    return path + kReplaceTempMark + suffix;
}

// Makes a finished rename durable; a folder that cannot be synced only
// weakens that guarantee, so it is not an error.
void syncFolder(const std::string& path) {
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr int kTempNameTries = 16;

// A new private file for the replacement; -1 with errno set when none.
int createTemp(const std::string& path, std::string& tmp) {
    for (int i = 0; i < kTempNameTries; ++i) {
        tmp = uniqueTempName(path);
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

ReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string* why) {
    return readInto(path, maxBytes, out, why);
}

ReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out, std::string* why) {
    return readInto(path, maxBytes, out, why);
}

std::string folderOf(const std::string& path) {
    size_t s = path.rfind('/');
    if (s == std::string::npos) return ".";
    return s == 0 ? "/" : path.substr(0, s);
}

bool replaceFile(const std::string& path, const void* data, size_t size, std::string& why, const BeforeReplace& hook) {
    std::string tmp;
    int fd = createTemp(path, tmp);
    if (fd < 0) {
        why = "cannot create a new file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        why = "cannot write " + tmp + ": " + std::strerror(err);
        ::unlink(tmp.c_str());
        return false;
    }
    if (hook && !hook(tmp)) {
        why = "the replacement of " + path + " was abandoned";
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        why = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(path);
    persistSavedFiles();
    return true;
}

bool isReplaceTempOf(const std::string& name, const std::string& target) {
    const std::string head = target + kReplaceTempMark;
    if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0) return false;
    // The suffix uniqueTempName writes: two decimal numbers and a hex one.
    size_t at = head.size();
    auto run = [&](const char* digits) {
        const size_t from = at;
        while (at < name.size() && std::strchr(digits, name[at]) && name[at] != '\0') ++at;
        return at > from;
    };
    auto dash = [&] { return at < name.size() && name[at++] == '-'; };
    return run("0123456789") && dash() && run("0123456789") && dash() && run("0123456789abcdef") && at == name.size();
}

// A path the system takes whole: shorter than PATH_MAX, no name longer
// than NAME_MAX. Checked before anything is made, as a path too long shows
// only once thousands of its folders exist.
static bool pathFits(const std::string& dir) {
    if (dir.size() >= PATH_MAX) return false;
    size_t start = 0;
    while (start < dir.size()) {
        size_t end = dir.find('/', start);
        if (end == std::string::npos) end = dir.size();
        if (end - start > NAME_MAX) return false;
        start = end + 1;
    }
    return true;
}

bool makeDirectories(const std::string& dir, unsigned mode) {
    if (dir.empty()) return false;
    if (!pathFits(dir)) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::vector<std::string> made;
    // A failure part of the way takes away the folders this call made.
    auto fail = [&made] {
        const int err = errno;
        for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
        errno = err;
        return false;
    };
    size_t i = 0;
    while (i <= dir.size()) {
        size_t j = dir.find('/', i);
        if (j == std::string::npos) j = dir.size();
        const std::string cur = dir.substr(0, j);
        if (!cur.empty()) {
            if (::mkdir(cur.c_str(), mode_t(mode)) == 0) made.push_back(cur);
            else if (errno != EEXIST) return fail();
        }
        i = j + 1;
    }
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) return fail();
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return fail();
    }
    return true;
}

}  // namespace engine
