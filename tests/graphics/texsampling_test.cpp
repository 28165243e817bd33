// Mipmapped sampling through the device: a texture drawn much smaller than its
// pixels reads its mip levels, drawn at about its size it draws as a plain one,
// and a size GLES2 cannot mipmap stays plain.
#include <gtest/gtest.h>
#include <algorithm>
#include "gl_fixture.h"
#include "graphics/graphtexture.h"

namespace {

// Black and white texels in a checkerboard: its mip levels from 2 x 2 texels on
// are an even grey, while one texel read at its centre is black or white.
std::vector<uint8_t> checker(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = p[1] = p[2] = (x + y) % 2 ? 255 : 0;
        }
    return px;
}

struct Spread {
    int lo = 255, hi = 0;
};

// The range of the red channel over the square [0, n) x [0, n) of the frame.
Spread spread(const engine::Image& img, int n) {
    Spread s;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int r = img.rgba[(size_t(y) * img.width + x) * 4];
            s.lo = std::min(s.lo, r), s.hi = std::max(s.hi, r);
        }
    return s;
}

class TexSamplingTest : public GLTest {
protected:
    // The whole texture drawn into the top-left n x n pixels.
    engine::Image draw(cGraphTexture* t, float n) {
        graph.ClearColor({255, 255, 0, 0});
        graph.ClearBuffer(true, true);
        graph.Set2D();
        graph.drawxnocrop(t, {0, n, 0, n}, {0, float(t->texwidth), 0, float(t->texheight)});
        return frame();
    }
};

TEST_F(TexSamplingTest, AMipmappedTextureDrawnAnEighthOfItsSizeReadsItsMipLevel) {
    cGraphTexture* plain = makeTexture(64, 64, checker(64, 64));
    cGraphTexture* mip = makeTexture(64, 64, checker(64, 64), eTexSampling::kMipmapped);
    EXPECT_EQ(mip->sampling, eTexSampling::kMipmapped);
    // 64 texels over 9 pixels. Plain: each pixel blends the four texels
    // nearest its centre, from nearly black to nearly white.
    Spread p = spread(draw(plain, 9), 9);
    EXPECT_LT(p.lo, 60);
    EXPECT_GT(p.hi, 195);
    // Mipmapped: the 8 x 8 level, an even grey.
    Spread m = spread(draw(mip, 9), 9);
    EXPECT_GT(m.lo, 110);
    EXPECT_LT(m.hi, 145);
    releasegraphobj(plain);
    releasegraphobj(mip);
}

TEST_F(TexSamplingTest, AtFullAndThreeQuarterSizeBothSamplingsDrawTheSamePixels) {
    cGraphTexture* plain = makeTexture(64, 64, checker(64, 64));
    cGraphTexture* mip = makeTexture(64, 64, checker(64, 64), eTexSampling::kMipmapped);
    for (float n : {64.0f, 48.0f}) {
        SCOPED_TRACE(n);
        engine::Image a = draw(plain, n), b = draw(mip, n);
        EXPECT_EQ(a.rgba, b.rgba);
    }
    releasegraphobj(plain);
    releasegraphobj(mip);
}

TEST_F(TexSamplingTest, ASizeThatIsNoPowerOfTwoStaysPlain) {
    testing::internal::CaptureStderr();
    cGraphTexture* odd = makeTexture(48, 32, checker(48, 32), eTexSampling::kMipmapped);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("powers of two"), std::string::npos);
    EXPECT_EQ(odd->sampling, eTexSampling::kPlain);
    cGraphTexture* plain = makeTexture(48, 32, checker(48, 32));
    // Drawn small it samples as the plain one does (an incomplete mip chain
    // would draw black on GLES2 and WebGL 1).
    EXPECT_EQ(draw(odd, 6).rgba, draw(plain, 6).rgba);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(odd->setsampling(eTexSampling::kMipmapped));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(odd->setsampling(eTexSampling::kPlain));
    releasegraphobj(odd);
    releasegraphobj(plain);
}

}  // namespace
