#include "engine3d/textscan.h"
#include <cstdint>
#include <cstdio>
#include "platform/base/log.h"
#include "platform/files/file_utils.h"

bool sgets(char*& line, int maxlen, int& pos, char* text, int textlen) {
    if (pos < 0) pos = 0;
    if (pos > textlen) pos = textlen;
    line = text + pos;
    if (pos >= textlen) return false;
    int end = pos + (maxlen > 0 ? maxlen : 0);
    if (end > textlen || end < pos) end = textlen;
    for (int i = pos; i < end; ++i) {
        if (text[i] == '\n') {
            text[i] = 0;
            pos = i + 1;
            return true;
        }
    }
    pos = end;
    return true;
}

static inline bool isseparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == 0; }

int sgetf(int maxlen, int& pos, char* text, float& value, int textlen) {
    if (pos < 0) pos = 0;
    if (pos > textlen) pos = textlen;
    int end = pos + (maxlen > 0 ? maxlen : 0);
    if (end > textlen || end < pos) end = textlen;

    int i = pos;
    while (i < end && isseparator(text[i])) ++i;
    const int token = i;
    while (i < end && !isseparator(text[i])) ++i;
    if (i < end) {
        text[i] = 0;  // the separator that ends the token
        ++i;
    }
    pos = i;
    if (i == token) return EOF;  // only separators within reach
    // A token cut off by maxlen is terminated for the scan only, so the scan
    // stays within the characters this call consumed.
    const bool cut = (i == end && text[i] != 0);
    const char saved = text[i];
    if (cut) text[i] = 0;
    // Parsing from the token itself: a zero among the skipped separators (left
    // by an earlier scan) must not hide the number that follows it.
    float v = 0.0f;
    const int r = std::sscanf(text + token, "%f", &v);
    if (cut) text[i] = saved;
    if (r == 1) value = v;
    return r;
}

bool readtextfile(const char* path, std::vector<char>& buf) {
    buf.clear();
    if (!path) return false;
    std::vector<uint8_t> data;
    if (!engine::FileUtils::instance().getData(path, data) || data.empty()) return false;
    buf.assign(data.begin(), data.end());
    buf.push_back(0);
    return true;
}

bool LineReader::next() {
    restore();
    const int start = pos;
    if (!sgets(line, maxlen_, pos, text, len)) return false;
    if (pos > start && text[pos - 1] != 0 && pos < len) {
        cut_ = pos;
        saved_ = text[pos];
        text[pos] = 0;
    }
    return true;
}

void LineReader::restore() {
    if (cut_ >= 0) text[cut_] = saved_;
    cut_ = -1;
}

void sReadErrors::error(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    engine::logReportV(engine::LogTo::out, fmt, ap);
    va_end(ap);
    ++errors;
}

void sReadErrors::errorOnStderr(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    engine::logReportV(engine::LogTo::err, fmt, ap);
    va_end(ap);
    ++errors;
}
