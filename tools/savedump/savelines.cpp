/*
 * Converts between a player's progress object and lines of text, in both directions. Printing
 * walks the object's fields and writes one line for each value. Reading takes a single line,
 * splits it into words, finds the keyword in a small table, parses the numbers and stores the
 * result through the same accessors. Each call to apply stands alone, so the caller feeds lines
 * one by one and decides what to do after an error.
 */
#include "savelines.h"
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace savelines {

void print(const cUserPlay3& user, std::FILE* out) {
    std::fprintf(out, "money %d\n", user.money.Value());
    for (int i = 0; i < kLevelCount; ++i) std::fprintf(out, "level %d %d\n", i, user.levels[i].Value());
    for (int i = 0; i < cUserPlay3::kCostumeCount; ++i)
        std::fprintf(out, "costume %d %d\n", i, user.costumes[i].Value());
    // The "selected" line carries user.costume, a single index, while the "costume" lines above
    // carry the user.costumes array.
    std::fprintf(out, "selected %d\nlanguage %d\nsound %d\nbestko %d\n", user.costume, user.language,
                 user.soundon ? 1 : 0, user.bestko.Value());
}

namespace {

// A signed decimal that fits 32 bits, nothing around it.
bool toInt(const std::string& s, int32_t& out) {
    const char* p = s.c_str();
    const char* digits = *p == '-' ? p + 1 : p;
    // strtoll would skip leading white space and accept a plus sign, so "+5" has to be turned away
    // here, as do "" and a lone "-".
    if (*digits < '0' || *digits > '9') return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    // errno catches overflow of long long, *end catches trailing text as in "12x", and the
    // comparisons catch values such as 2147483648.
    if (errno || *end || v < INT32_MIN || v > INT32_MAX) return false;
    out = int32_t(v);
    return true;
}

// The words of a line split at single spaces (two spaces make an empty
// word, which no number parses from).
std::vector<std::string> words(const std::string& line) {
    // Starting with one empty word keeps w.back() valid and means callers can read w[0] even for
    // an empty line.
    std::vector<std::string> w(1);
    for (char c : line) {
        if (c == ' ') w.emplace_back();
        else w.back() += c;
    }
    return w;
}

struct Field {
    const char* key;
    int indexCount;  // 0: no index; else the index lies in 0 .. indexCount - 1
};

}  // namespace

bool apply(cUserPlay3& user, int languageCount, const std::string& line, std::string& error) {
    if (line.empty()) return true;
    const Field fields[] = {{"money", 0},    {"level", kLevelCount}, {"costume", cUserPlay3::kCostumeCount},
                            {"selected", 0}, {"language", 0},        {"sound", 0},
                            {"bestko", 0}};
    const std::vector<std::string> w = words(line);
    const Field* f = nullptr;
    for (const Field& c : fields)
        if (w[0] == c.key) f = &c;
    if (!f) return error = "unknown field '" + w[0] + "'", false;
    // The keyword counts as a word: "level 3 40" has three, "money 5" two.
    const size_t want = f->indexCount ? 3 : 2;
    if (w.size() != want)
        return error = "'" + w[0] + "' takes " + (f->indexCount ? "an index and a number" : "one number"), false;
    int32_t index = 0, value = 0;
    if (f->indexCount && (!toInt(w[1], index) || index < 0 || index >= f->indexCount))
        return error =
                   "'" + w[0] + "' index must be 0 to " + std::to_string(f->indexCount - 1) + ", not '" + w[1] + "'",
               false;
    if (!toInt(w.back(), value)) return error = "'" + w.back() + "' is not a 32-bit whole number", false;
    const std::string key = w[0];
    if (key == "selected" && (value < 0 || value >= cUserPlay3::kCostumeCount))
        return error = "selected must be 0 to " + std::to_string(cUserPlay3::kCostumeCount - 1), false;
    if (key == "language" && (value < 0 || value >= languageCount))
        return error = "language must be 0 to " + std::to_string(languageCount - 1), false;
    if (key == "sound" && value != 0 && value != 1) return error = "sound must be 0 or 1", false;
    // Every check comes before this first write, which is what leaves user unchanged on failure.
    // The last else takes any remaining keyword, so a new table entry needs its own branch or it
    // would overwrite bestko.
    if (key == "money") user.money.Value(value);
    else if (key == "level") user.levels[index].Value(value);
    else if (key == "costume") user.costumes[index].Value(value);
    else if (key == "selected") user.costume = value;
    else if (key == "language") user.language = value;
    else if (key == "sound") user.soundon = value == 1;
    else user.bestko.Value(value);
    return true;
}

}  // namespace savelines
