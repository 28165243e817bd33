#pragma once
#include <strings.h>
#include <cstddef>
#include <map>
#include <vector>

// A key=value string table parsed from a small text file.
//
// Format: lines end at '\n' (a '\r' stays part of its line); in a line every
// "/n" or "\n" pair becomes a space and a newline; a line starting with ';'
// is a comment; lines of at most 2 bytes, and lines without '=', define
// nothing; otherwise the key is everything before the first '=' and the
// value everything after it, untrimmed, less one '"' right after the '='
// and one '"' at the very end of the line. The first definition of a key
// (compared without regard to case) wins.
//
// Data contract: keys and values are NUL-terminated pieces of one owned
// buffer (file size + 10 bytes, zero-filled) and live as long as the table.
// Input is untrusted: files above kMaxBytes are refused, and at most
// kMaxKeys keys are kept.
class xnExtstrMini {
public:
    static constexpr int kMaxBytes = 1 << 20;
    static constexpr size_t kMaxKeys = 4096;

    // Reads the named file through the engine's file utilities (search
    // paths, then the resource archive); null when it cannot be read.
    static xnExtstrMini* Import(const char* path);
    // Parses a copy of the bytes; null for a negative, oversized or null
    // input.
    static xnExtstrMini* ImportFromMemory(const void* data, int length);

    // The value of `key`, or `key` itself when the table lacks it.
    const char* GetString(const char* key) const;
    bool has(const char* key) const;
    size_t size() const { return map_.size(); }
    // Releases the map, the buffer and the table itself.
    void Free();

private:
    struct CaseLess {
        bool operator()(const char* a, const char* b) const { return strcasecmp(a, b) < 0; }
    };
    xnExtstrMini() = default;
    ~xnExtstrMini() = default;
    void parseLine(char* line, size_t len);

    std::vector<char> buffer_;
    std::map<const char*, const char*, CaseLess> map_;
    bool full_ = false;
};
