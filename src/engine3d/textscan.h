#pragma once
#include <vector>

// In-place scanners over a text file held in memory. The buffer is modified:
// line ends and token ends are overwritten with zeros.
//
// `text` holds `textlen` bytes of data followed by one zero byte (see
// readtextfile). Neither scanner reads or moves `pos` past text[textlen], so a
// lying or truncated file cannot make a reader run off its buffer.

// Sets `line` to text + pos and advances pos over at most maxlen characters:
// the first line feed is replaced by a zero and pos stops just past it. Without
// a line feed in reach, pos moves on by maxlen (or to the end of the data) and
// nothing is terminated. Returns false when pos was already at the end of the
// data (line then points at the final zero).
bool sgets(char*& line, int maxlen, int& pos, char* text, int textlen);

// Reads one float token starting at text + pos, consuming at most maxlen
// characters (each counted into pos). Space, tab, line feed and zero bytes
// separate tokens; leading separators are skipped; the first separator after
// the token is zeroed and consumed. A carriage return is not a separator.
// Returns the "%f" scan result (1 on success); value is written only then.
int sgetf(int maxlen, int& pos, char* text, float& value, int textlen);

// Reads the whole file `path` through the engine's file access into buf and
// appends one zero byte; the data length is buf.size() - 1. False (buf empty)
// when nothing could be read.
bool readtextfile(const char* path, std::vector<char>& buf);

// Takes the lines of a buffer one by one with sgets, at most maxlen
// characters each. A line cut at the limit without a line feed is terminated
// only while it is scanned, so no scan runs on into the next line; the rest of
// it is read as the next line.
class LineReader {
public:
    LineReader(char* text, int len, int maxlen = 512) : text(text), len(len), maxlen_(maxlen) {}
    ~LineReader() { restore(); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False at the end of the data (line then points at the final zero).
    bool next();
    // The next line, or the final zero at the end of the data.
    const char* nextline() {
        next();
        return line;
    }

    char* text;
    int len;
    int pos = 0;
    char* line = nullptr;

    // Puts back the character a cut line had overwritten.
    void restore();

private:
    int maxlen_;
    int cut_ = -1;
    char saved_ = 0;
};

// What a reader of one of these files says about it: each error is reported
// as one line through the log's report channel (platform/base/log.h), in the
// words the format's documents give, and counted. The model readers report
// on standard output, and the MD5 mesh reader's version message on standard
// error.
struct sReadErrors {
    int errors = 0;
    void error(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void errorOnStderr(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};
