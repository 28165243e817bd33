/*
 * Draws labels into a small GL frame and compares the pixels read back with what the font data
 * says should be there. Bitmap label tests write their own page images and font description, so
 * the place of each lit pixel can be worked out by hand. System font tests have no fixed glyph
 * shapes to rely on; they compare the frame with the label's own coverage, or one label with
 * another. In both cases a label is created, placed and tinted, then drawn alone on black.
 */
#include <GLES2/gl2.h>
#include <algorithm>
#include <string>
#include <vector>
#include "gl_fixture.h"
#include "labels_helpers.h"
#include "platform/text/bmfont.h"
#include "platform/scene/label_bmfont.h"
#include "platform/scene/label_ttf.h"
#include "platform/text/system_font.h"
#include "platform/base/ref.h"

namespace {

using engine::LabelBMFont;
using engine::LabelTTF;
using engine::TextAlignment;

class LabelRender : public GLTest {
protected:
    // Labels and cached fonts may hold GL textures, so they are let go before the base fixture
    // takes its part down.
    void TearDown() override {
        engine::AutoreleasePool::instance().clear();
        engine::BMFont::purgeCache();
        GLTest::TearDown();
    }
    // Clearing first means that nothing from an earlier draw can satisfy a later check. The label
    // is visited with an identity transform, so its own position and anchor alone decide where it
    // lands.
    void drawAlone(engine::Node* n) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        n->visit(engine::Affine());
    }
    // A pixel by design coordinates (y up), read from the frame.
    static uint32_t at(const engine::Image& img, int x, int y) {
        // Row 0 of the image is the top of the frame, so design y = 0 reads row kH - 1.
        const uint8_t* p = &img.rgba[(size_t(kH - 1 - y) * img.width + x) * 4];
        return rgba(p[0], p[1], p[2], p[3]);
    }
    // Builds a transparent page in which the first litRows rows of the glyph cell at (gx, gy) are
    // opaque white. White leaves the label's tint unchanged in the result, and lighting fewer rows
    // than the cell has makes an upside-down mapping visible.
    void writePage(const std::string& name, int w, int h, int gx, int gy, int gw, int gh, int litRows) {
        engine::Image img;
        img.width = w;
        img.height = h;
        img.rgba.assign(size_t(w) * h * 4, 0);
        for (int y = gy; y < gy + litRows; ++y)
            for (int x = gx; x < gx + gw; ++x)
                for (int c = 0; c < 4; ++c) img.rgba[(size_t(y) * w + x) * 4 + c] = 255;
        ASSERT_TRUE(engine::writePngFile(tmpdir + "/" + name, img));
        (void)gh;
    }
};

TEST_F(LabelRender, BitmapLabelDrawsEachPageTintedWherePlaced) {
    // 'A' on page 0 lit in its top half only (shows which way the page is
    // mapped), 'B' on page 1 lit whole.
    writePage("p0.png", 32, 32, 0, 0, 8, 10, 5);
    writePage("p1.png", 32, 32, 4, 4, 6, 6, 6);
    // Glyph tops are measured down from the line top: A spans 12 - 0 - 10 = 2 to 12 and B 12 - 2 -
    // 6 = 4 to 10 above the label's origin. B starts at 10, the advance of A. Adding the position
    // (10, 20) gives the rectangles checked below.
    writeFile(tmpdir + "/two.fnt",
              "common lineHeight=12 base=10 scaleW=32 scaleH=32 pages=2\n"
              "page id=0 file=\"p0.png\"\npage id=1 file=\"p1.png\"\n"
              "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n"
              "char id=66 x=4 y=4 width=6 height=6 xoffset=0 yoffset=2 xadvance=8 page=1\n");
    LabelBMFont* l = LabelBMFont::create("AB", "two.fnt");
    ASSERT_TRUE(l);
    l->setAnchorPoint(0, 0);
    l->setPosition(10, 20);
    l->setColor({255, 0, 0});
    drawAlone(l);
    engine::Image img = frame();
    // A covers x 10..18, y 22..32; B x 20..26, y 24..30.
    EXPECT_TRUE(nearColor(at(img, 14, 30), rgba(255, 0, 0))) << std::hex << at(img, 14, 30);
    EXPECT_TRUE(nearColor(at(img, 14, 24), rgba(0, 0, 0))) << std::hex << at(img, 14, 24);
    EXPECT_TRUE(nearColor(at(img, 23, 27), rgba(255, 0, 0))) << std::hex << at(img, 23, 27);
    // Counting bright pixels over the whole frame catches stray or stretched drawing that the
    // three probes would miss: 40 for the lit half of A plus 36 for B.
    int lit = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) lit += (at(img, x, y) >> 24) > 128;
    EXPECT_EQ(lit, 8 * 5 + 6 * 6);

    l->setColor({0, 255, 0});
    l->setOpacity(128);
    drawAlone(l);
    img = frame();
    // Full green at opacity 128 over black leaves 255 * 128 / 255 = 128; the tolerance allows for
    // rounding in the blend.
    EXPECT_TRUE(nearColorTol(at(img, 23, 27), rgba(0, 128, 0), 3)) << std::hex << at(img, 23, 27);
}

TEST_F(LabelRender, BitmapLabelWithAMissingPageDrawsTheRest) {
    writePage("p0.png", 32, 32, 0, 0, 8, 10, 10);
    writeFile(tmpdir + "/gap.fnt",
              "common lineHeight=12 base=10 scaleW=32 scaleH=32 pages=2\n"
              "page id=0 file=\"p0.png\"\npage id=1 file=\"gone.png\"\n"
              "char id=65 x=0 y=0 width=8 height=10 xadvance=10 page=0\n"
              "char id=66 x=0 y=0 width=8 height=10 xadvance=10 page=1\n");
    testing::internal::CaptureStderr();
    // B comes first, so the glyph without a page is met before the good one and must not end the
    // drawing early.
    LabelBMFont* l = LabelBMFont::create("BA", "gap.fnt");
    ASSERT_TRUE(l);
    l->setAnchorPoint(0, 0);
    drawAlone(l);
    // The second draw checks that a page which failed to load once is still survived afterwards.
    drawAlone(l);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("gone.png"), std::string::npos);
    engine::Image img = frame();
    EXPECT_TRUE(nearColor(at(img, 4, 5), rgba(0, 0, 0)));         // B: nothing to draw with
    EXPECT_TRUE(nearColor(at(img, 14, 5), rgba(255, 255, 255)));  // A still drawn
}

// Every texel of the label's coverage shows up 1:1 in the frame, tinted.
TEST_F(LabelRender, SystemFontLabelMatchesItsCoverageTinted) {
    LabelTTF* l = LabelTTF::create("Hg", "", 40);
    ASSERT_TRUE(l);
    ASSERT_GT(l->textureWidth(), 20);
    // The frame is compared row by row below, so the label has to fit its height.
    ASSERT_LE(l->textureHeight(), kH);
    EXPECT_FLOAT_EQ(l->contentSize().width, float(l->textureWidth()));
    EXPECT_FLOAT_EQ(l->contentSize().height, float(l->textureHeight()));
    EXPECT_NE(l->textureName(), 0u);
    l->setAnchorPoint(0, 0);
    l->setColor({0, 255, 0});
    drawAlone(l);
    engine::Image img = frame();
    int w = l->textureWidth(), h = l->textureHeight(), ink = 0, bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t c = l->coverage()[size_t(y) * w + x];
            ink += c > 128;
            // Coverage row 0 is the top of the text, hence the flip to h - 1 - y. Over black, a
            // texel of coverage c tinted pure green must come out as green c.
            if (!nearColorTol(at(img, x, h - 1 - y), rgba(0, c, 0), 2)) ++bad;
        }
    // Without enough ink an empty label would match an empty frame and pass.
    EXPECT_GT(ink, 100);
    EXPECT_EQ(bad, 0);
    // The descender of 'g' (right half) reaches below the foot of 'H' (left half).
    int lowestH = -1, lowestG = -1;
    // Rows run from top to bottom, so the last row stored for each half is its lowest inked one.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (l->coverage()[size_t(y) * w + x] > 128) (x < w / 2 ? lowestH : lowestG) = y;
    EXPECT_GT(lowestG, lowestH + 4);
}

TEST_F(LabelRender, SystemFontFallsBackForChineseAndShowsUnknownAsQuestionMark) {
    auto cov = [](const std::string& s) {
        LabelTTF* l = LabelTTF::create(s, "", 30);
        return l->coverage();
    };
    std::vector<uint8_t> question = cov("?"), zhong = cov("中");
    ASSERT_FALSE(zhong.empty());
    EXPECT_GT(std::count_if(zhong.begin(), zhong.end(), [](uint8_t c) { return c > 128; }), 40);
    // Differing from the '?' picture shows that a real glyph was found, not the replacement.
    EXPECT_NE(zhong, question);
    testing::internal::CaptureStderr();
    // The first string is well-formed UTF-8 for U+10FFFD, a private use character; the second is
    // no UTF-8 at all. Both must end in the same picture as a plain '?'.
    std::vector<uint8_t> unknown = cov("\xF4\x8F\xBF\xBD"), invalid = cov("\xFF");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("shown as '?'"), std::string::npos);
    EXPECT_EQ(unknown, question);
    EXPECT_EQ(invalid, question);
}

TEST_F(LabelRender, SystemFontNamesPickTheFace) {
    std::vector<uint8_t> def = LabelTTF::create("Rg", "", 30)->coverage();
    std::vector<uint8_t> serif =
        LabelTTF::create("Rg", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 30)->coverage();
    EXPECT_NE(serif, def);
    testing::internal::CaptureStderr();
    // A name that gives no usable face is logged and the default face is used, so the picture
    // equals the one for an empty name.
    std::vector<uint8_t> notAFont = LabelTTF::create("Rg", "Kestu_font.fnt", 30)->coverage();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Kestu_font.fnt"), std::string::npos);
    EXPECT_EQ(notAFont, def);
}

TEST_F(LabelRender, SystemFontWrapsAlignsAndRerenders) {
    LabelTTF* one = LabelTTF::create("HH", "", 20);
    float lineH = one->contentSize().height, hh = one->contentSize().width;
    ASSERT_GT(lineH, 0);

    // The limit holds one "HH" with 4 to spare but not two. The content is then as wide as the
    // longest line, hh, not as wide as the limit.
    LabelTTF* wrapped = LabelTTF::create("HH HH", "", 20, hh + 4, TextAlignment::Left);
    EXPECT_FLOAT_EQ(wrapped->contentSize().height, 2 * lineH);
    EXPECT_FLOAT_EQ(wrapped->contentSize().width, hh);

    // The short first line starts at the left, or ends at the right.
    auto firstInkX = [&](LabelTTF* l) {
        // Scans column by column over the first line's rows only, so the longer second line cannot
        // hide where the short one starts. Returns -1 when there is no ink.
        int w = l->textureWidth();
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < int(lineH); ++y)
                if (l->coverage()[size_t(y) * w + x] > 128) return x;
        return -1;
    };
    int left = firstInkX(LabelTTF::create("H\nHHH", "", 20, engine::Size(), TextAlignment::Left));
    int right = firstInkX(LabelTTF::create("H\nHHH", "", 20, engine::Size(), TextAlignment::Right));
    EXPECT_LT(left, 4);
    // "HHH" is about 1.5 hh wide and "H" half of hh, so a right-aligned H begins about hh from the
    // left.
    EXPECT_GE(right, int(hh));

    // A size with both sides set fixes the texture at exactly 60 x 30. The H is centred on x = 30,
    // so its left edge falls a little before that.
    LabelTTF* box = LabelTTF::create("H", "", 20, engine::Size(60, 30), TextAlignment::Center);
    EXPECT_EQ(box->textureWidth(), 60);
    EXPECT_EQ(box->textureHeight(), 30);
    int centreInk = firstInkX(box);
    EXPECT_GT(centreInk, 20);
    EXPECT_LT(centreInk, 30);

    one->setString("HHHH");
    EXPECT_GT(one->contentSize().width, 1.8f * hh);
    one->setString("");
    // An empty string is a valid state: the label shrinks to zero width and can still be visited.
    EXPECT_FLOAT_EQ(one->contentSize().width, 0);
    drawAlone(one);  // nothing to draw, nothing drawn
    EXPECT_TRUE(nearColor(pixel(2, 60), rgba(0, 0, 0)));
}

}  // namespace
