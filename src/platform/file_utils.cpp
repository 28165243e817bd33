#include "platform/file_utils.h"
#include <sys/stat.h>
#include <zip.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "buildconfig.h"
#include "platform/log.h"
#include "platform/save_folder.h"

namespace engine {

FileUtils& FileUtils::instance() {
    static FileUtils fu;
    return fu;
}

void FileUtils::setDataRoot(const std::string& dir) { dataRoot_ = dir.empty() ? "." : dir; }

void FileUtils::addSearchPath(const std::string& path) {
    std::string p = path;
    while (!p.empty() && p.back() == '/') p.pop_back();
    // Duplicates are compared after trailing slashes are stripped, so "hd/" and "hd" count as one
    // path, which keeps its first place in the lookup order.
    for (const auto& s : searchPaths_)
        if (s == p) return;
    searchPaths_.push_back(p);
}

void FileUtils::reset() {
    dataRoot_ = ".";
    searchPaths_.clear();
    archive_.clear();
    writable_.clear();
}

static bool regularFile(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts as one.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

static bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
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
        // Whole components are compared: "a/../b" is refused at its second component, while
        // "a/..b" passes because that component is three characters long.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// The places a name may live, in lookup order; none for an unsafe name.
std::vector<std::string> FileUtils::candidatePaths(const std::string& name) const {
    // An absolute path is its own single candidate and skips both the search paths and the ".."
    // check.
    if (!name.empty() && name[0] == '/') return {name};
    if (!safeName(name)) return {};
    std::vector<std::string> out;
    // With root "data", search path "hd" and name "a.png", this gives "data/hd/a.png", then
    // "data/a.png" as the last resort. An empty search path stands for the root itself.
    for (const auto& sp : searchPaths_) out.push_back(dataRoot_ + "/" + (sp.empty() ? "" : sp + "/") + name);
    out.push_back(dataRoot_ + "/" + name);
    return out;
}

std::string FileUtils::loosePath(const std::string& name) const {
    for (const auto& p : candidatePaths(name))
        if (regularFile(p)) return p;
    return {};
}

namespace {

// No asset comes near this; a larger claim is a damaged or hostile entry.
constexpr zip_uint64_t kMaxEntryBytes = 64u << 20;

bool isAes(zip_uint16_t method) {
    return method == ZIP_EM_AES_128 || method == ZIP_EM_AES_192 || method == ZIP_EM_AES_256;
}

// Why an entry cannot be part of the game's archive, or empty when it can.
std::string entryProblem(const zip_stat_t& st) {
    if (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE) return "it is not encrypted";
    if (!isAes(st.encryption_method)) return "it is not AES-encrypted";
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes) return "its size is missing or too large";
    return {};
}

// Reads an opened entry to its end, keeping the bytes in out when given
// (at most size of them). libzip reports a failed check only to a read that
// reaches the end of the entry.
bool readToEnd(zip_file_t* zf, zip_uint64_t size, std::vector<uint8_t>* out, std::string& why) {
    uint8_t buf[65536];
    zip_uint64_t total = 0;
    for (;;) {
        zip_int64_t n = zip_fread(zf, buf, sizeof buf);
        if (n < 0) {
            // libzip names a failed authentication code a CRC error too.
            zip_error_t* e = zip_file_get_error(zf);
            why = zip_error_code_zip(e) == ZIP_ER_CRC ? "its data fails the integrity check" : zip_error_strerror(e);
            return false;
        }
        if (n == 0) break;
        total += zip_uint64_t(n);
        if (!out) continue;
        if (total > size) {
            why = "it holds more than its declared size";
            return false;
        }
        out->insert(out->end(), buf, buf + n);
    }
    if (out && total != size) why = "it holds less than its declared size";
    return !out || total == size;
}

// Reads entry i through libzip with the given open flags; see readToEnd.
bool readPass(zip_t* za, zip_uint64_t i, zip_flags_t flags, zip_uint64_t size, std::vector<uint8_t>* out,
              std::string& why, bool& wrongPassword) {
    zip_file_t* zf = zip_fopen_index(za, i, flags);
    if (!zf) {
        wrongPassword = zip_error_code_zip(zip_get_error(za)) == ZIP_ER_WRONGPASSWD;
        why = zip_strerror(za);
        return false;
    }
    bool ok = readToEnd(zf, size, out, why);
    zip_fclose(zf);
    return ok;
}

// Opens, verifies and inflates one entry. libzip checks the AES
// authentication code only when the decrypted data is read to its end, which
// the inflating read stops short of, so a first pass reads the stored data
// alone. The second pass inflates it and checks its size (and CRC, where the
// entry keeps one). Sets wrongPassword when the entry's password check fails
// (a damaged entry if others have passed it).
bool readEntry(zip_t* za, zip_uint64_t i, const zip_stat_t& st, std::vector<uint8_t>& out, std::string& why,
               bool& wrongPassword) {
    why = entryProblem(st);
    if (!why.empty()) return false;
    out.clear();
    out.reserve(size_t(st.size));
    return readPass(za, i, ZIP_FL_COMPRESSED, 0, nullptr, why, wrongPassword) &&
           readPass(za, i, 0, st.size, &out, why, wrongPassword);
}

// Every file entry of the open archive, each read to its end and verified.
// False with a logged reason naming the archive and the failing entry.
bool readEntries(zip_t* za, const std::string& path, std::map<std::string, std::vector<uint8_t>>& entries) {
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            logError("resource archive %s is damaged: entry %lld has no readable header", path.c_str(), (long long)i);
            return false;
        }
        std::string name = st.name;
        if (name.empty() || name.back() == '/') continue;
        std::string why;
        bool wrongPassword = false;
        std::vector<uint8_t> data;
        if (readEntry(za, zip_uint64_t(i), st, data, why, wrongPassword)) {
            entries[name] = std::move(data);
            continue;
        }
        if (wrongPassword && entries.empty())
            logError("resource archive %s: the password is wrong (KESTU_ARCHIVE_PASSWORD)", path.c_str());
        else
            logError("resource archive %s is damaged: %s: %s", path.c_str(), name.c_str(),
                     wrongPassword ? "its password check fails where earlier entries pass it" : why.c_str());
        return false;
    }
    if (entries.empty()) {
        logError("resource archive %s is damaged: it holds no files", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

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
    std::string path = loosePath(name);
    if (path.empty()) {
        std::string other = nonRegularPath(name);
        if (!other.empty())
            logError("resource archive %s is %s", other.c_str(), fileKind(other));
        else
            logError("resource archive %s not found under %s", name.c_str(), dataRoot_.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        logError("cannot read resource archive %s", path.c_str());
        return false;
    }
    if (bytes.empty()) {
        logError("resource archive %s is damaged: the file is empty", path.c_str());
        return false;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &zerr) : nullptr;
    if (!za) {
        logError("resource archive %s is damaged: %s", path.c_str(), zip_error_strerror(&zerr));
        if (src) zip_source_free(src);
        zip_error_fini(&zerr);
        return false;
    }
    zip_error_fini(&zerr);
    zip_set_default_password(za, password.c_str());
    std::map<std::string, std::vector<uint8_t>> entries;
    bool ok = readEntries(za, path, entries);
    zip_close(za);
    if (!ok) return false;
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
    if (archive_.count(name)) return name;
    if (popupNotify_) logError("file not found: %s", name.c_str());
    return {};
}

bool FileUtils::getData(const std::string& name, std::vector<uint8_t>& out) const {
    std::string p = loosePath(name);
    if (!p.empty()) return readWholeFile(p, out);
    // Archive entries are matched by their full name; search paths play no part here.
    auto it = archive_.find(name);
    if (it == archive_.end()) {
        out.clear();
        return false;
    }
    out = it->second;
    return true;
}

const std::string& FileUtils::writablePath() const {
    if (writable_.empty()) {
        // An empty result is not kept as final: the next call tries again.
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
    writable_ = d;
    return true;
}

bool makeDirectories(const std::string& dir, unsigned mode) {
    if (dir.empty()) return false;
    std::string cur;
    size_t i = 0;
    while (i <= dir.size()) {
        size_t j = dir.find('/', i);
        if (j == std::string::npos) j = dir.size();
        cur = dir.substr(0, j);
        if (!cur.empty()) {
            // Each prefix is created in turn: "/a/b/" tries "/a", "/a/b", then "/a/b/". EEXIST is
            // accepted even when a file holds the name, so the stat below decides.
            if (::mkdir(cur.c_str(), mode_t(mode)) != 0 && errno != EEXIST) return false;
        }
        i = j + 1;
    }
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) return false;
    // stat succeeded and left errno alone, so it is set here for callers such as setWritablePath
    // that log it.
    if (!S_ISDIR(st.st_mode)) errno = ENOTDIR;
    return S_ISDIR(st.st_mode);
}

std::string FileUtils::archivePassword() {
    const char* env = std::getenv("KESTU_ARCHIVE_PASSWORD");
    return env && *env ? env : KESTU_ARCHIVE_PASSWORD_DEFAULT;
}

}  // namespace engine
