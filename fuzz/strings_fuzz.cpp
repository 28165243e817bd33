// libFuzzer target for the string-file parser: any bytes parse without
// reading or writing outside the table's buffer, and the table holds
// exactly what a plain line-by-line reading of the format gives (first
// definition of a key wins, keys compared without case, at most kMaxKeys).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "l10n/extstrmini.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool sameKey(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Strings as C code sees them: up to the first NUL.
std::string cstr(const std::string& s) { return s.substr(0, s.find('\0')); }

std::vector<std::pair<std::string, std::string>> reference(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        for (size_t i = 0; i + 1 < line.size(); ++i)
            if ((line[i] == '/' || line[i] == '\\') && line[i + 1] == 'n') line.replace(i++, 2, " \n");
        if (line.size() <= 2 || line[0] == ';') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = cstr(line.substr(0, eq)), value = line.substr(eq + 1);
        if (!value.empty() && value.front() == '"') value.erase(0, 1);
        if (!value.empty() && value.back() == '"') value.pop_back();
        bool seen = false;
        for (const auto& kv : out) seen = seen || sameKey(kv.first, key);
        if (!seen && out.size() < xnExtstrMini::kMaxKeys) out.emplace_back(key, cstr(value));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;  // keeps the quadratic reference quick
    xnExtstrMini* t = xnExtstrMini::ImportFromMemory(data, int(size));
    check(t != nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto want = reference(text);
    check(t->size() == want.size());
    for (const auto& [key, value] : want) {
        check(t->has(key.c_str()));
        check(value == t->GetString(key.c_str()));
    }
    const char* absent = "\x01no such key\x02";
    check(t->has(absent) || t->GetString(absent) == absent);  // a missing key stands for itself
    t->Free();
    return 0;
}
