/*
 * Turns the text of a .fnt file into glyph rectangles, kerning pairs and page paths, and loads the
 * page textures on demand. load() answers from a cache by file name or hands the file's bytes to
 * parse(), which splits each line into fields, collects the characters first and checks them
 * against the pages and page size at the end. Lookups then only read what parse() stored, except
 * pageTexture(), which fills textures_ and tried_ on first use. Those two vectors run parallel to
 * pages_, so pages_ must keep its size after parsing.
 */
#include "platform/text/bmfont.h"
#include <charconv>
#include <cstdio>
#include <string_view>
#include "platform/files/file_utils.h"
#include "platform/base/log.h"
#include "platform/gl/texture2d.h"

namespace engine {

namespace {

// Limits far beyond any real font; they keep damaged numbers from turning
// into huge allocations or coordinates.
constexpr int kMaxPages = 256;
// x and width may each reach this, so their sum stays at 32768 or less and cannot overflow an int.
constexpr int kMaxPageSize = 16384;
constexpr int kMaxMetric = 4096;
constexpr size_t kMaxFileSize = 64u << 20;
constexpr int kMaxLoggedSkips = 8;

// Both views point into the buffer given to parse(), so anything kept longer must be copied into a
// string.
struct Field {
    std::string_view key, value;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// "tag key=value key="quoted value" ..." into the tag and its fields.
std::string_view splitLine(std::string_view line, std::vector<Field>& fields) {
    fields.clear();
    size_t i = 0, n = line.size();
    while (i < n && isBlank(line[i])) ++i;
    size_t t0 = i;
    while (i < n && !isBlank(line[i])) ++i;
    std::string_view tag = line.substr(t0, i - t0);
    // Each pass reads one field and moves on by at least one character. A word without '=' becomes
    // a key with an empty value, and a blank after '=' ends the value: "x= 5" gives x with no
    // value, then a key "5".
    while (i < n) {
        while (i < n && isBlank(line[i])) ++i;
        if (i >= n) break;
        size_t k0 = i;
        while (i < n && line[i] != '=' && !isBlank(line[i])) ++i;
        Field f;
        f.key = line.substr(k0, i - k0);
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                size_t v0 = ++i;
                while (i < n && line[i] != '"') ++i;  // an unclosed quote runs to the end of the line
                f.value = line.substr(v0, i - v0);
                if (i < n) ++i;
            } else {
                size_t v0 = i;
                while (i < n && !isBlank(line[i])) ++i;
                f.value = line.substr(v0, i - v0);
            }
        }
        fields.push_back(f);
    }
    return tag;
}

// The pointer goes into `fields`, so it is good only until splitLine() refills the vector for the
// next line.
const Field* findField(const std::vector<Field>& fields, std::string_view key) {
    const Field* found = nullptr;
    for (const Field& f : fields)
        if (f.key == key) found = &f;  // the last one counts
    return found;
}

// The whole text must be the number: "12px" stops short of the end and fails, as do an empty value
// and a leading '+'. `out` changes only on success; lo and hi must fit an int for the cast.
bool toInt(std::string_view v, long lo, long hi, int& out) {
    long x = 0;
    const char* end = v.data() + v.size();
    auto r = std::from_chars(v.data(), end, x);
    if (r.ec != std::errc() || r.ptr != end || x < lo || x > hi) return false;
    out = int(x);
    return true;
}

// Reads an integer field: missing keeps `out` (ok unless required), bad or
// out of range fails.
bool intField(const std::vector<Field>& fields, std::string_view key, long lo, long hi, int& out, bool required,
              std::string& why) {
    const Field* f = findField(fields, key);
    if (!f) {
        if (required) why = "no " + std::string(key);
        return !required;
    }
    if (!toInt(f->value, lo, hi, out)) {
        why = "bad " + std::string(key) + " '" + std::string(f->value.substr(0, 32)) + "'";
        return false;
    }
    return true;
}

// Collapses "." and "x/.." segments and turns backslashes into slashes.
std::string normalisePath(std::string p) {
    for (char& c : p)
        if (c == '\\') c = '/';
    std::vector<std::string> parts;
    size_t i = 0;
    // With "fonts/ui/../a.png" the ".." removes "ui", leaving "fonts/a.png". A ".." with nothing
    // to remove is kept, so a path may still climb above its start.
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string seg = p.substr(i, j - i);
        if (seg == "..") {
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else parts.push_back(seg);
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        i = j + 1;
    }
    std::string out = (!p.empty() && p[0] == '/') ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) out += (k ? "/" : "") + parts[k];
    return out;
}

// A page named by an absolute path was made on another machine: only its
// file name can be found next to the .fnt.
std::string resolvePage(const std::string& fntFile, std::string page) {
    for (char& c : page)
        if (c == '\\') c = '/';
    bool absolute = (!page.empty() && page[0] == '/') || (page.size() > 1 && page[1] == ':');
    // "C:/art/a.png" for "fonts/ui.fnt" becomes "a.png" and then "fonts/a.png". Without a slash,
    // as in "C:a.png", rfind() gives npos, which wraps to 0 here and keeps the whole name.
    if (absolute) page = page.substr(page.rfind('/') + 1);
    std::string fnt = fntFile;
    for (char& c : fnt)
        if (c == '\\') c = '/';
    size_t slash = fnt.rfind('/');
    std::string dir = slash == std::string::npos ? "" : fnt.substr(0, slash + 1);
    return normalisePath(dir + page);
}

std::unordered_map<std::string, std::shared_ptr<BMFont>>& cache() {
    // Never deleted, so static destruction at exit does not empty the map and release textures
    // through it.
    static auto* c = new std::unordered_map<std::string, std::shared_ptr<BMFont>>();
    return *c;
}

// The first character fills the high half, so order matters: 65 then 86 gives 0x4100000056, while
// 86 then 65 is another key.
uint64_t pairKey(char32_t a, char32_t b) { return uint64_t(a) << 32 | b; }

}  // namespace

std::shared_ptr<BMFont> BMFont::parse(const uint8_t* data, size_t size, const std::string& fntFile) {
    const char* name = fntFile.c_str();
    if (!data || size == 0) {
        logError("font %s: empty file", name);
        return nullptr;
    }
    if (size > kMaxFileSize) {
        logError("font %s: %zu bytes is too large for a font description", name, size);
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<BMFont> font(new BMFont());
    font->file_ = fntFile;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    bool haveCommon = false;
    int declaredPages = 0;
    std::vector<std::pair<char32_t, BMGlyph>> chars;
    std::vector<Field> fields;
    int skipped = 0, lineNo = 0;
    // Every skip is counted but only the first eight are logged; the rest are summed up after the
    // last check.
    auto skip = [&](const std::string& why) {
        if (++skipped <= kMaxLoggedSkips) logError("font %s: line %d skipped: %s", name, lineNo, why.c_str());
    };

    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        // A last line without a newline gets nl = size, so pos passes the end and the loop stops.
        pos = nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view tag = splitLine(line, fields);
        std::string why;
        if (tag == "common") {
            int lh = 0, base = -1, sw = 0, sh = 0, pages = 0;
            if (!intField(fields, "lineHeight", 1, kMaxMetric, lh, true, why) ||
                !intField(fields, "base", -kMaxMetric, kMaxMetric, base, false, why) ||
                !intField(fields, "scaleW", 1, kMaxPageSize, sw, true, why) ||
                !intField(fields, "scaleH", 1, kMaxPageSize, sh, true, why) ||
                !intField(fields, "pages", 0, kMaxPages, pages, false, why)) {
                skip(why);
                continue;
            }
            font->lineHeight_ = lh;
            // A missing base keeps -1, so it falls back to the line height, as does any negative
            // one.
            font->base_ = base < 0 ? lh : base;
            font->scaleW_ = sw;
            font->scaleH_ = sh;
            declaredPages = pages;
            haveCommon = true;
        } else if (tag == "page") {
            int id = 0;
            const Field* file = findField(fields, "file");
            if (!intField(fields, "id", 0, kMaxPages - 1, id, true, why)) {
                skip(why);
                continue;
            }
            if (!file || file->value.empty()) {
                skip("page without a file");
                continue;
            }
            // Pages may come in any order: id 2 first makes three slots, with 0 and 1 empty until
            // named. An empty string marks an unnamed page from here on. The id limit bounds the
            // growth.
            if (size_t(id) >= font->pages_.size()) font->pages_.resize(size_t(id) + 1);
            font->pages_[size_t(id)] = resolvePage(fntFile, std::string(file->value));
        } else if (tag == "char") {
            int id = 0;
            BMGlyph g;
            if (!intField(fields, "id", 0, 0x10FFFF, id, true, why) ||
                !intField(fields, "x", 0, kMaxPageSize, g.x, true, why) ||
                !intField(fields, "y", 0, kMaxPageSize, g.y, true, why) ||
                !intField(fields, "width", 0, kMaxPageSize, g.width, true, why) ||
                !intField(fields, "height", 0, kMaxPageSize, g.height, true, why) ||
                !intField(fields, "xoffset", -kMaxMetric, kMaxMetric, g.xoffset, false, why) ||
                !intField(fields, "yoffset", -kMaxMetric, kMaxMetric, g.yoffset, false, why) ||
                !intField(fields, "xadvance", -kMaxMetric, kMaxMetric, g.xadvance, true, why) ||
                !intField(fields, "page", 0, kMaxPages - 1, g.page, false, why)) {
                skip(why);
                continue;
            }
            chars.emplace_back(char32_t(id), g);
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!intField(fields, "first", 0, 0x10FFFF, first, true, why) ||
                !intField(fields, "second", 0, 0x10FFFF, second, true, why) ||
                !intField(fields, "amount", -kMaxMetric, kMaxMetric, amount, true, why)) {
                skip(why);
                continue;
            }
            // Zero amounts need no entry, as kerning() returns 0 for an unknown pair.
            if (amount) font->kernings_[pairKey(char32_t(first), char32_t(second))] = amount;
        }
        // info, chars, kernings and unknown tags carry nothing the layout needs.
    }

    if (!haveCommon) {
        logError("font %s: refused, no usable common line", name);
        return nullptr;
    }
    for (int p = int(font->pages_.size()); p < declaredPages; ++p)
        logError("font %s: page %d is declared but not named", name, p);
    for (size_t p = 0; p < font->pages_.size(); ++p)
        if (font->pages_[p].empty()) logError("font %s: page %zu is not named", name, p);

    // Checked once everything is read: the common line may come after the characters.
    lineNo = 0;
    for (auto& [cp, g] : chars) {
        char buf[96];
        if (size_t(g.page) >= font->pages_.size() || font->pages_[size_t(g.page)].empty()) {
            std::snprintf(buf, sizeof buf, "character %u on missing page %d", unsigned(cp), g.page);
            skip(buf);
            continue;
        }
        // The far edge may touch the page's border: on a page 256 wide, x 250 with width 6 fits
        // and width 7 is skipped.
        if (g.x + g.width > font->scaleW_ || g.y + g.height > font->scaleH_) {
            std::snprintf(buf, sizeof buf, "character %u lies outside the %dx%d page", unsigned(cp), font->scaleW_,
                          font->scaleH_);
            skip(buf);
            continue;
        }
        font->glyphs_.emplace(cp, g);  // the first definition wins
    }
    if (skipped > kMaxLoggedSkips) logError("font %s: %d more lines skipped", name, skipped - kMaxLoggedSkips);
    if (font->glyphs_.empty()) {
        logError("font %s: refused, no usable characters", name);
        return nullptr;
    }
    // Sized only now that pages_ is final; pageTexture() indexes both with the page number.
    font->textures_.assign(font->pages_.size(), nullptr);
    font->tried_.assign(font->pages_.size(), false);
    return font;
}

std::shared_ptr<BMFont> BMFont::load(const std::string& fntFile) {
    // The name is compared as given, so two spellings of one path load two fonts. Failures are not
    // cached, and the next call reads the file again.
    auto it = cache().find(fntFile);
    if (it != cache().end()) return it->second;
    std::vector<uint8_t> bytes;
    if (!FileUtils::instance().getData(fntFile, bytes)) {
        logError("font %s: file not found", fntFile.c_str());
        return nullptr;
    }
    std::shared_ptr<BMFont> font = parse(bytes.data(), bytes.size(), fntFile);
    if (!font) return nullptr;
    // Missing page files are only logged; the font is still cached and its metrics stay usable.
    for (size_t p = 0; p < font->pages_.size(); ++p)
        if (!font->pages_[p].empty() && !FileUtils::instance().isFileExist(font->pages_[p]))
            logError("font %s: page file %s not found", fntFile.c_str(), font->pages_[p].c_str());
    cache()[fntFile] = font;
    return font;
}

void BMFont::purgeCache() { cache().clear(); }

BMFont::~BMFont() {
    // Gives back the references pageTexture() took; pages that were never loaded or that failed
    // are null.
    for (Texture2D* t : textures_)
        if (t) t->release();
}

const std::string& BMFont::pageFile(int page) const {
    // Static, so the reference returned for an unknown page outlives the call.
    static const std::string none;
    return page >= 0 && size_t(page) < pages_.size() ? pages_[size_t(page)] : none;
}

// The pointer lives as long as the font, since glyphs_ does not change after parse().
const BMGlyph* BMFont::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFont::kerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) return 0;
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

Texture2D* BMFont::pageTexture(int page) const {
    if (page < 0 || size_t(page) >= pages_.size() || pages_[size_t(page)].empty()) return nullptr;
    size_t p = size_t(page);
    if (!tried_[p]) {
        // Set before loading, so a failure is remembered too and neither retried nor logged again.
        tried_[p] = true;
        textures_[p] = TextureCache::instance().addImage(pages_[p]);
        if (textures_[p]) textures_[p]->retain();
        else logError("font %s: page %d (%s) could not be loaded", file_.c_str(), page, pages_[p].c_str());
    }
    return textures_[p];
}

}  // namespace engine
