/*
 * Finds game resources by name, as loose files on disk or as archive entries held unpacked in
 * memory, and keeps track of the save folder. A lookup turns the name into candidate paths, takes
 * the first that is a regular file, and otherwise falls back to the map of entries. Once that map
 * holds anything, relative names are no longer looked for on disk unless looseOverArchive_ is set.
 * The data root and search paths must be set before an archive is added, since the archive file is
 * itself found through them.
 */
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"
#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "buildconfig.h"
#include "platform/files/archive_reader.h"
#include "platform/base/log.h"
#include "platform/files/save_folder.h"

namespace engine {

FileUtils& FileUtils::instance() {
    static FileUtils fu;
    return fu;
}

// An empty root would turn "a.png" into "/a.png" at the top of the file system, because
// candidatePaths always puts a slash after the root.
void FileUtils::setDataRoot(const std::string& dir) { dataRoot_ = dir.empty() ? "." : dir; }

void FileUtils::addSearchPath(const std::string& path) {
    // Without its trailing slashes "hd/" counts as a duplicate of "hd", and "/" becomes the empty
    // path, which stands for the data root itself.
    std::string p = path;
    while (!p.empty() && p.back() == '/') p.pop_back();
    for (const auto& s : searchPaths_)
        if (s == p) return;
    searchPaths_.push_back(p);
}

void FileUtils::reset() {
    dataRoot_ = ".";
    searchPaths_.clear();
    archive_.clear();
    // An empty writable_ makes the next writablePath() work out the default folder again.
    writable_.clear();
    looseOverArchive_ = false;
}

// stat follows links, so a symlink to a regular file counts as one.
static bool regularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

static bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart. After a false
    // result out may hold partial bytes.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Resource names are relative and may not climb out of the data folders.
static bool safeName(const std::string& name) {
    if (name.empty()) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Only a whole component counts: "a/../b" is refused, "a..b" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// The places a name may live, in lookup order; none for an unsafe name.
std::vector<std::string> FileUtils::candidatePaths(const std::string& name) const {
    // An absolute name is its own single candidate and skips both the ".." check and the search
    // paths.
    if (!name.empty() && name[0] == '/') return {name};
    if (!safeName(name)) return {};
    std::vector<std::string> out;
    // With root "data" and search path "hd", "a.png" gives "data/hd/a.png", then "data/a.png";
    // search paths added earlier win.
    for (const auto& sp : searchPaths_) out.push_back(dataRoot_ + "/" + (sp.empty() ? "" : sp + "/") + name);
    out.push_back(dataRoot_ + "/" + name);
    return out;
}

std::string FileUtils::dataPath(const std::string& name) const {
    for (const auto& p : candidatePaths(name))
        if (regularFile(p)) return p;
    return {};
}

std::string FileUtils::loosePath(const std::string& name) const {
    // An absolute path is a file the user named, not a resource.
    const bool resource = name.empty() || name[0] != '/';
    if (resource && !archive_.empty() && !looseOverArchive_) return {};
    return dataPath(name);
}

// Only for messages: what a path that is not a regular file is.
static const char* fileKind(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return "missing";
    return S_ISDIR(st.st_mode) ? "a directory, not a file" : "not a regular file";
}

std::string FileUtils::nonRegularPath(const std::string& name) const {
    struct stat st;
    for (const auto& p : candidatePaths(name))
        if (::stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return p;
    return {};
}

bool FileUtils::addResourceArchive(const std::string& name, const std::string& password) {
    // dataPath, not loosePath, so that a further archive is still found on disk once the first has
    // filled archive_.
    std::string path = dataPath(name);
    if (path.empty()) {
        std::string other = nonRegularPath(name);
        if (!other.empty()) logError("resource archive %s is %s", other.c_str(), fileKind(other));
        else logError("resource archive %s not found under %s", name.c_str(), dataRoot_.c_str());
        return false;
    }
    // The archive is read whole into memory: one far beyond what the asset
    // build makes (a sparse file, or gigabytes before a real archive) is
    // refused by its size before a byte of it is read.
    std::vector<uint8_t> bytes;
    std::string why;
    const ReadStatus r = readRegularFile(path, kMaxArchiveBytes, bytes, &why);
    if (r == ReadStatus::TooLarge) {
        logError("resource archive %s is larger than a resource archive can be (%zu MiB); not reading it", path.c_str(),
                 kMaxArchiveBytes >> 20);
        return false;
    }
    if (r != ReadStatus::Ok) {
        logError("cannot read resource archive %s: %s", path.c_str(), why.c_str());
        return false;
    }
    if (bytes.empty()) {
        logError("resource archive %s is damaged: the file is empty", path.c_str());
        return false;
    }
    archive::Entries entries;
    if (!archive::read(bytes, path, password, entries)) return false;
    // Reached only after the whole archive was read, so a failed one adds nothing. A later archive
    // replaces entries of the same name.
    for (auto& [k, v] : entries) archive_[k] = std::move(v);
    return true;
}

std::vector<std::string> FileUtils::archiveNames() const {
    std::vector<std::string> names;
    names.reserve(archive_.size());
    for (const auto& entry : archive_) names.push_back(entry.first);
    return names;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !loosePath(name).empty() || archive_.count(name) != 0;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string p = loosePath(name);
    if (!p.empty()) return p;
    // An archive entry has no disk path, so its own name is returned, which getData accepts.
    if (archive_.count(name)) return name;
    if (popupNotify_) logError("file not found: %s", name.c_str());
    return {};
}

bool FileUtils::getData(const std::string& name, std::vector<uint8_t>& out) const {
    std::string p = loosePath(name);
    if (!p.empty()) return readWholeFile(p, out);
    auto it = archive_.find(name);
    if (it == archive_.end()) {
        out.clear();
        return false;
    }
    // Copied, so the entry stays available for later reads.
    out = it->second;
    return true;
}

const std::string& FileUtils::writablePath() const {
    if (writable_.empty()) {
        // Worked out once and kept; while no default is found it stays empty and each call tries
        // again.
        writable_ = defaultSaveFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), accountHome());
        if (!writable_.empty()) makeDirectories(writable_, kPrivateFolderMode);
    }
    return writable_;
}

bool FileUtils::setWritablePath(const std::string& dir) {
    std::string d = dir;
    if (d.empty()) return false;
    if (d.back() != '/') d += '/';
    if (!makeDirectories(d, kPrivateFolderMode)) {
        logError("cannot create the save folder %s: %s", d.c_str(), std::strerror(errno));
        return false;
    }
    // Set only once the folder exists, so a failure keeps the previous one.
    writable_ = d;
    return true;
}

std::string FileUtils::archivePassword() {
    const char* env = std::getenv("KESTU_ARCHIVE_PASSWORD");
    // A variable that is set but empty counts as unset.
    return env && *env ? env : KESTU_ARCHIVE_PASSWORD_DEFAULT;
}

}  // namespace engine
