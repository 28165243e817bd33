#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// FreeType faces behind the system-font label and the asset builder: an
// optional requested face first, then DejaVu Sans, then WenQuanYi Micro Hei
// for what DejaVu lacks (Chinese). A character comes from the first face
// that has it. Thread safe.
class SystemFont {
public:
    // Shared per name. Empty: the defaults only. A name that is an existing
    // font file (on disk or through FileUtils) comes first; anything else is
    // logged once and served by the defaults.
    static std::shared_ptr<SystemFont> forName(const std::string& name);

    struct Glyph {
        int width = 0, height = 0;  // bitmap size
        int left = 0, top = 0;      // bitmap corner from the pen, top measured up from the baseline
        float advance = 0;
        std::vector<uint8_t> coverage;  // width x height, rows top to bottom
        int face = -1;
        unsigned index = 0;
    };
    struct Metrics {
        int ascent = 0, descent = 0, lineHeight = 0;  // largest over the faces
    };

    // False (and `out` untouched) when no face has the character.
    bool render(char32_t cp, int px, Glyph& out);
    // Without faces: `px` ascent and line height.
    Metrics metrics(int px);
    // Kerning between two rendered glyphs of the same face, else 0.
    float kerning(const Glyph& left, const Glyph& right, int px);
    bool hasFaces() const;
    // Whether the face asked for by name opened (always false for an empty name).
    bool usesRequestedFace() const;

    ~SystemFont();
    struct Impl;

private:
    SystemFont();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
