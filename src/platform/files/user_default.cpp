/*
 * Keeps integer settings in a map in front of one small text file. Lookups and changes first go
 * through load, which reads the file once and notes whether its version is newer than this
 * build's. Both setters change the map and then call flush, which formats the whole map and
 * replaces the file. parse and format touch no member state, so they work without the shared
 * instance.
 */
#include "platform/files/user_default.h"
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"
#include "platform/base/log.h"

namespace engine {

UserDefault& UserDefault::instance() {
    static UserDefault u;
    return u;
}

bool UserDefault::validKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

std::string UserDefault::path() const { return FileUtils::instance().writablePath() + kFileName; }

namespace {
constexpr const char* kHeaderWord = "kestufight-settings";
}

// Plain decimal digits with an optional minus sign; strtol alone would
// also take leading blanks and a plus.
static bool parseValue(const std::string& v, int& out) {
    // Index of the first digit: 1 for "-12", 0 for "12". For "" and "-" it equals the size, so
    // both are refused before v[digits] is read.
    const size_t digits = !v.empty() && v[0] == '-' ? 1 : 0;
    if (v.size() == digits || !std::isdigit(static_cast<unsigned char>(v[digits]))) return false;
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(v.c_str(), &end, 10);
    // "12x" stops at the x, 2147483648 fits a long long but not the 32-bit range, and a still
    // longer number sets errno. Each is refused with out unchanged.
    if (errno || *end || n < INT32_MIN || n > INT32_MAX) return false;
    out = int(n);
    return true;
}

// "kestufight-settings N" with N a positive plain number, as the first line.
static bool parseHeader(const std::string& line, int& version) {
    const std::string word = std::string(kHeaderWord) + " ";
    int n = 0;
    if (line.compare(0, word.size(), word) != 0 || !parseValue(line.substr(word.size()), n) || n < 1) return false;
    version = n;
    return true;
}

UserDefault::Values UserDefault::parse(const std::string& text, int* version) {
    Values values;
    std::istringstream in(text);
    std::string line;
    int named = 1;  // a file without the header line has version 1's form
    for (bool first = true; std::getline(in, line); first = false) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the first line can be the header. A first line such as "volume=3" falls through and
        // is read as a setting.
        if (first && parseHeader(line, named)) continue;
        // The split is at the first '=', so "a=b=1" has the value "b=1", which is no number and is
        // skipped.
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq);
        int n = 0;
        if (validKey(k) && parseValue(line.substr(eq + 1), n)) values[k] = n;
    }
    if (version) *version = named;
    return values;
}

std::string UserDefault::format(const Values& values) {
    std::string text = std::string(kHeaderWord) + " " + std::to_string(kVersion) + "\n";
    // The map iterates in key order, so equal values give the same text.
    for (const auto& [k, v] : values) text += k + "=" + std::to_string(v) + "\n";
    return text;
}

void UserDefault::load() {
    if (loaded_) return;
    // Set before the read, so a file that cannot be read is reported once and not tried again on
    // every lookup.
    loaded_ = true;
    std::string text, why;
    const ReadStatus r = readRegularFile(path(), kMaxFileBytes, text, &why);
    if (r != ReadStatus::Ok && r != ReadStatus::Missing) logError("settings not read: %s", why.c_str());
    int version = kVersion;
    values_ = parse(text, &version);
    newer_ = version > kVersion;
    if (newer_)
        logError(
            "settings: %s was written by a newer kestufight (settings version %d; this one reads up to %d): using "
            "the settings it understands and leaving the file as it is, so changes made in this run are not saved",
            path().c_str(), version, kVersion);
}

int UserDefault::getIntegerForKey(const std::string& key, int def) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!validKey(key)) return false;
    load();
    // The value stays in the map even when flush fails, so it holds for the rest of the run.
    values_[key] = value;
    return flush();
}

bool UserDefault::setIntegersForKeys(const Values& values) {
    // All keys are checked before the first is stored, so one bad key leaves both map and file
    // unchanged.
    for (const auto& kv : values)
        if (!validKey(kv.first)) return false;
    load();
    for (const auto& [k, v] : values) values_[k] = v;
    return flush();
}

bool UserDefault::flush() {
    // Needed after purge: without it an empty map would be written over the file, and newer_ would
    // not yet be known.
    load();
    if (newer_) return false;
    const std::string text = format(values_);
    std::string why;
    if (replaceFile(path(), text.data(), text.size(), why)) return true;
    logError("cannot save the settings: %s", why.c_str());
    return false;
}

// Nothing is written here, so values that flush could not save are lost.
void UserDefault::purge() {
    values_.clear();
    loaded_ = false;
    newer_ = false;
}

}  // namespace engine
