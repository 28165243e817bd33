/*
 * Finds a free name beside a damaged file, then either renames the file to it or writes a copy of
 * its bytes there. Both ways share the same naming and log a failure.
 */
#include "progress/safefile.h"
#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/base/log.h"
#include "platform/files/browser.h"
#include "platform/files/file_access.h"

namespace safefile {
namespace {

constexpr int kLastBadNumber = 9;

bool exists(const std::string& path) {
    struct stat st;
    // lstat looks at a link itself, so a link whose target is gone still counts as a taken name.
    return ::lstat(path.c_str(), &st) == 0;
}

std::string asideName(const std::string& path) {
    std::string target = path + ".bad";
    // With ".bad" and ".bad.2" taken, the loop stops at ".bad.3".
    for (int i = 2; i <= kLastBadNumber && exists(target); ++i) target = path + ".bad." + std::to_string(i);
    return target;
}

}  // namespace

std::string keepAside(const std::string& path) {
    const std::string target = asideName(path);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        engine::logError("cannot move %s aside: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    engine::reportKeptAside(target);
    return target;
}

std::string keepCopy(const std::string& path, const std::string& bytes) {
    const std::string target = asideName(path);
    std::string why;
    if (!engine::replaceFile(target, bytes.data(), bytes.size(), why)) {
        engine::logError("cannot keep a copy of %s: %s", path.c_str(), why.c_str());
        return {};
    }
    return target;
}

}  // namespace safefile
