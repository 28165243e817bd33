/*
 * Lays out text and shows it through two kinds of label: one draws quads cut from a bitmap font's
 * pages, the other rasterises with FreeType into a texture of its own. Both decode UTF-8 and pass
 * through layoutText, which sees a font only as advance and kerning callbacks, so wrapping and
 * alignment follow the same rules. System fonts are cached by name, and FreeType work on them runs
 * under one lock. The FreeType label keeps its pixels in memory, so its texture can be made once a
 * GL view exists and made again after the context is lost.
 */
#include "platform/label.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <GLES2/gl2.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include "platform/bmfont.h"
#include "platform/director.h"
#include "platform/file_utils.h"
#include "platform/gl_state.h"
#include "platform/log.h"
#include "platform/texture2d.h"

namespace engine {

// ---------------------------------------------------------------- text

std::u32string decodeUtf8(const std::string& s) {
    // Decoding does not fail: a malformed piece becomes one '?' and reading goes on. The result
    // has at most one code point per input byte.
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        size_t len = 0;
        char32_t cp = 0;
        // Bounds of the second byte rule out overlong forms, surrogates and
        // code points above U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 are left out because they could only start overlong ASCII.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            // A stray continuation byte or an impossible lead byte uses up just itself.
            out.push_back('?');
            ++i;
            continue;
        }
        size_t k = 1;
        for (; k < len && i + k < n; ++k) {
            unsigned char c = static_cast<unsigned char>(s[i + k]);
            // The offending byte is not consumed, so it is decoded afresh: E4 B8 41 becomes '?'
            // and then 'A'.
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(k == len ? cp : U'?');
        i += k;
    }
    return out;
}

namespace {

// Characters beside which a line may break without a space, among them Hangul, kana, ideographs
// and fullwidth forms. Emoji such as U+1F600 fall outside the ranges and hold together like
// letters.
bool isCJK(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool inSet(const char32_t* set, char32_t c) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

// Closing punctuation never starts a line, opening punctuation never ends one.
bool canBreakBetween(char32_t a, char32_t b) {
    static const char32_t kNoBreakBefore[] = U"!%),.:;?]}\u00B7\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D"
                                             U"\u300F\u3011\u3015\u301C\u30FC\uFF01\uFF05\uFF09\uFF0C\uFF0E"
                                             U"\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E";
    static const char32_t kNoBreakAfter[] = U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\uFF08\uFF3B\uFF5B";
    // The punctuation rules win over the CJK rule. Two neighbours that are both outside CJK never
    // break here, which keeps Latin words whole; spaces are handled by layoutText.
    if (inSet(kNoBreakBefore, b) || inSet(kNoBreakAfter, a)) return false;
    return isCJK(a) || isCJK(b);
}

}  // namespace

// Fills lines greedily, word by word. A wrapWidth of 0 or less turns wrapping off, and a word
// wider than the limit stays whole and overruns. Empty text yields no lines at all, while a lone
// newline yields two empty ones. With alignWidth 0 the lines align to the widest of them.
TextLayout layoutText(const std::u32string& in, float wrapWidth, TextAlignment align, const TextMeasure& m,
                      float alignWidth) {
    TextLayout out;
    std::u32string text;
    text.reserve(in.size());
    for (char32_t c : in)
        if (c != '\r') text.push_back(c == '\t' ? U' ' : c);
    if (text.empty()) return out;
    auto adv = [&](char32_t c) { return m.advance ? m.advance(c) : 0.0f; };
    auto kern = [&](char32_t a, char32_t b) { return m.kerning ? m.kerning(a, b) : 0.0f; };

    std::vector<TextLayout::Placed> line;
    std::vector<float> offsets;
    // pen is where the last word ended, lineEnd the width to record, and pending the width of
    // spaces seen since that word.
    float pen = 0, lineEnd = 0, pending = 0;
    bool hasWord = false;
    char32_t prev = 0;
    // Closes the current line, even an empty one, and starts the next. Glyphs get their line
    // number here, since a word's line is settled only once it has been placed.
    auto finish = [&] {
        int index = int(out.lineWidths.size());
        out.lineWidths.push_back(lineEnd);
        for (auto& p : line) {
            p.line = index;
            out.glyphs.push_back(p);
        }
        line.clear();
        pen = lineEnd = pending = 0;
        hasWord = false;
        prev = 0;
    };

    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        char32_t c = text[i];
        if (c == '\n') {
            finish();
            ++i;
            continue;
        }
        if (c == ' ') {
            // Spaces are held back until a word follows, so those at the end of a line add nothing
            // to its width. Clearing prev stops kerning across the gap.
            pending += adv(' ');
            prev = 0;
            ++i;
            continue;
        }
        // A word: characters up to the next space, newline or break opportunity.
        size_t j = i + 1;
        while (j < n && text[j] != '\n' && text[j] != ' ' && !canBreakBetween(text[j - 1], text[j])) ++j;
        offsets.clear();
        float w = 0;
        for (size_t k = i; k < j; ++k) {
            // Added before the offset is stored, so the kerning shifts this glyph and those after
            // it.
            if (k > i) w += kern(text[k - 1], text[k]);
            offsets.push_back(w);
            w += adv(text[k]);
        }
        // Kerning with the previous word applies only where the two touch, as between CJK
        // characters.
        float start = pen + pending + (prev && pending == 0 ? kern(prev, text[i]) : 0.0f);
        // With pen 40, pending 5, a word of 20 and a limit of 60, the end would be 65, so the word
        // starts the next line at 0 and the old line records 40. hasWord keeps a too-wide first
        // word from leaving an empty line before it. The 0.01 absorbs float rounding.
        if (hasWord && wrapWidth > 0 && start + w > wrapWidth + 0.01f) {
            finish();  // the spaces before the word go with the break
            start = 0;
        }
        for (size_t k = i; k < j; ++k) line.push_back({text[k], start + offsets[k - i], 0});
        pen = lineEnd = start + w;
        pending = 0;
        hasWord = true;
        prev = text[j - 1];
        i = j;
    }
    // The last line has no newline to close it.
    finish();

    out.lines = int(out.lineWidths.size());
    for (float lw : out.lineWidths) out.width = std::max(out.width, lw);
    float f = align == TextAlignment::Center ? 0.5f : align == TextAlignment::Right ? 1.0f : 0.0f;
    if (f > 0) {
        // Centring a line of 61 in a width of 100 shifts it by floor(39 * 0.5 + 0.5) = 20.
        float aw = alignWidth > 0 ? alignWidth : out.width;
        // Whole units keep glyphs on pixel boundaries.
        for (auto& g : out.glyphs) g.x += std::floor((aw - out.lineWidths[size_t(g.line)]) * f + 0.5f);
    }
    return out;
}

// ---------------------------------------------------------------- bitmap-font label

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
    std::shared_ptr<BMFont> font = BMFont::load(fntFile);
    if (!font) {
        logError("label: no font %s", fntFile.c_str());
        return nullptr;
    }
    auto* l = new LabelBMFont();
    l->font_ = std::move(font);
    l->text_ = text;
    l->width_ = width;
    l->align_ = alignment;
    // Needs font_ and the other fields in place, so it comes after them.
    l->relayout();
    l->autorelease();
    return l;
}

LabelBMFont::~LabelBMFont() = default;

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    width_ = width;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    align_ = alignment;
    relayout();
}

// Rebuilds the size, letters and quads from the current text, width and alignment. font_ is never
// null here, because create gives up without a font.
void LabelBMFont::relayout() {
    const BMFont& f = *font_;
    // May be null too; a missing character then takes no room and draws nothing.
    const BMGlyph* question = f.glyph('?');
    int missing = 0;
    auto glyphFor = [&](char32_t cp) -> const BMGlyph* {
        if (const BMGlyph* g = f.glyph(cp)) return g;
        return question;
    };
    // A font without a space still needs one: a quarter of the line.
    const BMGlyph* space = f.glyph(' ');
    // A line height of 30 without a space glyph gives 7.5, rounded to 8.
    float spaceAdvance = space ? float(space->xadvance) : std::round(f.lineHeight() / 4.0f);

    TextMeasure m;
    m.advance = [&](char32_t cp) {
        if (cp == ' ') return spaceAdvance;
        const BMGlyph* g = glyphFor(cp);
        return g ? float(g->xadvance) : 0.0f;
    };
    m.kerning = [&](char32_t a, char32_t b) { return float(f.kerning(a, b)); };
    TextLayout layout = layoutText(decodeUtf8(text_), width_, align_, m);

    float height = float(layout.lines * f.lineHeight());
    setContentSize({layout.width, height});
    letters_.clear();
    // Quads are grouped by page because one draw call uses one texture.
    quadsByPage_.assign(size_t(f.pageCount()), {});
    const float sw = float(f.scaleW()), sh = float(f.scaleH());
    for (const auto& p : layout.glyphs) {
        // Looked up without the fallback, so that substituted characters can be counted. Repeats
        // count again.
        const BMGlyph* g = f.glyph(p.cp);
        if (!g) {
            ++missing;
            g = question;
        }
        // A glyph without a picture has already done its part through its advance.
        if (!g || g->width == 0 || g->height == 0) continue;
        float top = height - float(p.line * f.lineHeight() + g->yoffset);
        float left = p.x + float(g->xoffset);
        float w = float(g->width), h = float(g->height);
        letters_.push_back({p.cp, g->page, left, top - h, w, h});
        float u0 = g->x / sw, u1 = (g->x + g->width) / sw;
        float v0 = g->y / sh, v1 = (g->y + g->height) / sh;  // v runs down the page
        // Corners go bottom left, bottom right, top left, top right, the same order LabelTTF::draw
        // uses.
        TexturedQuad q;
        q.pos[0] = {left, top - h};
        q.uv[0] = {u0, v1};
        q.pos[1] = {left + w, top - h};
        q.uv[1] = {u1, v1};
        q.pos[2] = {left, top};
        q.uv[2] = {u0, v0};
        q.pos[3] = {left + w, top};
        q.uv[3] = {u1, v0};
        quadsByPage_[size_t(g->page)].push_back(q);
    }
    if (missing)
        logError("label: %d character(s) of \"%.40s\" not in font %s, shown as '?'", missing, text_.c_str(),
                 f.file().c_str());
}

void LabelBMFont::draw(const Affine& toWorld) {
    Color3B c = displayedColor();
    Color4B tint{c.r, c.g, c.b, displayedOpacity()};
    if (tint.a == 0) return;
    for (size_t p = 0; p < quadsByPage_.size(); ++p) {
        const auto& quads = quadsByPage_[p];
        if (quads.empty()) continue;
        // Asked for at each draw rather than kept in the label; a page without a texture is
        // skipped and the others still draw.
        Texture2D* t = font_->pageTexture(int(p));
        if (!t || !t->name) continue;
        drawTexturedQuads(toWorld, t->name, quads.data(), quads.size(), tint);
    }
}

// ---------------------------------------------------------------- system fonts

namespace {

// The order is the fallback order: render tries the second face for characters the first one
// lacks.
const char* const kDefaultFaces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

// One lock for the library and every face: FreeType objects are not thread safe.
std::mutex& ftMutex() {
    // Never freed, so a font destroyed during program exit can still lock it.
    static auto* m = new std::mutex();
    return *m;
}

FT_Library ftLibrary() {
    // Tried once. After a failure it stays null, and forName then returns fonts without faces.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) {
            logError("system font: FreeType could not be initialised");
            return FT_Library(nullptr);
        }
        return l;
    }();
    return lib;
}

}  // namespace

// faces and sizes run in parallel by index; add extends both together.
struct SystemFont::Impl {
    std::vector<FT_Face> faces;
    std::vector<int> sizes;
    // FreeType reads a memory face from the caller's buffer without copying it, so the bytes must
    // outlive the face.
    std::vector<std::vector<uint8_t>> blobs;  // memory faces read from the archive
    bool requested = false;

    // Call with ftMutex held. A face is shared by labels of different sizes, so the size must be
    // set before each use; the stored value skips repeats.
    void setSize(size_t i, int px) {
        if (sizes[i] == px) return;
        FT_Set_Pixel_Sizes(faces[i], 0, FT_UInt(px));
        sizes[i] = px;
    }
    bool add(FT_Face f) {
        if (!f) return false;
        faces.push_back(f);
        sizes.push_back(0);
        return true;
    }
};

SystemFont::SystemFont() : impl_(new Impl()) {}

SystemFont::~SystemFont() {
    std::lock_guard<std::mutex> lock(ftMutex());
    // Faces are closed in the body, before impl_ and the blobs behind its memory faces are
    // released.
    for (FT_Face f : impl_->faces) FT_Done_Face(f);
}

// Returns the shared font for a name, loading it on first request. The cache also keeps fonts
// whose requested file failed, so that failure is logged once per name. The lock is held
// throughout, so nothing in here may call render, metrics or kerning, which take it too.
std::shared_ptr<SystemFont> SystemFont::forName(const std::string& name) {
    std::lock_guard<std::mutex> lock(ftMutex());
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<SystemFont>>();
    auto it = cache->find(name);
    if (it != cache->end()) return it->second;

    std::shared_ptr<SystemFont> font(new SystemFont());
    Impl& im = *font->impl_;
    FT_Library lib = ftLibrary();
    if (lib && !name.empty()) {
        FT_Face f = nullptr;
        // The name is tried as a plain path first, then through FileUtils. If the path found there
        // cannot be opened directly, the file's bytes are read into memory instead.
        if (access(name.c_str(), R_OK) == 0) {
            if (FT_New_Face(lib, name.c_str(), 0, &f)) f = nullptr;
        } else if (FileUtils::instance().isFileExist(name)) {
            std::string full = FileUtils::instance().fullPathForFilename(name);
            if (access(full.c_str(), R_OK) == 0) {
                if (FT_New_Face(lib, full.c_str(), 0, &f)) f = nullptr;
            } else {
                std::vector<uint8_t> bytes;
                if (FileUtils::instance().getData(name, bytes) && !bytes.empty()) {
                    im.blobs.push_back(std::move(bytes));
                    const auto& b = im.blobs.back();
                    if (FT_New_Memory_Face(lib, b.data(), FT_Long(b.size()), 0, &f)) f = nullptr;
                }
            }
        }
        // add refuses a null face, so requested is true only when the named font really opened.
        im.requested = im.add(f);
        if (!im.requested) logError("system font %s: not a font file here, using the default faces", name.c_str());
    }
    // The default faces go in behind the requested one and fill in the characters it lacks. An
    // empty name gives the defaults alone.
    if (lib)
        for (const char* path : kDefaultFaces) {
            FT_Face f = nullptr;
            if (FT_New_Face(lib, path, 0, &f)) {
                logError("system font: cannot open %s", path);
                continue;
            }
            im.add(f);
        }
    (*cache)[name] = font;
    return font;
}

bool SystemFont::hasFaces() const { return !impl_->faces.empty(); }
bool SystemFont::usesRequestedFace() const { return impl_->requested; }

// Uses the first face that has the character and can load it. When none does, it returns false and
// leaves out as it was.
bool SystemFont::render(char32_t cp, int px, Glyph& out) {
    std::lock_guard<std::mutex> lock(ftMutex());
    Impl& im = *impl_;
    for (size_t i = 0; i < im.faces.size(); ++i) {
        FT_Face face = im.faces[i];
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
        // Index 0 is FreeType's sign that the face has no such character.
        if (!index) continue;
        im.setSize(i, px);
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) continue;
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // Clears coverage left from an earlier glyph. A space still succeeds, with an advance and
        // no pixels.
        out = Glyph();
        out.face = int(i);
        out.index = index;
        // FreeType advances are in 1/64 pixel: 640 is 10 pixels.
        out.advance = float(slot->advance.x) / 64.0f;
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        bool gray = bm.pixel_mode == FT_PIXEL_MODE_GRAY, mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
        if ((gray || mono) && bm.width > 0 && bm.rows > 0 && bm.buffer) {
            out.width = int(bm.width);
            out.height = int(bm.rows);
            out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
            for (int y = 0; y < out.height; ++y) {
                const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
                // A negative pitch means rows stored bottom up: of three rows, y 0 is read from
                // the third in the buffer.
                if (bm.pitch < 0) row = bm.buffer + std::ptrdiff_t(out.height - 1 - y) * -bm.pitch;
                uint8_t* dst = &out.coverage[size_t(y) * size_t(out.width)];
                for (int x = 0; x < out.width; ++x) {
                    // Grey levels are stretched to 0-255: level 8 of 17 gives 8 * 255 / 16 = 127.
                    // Mono rows hold eight pixels a byte, leftmost in the high bit, so x 10 is
                    // mask 0x20 of byte 1.
                    if (gray)
                        dst[x] = bm.num_grays == 256 ? row[x] : uint8_t(row[x] * 255 / std::max(1, bm.num_grays - 1));
                    else
                        dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                }
            }
        }
        return true;
    }
    return false;
}

// Takes the largest value over the faces, so a line that mixes in fallback glyphs still has room
// for them.
SystemFont::Metrics SystemFont::metrics(int px) {
    std::lock_guard<std::mutex> lock(ftMutex());
    Impl& im = *impl_;
    Metrics m;
    for (size_t i = 0; i < im.faces.size(); ++i) {
        im.setSize(i, px);
        const FT_Size_Metrics& s = im.faces[i]->size->metrics;
        // Rounds 1/64 pixels up: 641 becomes 11. The descender is negative below the baseline,
        // hence the sign change.
        m.ascent = std::max(m.ascent, int((s.ascender + 63) / 64));
        m.descent = std::max(m.descent, int((-s.descender + 63) / 64));
        m.lineHeight = std::max(m.lineHeight, int((s.height + 63) / 64));
    }
    // Without faces the text still gets a line height, so layout and content size keep working.
    if (im.faces.empty()) m = {px, 0, px};
    // Keeps the spare height that LabelTTF::render shares out from going negative.
    m.lineHeight = std::max(m.lineHeight, m.ascent + m.descent);
    return m;
}

float SystemFont::kerning(const Glyph& a, const Glyph& b, int px) {
    // Glyph indices have meaning only within their own face, so a pair from two faces is not
    // kerned.
    if (a.face < 0 || a.face != b.face) return 0;
    std::lock_guard<std::mutex> lock(ftMutex());
    Impl& im = *impl_;
    if (size_t(a.face) >= im.faces.size()) return 0;
    FT_Face face = im.faces[size_t(a.face)];
    if (!FT_HAS_KERNING(face)) return 0;
    // FreeType scales kerning to the face's current size, which another label may have changed.
    im.setSize(size_t(a.face), px);
    FT_Vector v{0, 0};
    if (FT_Get_Kerning(face, a.index, b.index, FT_KERNING_DEFAULT, &v)) return 0;
    return float(v.x) / 64.0f;
}

// ---------------------------------------------------------------- system-font label

namespace {

// The limit can be asked only once a GL view exists. Until then 2048 is returned but not
// remembered, so a later call still queries GL.
int maxTextureSize() {
    static int size = 0;
    if (size <= 0 && Director::instance().openGLView()) {
        GLint v = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
        size = v > 0 ? int(v) : 0;
    }
    return size > 0 ? size : 2048;
}

}  // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                           TextAlignment alignment) {
    auto* l = new LabelTTF();
    l->font_ = SystemFont::forName(fontName);
    l->text_ = text;
    l->fontSize_ = fontSize;
    l->dims_ = dimensions;
    l->align_ = alignment;
    l->render();
    l->autorelease();
    return l;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, float width,
                           TextAlignment alignment) {
    // Height 0 means no fixed box: the width still wraps, and the height follows the text.
    return create(text, fontName, fontSize, Size(width, 0), alignment);
}

namespace {
// Live system-font labels, so a lost GL context can be restored for all.
std::vector<LabelTTF*>& liveLabels() {
    static std::vector<LabelTTF*> labels;
    return labels;
}
}  // namespace

// The list holds plain pointers and owns nothing; the destructor takes the label out again.
LabelTTF::LabelTTF() { liveLabels().push_back(this); }

LabelTTF::~LabelTTF() {
    auto& live = liveLabels();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (texture_) glstate::deleteTexture(texture_);
}

void LabelTTF::reloadAllTextures() {
    // Must run with the new context current, since the labels upload here. Labels must not be
    // created or destroyed during the loop.
    for (LabelTTF* l : liveLabels()) l->reloadTexture();
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontSize(float size) {
    fontSize_ = size;
    render();
}

void LabelTTF::setDimensions(Size dimensions) {
    dims_ = dimensions;
    render();
}

void LabelTTF::setAlignment(TextAlignment alignment) {
    align_ = alignment;
    render();
}

// Lays the text out and draws it into coverage_, one byte per pixel with the top row first. When
// nothing is to be drawn, texW_ and texH_ stay 0, which stops draw; the texture name is kept for
// the next upload.
void LabelTTF::render() {
    coverage_.clear();
    texW_ = texH_ = 0;
    // FreeType gets whole pixels from 1 to 512: a size of 12.5 becomes 13.
    const int px = std::clamp(int(std::lround(fontSize_)), 1, 512);
    const bool fixedBox = dims_.width > 0 && dims_.height > 0;

    // Lives for one render, so a character is rasterised once however often it occurs.
    std::unordered_map<char32_t, SystemFont::Glyph> glyphs;
    int missing = 0;
    auto get = [&](char32_t cp) -> const SystemFont::Glyph& {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        SystemFont::Glyph g;
        // '?' gets no second try, as it is its own substitute. The result is stored, so missing
        // counts distinct characters.
        if (!font_->render(cp, px, g) && cp != '?') {
            ++missing;
            font_->render('?', px, g);
        }
        return glyphs.emplace(cp, std::move(g)).first->second;
    };
    TextMeasure m;
    m.advance = [&](char32_t cp) { return std::round(get(cp).advance); };
    // The first reference must survive the second get, which may insert. unordered_map keeps
    // references to its elements valid when it grows.
    m.kerning = [&](char32_t a, char32_t b) { return std::round(font_->kerning(get(a), get(b), px)); };
    TextLayout layout = layoutText(decodeUtf8(text_), dims_.width, align_, m, fixedBox ? dims_.width : 0);
    SystemFont::Metrics fm = font_->metrics(px);
    if (missing) logError("label: %d character(s) of \"%.40s\" in no system font, shown as '?'", missing, text_.c_str());

    Size content = fixedBox ? dims_ : Size(layout.width, float(layout.lines * fm.lineHeight));
    setContentSize(content);
    int w = int(std::ceil(content.width)), h = int(std::ceil(content.height));
    int limit = maxTextureSize();
    // Clipping affects the texture alone; the content size set above keeps the full extent.
    if (w > limit || h > limit) {
        logError("label: %dx%d text is larger than the %d px texture limit, clipped", w, h, limit);
        w = std::min(w, limit);
        h = std::min(h, limit);
    }
    if (w <= 0 || h <= 0 || layout.glyphs.empty()) return;
    texW_ = w;
    texH_ = h;
    coverage_.assign(size_t(w) * size_t(h), 0);
    // Spare line height goes half above, half below the ink.
    int lead = (fm.lineHeight - fm.ascent - fm.descent) / 2;
    for (const auto& p : layout.glyphs) {
        const SystemFont::Glyph& g = get(p.cp);
        if (g.coverage.empty()) continue;
        int baseline = p.line * fm.lineHeight + lead + fm.ascent;
        int x0 = int(std::lround(p.x)) + g.left, y0 = baseline - g.top;
        // The loop bounds clip the glyph to the texture: with y0 at -2, drawing starts from its
        // row 2.
        for (int y = std::max(0, -y0); y < g.height && y0 + y < h; ++y)
            for (int x = std::max(0, -x0); x < g.width && x0 + x < w; ++x) {
                uint8_t& d = coverage_[size_t(y0 + y) * size_t(w) + size_t(x0 + x)];
                // Where neighbouring glyphs overlap the stronger coverage stays, so one does not
                // erase the other's edge.
                d = std::max(d, g.coverage[size_t(y) * size_t(g.width) + size_t(x)]);
            }
    }
    upload();
}

void LabelTTF::upload() {
    // Without a GL view nothing is lost: coverage_ stays, and draw tries again.
    if (coverage_.empty() || !Director::instance().openGLView()) return;
    // White, premultiplied: every channel is the coverage.
    std::vector<uint8_t> rgba(coverage_.size() * 4);
    for (size_t i = 0; i < coverage_.size(); ++i)
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = coverage_[i];
    // A later render reuses the name; glTexImage2D replaces the whole image, so the size may
    // change.
    if (!texture_) {
        GLuint t = 0;
        glGenTextures(1, &t);
        texture_ = t;
    }
    glstate::bindTexture2D(texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texW_, texH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // There are no mipmaps, so the default minifying filter would leave the texture incomplete.
    // OpenGL ES 2 also requires edge clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void LabelTTF::reloadTexture() {
    // Zero also makes upload generate a new name instead of binding the old one.
    texture_ = 0;  // the old name died with the context
    upload();
}

void LabelTTF::draw(const Affine& toWorld) {
    if (texW_ <= 0 || texH_ <= 0) return;
    if (!texture_) upload();  // made before a GL view existed
    if (!texture_) return;
    Color3B c = displayedColor();
    TexturedQuad q;
    float w = float(texW_), h = float(texH_);
    q.pos[0] = {0, 0};
    // The first row uploaded is the top of the text, so v 1 belongs to the bottom edge.
    q.uv[0] = {0, 1};
    q.pos[1] = {w, 0};
    q.uv[1] = {1, 1};
    q.pos[2] = {0, h};
    q.uv[2] = {0, 0};
    q.pos[3] = {w, h};
    q.uv[3] = {1, 0};
    drawTexturedQuads(toWorld, texture_, &q, 1, {c.r, c.g, c.b, displayedOpacity()});
}

}  // namespace engine
