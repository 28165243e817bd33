#include "progress/safefile.h"
#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/base/log.h"

namespace safefile {
namespace {

constexpr int kLastBadNumber = 9;

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string keepAside(const std::string& path) {
    std::string target = path + ".bad";
    for (int i = 2; i <= kLastBadNumber && exists(target); ++i) target = path + ".bad." + std::to_string(i);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        engine::logError("cannot move %s aside: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    return target;
}

}  // namespace safefile
