/*
 * Turns one stored input into a short text by trying each kind in turn: an empty slot, a keyboard
 * key, a controller button, then a controller axis. What none of them claims falls through to "#"
 * and its code. Key names are first checked against the menus' plain font, while d-pad and stick
 * names join a translated word to an arrow.
 */
#include "ui/parts/inputnames.h"
#include <memory>
#include "platform/text/bmfont.h"
#include "platform/base/utf8.h"
#include "ui/parts/uitools.h"

namespace {

// The arrows of the ways an axis or the d-pad points (the fonts carry them
// beside the texts' characters).
constexpr const char* kUp = "\u2191";
constexpr const char* kDown = "\u2193";
constexpr const char* kLeft = "\u2190";
constexpr const char* kRight = "\u2192";

// Positive on a vertical axis means down: kAxisLeftY with `positive` true gives the down arrow. On
// any other axis positive means right.
const char* arrow(int axis, bool positive) {
    const bool y = axis == engine::kAxisLeftY || axis == engine::kAxisRightY;
    if (y) return positive ? kDown : kUp;
    return positive ? kRight : kLeft;
}

// Looks up each code point, not each byte, in the plain font. A font that fails to load counts as
// showing nothing, so key names then become numbers.
bool fontShows(const std::string& text) {
    std::shared_ptr<engine::BMFont> font = engine::BMFont::load(UIFont(true));
    if (!font) return false;
    for (char32_t cp : engine::decodeUtf8(text))
        if (!font->glyph(cp)) return false;
    return true;
}

std::string words(const char* what, const char* way) { return std::string(UIString(what)) + " " + way; }

}  // namespace

std::string InputName(const engine::DeviceInput& in) {
    if (in.none()) return "-";
    if (in.device == engine::Device::Keyboard) {
        const std::string name = engine::keyName(in.code);
        // fontShows passes an empty text, as no character in it fails, so emptiness needs its own
        // test.
        if (!name.empty() && fontShows(name)) return name;
        return "#" + std::to_string(in.code);
    }
    int button = 0, axis = 0;
    bool positive = false;
    if (engine::padButtonOf(in, button)) {
        switch (button) {
            case engine::kPadUp: return words("PadDpad", kUp);
            case engine::kPadDown: return words("PadDpad", kDown);
            case engine::kPadLeft: return words("PadDpad", kLeft);
            case engine::kPadRight: return words("PadDpad", kRight);
            default: return engine::padButtonName(button);
        }
    }
    if (engine::padAxisOf(in, axis, positive)) {
        switch (axis) {
            case engine::kAxisTriggerLeft: return "LT";
            case engine::kAxisTriggerRight: return "RT";
            case engine::kAxisLeftX:
            case engine::kAxisLeftY: return words("PadStickL", arrow(axis, positive));
            // The triggers and the left stick are taken above; any other axis is named as the
            // right stick.
            default: return words("PadStickR", arrow(axis, positive));
        }
    }
    return "#" + std::to_string(in.code);
}
