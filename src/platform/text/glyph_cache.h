#pragma once
#include <unordered_map>
#include "platform/text/system_font.h"

namespace engine {

// The glyphs of one text at one pixel size, each rendered once on first use.
// A character no face has is drawn as kUnknownChar and counted as missing.
// Lives no longer than the text it serves; not thread safe.
class GlyphCache {
public:
    GlyphCache(SystemFont& font, int px) : font_(font), px_(px) {}

    // Stays valid for the cache's life. Empty when not even kUnknownChar can
    // be drawn.
    const SystemFont::Glyph& get(char32_t cp);
    // Kerning between two characters as drawn.
    float kerning(char32_t left, char32_t right);
    // Different characters shown as kUnknownChar so far.
    int missing() const { return missing_; }

private:
    SystemFont& font_;
    const int px_;
    std::unordered_map<char32_t, SystemFont::Glyph> glyphs_;
    int missing_ = 0;
};

}  // namespace engine
