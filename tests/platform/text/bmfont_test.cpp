/*
 * Gives font descriptions in the BMFont text format to engine::BMFont and checks the metrics, page
 * paths and log lines that come out. The parser tests work on strings in memory, and the damage
 * tests build theirs largely from kCommon and kGoodChar. Two outcomes are kept apart: a bad glyph
 * or kerning line costs just that line, while a text without a usable header, page or glyph gives
 * no font. The last test goes through FileUtils and the font cache, which outlive a test, so it
 * clears both at its end.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "labels_helpers.h"
#include "platform/text/bmfont.h"
#include "tempdir.h"

namespace {

// The size is passed along, so zero bytes inside the text reach the parser too. The default name
// lies in fonts/, hence the expected fonts/p.png.
std::shared_ptr<engine::BMFont> parse(const std::string& text, const std::string& name = "fonts/test.fnt") {
    return engine::BMFont::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), name);
}

const std::string kCommon = "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"p.png\"\n";
// Glyph 'A' (65); the damaged lines define 'B' (66), so a count of 1 without 'B' shows that only
// the bad line was lost.
const std::string kGoodChar = "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=2 xadvance=9 page=0\n";

TEST(BMFontParse, ReadsMetricsGlyphsKerningAndQuotedPageNames) {
    std::string text = testFnt("my page.png");
    // Windows line endings and a field order other than the usual one.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // x is 40 here and 8 in the first 'B', which lets the look-up below tell them apart.
    crlf += "char page=0 xadvance=7 id=66 x=40 y=40 width=3 height=4\r\n";
    auto f = parse(crlf, "fonts/sub/test.fnt");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lineHeight(), 12);
    EXPECT_EQ(f->base(), 10);
    EXPECT_EQ(f->pageCount(), 1);
    EXPECT_EQ(f->pageFile(0), "fonts/sub/my page.png");
    EXPECT_EQ(f->glyphCount(), 10u);  // the second 'B' does not replace the first
    const engine::BMGlyph* z = f->glyph(0x4E2D);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->x, 0);
    EXPECT_EQ(z->y, 16);
    EXPECT_EQ(z->width, 16);
    EXPECT_EQ(z->xoffset, 2);
    EXPECT_EQ(z->xadvance, 20);
    EXPECT_EQ(f->glyph('B')->x, 8);
    EXPECT_EQ(f->kerning('A', 'V'), -3);
    EXPECT_EQ(f->kerning('V', 'A'), 0);
    EXPECT_FALSE(f->glyph('Z'));
}

// Names are joined to the folder of the .fnt: fonts/ui/ with ../shared/a.png drops ui and gives
// fonts/shared/a.png. A backslash separates folders like a slash.
TEST(BMFontParse, PageNamesResolveAgainstTheFontFolder) {
    struct Case {
        const char* fnt;
        const char* page;
        const char* resolved;
    } cases[] = {
        {"a.fnt", "a.png", "a.png"},
        {"fonts/a.fnt", "img/a 1.png", "fonts/img/a 1.png"},
        {"fonts/ui/a.fnt", "../shared/a.png", "fonts/shared/a.png"},
        {"fonts/a.fnt", "./a.png", "fonts/a.png"},
        {"fonts/a.fnt", "sub\\a.png", "fonts/sub/a.png"},
        {"fonts/a.fnt", "C:\\work\\art\\a.png", "fonts/a.png"},  // made elsewhere: only the name is kept
        {"fonts/a.fnt", "/home/x/a.png", "fonts/a.png"},
    };
    for (const Case& c : cases) {
        std::string text = "common lineHeight=10 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"" + std::string(c.page) +
                           "\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n";
        auto f = parse(text, c.fnt);
        ASSERT_TRUE(f) << c.page;
        EXPECT_EQ(f->pageFile(0), c.resolved) << c.fnt << " + " << c.page;
    }
}

// Each line follows a valid font on a 64 x 32 page. The rectangles just overstep it, 60 + 8 = 68
// across and 30 + 8 = 38 down, and 1114112 is 0x110000, one past the last code point.
TEST(BMFontParse, DamagedLinesAreSkippedWithALogLine) {
    struct Case {
        const char* what;
        std::string line;
    } cases[] = {
        {"number with trailing junk", "char id=66 x=12abc y=0 width=8 height=8 xadvance=9\n"},
        {"number out of range", "char id=66 x=0 y=0 width=99999999999999999999 height=8 xadvance=9\n"},
        {"missing required field", "char id=66 x=0 y=0 width=8 xadvance=9\n"},
        {"rectangle past the page edge", "char id=66 x=60 y=0 width=8 height=8 xadvance=9\n"},
        {"rectangle past the page bottom", "char id=66 x=0 y=30 width=8 height=8 xadvance=9\n"},
        {"negative size", "char id=66 x=0 y=0 width=-8 height=8 xadvance=9\n"},
        {"undeclared page", "char id=66 x=0 y=0 width=8 height=8 xadvance=9 page=3\n"},
        {"code point beyond Unicode", "char id=1114112 x=0 y=0 width=8 height=8 xadvance=9\n"},
        {"negative code point", "char id=-66 x=0 y=0 width=8 height=8 xadvance=9\n"},
        {"empty value", "char id= x=0 y=0 width=8 height=8 xadvance=9\n"},
        {"bad kerning", "kerning first=65 second=B amount=-2\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        auto f = parse(kCommon + kGoodChar + c.line);
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(f) << c.what;
        EXPECT_EQ(f->glyphCount(), 1u) << c.what;
        EXPECT_FALSE(f->glyph('B')) << c.what;
        EXPECT_EQ(f->kerning('A', 'B'), 0) << c.what;
        EXPECT_NE(log.find("skipped"), std::string::npos) << c.what << ": " << log;
    }
}

TEST(BMFontParse, HugeCountsAndOddSyntaxAreHarmless) {
    // The last piece needs its length, 13, because it starts with zero bytes and would be empty as
    // a plain C string: two zeros, two high bytes, eight characters of text and the newline.
    std::string text =
        "info face=\"unterminated size=12\n"
        "chars count=4000000000\n"
        "kernings count=99999999999\n"
        "page id=200000 file=\"far.png\"\n"  // id beyond the page limit: skipped
        "page id=0 file=\"\"\n"              // no name: skipped, p.png stays
        "   \t \n\n=== == =\nchar\nchar id\n" +
        kCommon + kGoodChar + std::string("\0\0\xff\xfe garbage\n", 13);
    testing::internal::CaptureStderr();
    auto f = parse(text);
    // Called to end the capture; this test expects nothing of the log.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pageCount(), 1);
    EXPECT_EQ(f->pageFile(0), "fonts/p.png");
    EXPECT_EQ(f->glyphCount(), 1u);
}

// A bad number in the common line costs the whole font, unlike one in a char line. In "no pages"
// the header announces pages=1, but without a page line that does not count.
TEST(BMFontParse, UnusableFilesAreRefused) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no common line", "page id=0 file=\"p.png\"\n" + kGoodChar},
        {"bad line height", "common lineHeight=abc scaleW=64 scaleH=32\npage id=0 file=\"p.png\"\n" + kGoodChar},
        {"zero line height", "common lineHeight=0 scaleW=64 scaleH=32\npage id=0 file=\"p.png\"\n" + kGoodChar},
        {"page size too large", "common lineHeight=10 scaleW=100000 scaleH=32\npage id=0 file=\"p.png\"\n" + kGoodChar},
        {"no pages", "common lineHeight=10 scaleW=64 scaleH=32 pages=1\n" + kGoodChar},
        {"no characters", kCommon},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        auto f = parse(c.text);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(f) << c.what;
        EXPECT_NE(log.find("font fonts/test.fnt"), std::string::npos) << c.what;
    }
}

TEST(BMFontLoad, ThroughFileUtilsSharedByNameAndMissingFilesFail) {
    TempDir tmp("kestu-bmfont");
    auto& fu = engine::FileUtils::instance();
    fu.reset();
    fu.setDataRoot(tmp.path());
    writeFile(tmp.path() + "/fonts/t.fnt", testFnt());
    writeFile(tmp.path() + "/fonts/page.png", "not read until drawn");
    auto a = engine::BMFont::load("fonts/t.fnt");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, engine::BMFont::load("fonts/t.fnt"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine::BMFont::load("fonts/none.fnt"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not found"), std::string::npos);
    engine::BMFont::purgeCache();
    // The pointer a still keeps the old font alive, so its address cannot be reused and a
    // different pointer means a new object.
    EXPECT_NE(a, engine::BMFont::load("fonts/t.fnt"));  // read again after a purge
    // Leaves no font of this test in the cache for a later load of the same name.
    engine::BMFont::purgeCache();
    fu.reset();
}

}  // namespace
