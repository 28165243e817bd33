#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };

// How wide characters are, for layoutText. Either may be empty (no advance,
// no kerning).
struct TextMeasure {
    std::function<float(char32_t)> advance;
    std::function<float(char32_t, char32_t)> kerning;
};

// Lines of text after newlines and word wrap. Only characters that can show
// ink are listed (spaces and line breaks only move the pen).
struct TextLayout {
    struct Placed {
        char32_t cp;
        float x;  // pen position from the left of the block, alignment applied
        int line;
    };
    std::vector<Placed> glyphs;
    std::vector<float> lineWidths;  // trailing spaces not counted
    float width = 0;                // the widest line
    int lines = 0;                  // "" has none, "a\n" has two
};

// Breaks at spaces and where canBreakBetween allows (line_breaks.h); a word
// wider than `wrapWidth` keeps a line to itself. wrapWidth <= 0: no
// wrapping. Kerning applies between the characters of a word and between
// two words that meet at a break opportunity on one line, never across a
// space. Lines are
// aligned in `alignWidth`, or in the widest line when that is <= 0, moved by
// whole units. Carriage returns are ignored, tabs count as spaces.
TextLayout layoutText(const std::u32string& text, float wrapWidth, TextAlignment align, const TextMeasure& measure,
                      float alignWidth = 0);

}  // namespace engine
