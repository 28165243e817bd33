/*
 * Builds bitmap fonts from a TrueType face into an in-memory sink, then reads the results back
 * through the engine's own font, image and label code. The description and page are thus checked
 * as the game would use them: glyph by glyph in pixels, by kerning pairs, and as a laid-out label.
 * Where a test loads by path, the sink has to be dumped into the temporary data root first. The
 * last test checks that a failed build reports an error and leaves no output.
 */
#include <gtest/gtest.h>
#include <string>
#include "assetsink.h"
#include "bmfont_builder.h"
#include "labels_helpers.h"
#include "platform/text/bmfont.h"
#include "platform/gl/image.h"
#include "platform/scene/label_bmfont.h"
#include "platform/base/ref.h"
#include "tempdir.h"

namespace {

// Read straight from the system, so the tests need this font installed at this path.
const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Builder : public ::testing::Test {
protected:
    // Points the file singleton at this test's own directory, so relative font names resolve to
    // the files that dump() writes there.
    void SetUp() override {
        fu.reset();
        fu.setDataRoot(tmp.path());
    }
    // Pooled objects go before the font cache is purged, and the purge keeps a font from being
    // served to a later test that uses the same name.
    void TearDown() override {
        engine::AutoreleasePool::instance().clear();
        engine::BMFont::purgeCache();
        fu.reset();
    }
    void dump(const assetgen::AssetSink& sink) {
        for (const auto& [name, bytes] : sink.files())
            writeFile(tmp.path() + "/" + name, std::string(bytes.begin(), bytes.end()));
    }
    engine::FileUtils& fu = engine::FileUtils::instance();
    TempDir tmp{"kestu-bmbuild"};
};

TEST_F(Builder, FontFromLatinAndChineseReadsBackWithEveryGlyphOnItsPage) {
    assetgen::AssetSink sink;
    const assetgen::Rgba fill{255, 255, 255, 255}, ring{40, 20, 0, 255};
    // The charset repeats A and B on purpose: duplicates must collapse, leaving four characters
    // plus the two extra glyphs counted below.
    ASSERT_TRUE(assetgen::buildBitmapFont(sink, "fonts/T_font.fnt", "fonts/pages/T_font.png", kSans, 32, "AB中文AB", 2,
                                          fill, ring, 512));
    ASSERT_EQ(sink.files().size(), 2u);
    dump(sink);

    auto font = engine::BMFont::load("fonts/T_font.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pageFile(0), "fonts/pages/T_font.png");
    EXPECT_EQ(font->glyphCount(), 6u);  // A B 中 文, space and '?'
    engine::Image page;
    const auto& png = sink.files().at("fonts/pages/T_font.png");
    ASSERT_TRUE(engine::decodePng(png.data(), png.size(), page));
    EXPECT_EQ(page.width, font->scaleW());
    EXPECT_EQ(page.height, font->scaleH());
    // A power of two has a single bit set, so n & (n - 1) is 0: 256 & 255 gives 0, while 192 & 191
    // gives 128.
    EXPECT_EQ(page.width & (page.width - 1), 0);
    EXPECT_EQ(page.height & (page.height - 1), 0);
    EXPECT_GE(font->lineHeight(), 32);

    struct Box {
        char32_t cp;
        const engine::BMGlyph* g;
    };
    std::vector<Box> boxes;
    // Space is left out because it has no ink to count.
    for (char32_t cp : {U'A', U'B', U'中', U'文', U'?'}) {
        const engine::BMGlyph* g = font->glyph(cp);
        ASSERT_TRUE(g) << unsigned(cp);
        boxes.push_back({cp, g});
        // Filled ink and the ring inside the glyph's rectangle, nothing in the padding around it.
        int fillPx = 0, ringPx = 0, spill = 0;
        // The scan runs one pixel past the rectangle on each side, so ink leaking into the padding
        // is seen.
        for (int y = g->y - 1; y <= g->y + g->height; ++y)
            for (int x = g->x - 1; x <= g->x + g->width; ++x) {
                // A glyph at the page border has no padding pixel there, and reading one would run
                // outside the buffer or into a neighbouring row.
                if (x < 0 || y < 0 || x >= page.width || y >= page.height) continue;
                // Rows are stored one after another with four bytes per pixel, alpha last.
                const uint8_t* p = &page.rgba[(size_t(y) * page.width + x) * 4];
                bool inside = x >= g->x && y >= g->y && x < g->x + g->width && y < g->y + g->height;
                // Only opaque pixels of the exact colour count; blended edge pixels match neither
                // fill nor ring, hence the loose minimum of 10 below.
                fillPx += inside && p[3] == 255 && p[0] == 255 && p[1] == 255;
                ringPx += inside && p[3] == 255 && p[0] == 40 && p[1] == 20;
                spill += !inside && p[3] > 0;
            }
        EXPECT_GT(fillPx, 10) << unsigned(cp);
        EXPECT_GT(ringPx, 10) << unsigned(cp);
        EXPECT_EQ(spill, 0) << unsigned(cp);
        EXPECT_GT(g->xadvance, 8);
        EXPECT_GE(g->yoffset, 0);
        EXPECT_LE(g->yoffset + g->height, font->lineHeight() + 2);
    }
    // CJK glyphs are square-ish and wider than Latin capitals.
    EXPECT_GT(font->glyph(U'中')->xadvance, font->glyph('B')->xadvance);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const auto *a = boxes[i].g, *b = boxes[j].g;
            // Two rectangles are disjoint if they are separated on at least one axis. With <=
            // shared borders pass: x 0 width 10 beside x 10 gives 10 <= 10.
            bool apart = a->x + a->width <= b->x || b->x + b->width <= a->x || a->y + a->height <= b->y ||
                         b->y + b->height <= a->y;
            EXPECT_TRUE(apart) << unsigned(boxes[i].cp) << " overlaps " << unsigned(boxes[j].cp);
        }

    // And it lays out as a label: the advances add up.
    testing::internal::CaptureStderr();
    engine::LabelBMFont* l = engine::LabelBMFont::create("AB中文", "fonts/T_font.fnt");
    // Fetched before the assertion on the label, so that a failure there cannot leave stderr
    // captured.
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(l);
    EXPECT_TRUE(log.empty()) << log;
    float sum = 0;
    for (char32_t cp : {U'A', U'B', U'中', U'文'}) sum += float(font->glyph(cp)->xadvance);
    // Kerning is added for the A and B pair alone, so the pairs involving the Chinese glyphs are
    // expected to add nothing.
    EXPECT_FLOAT_EQ(l->contentSize().width, sum + float(font->kerning('A', 'B')));
}

TEST_F(Builder, KerningPairsOfTheFaceAreWritten) {
    assetgen::AssetSink sink;
    ASSERT_TRUE(assetgen::buildBitmapFont(sink, "k.fnt", "k.png", kSans, 40, "AVTo", 0, {255, 255, 255, 255},
                                          {0, 0, 0, 255}, 256));
    const auto& fnt = sink.files().at("k.fnt");
    // Parsed directly from the sink's bytes, so this test needs no files on disk.
    auto font = engine::BMFont::parse(fnt.data(), fnt.size(), "k.fnt");
    ASSERT_TRUE(font);
    EXPECT_LT(font->kerning('A', 'V'), 0);
    EXPECT_LT(font->kerning('T', 'o'), 0);
    // A pair without kerning reads as 0 rather than as an error.
    EXPECT_EQ(font->kerning('o', 'o'), 0);
}

TEST_F(Builder, RefusesWhatItCannotBuild) {
    struct Case {
        const char* what;
        const char* ttf;
        const char* charset;
        int maxTexture;
    } cases[] = {
        {"no such font file", "/nonexistent/font.ttf", "AB", 256},
        {"not a font", KESTU_SOURCE_DIR "/CMakeLists.txt", "AB", 256},
        {"page too small", kSans, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 32},
    };
    for (const Case& c : cases) {
        assetgen::AssetSink sink;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(assetgen::buildBitmapFont(sink, "x.fnt", "x.png", c.ttf, 32, c.charset, 1, {255, 255, 255, 255},
                                               {0, 0, 0, 255}, c.maxTexture))
            << c.what;
        // The message has to name the font being built, which tells the reader which output
        // failed.
        EXPECT_NE(testing::internal::GetCapturedStderr().find("x.fnt"), std::string::npos) << c.what;
        // Failure must be all or nothing: neither a description nor a page may be left in the
        // sink.
        EXPECT_TRUE(sink.files().empty()) << c.what;
    }
}

}  // namespace
