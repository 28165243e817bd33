#pragma once

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}
};

struct Size {
    float width = 0, height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Rect() = default;
    Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // Edges count as inside, so a tap on an item's border still hits it.
    bool containsPoint(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

struct Color3B {
    unsigned char r = 255, g = 255, b = 255;
};

struct Color4B {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Affine then(const Affine& parent) const {
        return {a * parent.a + b * parent.c,
                a * parent.b + b * parent.d,
                c * parent.a + d * parent.c,
                c * parent.b + d * parent.d,
                tx * parent.a + ty * parent.c + parent.tx,
                tx * parent.b + ty * parent.d + parent.ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

}  // namespace engine
