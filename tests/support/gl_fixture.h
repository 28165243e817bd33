#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "graphics/graph20.h"
#include "graphics/graphtexture.h"
#include "platform/gl/gl_view.h"
#include "platform/gl/image.h"

// A real GLES2 context on an offscreen framebuffer (Mesa, llvmpipe without
// a GPU) with a graphics device opened on it at scale 1.
class GLTest : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 64;
    void SetUp() override;
    void TearDown() override;
    // RGBA of one pixel, y counted from the top.
    uint32_t pixel(int x, int y);
    engine::Image frame();
    // A texture made from an RGBA buffer (rows top to bottom), named uniquely.
    cGraphTexture* makeTexture(int w, int h, const std::vector<uint8_t>& rgba,
                               eTexSampling sampling = eTexSampling::kPlain);

    std::unique_ptr<engine::GLView> view;
    cGraph20 graph;
    std::string tmpdir;
    int texcount = 0;
};

inline uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a;
}

// Channels within tol of each other (linear filtering blurs edges).
inline bool nearColorTol(uint32_t a, uint32_t b, int tol) {
    for (int s = 0; s < 32; s += 8) {
        int d = int((a >> s) & 255) - int((b >> s) & 255);
        if (d < -tol || d > tol) return false;
    }
    return true;
}
inline bool nearColor(uint32_t a, uint32_t b) { return nearColorTol(a, b, 10); }
