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

std::string UserDefault::path() const { return FileUtils::instance().writablePath() + "UserDefault.cfg"; }

// Plain decimal digits with an optional minus sign; strtol alone would
// also take leading blanks and a plus.
static bool parseValue(const std::string& v, int& out) {
    const size_t digits = !v.empty() && v[0] == '-' ? 1 : 0;
    if (v.size() == digits || !std::isdigit(static_cast<unsigned char>(v[digits]))) return false;
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(v.c_str(), &end, 10);
    if (errno || *end || n < INT32_MIN || n > INT32_MAX) return false;
    out = int(n);
    return true;
}

UserDefault::Values UserDefault::parse(const std::string& text) {
    Values values;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq);
        int n = 0;
        if (validKey(k) && parseValue(line.substr(eq + 1), n)) values[k] = n;
    }
    return values;
}

std::string UserDefault::format(const Values& values) {
    std::string text;
    for (const auto& [k, v] : values) text += k + "=" + std::to_string(v) + "\n";
    return text;
}

void UserDefault::load() {
    if (loaded_) return;
    loaded_ = true;
    std::string text, why;
    const ReadStatus r = readRegularFile(path(), kMaxFileBytes, text, &why);
    if (r != ReadStatus::Ok && r != ReadStatus::Missing) logError("settings not read: %s", why.c_str());
    values_ = parse(text);
}

int UserDefault::getIntegerForKey(const std::string& key, int def) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!validKey(key)) return false;
    load();
    values_[key] = value;
    return flush();
}

bool UserDefault::flush() {
    const std::string text = format(values_);
    std::string why;
    if (replaceFile(path(), text.data(), text.size(), why)) return true;
    logError("cannot save the settings: %s", why.c_str());
    return false;
}

void UserDefault::purge() {
    values_.clear();
    loaded_ = false;
}

}  // namespace engine
