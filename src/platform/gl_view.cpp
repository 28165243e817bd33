/*
 * Holds what views share whatever their window system: reading the frame back, scaling pixel
 * positions to design units, and telling whether a display is configured. The first two depend on
 * the frame size and refuse or pass through when it is not positive.
 */
#include "platform/gl_view.h"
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
    // Swaps rows from both ends; with 5 rows, 0 and 4 then 1 and 3 change places and row 2 stays.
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

Vec2 GLView::pixelsToDesign(float px, float py) const {
    if (frameW_ <= 0 || frameH_ <= 0) return {px, py};
    // With a design width of 960 on a 1920 pixel frame, px 480 becomes 240; y is scaled but not
    // flipped.
    return {px * design_.width / frameW_, py * design_.height / frameH_};
}

bool displayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
#endif
}

}  // namespace engine
