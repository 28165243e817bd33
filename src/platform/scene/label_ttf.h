#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/scene/node.h"
#include "platform/text/text_layout.h"

namespace engine {

class SystemFont;

// A label rasterised with the system fonts (SystemFont) into its own
// texture: white coverage tinted by the displayed colour and opacity,
// re-rendered whenever the text, size or box changes. Advances and kerning
// are whole pixels; characters no face has show as kUnknownChar (logged).
// A text larger than the GL texture limit is clipped to it (logged).
class LabelTTF : public Node {
public:
    // dimensions.width > 0 wraps at that width; with a height too the label is
    // that fixed box (text at its top, clipped), else the text block size.
    // Font sizes are whole pixels from 1 to 512.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            Size dimensions = Size(), TextAlignment alignment = TextAlignment::Left);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize, float width,
                            TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    void setDimensions(Size dimensions);
    void setAlignment(TextAlignment alignment);

    // The rendered coverage, rows top to bottom, of textureWidth x textureHeight.
    const std::vector<uint8_t>& coverage() const { return coverage_; }
    int textureWidth() const { return texW_; }
    int textureHeight() const { return texH_; }
    unsigned textureName() const { return texture_; }
    // Uploads the coverage again (after the GL context was lost).
    void reloadTexture();
    // The same for every live system-font label.
    static void reloadAllTextures();

    void draw(const Affine& toWorld) override;

protected:
    LabelTTF();
    ~LabelTTF() override;

private:
    void render();
    void upload();

    std::shared_ptr<SystemFont> font_;
    std::string text_;
    float fontSize_ = 12;
    Size dims_;
    TextAlignment align_ = TextAlignment::Left;
    std::vector<uint8_t> coverage_;
    int texW_ = 0, texH_ = 0;
    unsigned texture_ = 0;
};

}  // namespace engine
