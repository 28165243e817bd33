#include "platform/text/text_layout.h"
#include <algorithm>
#include <cmath>
#include "platform/text/line_breaks.h"

namespace engine {

namespace {

// A word ending this far past the wrap width still fits: sums of fractional
// advances must not wrap a text measured to fit exactly.
constexpr float kWrapSlack = 0.01f;

// Carriage returns dropped, tabs made spaces.
std::u32string normalised(const std::u32string& in) {
    std::u32string text;
    text.reserve(in.size());
    for (char32_t c : in)
        if (c != '\r') text.push_back(c == '\t' ? U' ' : c);
    return text;
}

// The end of the word starting at `i`: the next space, newline or break
// opportunity.
size_t wordEnd(const std::u32string& text, size_t i) {
    size_t j = i + 1;
    while (j < text.size() && text[j] != '\n' && text[j] != ' ' && !canBreakBetween(text[j - 1], text[j])) ++j;
    return j;
}

// Fills a layout line by line, left aligned: words go at the pen, spaces only
// move it and are dropped at a wrap.
class LineBuilder {
public:
    LineBuilder(TextLayout& out, float wrapWidth, const TextMeasure& measure)
        : out_(out), wrapWidth_(wrapWidth), measure_(measure) {}

    void space() {
        pending_ += advance(' ');
        prev_ = 0;
    }

    // text[i, j) as one unbreakable word, on a new line when it does not fit.
    void word(const std::u32string& text, size_t i, size_t j) {
        offsets_.clear();
        float w = 0;
        for (size_t k = i; k < j; ++k) {
            if (k > i) w += kerning(text[k - 1], text[k]);
            offsets_.push_back(w);
            w += advance(text[k]);
        }
        float start = pen_ + pending_ + (prev_ && pending_ == 0 ? kerning(prev_, text[i]) : 0.0f);
        if (hasWord_ && wrapWidth_ > 0 && start + w > wrapWidth_ + kWrapSlack) {
            endLine();  // the spaces before the word go with the break
            start = 0;
        }
        for (size_t k = i; k < j; ++k) line_.push_back({text[k], start + offsets_[k - i], 0});
        pen_ = lineEnd_ = start + w;
        pending_ = 0;
        hasWord_ = true;
        prev_ = text[j - 1];
    }

    void endLine() {
        int index = int(out_.lineWidths.size());
        out_.lineWidths.push_back(lineEnd_);
        for (auto& p : line_) {
            p.line = index;
            out_.glyphs.push_back(p);
        }
        line_.clear();
        pen_ = lineEnd_ = pending_ = 0;
        hasWord_ = false;
        prev_ = 0;
    }

private:
    float advance(char32_t c) const { return measure_.advance ? measure_.advance(c) : 0.0f; }
    float kerning(char32_t a, char32_t b) const { return measure_.kerning ? measure_.kerning(a, b) : 0.0f; }

    TextLayout& out_;
    const float wrapWidth_;
    const TextMeasure& measure_;
    std::vector<TextLayout::Placed> line_;
    std::vector<float> offsets_;                 // of the current word's characters from its start
    float pen_ = 0, lineEnd_ = 0, pending_ = 0;  // pending: spaces not yet followed by a word
    bool hasWord_ = false;
    char32_t prev_ = 0;  // the last character, for kerning into the next word; 0 after a space
};

void alignLines(TextLayout& out, TextAlignment align, float alignWidth) {
    float f = align == TextAlignment::Center ? 0.5f : align == TextAlignment::Right ? 1.0f : 0.0f;
    if (f <= 0) return;
    float aw = alignWidth > 0 ? alignWidth : out.width;
    // Whole units keep glyphs on pixel boundaries.
    for (auto& g : out.glyphs) g.x += std::floor((aw - out.lineWidths[size_t(g.line)]) * f + 0.5f);
}

}  // namespace

TextLayout layoutText(const std::u32string& in, float wrapWidth, TextAlignment align, const TextMeasure& measure,
                      float alignWidth) {
    TextLayout out;
    const std::u32string text = normalised(in);
    if (text.empty()) return out;

    LineBuilder lines(out, wrapWidth, measure);
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            lines.endLine();
            ++i;
        } else if (text[i] == ' ') {
            lines.space();
            ++i;
        } else {
            size_t j = wordEnd(text, i);
            lines.word(text, i, j);
            i = j;
        }
    }
    lines.endLine();

    out.lines = int(out.lineWidths.size());
    for (float lw : out.lineWidths) out.width = std::max(out.width, lw);
    alignLines(out, align, alignWidth);
    return out;
}

}  // namespace engine
