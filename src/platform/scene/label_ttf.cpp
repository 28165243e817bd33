/*
 * Rasterises text with system fonts on the CPU and shows the result as one textured quad. Changing
 * the text, size, box or alignment runs render, which lays the text out, blits the glyphs into
 * coverage_ and hands that to upload. The coverage stays in memory after the upload, so a label
 * made before a GL view exists can upload when it is first drawn, and reloadAllTextures can
 * restore the live labels after a context loss without laying them out again.
 */
#include "platform/scene/label_ttf.h"
#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include "platform/scene/director.h"
#include "platform/scene/draw_primitives.h"
#include "platform/gl/gl_state.h"
#include "platform/text/glyph_cache.h"
#include "platform/base/log.h"
#include "platform/text/system_font.h"
#include "platform/base/utf8.h"

namespace engine {

namespace {

constexpr int kMinFontPixels = 1, kMaxFontPixels = 512;
// Assumed until a GL view can be asked.
constexpr int kFallbackTextureLimit = 2048;

int maxTextureSize() {
    // Kept once GL has answered; while there is no view it stays 0, so a later call asks again
    // instead of holding on to the fallback.
    static int size = 0;
    if (size <= 0 && Director::instance().openGLView()) {
        GLint v = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
        size = v > 0 ? int(v) : 0;
    }
    return size > 0 ? size : kFallbackTextureLimit;
}

// Live system-font labels, so a lost GL context can be restored for all.
std::vector<LabelTTF*>& liveLabels() {
    // Plain pointers that own nothing: the constructor adds each label and the destructor removes
    // it, so no entry outlives its label.
    static std::vector<LabelTTF*> labels;
    return labels;
}

// Whole pixels, as the label draws them.
TextMeasure measureIn(GlyphCache& glyphs) {
    TextMeasure m;
    m.advance = [&glyphs](char32_t cp) { return std::round(glyphs.get(cp).advance); };
    m.kerning = [&glyphs](char32_t a, char32_t b) { return std::round(glyphs.kerning(a, b)); };
    return m;
}

// Ink of one glyph into w x h coverage with its bitmap's top left at
// (x0, y0), clipped; overlapping ink keeps the stronger coverage.
void blit(const SystemFont::Glyph& g, int x0, int y0, std::vector<uint8_t>& coverage, int w, int h) {
    // Starting at -y0 skips rows above the target, and -x0 does the same for columns to its left:
    // with x0 = -2 the first column copied is 2, landing in column 0.
    for (int y = std::max(0, -y0); y < g.height && y0 + y < h; ++y)
        for (int x = std::max(0, -x0); x < g.width && x0 + x < w; ++x) {
            uint8_t& d = coverage[size_t(y0 + y) * size_t(w) + size_t(x0 + x)];
            d = std::max(d, g.coverage[size_t(y) * size_t(g.width) + size_t(x)]);
        }
}

// The texture size for `content`, clipped to the GL limit (logged).
void textureSizeFor(Size content, int& w, int& h) {
    w = int(std::ceil(content.width));
    h = int(std::ceil(content.height));
    int limit = maxTextureSize();
    if (w > limit || h > limit) {
        logError("label: %dx%d text is larger than the %d px texture limit, clipped", w, h, limit);
        w = std::min(w, limit);
        h = std::min(h, limit);
    }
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
    return create(text, fontName, fontSize, Size(width, 0), alignment);
}

LabelTTF::LabelTTF() { liveLabels().push_back(this); }

LabelTTF::~LabelTTF() {
    auto& live = liveLabels();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (texture_) glstate::deleteTexture(texture_);
}

void LabelTTF::reloadAllTextures() {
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

void LabelTTF::render() {
    coverage_.clear();
    // Zeroed first, so that the early return below leaves a label that draw skips, even if
    // texture_ still names an older picture.
    texW_ = texH_ = 0;
    // A size of 0.4 rounds to 0 and is raised to 1 pixel; 600 is lowered to 512.
    const int px = std::clamp(int(std::lround(fontSize_)), kMinFontPixels, kMaxFontPixels);
    const bool fixedBox = dims_.width > 0 && dims_.height > 0;

    GlyphCache glyphs(*font_, px);
    TextLayout layout =
        layoutText(decodeUtf8(text_), dims_.width, align_, measureIn(glyphs), fixedBox ? dims_.width : 0);
    SystemFont::Metrics fm = font_->metrics(px);
    if (glyphs.missing())
        logError("label: %d character(s) of \"%.40s\" in no system font, shown as '?'", glyphs.missing(),
                 text_.c_str());

    Size content = fixedBox ? dims_ : Size(layout.width, float(layout.lines * fm.lineHeight));
    setContentSize(content);
    int w = 0, h = 0;
    textureSizeFor(content, w, h);
    if (w <= 0 || h <= 0 || layout.glyphs.empty()) return;
    texW_ = w;
    texH_ = h;
    coverage_.assign(size_t(w) * size_t(h), 0);
    // Spare line height goes half above, half below the ink.
    int lead = (fm.lineHeight - fm.ascent - fm.descent) / 2;
    for (const auto& p : layout.glyphs) {
        const SystemFont::Glyph& g = glyphs.get(p.cp);
        if (g.coverage.empty()) continue;
        int baseline = p.line * fm.lineHeight + lead + fm.ascent;
        blit(g, int(std::lround(p.x)) + g.left, baseline - g.top, coverage_, w, h);
    }
    upload();
}

void LabelTTF::upload() {
    if (coverage_.empty() || !Director::instance().openGLView()) return;
    // White, premultiplied: every channel is the coverage.
    std::vector<uint8_t> rgba(coverage_.size() * 4);
    for (size_t i = 0; i < coverage_.size(); ++i)
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = coverage_[i];
    // Later renders reuse the same name, as glTexImage2D replaces both the size and the pixels.
    if (!texture_) {
        GLuint t = 0;
        glGenTextures(1, &t);
        texture_ = t;
    }
    glstate::bindTexture2D(texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texW_, texH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Label sizes need not be powers of two, and OpenGL ES 2.0 by itself samples such textures
    // only with clamped wrapping and a filter without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The name is dropped and not deleted, since in the new context the same number may belong to
// another texture.
void LabelTTF::reloadTexture() {
    texture_ = 0;  // the old name died with the context
    upload();
}

void LabelTTF::draw(const Affine& toWorld) {
    if (texW_ <= 0 || texH_ <= 0) return;
    if (!texture_) upload();  // made before a GL view existed
    if (!texture_) return;
    Color3B c = displayedColor();
    // Sized by the texture, whose sides are whole numbers, and not by the content size, so one
    // texel covers one node-space unit.
    TexturedQuad q = uprightQuad({0, 0}, {float(texW_), float(texH_)}, {0, 0}, {1, 1});
    drawTexturedQuads(toWorld, texture_, &q, 1, {c.r, c.g, c.b, displayedOpacity()});
}

}  // namespace engine
