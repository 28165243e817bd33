#include "platform/text/line_breaks.h"

namespace engine {

namespace {

struct CharRange {
    char32_t first, last;
};

// Hangul Jamo; CJK radicals to Yi; Hangul syllables; compatibility
// ideographs; CJK compatibility forms; full and half width forms; the
// supplementary ideograph planes.
constexpr CharRange kCJK[] = {{0x1100, 0x11FF}, {0x2E80, 0xA4CF}, {0xAC00, 0xD7AF},  {0xF900, 0xFAFF},
                              {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF}};

// Closing punctuation never starts a line, opening punctuation never ends one.
constexpr char32_t kNoBreakBefore[] =
    U"!%),.:;?]}\u00B7\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D"
    U"\u300F\u3011\u3015\u301C\u30FC\uFF01\uFF05\uFF09\uFF0C\uFF0E"
    U"\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E";
constexpr char32_t kNoBreakAfter[] = U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\uFF08\uFF3B\uFF5B";

bool isCJK(char32_t c) {
    for (const CharRange& r : kCJK)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

bool inSet(const char32_t* set, char32_t c) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

}  // namespace

bool canBreakBetween(char32_t before, char32_t after) {
    if (inSet(kNoBreakBefore, after) || inSet(kNoBreakAfter, before)) return false;
    return isCJK(before) || isCJK(after);
}

}  // namespace engine
