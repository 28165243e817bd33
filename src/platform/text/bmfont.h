#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

// One character of a bitmap font: its rectangle on a page (pixels, y down)
// and how it sits on the line.
struct BMGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

// A bitmap font read from the text ".fnt" format. Damaged lines are skipped
// with a log line; a file without usable common data, pages or characters
// is refused.
class BMFont {
public:
    // Shared by file name; null when the file cannot be read or is refused.
    static std::shared_ptr<BMFont> load(const std::string& fntFile);
    // Parses .fnt text; `fntFile` names it in log lines and is the folder
    // that page file names are relative to. Not cached.
    static std::shared_ptr<BMFont> parse(const uint8_t* data, size_t size, const std::string& fntFile);
    // Forgets the cached fonts (fonts still held by labels live on).
    static void purgeCache();

    ~BMFont();

    const std::string& file() const { return file_; }
    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    int scaleW() const { return scaleW_; }
    int scaleH() const { return scaleH_; }
    int pageCount() const { return int(pages_.size()); }
    // The page's resolved path; empty for a page the file does not name.
    const std::string& pageFile(int page) const;
    const BMGlyph* glyph(char32_t cp) const;
    int kerning(char32_t first, char32_t second) const;
    size_t glyphCount() const { return glyphs_.size(); }
    size_t kerningCount() const { return kernings_.size(); }

    // The page texture through the texture cache, loaded on first use and
    // held by the font; null when it cannot be loaded (logged once).
    Texture2D* pageTexture(int page) const;

private:
    BMFont() = default;

    std::string file_;
    int lineHeight_ = 0, base_ = 0, scaleW_ = 0, scaleH_ = 0;
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, BMGlyph> glyphs_;
    std::unordered_map<uint64_t, int> kernings_;
    mutable std::vector<Texture2D*> textures_;
    mutable std::vector<bool> tried_;
};

}  // namespace engine
