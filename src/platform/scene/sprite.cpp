#include "platform/scene/sprite.h"
#include <utility>
#include <vector>
#include "platform/scene/draw_primitives.h"
#include "platform/gl/frame_pieces.h"
#include "platform/base/log.h"
#include "platform/scene/sprite_frame.h"
#include "platform/gl/texture2d.h"

namespace engine {

namespace {
bool g_trimming = true;
}  // namespace

Sprite::Sprite() { setAnchorPoint(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (frame_) frame_->release();
}

Sprite* Sprite::create(const std::string& imageFile) {
    auto* s = new Sprite();
    s->autorelease();
    // The texture cache logs why an image failed; the sprite stays empty.
    if (Texture2D* t = TextureCache::instance().addImage(imageFile))
        s->setSpriteFrame(SpriteFrame::create(t, Rect(0, 0, float(t->width), float(t->height))));
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new Sprite();
    s->autorelease();
    if (!s->setSpriteFrame(name)) logError("sprite: no sprite frame \"%s\"", name.c_str());
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    s->autorelease();
    s->setSpriteFrame(frame);
    return s;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame) frame->retain();  // before the release: the same frame may be set again
    if (frame_) frame_->release();
    frame_ = frame;
    setContentSize(frame ? frame->originalSize() : Size());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!f) return false;
    setSpriteFrame(f);
    return true;
}

Texture2D* Sprite::texture() const { return frame_ ? frame_->texture() : nullptr; }

void Sprite::setTrimming(bool on) { g_trimming = on; }
bool Sprite::trimming() { return g_trimming; }

// Where the picture lands in node space and which texels it shows.
struct Sprite::Placement {
    Rect r;
    float x0, y0, tw, th;
    bool flipX, flipY, rotated;

    // The quad over the picture's part s0..s1 across, t0..t1 up (0..1, as
    // seen on the screen).
    TexturedQuad quad(float s0, float s1, float t0, float t1) const {
        TexturedQuad q;
        const float s[4] = {s0, s1, s0, s1}, t[4] = {t0, t0, t1, t1};
        for (int k = 0; k < 4; ++k) {
            q.pos[k] = {x0 + s[k] * r.width, y0 + t[k] * r.height};
            q.uv[k] = uv(s[k], t[k]);
        }
        return q;
    }
    // The quad over texels [x0, x1) x [y0, y1) of the (unrotated) rect.
    TexturedQuad quad(const TexelRect& p) const {
        auto clamp01 = [](float v) { return v < 0 ? 0 : v > 1 ? 1 : v; };
        float a = clamp01((float(p.x0) - r.x) / r.width), b = clamp01((float(p.x1) - r.x) / r.width);
        float top = clamp01((float(p.y0) - r.y) / r.height), bottom = clamp01((float(p.y1) - r.y) / r.height);
        if (flipX) std::swap(a = 1 - a, b = 1 - b);
        // Texel rows run down, t runs up; flipped vertically they run alike.
        float t0 = 1 - bottom, t1 = 1 - top;
        if (flipY) t0 = top, t1 = bottom;
        return quad(a, b, t0, t1);
    }

private:
    // Picture corner (s right, t up, 0..1) to texture pixels (y down).
    Vec2 uv(float s, float t) const {
        if (flipX) s = 1 - s;
        if (flipY) t = 1 - t;
        if (rotated)  // stored a quarter turn clockwise
            return Vec2((r.x + t * r.height) / tw, (r.y + s * r.width) / th);
        return Vec2((r.x + s * r.width) / tw, (r.y + (1 - t) * r.height) / th);
    }
};

void Sprite::draw(const Affine& toWorld) {
    Texture2D* tex = texture();
    // The name is read every frame: a context loss gives the texture a new one.
    if (!tex || !tex->name || tex->width <= 0 || tex->height <= 0) return;
    Rect r = frame_->rect();
    if (r.width <= 0 || r.height <= 0) return;
    Size full = frame_->originalSize();
    Vec2 off = frame_->offset();
    // The trimmed rect, centred on the original and moved by the offset;
    // flipping mirrors the offset too, so the picture flips as a whole.
    Placement at{r,
                 (flipX_ ? -off.x : off.x) + (full.width - r.width) / 2,
                 (flipY_ ? -off.y : off.y) + (full.height - r.height) / 2,
                 float(tex->width),
                 float(tex->height),
                 flipX_,
                 flipY_,
                 frame_->isRotated()};
    Color3B c = displayedColor();
    const Color4B tint{c.r, c.g, c.b, displayedOpacity()};
    const FramePieces* pieces = g_trimming ? frame_->pieces() : nullptr;
    if (!pieces) {
        TexturedQuad q = at.quad(0, 1, 0, 1);
        drawTexturedQuads(toWorld, tex->name, &q, 1, tint);
        return;
    }
    static std::vector<TexturedQuad> quads;  // main thread only; drawing allocates nothing
    quads.clear();
    for (const TexelRect& p : pieces->textured) quads.push_back(at.quad(p));
    drawTexturedQuads(toWorld, tex->name, quads.data(), quads.size(), tint);
    quads.clear();
    for (const TexelRect& p : pieces->flat) quads.push_back(at.quad(p));
    drawFlatQuads(toWorld, quads.data(), quads.size(), tint);
}

}  // namespace engine
