#include "ui/parts/uipanel.h"
#include <algorithm>
#include <cmath>
#include "platform/scene/draw_primitives.h"

namespace {

// A rounded rectangle from (x, y) of size w x h, radius r, drawn as a middle
// band and one row strip per unit of the corner height, so the corners read
// round at the menus' scale without a texture.
void roundedRect(const engine::Affine& toWorld, float x, float y, float w, float h, float r, engine::Color4B c) {
    if (w <= 0 || h <= 0) return;
    r = std::min({r, w / 2, h / 2});
    auto rect = [&](float rx, float ry, float rw, float rh) {
        if (rw <= 0 || rh <= 0) return;
        engine::drawSolidRect(engine::Affine{1, 0, 0, 1, rx, ry}.then(toWorld), {rw, rh}, c);
    };
    rect(x, y + r, w, h - 2 * r);
    const int rows = int(std::ceil(r));
    if (rows <= 0) return;
    const float row = r / float(rows);
    for (int i = 0; i < rows; ++i) {
        const float dy = r - (float(i) + 0.5f) * row;  // from the corner centre to the row's middle
        const float inset = r - std::sqrt(std::max(0.0f, r * r - dy * dy));
        rect(x + inset, y + float(i) * row, w - 2 * inset, row);
        rect(x + inset, y + h - float(i + 1) * row, w - 2 * inset, row);
    }
}

}  // namespace

UIPanel* UIPanel::create(engine::Size size) {
    auto* p = new UIPanel();
    p->autorelease();
    p->setContentSize(size);
    return p;
}

void UIPanel::frame(float l, float b, float r, float t, float pad) {
    setAnchorPoint(0, 0);
    setPosition(l - pad, b - pad);
    setContentSize({r - l + 2 * pad, t - b + 2 * pad});
}

void UIPanel::draw(const engine::Affine& toWorld) {
    const engine::Size s = contentSize();
    const unsigned char a = displayedOpacity();
    if (a < 255) {
        // Translucent, the card is one layer: stacked layers would show
        // through each other.
        roundedRect(toWorld, 0, 0, s.width, s.height, kRadius, {kFill.r, kFill.g, kFill.b, a});
        return;
    }
    roundedRect(toWorld, 0, 0, s.width, s.height, kRadius, {kOutline.r, kOutline.g, kOutline.b, 255});
    float inset = kBorder;
    roundedRect(toWorld, inset, inset, s.width - 2 * inset, s.height - 2 * inset, kRadius - inset,
                {kRim.r, kRim.g, kRim.b, 255});
    inset += kRimWidth;
    roundedRect(toWorld, inset, inset, s.width - 2 * inset, s.height - 2 * inset, kRadius - inset,
                {kFill.r, kFill.g, kFill.b, 255});
}
