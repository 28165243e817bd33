/*
 * Renders a set of characters from a font into one texture page and writes the matching BMFont
 * text description. Each character becomes a Cell, which is measured, packed, painted and then
 * described, in that order, because painting and the text both use the positions that packing
 * stored. Both files reach the sink only at the very end, so a failed build adds neither.
 */
#include "bmfont_builder.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "assetsink.h"
#include "platform/text/system_font.h"
#include "platform/base/utf8.h"

namespace assetgen {
namespace {

constexpr int kPadding = 2;  // between glyphs, so linear filtering never bleeds a neighbour in

// A width of 0 marks a character without ink, such as a space: it is neither packed nor painted
// but still gets its char line. x and y are set by pack.
struct Cell {
    char32_t cp = 0;
    engine::SystemFont::Glyph glyph;
    int w = 0, h = 0;  // glyph plus outline ring
    int x = 0, y = 0;
};

// Shelf packing, tallest first; false when the cells do not fit.
bool pack(std::vector<Cell*>& cells, int W, int H) {
    // A failed attempt may leave some positions set; the next attempt starts over and overwrites
    // them.
    int x = kPadding, y = kPadding, shelf = 0;
    for (Cell* c : cells) {
        if (c->w == 0) continue;
        if (c->w + 2 * kPadding > W) return false;
        // With W = 64, a 30-wide cell goes to x = 2 and moves x to 34. A second one would need 34
        // + 30 + 2 = 66, so it opens a new shelf below the tallest cell of this one.
        if (x + c->w + kPadding > W) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        if (y + c->h + kPadding > H) return false;
        c->x = x;
        c->y = y;
        x += c->w + kPadding;
        shelf = std::max(shelf, c->h);
    }
    return true;
}

// Paints the glyph's ring and fill into the page at the cell.
void paintCell(Canvas& page, const Cell& c, int outline, Rgba fill, Rgba outlineColor) {
    const auto& g = c.glyph;
    // Points outside the glyph bitmap read as empty, because ring pixels sample beyond its edges.
    auto cov = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= g.width || y >= g.height) return 0;
        return g.coverage[size_t(y) * size_t(g.width) + size_t(x)] / 255.0f;
    };
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            int gx = x - outline, gy = y - outline;
            if (outline > 0) {
                // Dilated coverage with a soft edge one pixel wide.
                float o = 0;
                for (int dy = -outline; dy <= outline; ++dy)
                    for (int dx = -outline; dx <= outline; ++dx) {
                        // The weight falls with distance: for an outline of 2, a neighbour 1 px
                        // away counts fully, one 2 px away counts 0.5, and the corner at (2, 2)
                        // counts nothing.
                        float edge = std::clamp(outline + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                        if (edge > 0) o = std::max(o, cov(gx + dx, gy + dy) * edge);
                    }
                page.blend(c.x + x, c.y + y, outlineColor, o);
            }
            // The fill is blended after the ring so that it stays on top of it.
            page.blend(c.x + x, c.y + y, fill, cov(gx, gy));
        }
}

// The path of `target` as seen from the folder holding `from`.
std::string relativeTo(const std::string& from, const std::string& target) {
    auto split = [](const std::string& p) {
        std::vector<std::string> parts;
        size_t i = 0;
        while (i <= p.size()) {
            size_t j = p.find('/', i);
            if (j == std::string::npos) j = p.size();
            if (j > i) parts.push_back(p.substr(i, j - i));
            i = j + 1;
        }
        return parts;
    };
    std::vector<std::string> a = split(from), b = split(target);
    if (!a.empty()) a.pop_back();  // the .fnt itself
    // The target's last part is kept out of the shared prefix, so the file name always remains.
    // From "fonts/a.fnt", "fonts/a.png" gives "a.png" and "ui/a.png" gives "../ui/a.png".
    size_t common = 0;
    while (common < a.size() && common + 1 < b.size() && a[common] == b[common]) ++common;
    std::string out;
    for (size_t i = common; i < a.size(); ++i) out += "../";
    for (size_t i = common; i < b.size(); ++i) out += b[i] + (i + 1 < b.size() ? "/" : "");
    return out;
}

std::string baseName(const std::string& p) {
    size_t s = p.rfind('/');
    std::string b = s == std::string::npos ? p : p.substr(s + 1);
    size_t dot = b.rfind('.');
    return dot == std::string::npos ? b : b.substr(0, dot);
}

// A plain threshold: everything from U+2E80 up counts, whatever its script, and so gets no
// kerning.
bool isCJK(char32_t c) { return c >= 0x2E80; }

}  // namespace

bool buildBitmapFont(AssetSink& sink, const std::string& fntName, const std::string& pngName,
                     const std::string& ttfPath, int pixelSize, const std::string& charset, int outline, Rgba fill,
                     Rgba outlineColor, int maxTextureSize) {
    const char* who = fntName.c_str();
    if (pixelSize < 1 || pixelSize > 512 || outline < 0 || outline > 16 || maxTextureSize < 16) {
        std::fprintf(stderr, "kestu_assetgen: %s: bad font parameters\n", who);
        return false;
    }
    std::shared_ptr<engine::SystemFont> font = engine::SystemFont::forName(ttfPath);
    // An empty path accepts whichever faces were found, but a named font must really be in use, or
    // a fallback would silently take its place.
    if (!font->hasFaces() || (!ttfPath.empty() && !font->usesRequestedFace())) {
        std::fprintf(stderr, "kestu_assetgen: %s: cannot open font %s\n", who, ttfPath.c_str());
        return false;
    }

    // The set removes duplicates and fixes code point order, which the char lines follow. Space
    // and '?' are included even if the charset lacks them.
    std::set<char32_t> wanted = {U' ', U'?'};
    for (char32_t c : engine::decodeUtf8(charset))
        if (c >= 0x20 && c != 0x7F) wanted.insert(c);

    std::vector<Cell> cells;
    cells.reserve(wanted.size());
    for (char32_t cp : wanted) {
        Cell c;
        c.cp = cp;
        // A character without a glyph is reported and skipped; it does not fail the build.
        if (!font->render(cp, pixelSize, c.glyph)) {
            std::fprintf(stderr, "kestu_assetgen: %s: no face has U+%04X, left out\n", who, unsigned(cp));
            continue;
        }
        if (!c.glyph.coverage.empty()) {
            c.w = c.glyph.width + 2 * outline;
            c.h = c.glyph.height + 2 * outline;
        }
        cells.push_back(std::move(c));
    }
    // Pointers are taken only once `cells` has stopped growing, since a later push_back could move
    // the cells. Sorting the pointers leaves `cells` itself in code point order.
    std::vector<Cell*> order;
    for (Cell& c : cells) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [](const Cell* a, const Cell* b) { return a->h > b->h; });

    // The smallest power-of-two page that holds everything, growing the
    // shorter side first.
    int W = 16, H = 16;
    // Pages grow 16x16, 32x16, 32x32, 64x32 and so on. The limit is tested after each doubling, so
    // with a limit of 100 the largest page tried is 64x64.
    while (!pack(order, W, H)) {
        if (W <= H) W *= 2;
        else H *= 2;
        if (W > maxTextureSize || H > maxTextureSize) {
            std::fprintf(stderr, "kestu_assetgen: %s: %zu glyphs do not fit a %d px page\n", who, cells.size(),
                         maxTextureSize);
            return false;
        }
    }
    Canvas page(W, H);
    for (const Cell& c : cells)
        if (c.w > 0) paintCell(page, c, outline, fill, outlineColor);

    engine::SystemFont::Metrics m = font->metrics(pixelSize);
    std::string fnt;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=%d,%d outline=%d\n",
                  baseName(ttfPath.empty() ? "DejaVuSans" : ttfPath).c_str(), pixelSize, kPadding, kPadding, outline);
    fnt += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                  m.lineHeight + 2 * outline, m.ascent + outline, W, H);
    fnt += line;
    fnt += "page id=0 file=\"" + relativeTo(fntName, pngName) + "\"\n";
    std::snprintf(line, sizeof line, "chars count=%zu\n", cells.size());
    fnt += line;
    // The cell starts `outline` px before the glyph's ink on every side; the
    // advance makes room for one ring, so the next glyph's ring lies over
    // this one's, never over its ink, and the letters keep the face's own
    // spacing (with two rings' room the text reads letter-spaced).
    for (const Cell& c : cells) {
        // yoffset is the cell's top, not the ink's. With ascent 30, outline 2 and top 22, the base
        // is 32 and the ink starts at 10, so the cell starts at 8, which is 30 - 22.
        const auto& g = c.glyph;
        std::snprintf(line, sizeof line,
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      unsigned(c.cp), c.x, c.y, c.w, c.h, c.w ? g.left : 0, c.w ? m.ascent - g.top : 0,
                      int(std::lround(g.advance)) + outline);
        fnt += line;
    }
    // Kerning pairs among the Latin-like characters; CJK faces space evenly.
    std::vector<std::string> kerns;
    for (const Cell& a : cells)
        for (const Cell& b : cells) {
            if (isCJK(a.cp) || isCJK(b.cp) || a.cp == ' ' || b.cp == ' ') continue;
            int k = int(std::lround(font->kerning(a.glyph, b.glyph, pixelSize)));
            // Pairs that round to zero are dropped, so a kerning of 0.4 px writes no line.
            if (!k) continue;
            std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%d\n", unsigned(a.cp), unsigned(b.cp),
                          k);
            kerns.push_back(line);
        }
    // The lines were collected first because their count has to precede them.
    if (!kerns.empty()) {
        std::snprintf(line, sizeof line, "kernings count=%zu\n", kerns.size());
        fnt += line;
        for (const auto& k : kerns) fnt += k;
    }
    sink.addPng(pngName, page);
    sink.addText(fntName, fnt);
    return true;
}

}  // namespace assetgen
