/*
 * Renders each character once through the font and keeps the result, storing the kUnknownChar
 * glyph under characters it cannot draw.
 */
#include "platform/text/glyph_cache.h"
#include <utility>
#include "platform/base/utf8.h"

namespace engine {

const SystemFont::Glyph& GlyphCache::get(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    SystemFont::Glyph g;
    if (!font_.render(cp, px_, g) && cp != kUnknownChar) {
        ++missing_;
        font_.render(kUnknownChar, px_, g);
    }
    return glyphs_.emplace(cp, std::move(g)).first->second;
}

float GlyphCache::kerning(char32_t left, char32_t right) {
    // This reference survives the second get(): unordered_map does not move its elements when it
    // grows.
    const SystemFont::Glyph& a = get(left);
    return font_.kerning(a, get(right), px_);
}

}  // namespace engine
