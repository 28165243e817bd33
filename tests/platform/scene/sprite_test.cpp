#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>
#include "gl_fixture.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/gl/image.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_frame.h"
#include "platform/gl/texture2d.h"
#include "sheet_helpers.h"

namespace {

constexpr uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff, kWhite = 0xffffffff,
                   kYellow = 0xffff00ff, kBlack = 0x000000ff;

// A 32 x 32 sheet:
//  - "quad": x 0-15, y 0-15, quarters red (top left), green, blue, white;
//  - "rot": a 16 x 8 picture with the same quarters, stored a quarter turn
//    clockwise at x 16-23, y 0-15;
//  - "trim": an 8 x 8 yellow square at x 24-31, y 0-7, the bottom-right
//    quarter of a 16 x 16 original.
class SpriteDrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (HasFatalFailure()) return;
        auto& d = engine::Director::instance();
        d.setDesignResolutionSize(kW, kH);  // one design unit per pixel
        d.setGLDefaultValues();
        engine::Image img;
        img.width = img.height = 32;
        img.rgba.assign(32 * 32 * 4, 0);
        auto put = [&](int x0, int y0, int w, int h, uint32_t c) {
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    for (int k = 0; k < 4; ++k) img.rgba[(size_t(y) * 32 + x) * 4 + k] = uint8_t(c >> (24 - 8 * k));
        };
        put(0, 0, 8, 8, kRed);
        put(8, 0, 8, 8, kGreen);
        put(0, 8, 8, 8, kBlue);
        put(8, 8, 8, 8, kWhite);
        // The rotated picture: its left half runs along the top, its top
        // edge along the right side.
        put(16, 0, 4, 8, kBlue);
        put(20, 0, 4, 8, kRed);
        put(16, 8, 4, 8, kWhite);
        put(20, 8, 4, 8, kGreen);
        put(24, 0, 8, 8, kYellow);
        ASSERT_TRUE(engine::writePngFile(tmpdir + "/sheet.png", img));
        write("sheet.plist", sheet::plist({{"quad.png", "{{0,0},{16,16}}", "{0,0}", "<false/>", "{16,16}"},
                                           {"rot.png", "{{16,0},{16,8}}", "{0,0}", "<true/>", "{16,8}"},
                                           {"trim.png", "{{24,0},{8,8}}", "{4,-4}", "<false/>", "{16,16}"}}));
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    }
    void TearDown() override {
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::AutoreleasePool::instance().clear();
        engine::Director::instance().setDesignResolutionSize(640, 640);
        GLTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(tmpdir + "/" + name) << text; }
    void render(engine::Node* n) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        n->visit(engine::Affine());
        glFinish();
    }
};

TEST_F(SpriteDrawTest, FramesLandWhereAnchorPositionFlipAndOffsetSay) {
    // Each case: the frame, node settings, and the colours expected at the
    // centres of the four quarters of the 16 x 16 box whose top-left pixel
    // (y from the top of the framebuffer) is (bx, by).
    const struct {
        const char* frame;
        float ax, ay, px, py;
        bool flipX, flipY;
        int bx, by;
        uint32_t tl, tr, bl, br;
    } cases[] = {
        {"quad.png", 0.5f, 0.5f, 32, 32, false, false, 24, 24, kRed, kGreen, kBlue, kWhite},
        {"quad.png", 0, 0, 0, 0, false, false, 0, 48, kRed, kGreen, kBlue, kWhite},
        {"quad.png", 1, 1, 64, 64, false, false, 48, 0, kRed, kGreen, kBlue, kWhite},
        {"quad.png", 0.5f, 0.5f, 32, 32, true, false, 24, 24, kGreen, kRed, kWhite, kBlue},
        {"quad.png", 0.5f, 0.5f, 32, 32, false, true, 24, 24, kBlue, kWhite, kRed, kGreen},
        {"trim.png", 0, 0, 8, 8, false, false, 8, 40, kBlack, kBlack, kBlack, kYellow},
        {"trim.png", 0, 0, 8, 8, true, false, 8, 40, kBlack, kBlack, kYellow, kBlack},
        {"trim.png", 0, 0, 8, 8, false, true, 8, 40, kBlack, kYellow, kBlack, kBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " anchor " << c.ax << "," << c.ay << " flip " << c.flipX
                                        << c.flipY);
        engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(c.frame);
        EXPECT_FLOAT_EQ(s->contentSize().width, 16);
        EXPECT_FLOAT_EQ(s->contentSize().height, 16);
        s->setAnchorPoint(c.ax, c.ay);
        s->setPosition(c.px, c.py);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        render(s);
        EXPECT_TRUE(nearColor(pixel(c.bx + 4, c.by + 4), c.tl));
        EXPECT_TRUE(nearColor(pixel(c.bx + 12, c.by + 4), c.tr));
        EXPECT_TRUE(nearColor(pixel(c.bx + 4, c.by + 12), c.bl));
        EXPECT_TRUE(nearColor(pixel(c.bx + 12, c.by + 12), c.br));
        // Nothing outside the box.
        EXPECT_TRUE(nearColor(pixel((c.bx + 24) % 64, (c.by + 24) % 64), kBlack));
    }
}

TEST_F(SpriteDrawTest, RotatedFrameIsTurnedBackUpright) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("rot.png");
    ASSERT_FLOAT_EQ(s->contentSize().width, 16);
    ASSERT_FLOAT_EQ(s->contentSize().height, 8);
    s->setAnchorPoint(0, 0);
    s->setPosition(8, 8);  // covers x 8-23, framebuffer rows 48-55
    for (bool flip : {false, true}) {
        s->setFlipX(flip);
        render(s);
        EXPECT_TRUE(nearColor(pixel(12, 50), flip ? kGreen : kRed));
        EXPECT_TRUE(nearColor(pixel(20, 50), flip ? kRed : kGreen));
        EXPECT_TRUE(nearColor(pixel(12, 54), flip ? kWhite : kBlue));
        EXPECT_TRUE(nearColor(pixel(20, 54), flip ? kBlue : kWhite));
    }
}

TEST_F(SpriteDrawTest, OpacityAndColourTintThePictureAndCascadeFromTheParent) {
    engine::Node* parent = engine::Node::create();
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("quad.png");
    parent->addChild(s);
    s->setPosition(32, 32);
    s->setOpacity(128);
    render(parent);
    EXPECT_TRUE(nearColorTol(pixel(28, 28), rgba(128, 0, 0), 3));  // half red over black
    EXPECT_TRUE(nearColorTol(pixel(36, 36), rgba(128, 128, 128), 3));
    s->setOpacity(255);
    parent->setColor({255, 0, 255});
    parent->setCascadeColorEnabled(true);
    render(parent);
    EXPECT_TRUE(nearColor(pixel(36, 36), kWhite & 0xff00ffff));  // white tinted magenta
    EXPECT_TRUE(nearColor(pixel(36, 28), kBlack));               // green loses its only channel
}

TEST_F(SpriteDrawTest, WholeImageFilesAndMissingPicturesGiveEmptySprites) {
    engine::Sprite* whole = engine::Sprite::create("sheet.png");
    EXPECT_FLOAT_EQ(whole->contentSize().width, 32);
    whole->setPosition(32, 32);  // x 16-47, rows 16-47
    render(whole);
    EXPECT_TRUE(nearColor(pixel(20, 20), kRed));
    EXPECT_TRUE(nearColor(pixel(44, 20), kYellow));

    // Nothing to show: no crash, no size, no pixels.
    for (engine::Sprite* empty : {engine::Sprite::create("nope.png"), engine::Sprite::createWithSpriteFrameName("nope"),
                                  engine::Sprite::createWithSpriteFrame(nullptr)}) {
        EXPECT_EQ(empty->spriteFrame(), nullptr);
        EXPECT_FLOAT_EQ(empty->contentSize().width, 0);
        empty->setPosition(32, 32);
        render(empty);
        EXPECT_EQ(pixel(32, 32), kBlack);
    }
    // A sprite keeps its frame after the cache lets it go.
    engine::Sprite* kept = engine::Sprite::createWithSpriteFrameName("quad.png");
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    kept->setPosition(32, 32);
    render(kept);
    EXPECT_TRUE(nearColor(pixel(28, 28), kRed));
    EXPECT_FALSE(kept->setSpriteFrame("quad.png"));
    EXPECT_NE(kept->spriteFrame(), nullptr);
}

class SheetFileTest : public SpriteDrawTest {};

TEST_F(SheetFileTest, TextureIsFoundNextToThePlistAndLoadingTwiceAddsNothing) {
    auto& cache = engine::SpriteFrameCache::instance();
    cache.removeSpriteFrames();
    ASSERT_EQ(0, system(("mkdir -p '" + tmpdir + "/ui'").c_str()));
    ASSERT_EQ(0, system(("cp '" + tmpdir + "/sheet.png' '" + tmpdir + "/ui/Pic.png'").c_str()));
    write("ui/Named.plist", sheet::plist({{"named.png", "{{0,0},{8,8}}"}}, 2, "Pic.png"));
    write("ui/Pic.plist", sheet::plist({{"default.png", "{{0,0},{8,8}}"}}));
    write("ui/Lost.plist", sheet::plist({{"lost.png", "{{0,0},{8,8}}"}}, 3, "Gone.png"));

    EXPECT_TRUE(cache.addSpriteFramesWithFile("ui/Named.plist"));  // metadata name, beside the plist
    EXPECT_TRUE(cache.addSpriteFramesWithFile("ui/Pic.plist"));    // no name: the plist's own with .png
    ASSERT_NE(cache.spriteFrameByName("named.png"), nullptr);
    ASSERT_NE(cache.spriteFrameByName("default.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("named.png")->texture(), cache.spriteFrameByName("default.png")->texture());
    EXPECT_EQ(cache.spriteFrameByName("named.png")->texture()->path, "ui/Pic.png");

    EXPECT_FALSE(cache.addSpriteFramesWithFile("ui/Lost.plist"));  // the texture is missing
    EXPECT_FALSE(cache.addSpriteFramesWithFile("ui/Absent.plist"));
    EXPECT_EQ(cache.spriteFrameByName("lost.png"), nullptr);

    // A second load of the same sheet keeps the frames as they are.
    engine::SpriteFrame* before = cache.spriteFrameByName("named.png");
    EXPECT_TRUE(cache.addSpriteFramesWithFile("ui/Named.plist"));
    EXPECT_EQ(cache.spriteFrameByName("named.png"), before);
    EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
