/*
 * Checks how text is decoded from UTF-8 and laid out as a bitmap font label, without drawing
 * anything. The fixture writes a small font into a temporary data root, and make() builds a label
 * from it while catching what it logs. The tests read the layout back from the letter rectangles:
 * lines() turns heights into line numbers, xs() turns left edges into pen positions. The expected
 * numbers rest on that font, where a Latin letter advances 10, a space or tab 5, a Chinese
 * character 20, and a line is 12 high.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "labels_helpers.h"
#include "platform/text/bmfont.h"
#include "platform/scene/label_bmfont.h"
#include "platform/base/utf8.h"
#include "platform/base/ref.h"
#include "tempdir.h"

namespace {

using engine::LabelBMFont;
using engine::TextAlignment;

// How many question marks come out depends on where a sequence breaks. E0 80 AF gives three,
// because 80 cannot follow E0 and each byte then fails alone; E4 B8 gives one, because both bytes
// are a good start of a character that is cut short. The byte after the cut is kept, so the 'z'
// survives.
TEST(Utf8, InvalidBytesBecomeOneQuestionMarkEach) {
    struct Case {
        const char* what;
        std::string in;
        std::u32string out;
    } cases[] = {
        {"ascii and Chinese", "A\xE4\xB8\xAD", U"A\u4E2D"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", U"a?z"},
        {"invalid lead", "\xFF\xFE", U"??"},
        {"overlong slash", "\xC0\xAF", U"??"},
        {"overlong three bytes", "\xE0\x80\xAF", U"???"},
        {"surrogate", "\xED\xA0\x80", U"???"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"????"},
        {"truncated at the end", "ab\xE4\xB8", U"ab?"},
        {"truncated before ascii", "\xE4\xB8z", U"?z"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::decodeUtf8(c.in), c.out) << c.what;
}

class BMLayout : public ::testing::Test {
protected:
    void SetUp() override {
        fu.reset();
        fu.setDataRoot(tmp.path());
        writeFile(tmp.path() + "/fonts/t.fnt", testFnt());
        writeFile(tmp.path() + "/fonts/page.png", "only drawing reads it");
    }
    // The pool goes first, so that labels waiting in it are let go before the cache of the fonts
    // they were laid out with is emptied.
    void TearDown() override {
        engine::AutoreleasePool::instance().clear();
        engine::BMFont::purgeCache();
        fu.reset();
    }
    // The log is replaced on each call, so a test sees the messages of its latest label only.
    LabelBMFont* make(const std::string& text, float width = 0, TextAlignment a = TextAlignment::Left) {
        testing::internal::CaptureStderr();
        LabelBMFont* l = LabelBMFont::create(text, "fonts/t.fnt", width, a);
        log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(l);
        return l;
    }
    // The letters line by line ("AB|C"), from their rectangles (every test
    // glyph is 10 high and 1 below its line top).
    static std::u32string lines(const LabelBMFont* l) {
        std::u32string s;
        int line = 0;
        float h = l->contentSize().height;
        for (const auto& g : l->letters()) {
            // With "A\nB" the height is 24 and the letters sit at y 13 and 1, which gives (24 - 11
            // - 13) / 12 = 0 and (24 - 11 - 1) / 12 = 1. The added 0.5 rounds, so float error
            // cannot drop a letter into the line above.
            int li = int((h - 11 - g.y) / 12 + 0.5f);
            for (; line < li; ++line) s += U'|';
            s += g.cp;
        }
        return s;
    }
    // Pen positions (glyph x minus its offset).
    static std::vector<float> xs(const LabelBMFont* l) {
        std::vector<float> v;
        // The offset is 2 for the font's Chinese glyphs and 1 for its Latin ones; the code point
        // tells them apart.
        for (const auto& g : l->letters()) v.push_back(g.x - (g.cp >= 0x3000 ? 2 : 1));
        return v;
    }
    engine::FileUtils& fu = engine::FileUtils::instance();
    TempDir tmp{"kestu-layout"};
    std::string log;
};

TEST_F(BMLayout, NewlinesWrapAndContentSize) {
    struct Case {
        const char* text;
        float width;
        std::u32string lines;
        float w, h;
    } cases[] = {
        {"", 0, U"", 0, 0},
        {"AB\nC", 0, U"AB|C", 20, 24},
        {"A\r\nB", 0, U"A|B", 10, 24},  // string files keep their carriage returns
        {"A\n", 0, U"A", 10, 24},       // a trailing newline still opens a line
        {"AAA BBB CCC", 75, U"AAABBB|CCC", 65, 24},
        {"AAA BBB CCC", 0, U"AAABBBCCC", 100, 12},
        {"AAA  BBB", 40, U"AAA|BBB", 30, 24},   // spaces at a break vanish
        {"  AB", 0, U"AB", 30, 12},             // leading spaces stay
        {"AAAAAA B", 30, U"AAAAAA|B", 60, 24},  // a word wider than the line keeps a line to itself
        {"A\tB", 0, U"AB", 25, 12},
    };
    // For "AAA BBB CCC" at width 75, two words take 30 + 5 + 30 = 65 and the third would make 100,
    // so it wraps and the content is 65 wide, not 75. Spaces have no letter rectangle, which is
    // why they show in the widths but not in the expected lines.
    for (const Case& c : cases) {
        LabelBMFont* l = make(c.text, c.width);
        EXPECT_EQ(lines(l), c.lines) << c.text;
        EXPECT_FLOAT_EQ(l->contentSize().width, c.w) << c.text;
        EXPECT_FLOAT_EQ(l->contentSize().height, c.h) << c.text;
    }
}

TEST_F(BMLayout, ChineseBreaksBetweenAnyTwoCharactersButNotBeforeClosingPunctuation) {
    struct Case {
        const char* text;
        float width;
        std::u32string lines;
    } cases[] = {
        {"中文字中文", 40, U"中文|字中|文"},
        {"AB中文", 30, U"AB|中|文"},      // Latin runs before a CJK character may break
        {"中文，字", 40, U"中|文，|字"},  // the comma drags its character along
        {"中文 AB", 60, U"中文|AB"},
    };
    // In the comma case the first two characters fill the 40 exactly and the comma would make 60.
    // It may not open a line, so the break moves back before the second character.
    for (const Case& c : cases) EXPECT_EQ(lines(make(c.text, c.width)), c.lines) << c.text;
}

TEST_F(BMLayout, AlignmentWithinTheWidestLine) {
    struct Case {
        TextAlignment a;
        std::vector<float> x;
    } cases[] = {
        {TextAlignment::Left, {0, 0, 10, 20}},
        {TextAlignment::Center, {10, 0, 10, 20}},
        {TextAlignment::Right, {20, 0, 10, 20}},
    };
    for (const Case& c : cases) {
        // The widest line is 30 and the short one 10, so the single A moves by (30 - 10) / 2 = 10
        // when centred and by 20 when right aligned.
        LabelBMFont* l = make("A\nAAA", 0, c.a);
        EXPECT_EQ(xs(l), c.x) << int(c.a);
        EXPECT_FLOAT_EQ(l->contentSize().width, 30);
    }
    // Wrapped lines are aligned the same way, trailing spaces not counted.
    EXPECT_EQ(xs(make("AAA B", 35, TextAlignment::Right)), (std::vector<float>{0, 10, 20, 20}));
}

TEST_F(BMLayout, KerningOnlyBetweenNeighbours) {
    // The pair A, V is kerned by -3, so V starts at 7 and the width is 7 + 10 = 17. A space
    // between them, or the reverse order, leaves the plain advances.
    EXPECT_EQ(xs(make("AV")), (std::vector<float>{0, 7}));
    EXPECT_FLOAT_EQ(make("AV")->contentSize().width, 17);
    EXPECT_EQ(xs(make("A V")), (std::vector<float>{0, 15}));
    EXPECT_EQ(xs(make("VA")), (std::vector<float>{0, 10}));
}

TEST_F(BMLayout, InvalidUtf8AndMissingCharactersShowAsQuestionMarks) {
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    LabelBMFont* l = make(
        "A\xFF"
        "B\xE4\xB8");
    EXPECT_EQ(lines(l), U"A?B?");
    EXPECT_TRUE(log.empty()) << log;  // '?' is in the font: nothing is missing
    l = make("AZ");
    ASSERT_EQ(l->letters().size(), 2u);
    // A missing character keeps its own code point in the letter list; just the glyph, and so the
    // x offset, is that of '?'.
    EXPECT_EQ(l->letters()[1].cp, U'Z');
    EXPECT_FLOAT_EQ(l->letters()[1].x, float(l->font().glyph('?')->xoffset + 10));
    EXPECT_NE(log.find("shown as '?'"), std::string::npos);
}

TEST_F(BMLayout, GlyphRectanglesAndSetString) {
    LabelBMFont* l = make("A\nB");
    ASSERT_EQ(l->letters().size(), 2u);
    const auto& a = l->letters()[0];
    EXPECT_FLOAT_EQ(a.x, 1);
    EXPECT_FLOAT_EQ(a.y, 24 - 1 - 10);  // y up: the first line is the top one
    EXPECT_FLOAT_EQ(a.width, 8);
    EXPECT_FLOAT_EQ(a.height, 10);
    EXPECT_FLOAT_EQ(l->letters()[1].y, 12 - 1 - 10);
    l->setString("中文");
    EXPECT_EQ(lines(l), U"中文");
    EXPECT_FLOAT_EQ(l->contentSize().width, 40);
    EXPECT_FLOAT_EQ(l->contentSize().height, 12);
    // Setting the width lays the current string out again: 20 fits in 25, 40 does not.
    l->setWidth(25);
    EXPECT_EQ(lines(l), U"中|文");
}

TEST_F(BMLayout, MissingFontGivesNoLabel) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LabelBMFont::create("A", "fonts/nothing.fnt"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("fonts/nothing.fnt"), std::string::npos);
}

}  // namespace
