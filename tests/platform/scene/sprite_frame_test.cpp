/*
 * Feeds property list text to the sprite frame cache and checks which frames come out and with
 * what geometry. Each test builds its sheets with the sheet helpers, passes them through add()
 * with a 64 x 32 texture, and looks the frames up by name. The cases cover good sheets in two key
 * layouts, files refused as a whole, single frames that are skipped, frames cut at the texture
 * edge, and names that are loaded twice. The cache is shared by the whole process, so it is
 * emptied after each test.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/base/ref.h"
#include "platform/scene/sprite_frame.h"
#include "platform/gl/texture2d.h"
#include "sheet_helpers.h"

namespace {

// Parsing needs no GL: a texture object with a size and no GL name bounds
// the frames.
class SheetParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        tex = new engine::Texture2D();
        tex->width = 64;
        tex->height = 32;
    }
    // The test's own texture reference is given up last, after the cached and pooled frames that
    // point at the texture are gone.
    void TearDown() override {
        cache().removeSpriteFrames();
        engine::AutoreleasePool::instance().clear();
        tex->release();
    }
    static engine::SpriteFrameCache& cache() { return engine::SpriteFrameCache::instance(); }
    // Passes the length explicitly, so the bytes need no terminator and an empty text arrives as
    // size 0.
    bool add(const std::string& text) {
        return cache().addSpriteFramesWithData(reinterpret_cast<const uint8_t*>(text.data()), text.size(), tex,
                                               "test.plist");
    }
    engine::Texture2D* tex = nullptr;
};

void expectFrame(const engine::SpriteFrame* f, engine::Rect r, bool rotated, engine::Vec2 off, engine::Size orig,
                 const std::string& what) {
    // A fatal check leaves this helper only, not the calling test. It still keeps a missing frame
    // from being dereferenced, and the name in the message tells which case failed.
    ASSERT_TRUE(f) << what;
    EXPECT_FLOAT_EQ(f->rect().x, r.x) << what;
    EXPECT_FLOAT_EQ(f->rect().y, r.y) << what;
    EXPECT_FLOAT_EQ(f->rect().width, r.width) << what;
    EXPECT_FLOAT_EQ(f->rect().height, r.height) << what;
    EXPECT_EQ(f->isRotated(), rotated) << what;
    EXPECT_FLOAT_EQ(f->offset().x, off.x) << what;
    EXPECT_FLOAT_EQ(f->offset().y, off.y) << what;
    EXPECT_FLOAT_EQ(f->originalSize().width, orig.width) << what;
    EXPECT_FLOAT_EQ(f->originalSize().height, orig.height) << what;
}

TEST_F(SheetParseTest, PlainRotatedAndTrimmedFramesInBothKeyLayouts) {
    const std::vector<sheet::Frame> frames = {
        {"plain.png", "{{0,0},{16,16}}", "{0,0}", "<false/>", "{16,16}", {"plain_alias.png"}},
        {"rot.png", "{{16, 0}, {16, 8}}", "{0,0}", "<true/>", "{16,8}"},
        {"trim.png", "{{24,0},{8,8}}", "{4,-4}", "<false/>", "{16,16}"},
        {"bare.png", "{{40.5,2},{3,5}}"},  // optional keys left out
    };
    // The cache is emptied at the end of each round, so the second layout cannot pass on frames
    // left by the first.
    for (int format : {2, 3}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(add(sheet::plist(frames, format, "sheet.png")));
        expectFrame(cache().spriteFrameByName("plain.png"), {0, 0, 16, 16}, false, {0, 0}, {16, 16}, "plain");
        // A rotated frame keeps the size of the upright picture, 16 x 8, although it covers 8 x 16
        // in the texture, from x 16 to 24.
        expectFrame(cache().spriteFrameByName("rot.png"), {16, 0, 16, 8}, true, {0, 0}, {16, 8}, "rotated");
        expectFrame(cache().spriteFrameByName("trim.png"), {24, 0, 8, 8}, false, {4, -4}, {16, 16}, "trimmed");
        // With the optional keys absent the frame is unrotated, has no offset, and takes its
        // original size from the rectangle. The fraction in 40.5 must survive the parsing.
        expectFrame(cache().spriteFrameByName("bare.png"), {40.5f, 2, 3, 5}, false, {0, 0}, {3, 5}, "defaults");
        EXPECT_EQ(cache().spriteFrameByName("plain.png")->texture(), tex);
        // Aliases exist only in the format-3 layout.
        EXPECT_EQ(cache().spriteFrameByName("plain_alias.png") != nullptr, format == 3);
        EXPECT_EQ(cache().spriteFrameByName("missing.png"), nullptr);
        cache().removeSpriteFrames();
        EXPECT_EQ(cache().size(), 0u);
    }
}

TEST_F(SheetParseTest, MalformedFilesAreRefusedWholeAndAddNothing) {
    std::string good = sheet::plist({{"a.png", "{{0,0},{4,4}}"}, {"b.png", "{{4,0},{4,4}}"}});
    std::string noFrames = good;
    // 17 is the length of the text being replaced, so the key name alone changes and the XML stays
    // well formed.
    noFrames.replace(noFrames.find("<key>frames</key>"), 17, "<key>framez</key>");
    std::string arrayFrames = "<plist><dict><key>frames</key><array><string>a</string></array></dict></plist>";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not XML", "this is not a property list"},
        {"cut off after a frame", good.substr(0, good.find("<key>b.png</key>"))},
        {"no plist root", "<?xml version=\"1.0\"?><dict><key>frames</key><dict/></dict>"},
        {"no frames key", noFrames},
        {"frames not a dict", arrayFrames},
        {"format 0", sheet::plist({{"a.png", "{{0,0},{4,4}}"}}, 0)},
        {"format 9", sheet::plist({{"a.png", "{{0,0},{4,4}}"}}, 9)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(add(c.text)) << c.what;
        // The size is checked after each refusal because some of these texts hold readable frames.
        // The cut-off one has a complete a.png, which must not be left behind in the cache.
        EXPECT_EQ(cache().size(), 0u) << c.what;
    }
    EXPECT_FALSE(cache().addSpriteFramesWithData(nullptr, 0, tex));
    EXPECT_FALSE(cache().addSpriteFramesWithData(reinterpret_cast<const uint8_t*>(good.data()), good.size(), nullptr));
    // The undamaged text loads, which shows that the variants made from it were refused for the
    // damage and not for something they share with it.
    EXPECT_TRUE(add(good));
    EXPECT_EQ(cache().size(), 2u);
}

TEST_F(SheetParseTest, UnusableFramesAreSkippedAndTheRestKept) {
    // One bad field drops its frame even when the rectangle is good, as with the offset, rotation
    // and source size cases. A rectangle starting at x 64 or y 32 begins exactly on the texture's
    // far edge, so no part of it is left to show.
    const std::vector<sheet::Frame> frames = {
        {"ok.png", "{{0,0},{4,4}}"},
        {"no_rect.png", "", "{0,0}", "<false/>", "{4,4}"},
        {"letters.png", "{{a,0},{4,4}}"},
        {"nan.png", "{{nan,0},{4,4}}"},
        {"huge.png", "{{0,0},{1e30,4}}"},
        {"negative.png", "{{0,0},{-4,4}}"},
        {"zero.png", "{{0,0},{0,4}}"},
        {"unclosed.png", "{{0,0},{4,4}"},
        {"trailing.png", "{{0,0},{4,4}}x"},
        {"one_number.png", "{{0},{4,4}}"},
        {"bad_offset.png", "{{0,0},{4,4}}", "{1;2}"},
        {"bad_rotated.png", "{{0,0},{4,4}}", "{0,0}", "<string>yes</string>"},
        {"bad_source.png", "{{0,0},{4,4}}", "{0,0}", "<false/>", "{4}"},
        {"outside.png", "{{64,0},{4,4}}"},
        {"rotated_outside.png", "{{0,32},{4,4}}", "{0,0}", "<true/>"},
    };
    ASSERT_TRUE(add(sheet::plist(frames)));
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_NE(cache().spriteFrameByName("ok.png"), nullptr);
}

TEST_F(SheetParseTest, FramesReachingPastTheTextureAreClampedInPlace) {
    // The texture is 64 x 32. What is left keeps its place in the picture:
    // the offset follows the centre of the remaining rectangle.
    const struct {
        // Worked through for right.png: x 60 to 68 is cut at 64, the centre moves from 64 to 62,
        // so the offset becomes -2. For left.png, -2 to 6 becomes 0 to 6, the centre moves from 2
        // to 3, and the offset goes from 1 to 2. For below.png the centre moves up by 1 in the
        // texture, which is +1 in the picture, where y points up.
        sheet::Frame frame;
        engine::Rect rect;
        engine::Vec2 offset;
    } cases[] = {
        {{"right.png", "{{60,0},{8,4}}", "{0,0}", "<false/>", "{8,4}"}, {60, 0, 4, 4}, {-2, 0}},
        {{"left.png", "{{-2,0},{8,4}}", "{1,1}", "<false/>", "{8,4}"}, {0, 0, 6, 4}, {2, 1}},
        {{"below.png", "{{0,30},{4,4}}", "{0,0}", "<false/>", "{4,4}"}, {0, 30, 4, 2}, {0, 1}},
        // Rotated: the texture's x runs up the picture, its y to the right.
        {{"rot_right.png", "{{60,0},{4,8}}", "{0,0}", "<true/>", "{4,8}"}, {60, 0, 4, 4}, {0, -2}},
        {{"rot_below.png", "{{0,30},{4,4}}", "{0,0}", "<true/>", "{4,4}"}, {0, 30, 2, 4}, {-1, 0}},
    };
    std::vector<sheet::Frame> frames;
    // A rotated frame swaps the sides that are cut. rot_right.png covers 8 across in the texture,
    // from 60 to 68; losing 4 there takes its height from 8 to 4 and moves it down by 2.
    // rot_below.png loses 2 at the bottom, which takes its width from 4 to 2 and moves it left by
    // 1.
    for (const auto& c : cases) frames.push_back(c.frame);
    ASSERT_TRUE(add(sheet::plist(frames)));
    for (const auto& c : cases) {
        const engine::SpriteFrame* f = cache().spriteFrameByName(c.frame.name);
        ASSERT_TRUE(f) << c.frame.name;
        expectFrame(f, c.rect, c.frame.rotated == "<true/>", c.offset, f->originalSize(), c.frame.name);
    }
}

TEST_F(SheetParseTest, ALaterSheetReplacesFramesOfTheSameName) {
    ASSERT_TRUE(add(sheet::plist({{"a.png", "{{0,0},{4,4}}"}})));
    engine::SpriteFrame* first = cache().spriteFrameByName("a.png");
    // The extra reference keeps the pointer valid once the cache has let the old frame go.
    first->retain();  // a sprite showing it keeps it alive
    ASSERT_TRUE(add(sheet::plist({{"a.png", "{{8,8},{2,2}}"}})));
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_FLOAT_EQ(cache().spriteFrameByName("a.png")->rect().x, 8);
    // The name now leads to a new frame object; the old one is not rewritten in place, so whoever
    // still holds it keeps seeing the old rectangle.
    EXPECT_FLOAT_EQ(first->rect().x, 0);
    first->release();
}

}  // namespace
