#include "platform/sprite.h"
#include "platform/draw_primitives.h"
#include "platform/log.h"
#include "platform/sprite_frame.h"
#include "platform/texture2d.h"

namespace engine {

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

void Sprite::draw(const Affine& toWorld) {
    Texture2D* tex = texture();
    // The name is read every frame: a context loss gives the texture a new one.
    if (!tex || !tex->name || tex->width <= 0 || tex->height <= 0) return;
    Rect r = frame_->rect();
    Size full = frame_->originalSize();
    Vec2 off = frame_->offset();
    // The trimmed rect, centred on the original and moved by the offset;
    // flipping mirrors the offset too, so the picture flips as a whole.
    float x0 = (flipX_ ? -off.x : off.x) + (full.width - r.width) / 2;
    float y0 = (flipY_ ? -off.y : off.y) + (full.height - r.height) / 2;

    // Picture corner (s right, t up, 0..1) to texture pixels (y down).
    float tw = float(tex->width), th = float(tex->height);
    auto uv = [&](float s, float t) {
        if (flipX_) s = 1 - s;
        if (flipY_) t = 1 - t;
        if (frame_->isRotated())  // stored a quarter turn clockwise
            return Vec2((r.x + t * r.height) / tw, (r.y + s * r.width) / th);
        return Vec2((r.x + s * r.width) / tw, (r.y + (1 - t) * r.height) / th);
    };
    TexturedQuad q;
    q.pos[0] = {x0, y0};
    q.pos[1] = {x0 + r.width, y0};
    q.pos[2] = {x0, y0 + r.height};
    q.pos[3] = {x0 + r.width, y0 + r.height};
    q.uv[0] = uv(0, 0);
    q.uv[1] = uv(1, 0);
    q.uv[2] = uv(0, 1);
    q.uv[3] = uv(1, 1);
    Color3B c = displayedColor();
    drawTexturedQuads(toWorld, tex->name, &q, 1, {c.r, c.g, c.b, displayedOpacity()});
}

}  // namespace engine
