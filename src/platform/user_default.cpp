/*
 * Keeps named integers in a map and mirrors them in a text file. The first get or set reads the
 * file once; a set then changes the map and rewrites the whole file from it. Purging empties the
 * map and lets the next access read the file again.
 */
#include "platform/user_default.h"
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include "platform/file_utils.h"
#include "platform/log.h"

namespace engine {

UserDefault& UserDefault::instance() {
    static UserDefault u;
    return u;
}

bool UserDefault::validKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

std::string UserDefault::path() const { return FileUtils::instance().writablePath() + "UserDefault.cfg"; }

void UserDefault::load() {
    if (loaded_) return;
    // Set before the file is opened, so a missing file is tried once and not at every get.
    loaded_ = true;
    std::ifstream in(path());
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq), v = line.substr(eq + 1);
        if (!validKey(k)) continue;
        errno = 0;
        char* end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        // Leading digits are enough: "12abc" gives 12, while "abc" or a number beyond 32 bits
        // skips the line.
        if (errno || end == v.c_str() || n < INT32_MIN || n > INT32_MAX) continue;
        values_[k] = int(n);
    }
}

int UserDefault::getIntegerForKey(const std::string& key, int def) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!validKey(key)) return false;
    // The file must be in the map first: flush writes only what the map holds, so the other stored
    // keys would be lost.
    load();
    values_[key] = value;
    return flush();
}

bool UserDefault::flush() {
    // Write a new file and rename it over the old one, so a crash never
    // leaves half a settings file.
    std::string p = path(), tmp = p + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) {
        logError("cannot write settings to %s", tmp.c_str());
        return false;
    }
    for (auto& [k, v] : values_) std::fprintf(f, "%s=%d\n", k.c_str(), v);
    bool ok = std::fclose(f) == 0;
    if (!ok || std::rename(tmp.c_str(), p.c_str()) != 0) {
        logError("cannot save settings to %s", p.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

void UserDefault::purge() {
    values_.clear();
    loaded_ = false;
}

}  // namespace engine
