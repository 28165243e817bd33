#include "app/run/targets.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"

namespace {

// Creating a file is the only sure test: permissions, read-only mounts and
// full quotas all show there.
bool folderTakesFiles(const std::string& dir, std::string& why) {
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) {
        why = "the folder " + dir + " does not exist";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = dir + " is not a folder";
        return false;
    }
    std::string probe = dir + "/.kestufight-probe-XXXXXX";
    int fd = ::mkstemp(&probe[0]);
    if (fd < 0) {
        why = "the folder " + dir + " cannot take new files (" + std::strerror(errno) + ")";
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// A file written whole at the end of the run: beside it and renamed over
// the old one, so only a regular file may be there (a rename over a device
// or a FIFO would replace it).
bool fileWritable(const std::string& path, std::string& why) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return why = "it is a directory", false;
        if (!S_ISREG(st.st_mode)) return why = "it is not a regular file", false;
    }
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return folderTakesFiles(dir, why);
}

bool folderWritable(const std::string& dir, std::string& why) {
    if (!engine::makeDirectories(dir)) {
        struct stat st;
        why = ::stat(dir.c_str(), &st) == 0 ? "it is not a folder" : "it cannot be created";
        return false;
    }
    return folderTakesFiles(dir, why);
}

}  // namespace

bool checkOutputTargets(const AppOptions& o, std::string& error) {
    std::string why;
    if (!o.screenshot.empty() && !fileWritable(o.screenshot, why))
        return error = "cannot write the screenshot " + o.screenshot + ": " + why, false;
    if (!o.record.empty() && !fileWritable(o.record, why))
        return error = "cannot write the input log " + o.record + ": " + why, false;
    if (!o.report.empty() && !fileWritable(o.report, why))
        return error = "cannot write the report " + o.report + ": " + why, false;
    if (!o.gallery.empty() && !folderWritable(o.gallery, why))
        return error = "cannot write the gallery into " + o.gallery + ": " + why, false;
    return true;
}
