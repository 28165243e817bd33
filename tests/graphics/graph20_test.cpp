/*
 * Draws through the device onto a real GL surface and reads the pixels back, once with a striped
 * texture made in memory and once with the generated font. clear comes before each draw because it
 * also puts the device into 2D mode.
 */
#include <gtest/gtest.h>
#include "gl_fixture.h"
#include "graphics/animation.h"
#include "graphics/graphtexture.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_state.h"

namespace {

// A 4 x 1 texture: red, green, blue, white columns.
std::vector<uint8_t> stripes() { return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}; }

class Graph20Test : public GLTest {
protected:
    void clear() {
        graph.ClearColor({255, 0, 0, 0});
        graph.ClearBuffer(true, true);
        graph.Set2D();
    }
};

TEST_F(Graph20Test, DrawsSpriteWithTexelsInPlace) {
    cGraphTexture* t = makeTexture(4, 1, stripes());
    ASSERT_TRUE(t->valid());
    clear();
    // Four texels over 64 pixels give 16 pixels each, so x = 8, 24, 40 and 56 are the middles of
    // the columns.
    graph.drawx(t, {0, 64, 0, 64}, {0, 4, 0, 1});
    EXPECT_PRED2(nearColor, pixel(8, 10), rgba(255, 0, 0));
    EXPECT_PRED2(nearColor, pixel(24, 10), rgba(0, 255, 0));
    EXPECT_PRED2(nearColor, pixel(40, 60), rgba(0, 0, 255));
    EXPECT_PRED2(nearColor, pixel(56, 30), rgba(255, 255, 255));
    releasegraphobj(t);
}

TEST_F(Graph20Test, GameFontDraws) {
    // The generated big font, read from the build's resource archive.
    ASSERT_TRUE(engine::FileUtils::instance().addResourceArchive(KESTU_BINARY_DIR "/Data/Resources.zip",
                                                                 engine::FileUtils::archivePassword()));
    cGraphTexture* t = new cGraphTexture("font", "GL3DData/ui/text02.png", false);
    ASSERT_TRUE(t->valid());
    cAnimation font;
    font.init(t, 16, 16, 8, 16, 0);
    // init sets offsets of its own; with them at zero the first cell starts at the pen, (2, 2).
    font.offx = font.offy = 0;
    clear();
    graph.setcolor({255, 255, 255, 255});
    graph.drawtext(2, 2, &font, "HH");
    engine::Image img = frame();
    int lit = 0;
    // Reading one channel of each pixel is enough for white text on black.
    for (size_t i = 0; i < img.rgba.size(); i += 4) lit += img.rgba[i] > 128;
    EXPECT_GT(lit, 10);
    releasegraphobj(t);
}
}  // namespace
