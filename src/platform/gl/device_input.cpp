/*
 * Gives inputs short UTF-8 names and checks at compile time that the header's key, button and axis
 * numbers match SDL's. inputName takes any input: keyboard codes go to keyName, while pad codes
 * are tried as a button, then as an axis way. A code that fits none of these gives an empty
 * string. Nothing is kept between calls.
 */
#include "platform/gl/device_input.h"
#include <SDL.h>

namespace engine {

static_assert(keysym::kScancodeBit == SDLK_SCANCODE_MASK);
static_assert(keysym::kReturn == SDLK_RETURN && keysym::kEscape == SDLK_ESCAPE && keysym::kSpace == SDLK_SPACE);
static_assert(keysym::kA == SDLK_a && keysym::kD == SDLK_d && keysym::kJ == SDLK_j && keysym::kK == SDLK_k &&
              keysym::kL == SDLK_l && keysym::kS == SDLK_s && keysym::kW == SDLK_w);
static_assert(keysym::kF11 == SDLK_F11 && keysym::kKeypadEnter == SDLK_KP_ENTER && keysym::kAppBack == SDLK_AC_BACK);
static_assert(keysym::kRight == SDLK_RIGHT && keysym::kLeft == SDLK_LEFT && keysym::kDown == SDLK_DOWN &&
              keysym::kUp == SDLK_UP);
// The enumerators count up by one, so an entry added or dropped before a checked one shifts it and
// stops the build. The total also guards the length of kButtonNames.
static_assert(int(kPadA) == int(SDL_CONTROLLER_BUTTON_A) && int(kPadBack) == int(SDL_CONTROLLER_BUTTON_BACK) &&
              int(kPadStart) == int(SDL_CONTROLLER_BUTTON_START) &&
              int(kPadRightShoulder) == int(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) &&
              int(kPadUp) == int(SDL_CONTROLLER_BUTTON_DPAD_UP) &&
              int(kPadRight) == int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) &&
              int(kPadTouchpad) == int(SDL_CONTROLLER_BUTTON_TOUCHPAD) &&
              int(kPadButtonCount) == int(SDL_CONTROLLER_BUTTON_MAX));
static_assert(int(kAxisLeftX) == int(SDL_CONTROLLER_AXIS_LEFTX) && int(kAxisLeftY) == int(SDL_CONTROLLER_AXIS_LEFTY) &&
              int(kAxisTriggerRight) == int(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) &&
              int(kPadAxisCount) == int(SDL_CONTROLLER_AXIS_MAX));

std::string keyName(int32_t symbol) {
    if (symbol <= 0) return {};
    if (symbol & keysym::kScancodeBit) {
        const int32_t scancode = symbol & ~keysym::kScancodeBit;
        // Masking leaves the bare scan code, which must lie inside SDL's table: kUp gives 82 and
        // passes, the bit alone gives 0 and names no key.
        if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return {};
    } else if (symbol > 0x10FFFF || (symbol >= 0xD800 && symbol <= 0xDFFF)) {
        return {};  // no character
    } else if (symbol < ' ' && symbol != SDLK_RETURN && symbol != SDLK_ESCAPE && symbol != SDLK_BACKSPACE &&
               symbol != SDLK_TAB) {
        return {};
    }
    // The short forms keys are printed with.
    if (symbol == keysym::kEscape) return "Esc";
    if (symbol == keysym::kReturn) return "Enter";
    // Copied into a string because SDL may reuse its name buffer on the next call.
    return SDL_GetKeyName(SDL_Keycode(symbol));
}

namespace {

// Indexed by PadButton, so the order matters; the four empty slots, 11 to 14, are the d-pad, which
// inputName draws as arrows.
constexpr const char* kButtonNames[kPadButtonCount] = {"A",  "B",    "X",  "Y",  "Back", "Guide", "Start",
                                                       "LS", "RS",   "LB", "RB", "",     "",      "",
                                                       "",   "Misc", "P1", "P2", "P3",   "P4",    "Touchpad"};

// Positive y points down, as in the axis codes.
const char* arrow(bool y, bool positive) {
    if (y) return positive ? "\u2193" : "\u2191";
    return positive ? "\u2192" : "\u2190";
}

}  // namespace

const char* padButtonName(int button) { return button >= 0 && button < kPadButtonCount ? kButtonNames[button] : ""; }

std::string inputName(const DeviceInput& in) {
    if (in.device == Device::Keyboard) return keyName(in.code);
    int button = 0, axis = 0;
    bool positive = false;
    if (padButtonOf(in, button)) {
        switch (button) {
            case kPadUp: return arrow(true, false);
            case kPadDown: return arrow(true, true);
            case kPadLeft: return arrow(false, false);
            case kPadRight: return arrow(false, true);
            default: return padButtonName(button);
        }
    }
    // Code 104 is 3 past kPadAxisBase: axis 3 / 2 = 1 (kAxisLeftY), odd so positive, named LS with
    // a down arrow. Code 0 and Device::None end here.
    if (!padAxisOf(in, axis, positive)) return {};
    switch (axis) {
        case kAxisTriggerLeft: return "LT";
        case kAxisTriggerRight: return "RT";
        case kAxisLeftX: return std::string("LS") + arrow(false, positive);
        case kAxisLeftY: return std::string("LS") + arrow(true, positive);
        case kAxisRightX: return std::string("RS") + arrow(false, positive);
        // Only kAxisRightY is left, since padAxisOf yields axes 0 to 5.
        default: return std::string("RS") + arrow(true, positive);
    }
}

}  // namespace engine
