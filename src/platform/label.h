#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/draw_primitives.h"
#include "platform/node.h"

namespace engine {

class BMFont;

enum class TextAlignment { Left, Center, Right };

// UTF-8 to code points. A byte that does not begin a complete, shortest-form
// sequence (and the continuation bytes read with it) becomes one '?'.
std::u32string decodeUtf8(const std::string& s);

// How wide characters are, for layoutText. `kerning` may be empty.
struct TextMeasure {
    std::function<float(char32_t)> advance;
    std::function<float(char32_t, char32_t)> kerning;
};

// Lines of text after newlines and word wrap. Only characters that can show
// ink are listed (spaces and line breaks only move the pen).
struct TextLayout {
    struct Placed {
        char32_t cp;
        float x;  // pen position from the left of the block, alignment applied
        int line;
    };
    std::vector<Placed> glyphs;
    std::vector<float> lineWidths;  // trailing spaces not counted
    float width = 0;                // the widest line
    int lines = 0;                  // "" has none, "a\n" has two
};

// Breaks at spaces and between two characters where either is CJK (but not
// before closing or after opening punctuation); a word wider than `wrapWidth`
// keeps a line to itself. wrapWidth <= 0: no wrapping. Lines are aligned in
// `alignWidth`, or in the widest line when that is <= 0. Carriage returns are
// ignored, tabs count as spaces.
TextLayout layoutText(const std::u32string& text, float wrapWidth, TextAlignment align, const TextMeasure& measure,
                      float alignWidth = 0);

// A label drawn from a bitmap font (.fnt and its page textures). Content size
// is the text block: the widest line by the number of lines times the line
// height. Tinted by the displayed colour and opacity.
class LabelBMFont : public Node {
public:
    // Null (with a logged reason) when the font cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextAlignment alignment = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setWidth(float width);
    void setAlignment(TextAlignment alignment);
    const BMFont& font() const { return *font_; }

    // One placed glyph rectangle in node space.
    struct Letter {
        char32_t cp;
        int page;
        float x, y, width, height;  // bottom left corner and size
    };
    const std::vector<Letter>& letters() const { return letters_; }

    void draw(const Affine& toWorld) override;

protected:
    LabelBMFont() = default;
    ~LabelBMFont() override;

private:
    void relayout();

    std::shared_ptr<BMFont> font_;
    std::string text_;
    float width_ = 0;
    TextAlignment align_ = TextAlignment::Left;
    std::vector<Letter> letters_;
    std::vector<std::vector<TexturedQuad>> quadsByPage_;
};

// FreeType faces behind the system-font label and the asset builder: an
// optional requested face first, then DejaVu Sans, then WenQuanYi Micro Hei
// for what DejaVu lacks (Chinese). Thread safe.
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

    // False when no face has the character.
    bool render(char32_t cp, int px, Glyph& out);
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

// A label rasterised with the system fonts into its own texture: white
// coverage tinted by the displayed colour and opacity, re-rendered whenever
// the text, size or box changes.
class LabelTTF : public Node {
public:
    // dimensions.width > 0 wraps at that width; with a height too the label is
    // that fixed box (text at its top, clipped), else the text block size.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            Size dimensions = Size(), TextAlignment alignment = TextAlignment::Left);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize, float width,
                            TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    void setDimensions(Size dimensions);
    void setAlignment(TextAlignment alignment);

    // The rendered coverage, rows top to bottom, of textureWidth x textureHeight.
    const std::vector<uint8_t>& coverage() const { return coverage_; }
    int textureWidth() const { return texW_; }
    int textureHeight() const { return texH_; }
    unsigned textureName() const { return texture_; }
    // Uploads the coverage again (after the GL context was lost).
    void reloadTexture();
    // The same for every live system-font label.
    static void reloadAllTextures();

    void draw(const Affine& toWorld) override;

protected:
    LabelTTF();
    ~LabelTTF() override;

private:
    void render();
    void upload();

    std::shared_ptr<SystemFont> font_;
    std::string text_;
    float fontSize_ = 12;
    Size dims_;
    TextAlignment align_ = TextAlignment::Left;
    std::vector<uint8_t> coverage_;
    int texW_ = 0, texH_ = 0;
    unsigned texture_ = 0;
};

}  // namespace engine
