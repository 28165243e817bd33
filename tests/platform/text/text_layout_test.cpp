/*
 * Checks where lines may break and where glyphs land. Break rules are tested on character pairs
 * alone; layoutText then runs on measures made up here instead of a font, with round advances so
 * that positions can be worked out by hand.
 */
#include <gtest/gtest.h>
#include <vector>
#include "platform/text/line_breaks.h"
#include "platform/text/text_layout.h"

namespace {

using engine::TextAlignment;

// One CJK side is enough for a break, unless it would start a line with closing punctuation or end
// one with an opening bracket. Lying beyond U+FFFF is not what counts: U+20000 breaks beside a
// Latin letter, U+1F600 does not.
TEST(LineBreaks, OnlyBesideCJKAndNeverInsideAPunctuationPair) {
    struct Case {
        const char* what;
        char32_t before, after;
        bool breaks;
    } cases[] = {
        {"two Latin letters", U'a', U'b', false},
        {"two ideographs", U'\u4E2D', U'\u6587', true},
        {"Latin then ideograph", U'a', U'\u4E2D', true},
        {"ideograph then Latin", U'\u4E2D', U'a', true},
        {"kana", U'\u3042', U'\u3044', true},
        {"Hangul syllables", U'\uAC00', U'\uAC01', true},
        {"supplementary ideograph", U'\U00020000', U'a', true},
        {"before a full-width comma", U'\u4E2D', U'\uFF0C', false},
        {"before an ideographic full stop", U'\u4E2D', U'\u3002', false},
        {"after an opening corner bracket", U'\u300C', U'\u4E2D', false},
        {"after an opening parenthesis", U'(', U'\u4E2D', false},
        {"closing bracket then ideograph", U'\u300D', U'\u4E2D', true},
        {"emoji beside Latin", U'\U0001F600', U'a', false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::canBreakBetween(c.before, c.after), c.breaks) << c.what;
}

// Every character advances 10; 'A' before an ideograph kerns by -3.
engine::TextMeasure tens() {
    engine::TextMeasure m;
    m.advance = [](char32_t) { return 10.0f; };
    m.kerning = [](char32_t a, char32_t b) { return a == U'A' && b == U'\u4E2D' ? -3.0f : 0.0f; };
    return m;
}

// Newlines and spaces leave no glyph, so "ab\nabc" gives five positions.
std::vector<float> xs(const engine::TextLayout& l) {
    std::vector<float> v;
    for (const auto& g : l.glyphs) v.push_back(g.x);
    return v;
}

TEST(TextLayout, KerningAcrossABreakOpportunityUnlessTheLineBreaksThere) {
    // "A中" is two words (a break opportunity) that still kern on one line.
    engine::TextLayout one = engine::layoutText(U"A\u4E2D", 0, TextAlignment::Left, tens());
    // The ideograph starts at 10 - 3 = 7 and ends at 17.
    EXPECT_EQ(xs(one), (std::vector<float>{0, 7}));
    EXPECT_FLOAT_EQ(one.width, 17);
    // 17 exceeds 12, so the line breaks and the kerning goes with it: both lines are 10 wide, not
    // 7.
    engine::TextLayout wrapped = engine::layoutText(U"A\u4E2D", 12, TextAlignment::Left, tens());
    ASSERT_EQ(wrapped.lines, 2);
    EXPECT_EQ(xs(wrapped), (std::vector<float>{0, 0}));
    EXPECT_EQ(wrapped.lineWidths, (std::vector<float>{10, 10}));
}

// The lines are 20 and 30 wide. Right in 45 starts them at 25 and 15; with no width, the widest
// line, 30, puts them at 10 and 0.
TEST(TextLayout, AlignmentInAGivenWidthInWholeUnits) {
    struct Case {
        TextAlignment align;
        float alignWidth;
        std::vector<float> x;
    } cases[] = {
        {TextAlignment::Center, 45, {13, 23, 8, 18, 28}},  // halves of 25 and 15 round up to whole units
        {TextAlignment::Right, 45, {25, 35, 15, 25, 35}},
        {TextAlignment::Right, 0, {10, 20, 0, 10, 20}},  // no width given: the widest line
        {TextAlignment::Left, 45, {0, 10, 0, 10, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xs(engine::layoutText(U"ab\nabc", 0, c.align, tens(), c.alignWidth)), c.x)
            << int(c.align) << " in " << c.alignWidth;
}

TEST(TextLayout, WithoutMeasuresEverythingIsPlacedAtZero) {
    engine::TextLayout l = engine::layoutText(U"ab cd\nef", 5, TextAlignment::Center, engine::TextMeasure());
    EXPECT_EQ(l.lines, 2);  // nothing is wider than the wrap width, so only the newline breaks
    EXPECT_EQ(xs(l), (std::vector<float>(6, 0)));
    EXPECT_FLOAT_EQ(l.width, 0);
}

}  // namespace
