/*
 * Renders characters and measures lines with FreeType for a named font backed by default faces.
 * forName() builds each font once and caches it, with the requested file first in the face list
 * and the defaults after it. render() takes the first face that can draw a character and records
 * the face and glyph index, which kerning() later uses to look up pairs. One mutex guards the
 * FreeType calls and the cache, so the helpers expect their caller to hold it.
 */
#include "platform/text/system_font.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include "platform/files/file_utils.h"
#include "platform/base/log.h"

namespace engine {

namespace {

const char* const kDefaultFaces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

// One pixel in FreeType's 26.6 fixed point.
constexpr FT_Pos kFixedPixel = 64;
float pixels(FT_Pos v) { return float(v) / float(kFixedPixel); }
int ceilPixels(FT_Pos v) { return int((v + kFixedPixel - 1) / kFixedPixel); }

// One lock for the library and every face: FreeType objects are not thread safe.
std::mutex& ftMutex() {
    static auto* m = new std::mutex();
    return *m;
}

FT_Library ftLibrary() {
    // Tried once; after a failure the null is kept, and fonts are made without faces.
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

FT_Face openFile(FT_Library lib, const std::string& path) {
    FT_Face f = nullptr;
    return FT_New_Face(lib, path.c_str(), 0, &f) ? nullptr : f;
}

// A FreeType bitmap (grey levels or one bit a pixel, rows either way up) as
// 0..255 coverage, rows top to bottom. Other pixel modes leave no coverage.
void copyCoverage(const FT_Bitmap& bm, SystemFont::Glyph& out) {
    bool gray = bm.pixel_mode == FT_PIXEL_MODE_GRAY, mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!(gray || mono) || bm.width == 0 || bm.rows == 0 || !bm.buffer) return;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
        // A negative pitch means the bottom row is stored first: with 3 rows and a pitch of -4,
        // the top row starts at byte 8.
        if (bm.pitch < 0) row = bm.buffer + std::ptrdiff_t(out.height - 1 - y) * -bm.pitch;
        uint8_t* dst = &out.coverage[size_t(y) * size_t(out.width)];
        for (int x = 0; x < out.width; ++x) {
            // Grey values are stretched to 255: with 5 levels, 2 becomes 2 * 255 / 4 = 127. Mono
            // pixels sit high bit first, so x = 10 tests 0x20 in byte 1.
            if (gray) dst[x] = bm.num_grays == 256 ? row[x] : uint8_t(row[x] * 255 / std::max(1, bm.num_grays - 1));
            else dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
}

}  // namespace

struct SystemFont::Impl {
    std::vector<FT_Face> faces;
    // Parallel to faces: the pixel size last set on each, 0 for none yet.
    std::vector<int> sizes;
    std::vector<std::vector<uint8_t>> blobs;  // memory faces read from the archive
    bool requested = false;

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
    // A font file by name: on disk, else through FileUtils (a real file, or
    // bytes from the archive kept for the face's life). Null when none opens.
    FT_Face openNamed(FT_Library lib, const std::string& name);
};

FT_Face SystemFont::Impl::openNamed(FT_Library lib, const std::string& name) {
    if (access(name.c_str(), R_OK) == 0) return openFile(lib, name);
    FileUtils& fu = FileUtils::instance();
    if (!fu.isFileExist(name)) return nullptr;
    std::string full = fu.fullPathForFilename(name);
    if (access(full.c_str(), R_OK) == 0) return openFile(lib, full);
    std::vector<uint8_t> bytes;
    if (!fu.getData(name, bytes) || bytes.empty()) return nullptr;
    // FreeType does not copy this data, so the bytes are stored before the face opens. Growing
    // blobs moves the inner vectors but not their heap buffers, so pointers held by earlier faces
    // stay good.
    blobs.push_back(std::move(bytes));
    const auto& b = blobs.back();
    FT_Face f = nullptr;
    return FT_New_Memory_Face(lib, b.data(), FT_Long(b.size()), 0, &f) ? nullptr : f;
}

SystemFont::SystemFont() : impl_(new Impl()) {}

SystemFont::~SystemFont() {
    // The mutex is not recursive, so a font must not be destroyed while this thread holds it.
    std::lock_guard<std::mutex> lock(ftMutex());
    for (FT_Face f : impl_->faces) FT_Done_Face(f);
}

std::shared_ptr<SystemFont> SystemFont::forName(const std::string& name) {
    std::lock_guard<std::mutex> lock(ftMutex());
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<SystemFont>>();
    auto it = cache->find(name);
    // Also finds names whose file failed, which are cached with the default faces, so that error
    // is logged once per name.
    if (it != cache->end()) return it->second;

    std::shared_ptr<SystemFont> font(new SystemFont());
    Impl& im = *font->impl_;
    FT_Library lib = ftLibrary();
    if (lib && !name.empty()) {
        im.requested = im.add(im.openNamed(lib, name));
        if (!im.requested) logError("system font %s: not a font file here, using the default faces", name.c_str());
    }
    if (lib)
        for (const char* path : kDefaultFaces) {
            if (!im.add(openFile(lib, path))) logError("system font: cannot open %s", path);
        }
    (*cache)[name] = font;
    return font;
}

bool SystemFont::hasFaces() const { return !impl_->faces.empty(); }
bool SystemFont::usesRequestedFace() const { return impl_->requested; }

bool SystemFont::render(char32_t cp, int px, Glyph& out) {
    std::lock_guard<std::mutex> lock(ftMutex());
    Impl& im = *impl_;
    for (size_t i = 0; i < im.faces.size(); ++i) {
        FT_Face face = im.faces[i];
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
        // Index 0 means the face lacks the character; the next face is tried, as after a failed
        // load.
        if (!index) continue;
        im.setSize(i, px);
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) continue;
        // The slot is overwritten by the next load on this face, so its contents are copied out
        // under the lock.
        FT_GlyphSlot slot = face->glyph;
        out = Glyph();
        out.face = int(i);
        out.index = index;
        out.advance = pixels(slot->advance.x);
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        copyCoverage(slot->bitmap, out);
        return true;
    }
    return false;
}

SystemFont::Metrics SystemFont::metrics(int px) {
    std::lock_guard<std::mutex> lock(ftMutex());
    Impl& im = *impl_;
    Metrics m;
    // Takes the largest value over all faces, so a fallback glyph also fits the line.
    for (size_t i = 0; i < im.faces.size(); ++i) {
        im.setSize(i, px);
        const FT_Size_Metrics& s = im.faces[i]->size->metrics;
        m.ascent = std::max(m.ascent, ceilPixels(s.ascender));
        // FreeType's descender is negative below the baseline: -200 gives (200 + 63) / 64 = 4.
        m.descent = std::max(m.descent, ceilPixels(-s.descender));
        m.lineHeight = std::max(m.lineHeight, ceilPixels(s.height));
    }
    if (im.faces.empty()) m = {px, 0, px};
    m.lineHeight = std::max(m.lineHeight, m.ascent + m.descent);
    return m;
}

float SystemFont::kerning(const Glyph& a, const Glyph& b, int px) {
    // Glyph indices mean something only within their own face, so mixed pairs get no kerning.
    if (a.face < 0 || a.face != b.face) return 0;
    std::lock_guard<std::mutex> lock(ftMutex());
    Impl& im = *impl_;
    if (size_t(a.face) >= im.faces.size()) return 0;
    FT_Face face = im.faces[size_t(a.face)];
    if (!FT_HAS_KERNING(face)) return 0;
    // FT_KERNING_DEFAULT scales to the face's current size, which a call with another px may have
    // changed.
    im.setSize(size_t(a.face), px);
    FT_Vector v{0, 0};
    if (FT_Get_Kerning(face, a.index, b.index, FT_KERNING_DEFAULT, &v)) return 0;
    return pixels(v.x);
}

}  // namespace engine
