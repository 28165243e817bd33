/*
 * Lays out a string with a bitmap font and draws it as textured quads. Changing the text, width or
 * alignment runs relayout, which measures through measureIn, lets layoutText place the characters,
 * and has place turn them into letter records and quads filed under their font page. draw only
 * reads those prepared quads, so an unchanged label costs no layout per frame. The font must be
 * set before the first relayout, which create takes care of.
 */
#include "platform/scene/label_bmfont.h"
#include <cmath>
#include "platform/text/bmfont.h"
#include "platform/base/log.h"
#include "platform/gl/texture2d.h"
#include "platform/base/utf8.h"

namespace engine {

namespace {

// A font without a space still needs one: this part of the line height.
constexpr float kSpaceShareOfLine = 1.0f / 4.0f;

// Advances as the label draws them: a character the font lacks as the
// unknown-character glyph.
TextMeasure measureIn(const BMFont& font) {
    // May be null too; characters the font lacks then advance by 0 and place adds no quad for
    // them.
    const BMGlyph* unknown = font.glyph(kUnknownChar);
    const BMGlyph* space = font.glyph(' ');
    // Without a space glyph, a line height of 30 gives 30 / 4 = 7.5, rounded to an advance of 8.
    const float spaceAdvance = space ? float(space->xadvance) : std::round(font.lineHeight() * kSpaceShareOfLine);
    TextMeasure m;
    m.advance = [&font, unknown, spaceAdvance](char32_t cp) {
        if (cp == ' ') return spaceAdvance;
        const BMGlyph* g = font.glyph(cp);
        if (!g) g = unknown;
        return g ? float(g->xadvance) : 0.0f;
    };
    m.kerning = [&font](char32_t a, char32_t b) { return float(font.kerning(a, b)); };
    return m;
}

}  // namespace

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

void LabelBMFont::relayout() {
    const BMFont& f = *font_;
    TextLayout layout = layoutText(decodeUtf8(text_), width_, align_, measureIn(f));
    float height = float(layout.lines * f.lineHeight());
    setContentSize({layout.width, height});
    letters_.clear();
    // One list per page, emptied and sized here because place indexes it by the glyph's page
    // without growing it.
    quadsByPage_.assign(size_t(f.pageCount()), {});
    int missing = 0;
    for (const auto& p : layout.glyphs)
        if (!place(p, height)) ++missing;
    if (missing)
        logError("label: %d character(s) of \"%.40s\" not in font %s, shown as '?'", missing, text_.c_str(),
                 f.file().c_str());
}

// One laid-out character as a letter and a quad of its page; lines run down
// from the top of a block `height` high. False when the font lacks the
// character.
bool LabelBMFont::place(const TextLayout::Placed& p, float height) {
    const BMFont& f = *font_;
    const BMGlyph* g = f.glyph(p.cp);
    const bool known = g != nullptr;
    if (!known) g = f.glyph(kUnknownChar);
    // A glyph without area needs no quad, yet one the font has must not be counted as missing,
    // hence known and not false.
    if (!g || g->width == 0 || g->height == 0) return known;
    float top = height - float(p.line * f.lineHeight() + g->yoffset);
    float left = p.x + float(g->xoffset);
    float w = float(g->width), h = float(g->height);
    letters_.push_back({p.cp, g->page, left, top - h, w, h});
    const float sw = float(f.scaleW()), sh = float(f.scaleH());
    Vec2 uvTopLeft(g->x / sw, g->y / sh), uvBottomRight((g->x + g->width) / sw, (g->y + g->height) / sh);
    quadsByPage_[size_t(g->page)].push_back(uprightQuad({left, top - h}, {left + w, top}, uvTopLeft, uvBottomRight));
    return known;
}

void LabelBMFont::draw(const Affine& toWorld) {
    Color3B c = displayedColor();
    Color4B tint{c.r, c.g, c.b, displayedOpacity()};
    if (tint.a == 0) return;
    for (size_t p = 0; p < quadsByPage_.size(); ++p) {
        const auto& quads = quadsByPage_[p];
        if (quads.empty()) continue;
        Texture2D* t = font_->pageTexture(int(p));
        // A page whose texture is unavailable is skipped; the other pages still draw.
        if (!t || !t->name) continue;
        drawTexturedQuads(toWorld, t->name, quads.data(), quads.size(), tint);
    }
}

}  // namespace engine
