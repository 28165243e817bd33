/*
 * Turns a list of archive records into text, turns such text back into records, and reports how
 * two lists differ. Writing and parsing share one header, one rule for names and one byte-wise
 * name order, so a change to any of them must suit both. Both build their result in a local and
 * move it to the caller only on success, leaving a reason in `why` otherwise. Comparing sorts
 * copies of its two lists and walks them side by side.
 */
#include "platform/files/archive_manifest.h"
#include <algorithm>
#include <cstdio>

namespace engine {
namespace manifest {

const char* const kEntryName = "Resources.manifest";

namespace {

const std::string kHeader = "kestu-archive-manifest 1\n";
constexpr size_t kCrcDigits = 8;
// 2^64 has 20 digits; no entry comes near that, but the reader must not overflow.
constexpr size_t kMaxSizeDigits = 19;

// A name the game could ask for: relative, one line, inside the data folders.
bool listable(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up pass; as a signed char they would be negative and
    // count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Two slashes in a row make end equal start, so a//b is refused for its empty part and
        // a/../b for its middle one, while a..b passes.
        if (end == start || (end - start == 2 && name.compare(start, 2, "..") == 0)) return false;
        start = end + 1;
    }
    return true;
}

bool byName(const ArchiveRecord& a, const ArchiveRecord& b) { return a.name < b.name; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One "<crc> <size> <name>" line without its newline.
bool parseLine(const std::string& line, ArchiveRecord& r, std::string& why) {
    // The shortest valid line has 12 characters: 8 digits, a space, one size digit, a space and
    // one name character. Checking this first keeps the fixed indexes below inside the line.
    if (line.size() < kCrcDigits + 4 || line[kCrcDigits] != ' ') {
        why = "it is not \"<crc> <size> <name>\"";
        return false;
    }
    r.crc = 0;
    for (size_t i = 0; i < kCrcDigits; ++i) {
        const int d = hexDigit(line[i]);
        if (d < 0) {
            why = "its CRC is not 8 lower-case hex digits";
            return false;
        }
        r.crc = (r.crc << 4) | uint32_t(d);
    }
    const size_t sizeAt = kCrcDigits + 1, space = line.find(' ', sizeAt);
    const size_t digits = space == std::string::npos ? 0 : space - sizeAt;
    // A lone 0 is accepted but 007 is not, so a size has one spelling. Nineteen nines still fit in
    // 64 bits, so digits cannot overflow the sum below.
    bool plain = digits > 0 && digits <= kMaxSizeDigits && !(digits > 1 && line[sizeAt] == '0');
    r.size = 0;
    for (size_t i = 0; plain && i < digits; ++i) {
        const char c = line[sizeAt + i];
        plain = c >= '0' && c <= '9';
        r.size = r.size * 10 + uint64_t(c - '0');
    }
    if (!plain) {
        why = "its size is not a plain decimal number";
        return false;
    }
    // Everything after the second space is the name, which may itself hold spaces: "0000002a 5 a
    // b" names "a b".
    r.name = line.substr(space + 1);
    if (!listable(r.name)) {
        why = "its name is not one the game can ask for";
        return false;
    }
    return true;
}

void addProblem(std::vector<Problem>& out, const std::string& name, const std::string& why) {
    out.push_back({name, why});
}

// Size and CRC of an entry found in both.
void compareRecord(const ArchiveRecord& dir, const ArchiveRecord& listed, std::vector<Problem>& out) {
    if (dir.size != listed.size)
        addProblem(
            out, dir.name,
            "its size " + std::to_string(dir.size) + " differs from the manifest's " + std::to_string(listed.size));
    else if (dir.crcKnown && dir.crc != listed.crc) addProblem(out, dir.name, "its CRC differs from the manifest's");
}

}  // namespace

bool write(std::vector<ArchiveRecord> records, std::string& out, std::string& why) {
    std::sort(records.begin(), records.end(), byName);
    std::string text = kHeader;
    for (size_t i = 0; i < records.size(); ++i) {
        const ArchiveRecord& r = records[i];
        if (!listable(r.name) || r.name == kEntryName) {
            why = "the name '" + r.name + "' cannot be listed";
            return false;
        }
        // Sorting has put equal names side by side, so looking at the previous record is enough to
        // find a repeat.
        if (i > 0 && records[i - 1].name == r.name) {
            why = "the name '" + r.name + "' appears twice";
            return false;
        }
        char crc[kCrcDigits + 1];
        std::snprintf(crc, sizeof crc, "%08x", unsigned(r.crc));
        text += std::string(crc) + " " + std::to_string(r.size) + " " + r.name + "\n";
    }
    out = std::move(text);
    return true;
}

bool parse(const uint8_t* data, size_t size, std::vector<ArchiveRecord>& out, std::string& why) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.compare(0, kHeader.size(), kHeader) != 0) {
        why = "it does not begin with \"" + kHeader.substr(0, kHeader.size() - 1) + "\"";
        return false;
    }
    std::vector<ArchiveRecord> records;
    size_t at = kHeader.size(), lineNo = 1;
    while (at < text.size()) {
        ++lineNo;
        const size_t end = text.find('\n', at);
        ArchiveRecord r;
        std::string lineWhy;
        // A line that parses must still sort strictly after the one before it, which refuses
        // repeats as well as disorder, by the same comparison write() sorts with.
        if (end == std::string::npos) lineWhy = "it does not end with a newline";
        else if (parseLine(text.substr(at, end - at), r, lineWhy) &&
                 ((!records.empty() && !(records.back().name < r.name)) || r.name == kEntryName))
            lineWhy = "its name is out of order, repeated or the manifest's own";
        if (!lineWhy.empty()) {
            why = "line " + std::to_string(lineNo) + ": " + lineWhy;
            return false;
        }
        records.push_back(std::move(r));
        at = end + 1;
    }
    out = std::move(records);
    return true;
}

std::vector<Problem> compare(const std::vector<ArchiveRecord>& directory, const std::vector<ArchiveRecord>& listed) {
    std::vector<ArchiveRecord> dir;
    size_t manifests = 0;
    for (const ArchiveRecord& r : directory)
        if (r.name != kEntryName) dir.push_back(r);
        else ++manifests;
    std::stable_sort(dir.begin(), dir.end(), byName);
    std::vector<ArchiveRecord> want = listed;
    std::stable_sort(want.begin(), want.end(), byName);
    std::vector<Problem> out;
    // A second manifest would never be read, and so never be checked.
    if (manifests > 1) addProblem(out, kEntryName, "it appears twice in the archive's directory");
    size_t d = 0, w = 0;
    while (d < dir.size() || w < want.size()) {
        // Repeats are tested first. With a, a, b in the directory and a, b in the manifest, a
        // meets a, the second a is reported as a repeat, and b still meets b. Tested later, that
        // second a would be reported as unlisted.
        if (d > 0 && d < dir.size() && dir[d].name == dir[d - 1].name) {
            addProblem(out, dir[d++].name, "it appears twice in the archive's directory");
        } else if (w > 0 && w < want.size() && want[w].name == want[w - 1].name) {
            addProblem(out, want[w++].name, "it appears twice in the manifest");
        } else if (w == want.size() || (d < dir.size() && dir[d].name < want[w].name)) {
            addProblem(out, dir[d++].name, "it is not in the archive's manifest");
        } else if (d == dir.size() || want[w].name < dir[d].name) {
            addProblem(out, want[w++].name, "it is missing from the archive");
        } else {
            // Both lists still have an entry here and neither name is smaller, so the names are
            // equal and both sides advance.
            compareRecord(dir[d++], want[w++], out);
        }
    }
    return out;
}

}  // namespace manifest
}  // namespace engine
