/*
 * Builds buttons and formats numbers through the UI helpers, inside the fixture's real start-up,
 * and compares the results with small tables of cases. Sizes are read from the finished nodes, so
 * the expected caption scales follow the loaded images and fonts instead of fixed pixel counts.
 */
#include "ui_fixture.h"
#include "ui/parts/uitools.h"

namespace {

using UiToolsTest = UiTest;

// A caption is sized to its button and never reaches past 0.7 of its width.
TEST_F(UiToolsTest, CaptionsFitTheirButtons) {
    frames(2);
    const struct {
        const char* image;
        const char* text;
        float scaleY;  // expected vertical scale; the horizontal one may be smaller
    } cases[] = {
        {"Button_02.png", "OK", 0.8f},
        {"Button_03.png", "Start", 0.8f},
        {"Button_04.png", "A caption far too long for this button", 0.8f},
        {"Button_02.png", "确定", 0.8f},
        {"Button_Exit_Game.png", "Go", 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::MenuItem* b = CreateButton(c.image, c.text, UIFont(true), uicolor::kCaption, nullptr);
        ASSERT_NE(b, nullptr);
        engine::Node* caption = b->getChildByTag(uitag::kCaption);
        ASSERT_NE(caption, nullptr);
        const engine::Size bs = b->contentSize(), cs = caption->contentSize();
        ASSERT_GT(bs.height, 0);
        // The button's height picks the rule: from 128 up the scale is 1.3 whatever the text.
        // Below that, a caption taller than its button is shrunk to the button's height over 1.8:
        // 90 high in a button of 72 gives 72 / 1.8 / 90 = 0.44, drawn 40 high. Other captions keep
        // the table's scale.
        const float expectY = bs.height >= 128 ? 1.3f : cs.height > bs.height ? bs.height / 1.8f / cs.height : c.scaleY;
        EXPECT_FLOAT_EQ(caption->scaleY(), expectY);
        EXPECT_LE(cs.width * caption->scaleX(), 0.7f * bs.width + 0.01f);
        EXPECT_LE(cs.height * caption->scaleY(), bs.height);
        EXPECT_FLOAT_EQ(caption->position().x, bs.width / 2);
        EXPECT_FLOAT_EQ(caption->position().y, bs.height / 2);
    }
}

TEST_F(UiToolsTest, ButtonsWithoutAnImageOrAnything) {
    frames(2);
    // A null image yields no button even with a text, while an empty image name fails only when
    // the text is empty too.
    EXPECT_EQ(CreateButton(nullptr, "x", UIFont(true), uicolor::kWhite, nullptr), nullptr);
    EXPECT_EQ(CreateButton("", "", UIFont(true), uicolor::kWhite, nullptr), nullptr);
    int taps = 0;
    engine::MenuItem* textOnly =
        CreateButton("", "Title", UIFont(false), uicolor::kWhite, [&](engine::Ref*) { ++taps; });
    ASSERT_NE(textOnly, nullptr);
    // Without an image the label is the item's own and carries the caption tag itself, so it is
    // reached through the item's label, not as a tagged child.
    auto* label = static_cast<engine::MenuItemLabel*>(textOnly)->label();
    EXPECT_EQ(label->tag(), uitag::kCaption);
    EXPECT_EQ(textOf(label), "Title");
    textOnly->activate();
    EXPECT_EQ(taps, 1);
    // An image with no frame of that name comes from the image file.
    engine::MenuItem* file = CreateButton("star.png", "", UIFont(true), uicolor::kWhite, nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_GT(file->contentSize().width, 0);
}

// A format is applied only if it holds exactly one plain int conversion, flags and width allowed;
// others come back unchanged, and null gives the bare number. An escaped percent sign doesn't
// count as a conversion, so 9 becomes "100% 9".
TEST_F(UiToolsTest, Int2strUsesOnlyFormatsForOneNumber) {
    const struct {
        const char* format;
        int value;
        const char* out;
    } cases[] = {{nullptr, 42, "42"},           {"$:%dk", 7, "$:7k"}, {"Level %02d", 3, "Level 03"},
                 {"no number", 5, "no number"}, {"%s", 1, "%s"},      {"%d and %d", 1, "%d and %d"},
                 {"100%% %d", 9, "100% 9"},     {"%n", 1, "%n"},      {"%ld", 1, "%ld"}};
    for (const auto& c : cases) EXPECT_EQ(int2str(c.value, c.format), c.out) << (c.format ? c.format : "null");
}

}  // namespace
