#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A key, a controller button or one way of a controller axis, as the
// desktop reports it before the game gives it a meaning: what a player
// binds to an action.
//
// Codes (0 is none):
// - Keyboard: the key's symbol, as SDL numbers keys: a key that types a
//   character is that character (letters in lower case), any other key is
//   its scan code with bit 30 set (the keysym constants below).
// - Pad: kPadButtonBase + a button (PadButton), or kPadAxisBase + 2 x an
//   axis (PadAxis) + 1 for its positive way, + 0 for its negative one. Axis
//   y points down, so the left stick up is kPadAxisBase + 2 * kAxisLeftY.
// Stored settings and input logs hold these numbers, so they never change.
enum class Device : int8_t { None = 0, Keyboard = 1, Pad = 2 };

struct DeviceInput {
    Device device = Device::None;
    int32_t code = 0;

    bool none() const { return device == Device::None || code == 0; }
    bool operator==(const DeviceInput& o) const { return device == o.device && code == o.code; }
    bool operator!=(const DeviceInput& o) const { return !(*this == o); }
    bool operator<(const DeviceInput& o) const { return device != o.device ? device < o.device : code < o.code; }
};

// Controller buttons and axes in SDL's game-controller numbering.
enum PadButton {
    kPadA,
    kPadB,
    kPadX,
    kPadY,
    kPadBack,
    kPadGuide,
    kPadStart,
    kPadLeftStick,
    kPadRightStick,
    kPadLeftShoulder,
    kPadRightShoulder,
    kPadUp,
    kPadDown,
    kPadLeft,
    kPadRight,
    kPadMisc,
    kPadPaddle1,
    kPadPaddle2,
    kPadPaddle3,
    kPadPaddle4,
    kPadTouchpad,
    kPadButtonCount
};
enum PadAxis { kAxisLeftX, kAxisLeftY, kAxisRightX, kAxisRightY, kAxisTriggerLeft, kAxisTriggerRight, kPadAxisCount };

constexpr int32_t kPadButtonBase = 1;
constexpr int32_t kPadAxisBase = 101;

inline DeviceInput keyInput(int32_t symbol) { return {Device::Keyboard, symbol}; }
inline DeviceInput padButton(int button) { return {Device::Pad, kPadButtonBase + button}; }
inline DeviceInput padAxis(int axis, bool positive) {
    return {Device::Pad, kPadAxisBase + 2 * axis + (positive ? 1 : 0)};
}

// The button or the axis and way of a pad input; false for any other input.
inline bool padButtonOf(const DeviceInput& in, int& button) {
    if (in.device != Device::Pad || in.code < kPadButtonBase || in.code >= kPadButtonBase + kPadButtonCount)
        return false;
    button = in.code - kPadButtonBase;
    return true;
}
inline bool padAxisOf(const DeviceInput& in, int& axis, bool& positive) {
    if (in.device != Device::Pad || in.code < kPadAxisBase || in.code >= kPadAxisBase + 2 * kPadAxisCount) return false;
    axis = (in.code - kPadAxisBase) / 2;
    positive = (in.code - kPadAxisBase) % 2 == 1;
    return true;
}

// Key symbols the game names (SDL's values; the SDL side checks them).
namespace keysym {
constexpr int32_t kScancodeBit = 1 << 30;
constexpr int32_t kReturn = '\r';
constexpr int32_t kEscape = 0x1B;
constexpr int32_t kSpace = ' ';
constexpr int32_t kA = 'a', kD = 'd', kJ = 'j', kK = 'k', kL = 'l', kS = 's', kW = 'w';
constexpr int32_t kF11 = kScancodeBit | 68;
constexpr int32_t kRight = kScancodeBit | 79;
constexpr int32_t kLeft = kScancodeBit | 80;
constexpr int32_t kDown = kScancodeBit | 81;
constexpr int32_t kUp = kScancodeBit | 82;
constexpr int32_t kKeypadEnter = kScancodeBit | 88;
constexpr int32_t kAppBack = kScancodeBit | 270;  // a phone's back key
}  // namespace keysym

// The name a keyboard shows for a key symbol ("J", "Space", "Left Shift",
// "Esc", "Enter"), in UTF-8; empty for a symbol that names no key.
std::string keyName(int32_t symbol);
// What a controller's button is printed with ("A", "Back", "LB", ...);
// empty for the d-pad's (which point) and for a number out of range.
const char* padButtonName(int button);
// A short name of any input, for the hints on buttons: a key's name, a
// button's print, the d-pad's and sticks' ways by arrows ("\u2191",
// "LS\u2190"), the triggers LT and RT; empty for none.
std::string inputName(const DeviceInput& in);
// True for a pad code that names a button or an axis way.
inline bool padInputKnown(int32_t code) {
    int b, a;
    bool pos;
    return padButtonOf({Device::Pad, code}, b) || padAxisOf({Device::Pad, code}, a, pos);
}

}  // namespace engine
