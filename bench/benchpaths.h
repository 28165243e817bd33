#pragma once
// Where a benchmark program stands: the build tree's bench/ folder, from which
// the data (../Data/Resources.zip) and the assets are found.
#include <unistd.h>
#include <climits>
#include <string>

inline std::string exedir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, size_t(n));
    return p.substr(0, p.rfind('/'));
}
