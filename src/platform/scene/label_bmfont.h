#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/scene/draw_primitives.h"
#include "platform/scene/node.h"
#include "platform/text/text_layout.h"

namespace engine {

class BMFont;

// A label drawn from a bitmap font (.fnt and its page textures), laid out by
// layoutText. Content size is the text block: the widest line by the number
// of lines times the line height. Characters the font lacks show as its
// kUnknownChar glyph (logged); a font without a space moves a quarter of the
// line for one. Tinted by the displayed colour and opacity.
class LabelBMFont : public Node {
public:
    // Null (with a logged reason) when the font cannot be loaded. width > 0
    // wraps at that width.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextAlignment alignment = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setWidth(float width);
    void setAlignment(TextAlignment alignment);
    const BMFont& font() const { return *font_; }

    // One placed glyph rectangle in node space.
    struct Letter {
        char32_t cp;
        int page;
        float x, y, width, height;  // bottom left corner and size
    };
    const std::vector<Letter>& letters() const { return letters_; }

    void draw(const Affine& toWorld) override;

protected:
    LabelBMFont() = default;
    ~LabelBMFont() override;

private:
    void relayout();
    bool place(const TextLayout::Placed& p, float height);

    std::shared_ptr<BMFont> font_;
    std::string text_;
    float width_ = 0;
    TextAlignment align_ = TextAlignment::Left;
    std::vector<Letter> letters_;
    std::vector<std::vector<TexturedQuad>> quadsByPage_;
};

}  // namespace engine
