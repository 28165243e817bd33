#include "platform/gl/gl_view.h"
#include <GLES2/gl2.h>
#include <cstdlib>
#include <cstring>

namespace engine {

bool GLView::readPixels(Image& out) {
    if (frameW_ <= 0 || frameH_ <= 0) return false;
    out.width = frameW_;
    out.height = frameH_;
    out.rgba.assign(size_t(frameW_) * frameH_ * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameW_, frameH_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL rows run bottom to top.
    size_t row = size_t(frameW_) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < frameH_ / 2; ++y) {
        uint8_t* a = &out.rgba[y * row];
        uint8_t* b = &out.rgba[(frameH_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The frame is opaque; the alpha channel holds blending leftovers.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

GLView::Viewport GLView::viewport() const {
    if (frameW_ <= 0 || frameH_ <= 0 || design_.width <= 0 || design_.height <= 0) return {0, 0, frameW_, frameH_};
    // Compared as products, so a frame of the design's own shape is covered
    // exactly, without a rounding bar.
    const double fw = frameW_, fh = frameH_, dw = design_.width, dh = design_.height;
    if (fw * dh > fh * dw) {
        const int w = int(fh * dw / dh + 0.5);
        return {(frameW_ - w) / 2, 0, w, frameH_};
    }
    if (fw * dh < fh * dw) {
        const int h = int(fw * dh / dw + 0.5);
        return {0, (frameH_ - h) / 2, frameW_, h};
    }
    return {0, 0, frameW_, frameH_};
}

Vec2 GLView::pixelsToDesign(float px, float py) const {
    const Viewport v = viewport();
    if (v.w <= 0 || v.h <= 0 || design_.width <= 0) return {px, py};
    // The viewport's y counts from the bottom; window pixels from the top.
    const float top = float(frameH_ - v.y - v.h);
    return {(px - v.x) * design_.width / v.w, (py - top) * design_.height / v.h};
}

bool displayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (w && *w) || (driver && *driver && std::strcmp(driver, "dummy") != 0);
#endif
}

}  // namespace engine
