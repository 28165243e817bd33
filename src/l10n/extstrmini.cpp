/*
 * Import reads a whole file and passes its bytes to ImportFromMemory, which copies them into the
 * table's own buffer, cuts that into lines and has parseLine split each line in place. The map
 * holds only pointers into the buffer, so the buffer must not be resized once parsing has begun.
 */
#include "l10n/extstrmini.h"
#include <cstdint>
#include <cstring>
#include <vector>
#include "platform/files/file_utils.h"
#include "platform/base/log.h"

xnExtstrMini* xnExtstrMini::Import(const char* path) {
    if (!path || !*path) return nullptr;
    std::vector<uint8_t> bytes;
    if (!engine::FileUtils::instance().getData(path, bytes)) {
        engine::logError("string file %s cannot be read", path);
        return nullptr;
    }
    if (bytes.size() > size_t(kMaxBytes)) {
        engine::logError("string file %s is too large (%zu bytes)", path, bytes.size());
        return nullptr;
    }
    return ImportFromMemory(bytes.data(), int(bytes.size()));
}

xnExtstrMini* xnExtstrMini::ImportFromMemory(const void* data, int length) {
    if (length < 0 || length > kMaxBytes || (!data && length > 0)) return nullptr;
    auto* t = new xnExtstrMini();
    // The zero tail terminates the last line wherever the file ends.
    t->buffer_.assign(size_t(length) + 10, '\0');
    if (length > 0) std::memcpy(t->buffer_.data(), data, size_t(length));
    char* p = t->buffer_.data();
    char* const end = p + length;
    while (p < end) {
        char* nl = static_cast<char*>(std::memchr(p, '\n', size_t(end - p)));
        char* lineEnd = nl ? nl : end;
        *lineEnd = '\0';
        t->parseLine(p, size_t(lineEnd - p));
        p = lineEnd + 1;
    }
    return t;
}

// The escape replacement runs before the line is split, so it applies to keys as well as values.
void xnExtstrMini::parseLine(char* line, size_t len) {
    // Both spellings of an escaped line break, replaced in place (same length).
    for (size_t i = 0; i + 1 < len; ++i)
        if ((line[i] == '/' || line[i] == '\\') && line[i + 1] == 'n') {
            line[i] = ' ';
            line[++i] = '\n';
        }
    if (len <= 2 || line[0] == ';') return;
    char* eq = static_cast<char*>(std::memchr(line, '=', len));
    if (!eq) return;
    char* value = eq + 1;
    char* vend = line + len;
    *eq = '\0';
    // K="Hi" is 6 bytes: value moves from 2 to 3 and vend from 6 to 5, leaving Hi. With a single
    // quote after the '=', value reaches vend, so the second test cannot strip it twice and the
    // value is empty.
    if (value < vend && *value == '"') ++value;
    if (vend > value && vend[-1] == '"') *--vend = '\0';
    if (map_.size() >= kMaxKeys) {
        // A repeated key is dropped silently here, as it would be below; the first new key logs
        // once per table.
        if (map_.count(line) == 0 && !full_) {
            engine::logError("string table holds %zu keys; later keys are ignored", kMaxKeys);
            full_ = true;
        }
        return;
    }
    map_.emplace(line, value);  // an existing key keeps its first value
}

const char* xnExtstrMini::GetString(const char* key) const {
    if (!key) return "";
    auto it = map_.find(key);
    // For a missing key the result is the caller's own pointer, valid only as long as that string.
    return it == map_.end() ? key : it->second;
}

bool xnExtstrMini::has(const char* key) const { return key && map_.count(key) != 0; }

void xnExtstrMini::Free() { delete this; }
