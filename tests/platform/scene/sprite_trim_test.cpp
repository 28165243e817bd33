// A sprite drawing only the pieces of its picture that hold pixels (white
// insides as flat fills) must put the same picture on the screen as the
// whole rectangle: soft edges, a coloured inside, a hole, flipped, scaled,
// tinted and half transparent over a field that shows every change.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "gl_fixture.h"
#include "platform/scene/director.h"
#include "platform/gl/frame_pieces.h"
#include "platform/gl/image.h"
#include "platform/base/ref.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_frame.h"
#include "platform/gl/texture2d.h"

namespace {

// Large enough for the pieces' 16-texel bands to leave parts out; drawn
// shrunk, as the 64 x 64 framebuffer is smaller than the picture.
constexpr int kPicW = 160, kPicH = 128;

// A soft white disc with a ring of colour inside it and a small transparent hole,
// a soft coloured blob beside it, on a transparent field with a border.
engine::Image picture() {
    engine::Image img;
    img.width = kPicW;
    img.height = kPicH;
    img.rgba.assign(size_t(kPicW) * kPicH * 4, 0);
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x) {
            const float d = std::hypot(float(x) - 64, float(y) - 64), e = std::hypot(float(x) - 142, float(y) - 20);
            uint8_t* p = &img.rgba[(size_t(y) * kPicW + x) * 4];
            float a = std::clamp(60.5f - d, 0.0f, 1.0f) * std::clamp(d - 4.5f, 0.0f, 1.0f);
            const bool ring = d > 20 && d < 26;
            p[0] = 255, p[1] = ring ? 90 : 255, p[2] = ring ? 30 : 255;
            if (e < 15.5f && a == 0) a = std::clamp(15.5f - e, 0.0f, 1.0f), p[0] = 60, p[1] = 200, p[2] = 120;
            p[3] = uint8_t(std::lround(a * 255));
        }
    return img;
}

class SpriteTrimTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (HasFatalFailure()) return;
        auto& d = engine::Director::instance();
        d.setDesignResolutionSize(kW, kH);  // one design unit per pixel
        d.setGLDefaultValues();
        ASSERT_TRUE(engine::writePngFile(tmpdir + "/pic.png", picture()));
        tex = engine::TextureCache::instance().addImage("pic.png");
        ASSERT_TRUE(tex);
    }
    void TearDown() override {
        engine::Sprite::setTrimming(true);
        engine::AutoreleasePool::instance().clear();
        engine::Director::instance().setDesignResolutionSize(640, 640);
        GLTest::TearDown();
    }
    engine::Image render(engine::Node* n) {
        glClearColor(0.35f, 0.5f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        n->visit(engine::Affine());
        glFinish();
        return frame();
    }
    engine::Texture2D* tex = nullptr;
};

struct Case {
    const char* name;
    float x, y, scaleX, scaleY;
    bool flipX, flipY;
    unsigned char opacity;
    engine::Color3B color;
};
const Case kCases[] = {
    {"natural size, cut by the edges", -40, -30, 1, 1, false, false, 255, {255, 255, 255}},
    {"shrunk, tinted", 0, 4, 0.4f, 0.45f, false, false, 255, {250, 180, 40}},
    {"shrunk more, half transparent", 12, 20, 0.28f, 0.3f, false, false, 128, {255, 255, 255}},
    {"flipped across", 2, 6, 0.38f, 0.4f, true, false, 200, {255, 255, 255}},
    {"flipped both", 1, 2, 0.36f, 0.42f, true, true, 255, {120, 255, 255}},
    {"enlarged, off the top", -50, 10, 1.3f, 1.2f, false, true, 255, {255, 255, 255}},
};

TEST_F(SpriteTrimTest, SamePictureAsTheWholeRectangle) {
    // The picture has all three kinds of piece, or the comparison proves little.
    engine::SpriteFrame* f = engine::SpriteFrame::create(tex, engine::Rect(0, 0, kPicW, kPicH));
    const engine::FramePieces* pieces = f->pieces();
    ASSERT_TRUE(pieces);
    EXPECT_FALSE(pieces->flat.empty());
    EXPECT_FALSE(pieces->textured.empty());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* s = engine::Sprite::createWithSpriteFrame(f);
        s->setAnchorPoint(0, 0);
        s->setPosition(c.x, c.y);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        s->setOpacity(c.opacity);
        s->setColor(c.color);
        engine::Sprite::setTrimming(false);
        const engine::Image whole = render(s);
        engine::Sprite::setTrimming(true);
        const engine::Image trimmed = render(s);
        int maxdiff = 0, differing = 0, changed = 0;
        for (size_t i = 0; i < whole.rgba.size(); i += 4) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(whole.rgba[i + k]) - int(trimmed.rgba[i + k])));
            maxdiff = std::max(maxdiff, d);
            differing += d > 0;
            changed += whole.rgba[i + 1] != 128;
        }
        EXPECT_GT(changed, 100) << "the case draws nothing to compare";
        // Rounding of the pieces' corners and texture coordinates only.
        EXPECT_LE(maxdiff, 1);
        EXPECT_LE(differing, kW * kH / 200);
    }
}

TEST_F(SpriteTrimTest, PiecesLeaveOutTheEmptyBorderAndTheHole) {
    engine::SpriteFrame* f = engine::SpriteFrame::create(tex, engine::Rect(0, 0, kPicW, kPicH));
    const engine::FramePieces* pieces = f->pieces();
    ASSERT_TRUE(pieces);
    auto inside = [](const std::vector<engine::TexelRect>& v, int x, int y) {
        return std::any_of(v.begin(), v.end(),
                           [&](const engine::TexelRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; });
    };
    long area = 0;
    for (const auto* v : {&pieces->textured, &pieces->flat})
        for (const engine::TexelRect& r : *v) area += long(r.x1 - r.x0) * (r.y1 - r.y0);
    EXPECT_LT(area, long(kPicW) * kPicH * 85 / 100);
    EXPECT_FALSE(inside(pieces->textured, 150, 120) || inside(pieces->flat, 150, 120));  // empty corner
    EXPECT_TRUE(inside(pieces->flat, 14, 64));                                           // white, far from any edge
    // The coloured ring and the hole's soft rim are sampled, never filled flat.
    for (int x = 64 + 19; x < 64 + 27; ++x) {
        EXPECT_FALSE(inside(pieces->flat, x, 64)) << x;
        EXPECT_TRUE(inside(pieces->textured, x, 64)) << x;
    }
    for (int x = 64 - 7; x < 64 + 7; ++x) EXPECT_FALSE(inside(pieces->flat, x, 64)) << x;
}

TEST_F(SpriteTrimTest, RotatedFramesAndUnreadablePicturesDrawWhole) {
    engine::SpriteFrame* rotated = engine::SpriteFrame::create(tex, engine::Rect(0, 0, kPicH, kPicW), true);
    EXPECT_EQ(rotated->pieces(), nullptr);
    // A texture whose file is gone after upload: its coverage cannot be read.
    ASSERT_TRUE(engine::writePngFile(tmpdir + "/gone.png", picture()));
    engine::Texture2D* gone = engine::TextureCache::instance().addImage("gone.png");
    ASSERT_TRUE(gone);
    std::remove((tmpdir + "/gone.png").c_str());
    engine::SpriteFrame* f = engine::SpriteFrame::create(gone, engine::Rect(0, 0, kPicW, kPicH));
    EXPECT_EQ(f->pieces(), nullptr);
    engine::Sprite* s = engine::Sprite::createWithSpriteFrame(f);
    s->setAnchorPoint(0, 0);
    const engine::Image img = render(s);
    // Drawn whole: the white disc shows (y from the top of the framebuffer).
    const uint8_t* p = &img.rgba[(size_t(kH - kPicH + 64) * kW + 14) * 4];
    EXPECT_GT(int(p[2]), 200);
}

}  // namespace
