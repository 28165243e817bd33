#include "progress/safefile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/log.h"

namespace safefile {
namespace {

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

std::string folderOf(const std::string& path) {
    size_t s = path.rfind('/');
    if (s == std::string::npos) return ".";
    return s == 0 ? "/" : path.substr(0, s);
}

// Makes a finished rename durable; a folder that cannot be synced only
// weakens that guarantee, so it is not an error.
void syncFolder(const std::string& path) {
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool replace(const std::string& path, const std::vector<uint8_t>& bytes, const BeforeReplace& hook) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::logError("cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        engine::logError("cannot write %s: %s", tmp.c_str(), std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    if (hook && !hook(tmp)) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        engine::logError("cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

ReadResult read(const std::string& path, size_t maxSize, std::vector<uint8_t>& out) {
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    uint8_t buf[1024];
    ReadResult r = ReadResult::Ok;
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (out.size() + n > maxSize) {
            r = ReadResult::TooLarge;
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    if (r == ReadResult::Ok && std::ferror(f)) r = ReadResult::Failed;
    std::fclose(f);
    if (r != ReadResult::Ok) out.clear();
    return r;
}

std::string keepAside(const std::string& path) {
    std::string target = path + ".bad";
    for (int i = 2; i <= 9 && exists(target); ++i) target = path + ".bad." + std::to_string(i);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        engine::logError("cannot move %s aside: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    return target;
}

}  // namespace safefile
