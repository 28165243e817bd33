#include "platform/base/utf8.h"

namespace engine {

namespace {

// A lead byte: how long its sequence is, the code point bits it carries, and
// the bounds of the byte after it. Those bounds rule out overlong forms,
// surrogates and code points above U+10FFFF; later bytes are plain
// continuation bytes.
struct Lead {
    size_t length = 0;
    char32_t bits = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
};

// False for a byte that cannot begin a multi-byte sequence.
bool readLead(unsigned char b, Lead& lead) {
    if (b >= 0xC2 && b <= 0xDF) {
        lead.length = 2;
        lead.bits = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        lead.length = 3;
        lead.bits = b & 0x0F;
        if (b == 0xE0) lead.secondLow = 0xA0;
        if (b == 0xED) lead.secondHigh = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        lead.length = 4;
        lead.bits = b & 0x07;
        if (b == 0xF0) lead.secondLow = 0x90;
        if (b == 0xF4) lead.secondHigh = 0x8F;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        Lead lead;
        if (b < 0x80 || !readLead(b, lead)) {
            out.push_back(b < 0x80 ? char32_t(b) : kUnknownChar);
            ++i;
            continue;
        }
        char32_t cp = lead.bits;
        size_t k = 1;
        for (; k < lead.length && i + k < n; ++k) {
            unsigned char c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? lead.secondLow : 0x80) || c > (k == 1 ? lead.secondHigh : 0xBF)) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(k == lead.length ? cp : kUnknownChar);
        i += k;
    }
    return out;
}

}  // namespace engine
