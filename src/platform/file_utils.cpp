#include "platform/file_utils.h"
#include <sys/stat.h>
#include <zip.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include "buildconfig.h"
#include "platform/log.h"

namespace engine {

FileUtils& FileUtils::instance() {
    static FileUtils fu;
    return fu;
}

void FileUtils::setDataRoot(const std::string& dir) { dataRoot_ = dir.empty() ? "." : dir; }

void FileUtils::addSearchPath(const std::string& path) {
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
    writable_.clear();
}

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
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::loosePath(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return regularFile(name) ? name : std::string();
    if (!safeName(name)) return {};
    for (const auto& sp : searchPaths_) {
        std::string p = dataRoot_ + "/" + (sp.empty() ? "" : sp + "/") + name;
        if (regularFile(p)) return p;
    }
    std::string p = dataRoot_ + "/" + name;
    return regularFile(p) ? p : std::string();
}

bool FileUtils::addResourceArchive(const std::string& name, const std::string& password) {
    std::string path = loosePath(name);
    if (path.empty()) {
        logError("resource archive %s not found under %s", name.c_str(), dataRoot_.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        logError("cannot read resource archive %s", path.c_str());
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
    zip_int64_t n = zip_get_num_entries(za, 0);
    bool ok = true;
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
        std::string entry = st.name;
        if (entry.empty() || entry.back() == '/') continue;
        zip_file_t* zf = zip_fopen_index(za, i, 0);
        if (!zf) {
            logError("resource archive %s: cannot open %s (%s); wrong password?", path.c_str(), entry.c_str(),
                     zip_strerror(za));
            ok = false;
            break;
        }
        std::vector<uint8_t> data(size_t(st.valid & ZIP_STAT_SIZE ? st.size : 0));
        zip_int64_t got = data.empty() ? 0 : zip_fread(zf, data.data(), data.size());
        zip_fclose(zf);
        if (got < 0 || size_t(got) != data.size()) {
            logError("resource archive %s: %s is damaged or the password is wrong", path.c_str(), entry.c_str());
            ok = false;
            break;
        }
        entries[entry] = std::move(data);
    }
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
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::string base = (xdg && *xdg) ? xdg : std::string(home && *home ? home : "/tmp") + "/.local/share";
        writable_ = base + "/kestufight/";
        makeDirectories(writable_);
    }
    return writable_;
}

bool FileUtils::setWritablePath(const std::string& dir) {
    std::string d = dir;
    if (d.empty()) return false;
    if (d.back() != '/') d += '/';
    if (!makeDirectories(d)) {
        logError("cannot create the save folder %s", d.c_str());
        return false;
    }
    writable_ = d;
    return true;
}

bool makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string cur;
    size_t i = 0;
    while (i <= dir.size()) {
        size_t j = dir.find('/', i);
        if (j == std::string::npos) j = dir.size();
        cur = dir.substr(0, j);
        if (!cur.empty()) {
            if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        i = j + 1;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileUtils::archivePassword() {
    const char* env = std::getenv("KESTU_ARCHIVE_PASSWORD");
    return env && *env ? env : KESTU_ARCHIVE_PASSWORD_DEFAULT;
}

}  // namespace engine
