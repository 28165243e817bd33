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
