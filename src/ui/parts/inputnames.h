#pragma once
#include <string>
#include "platform/gl/device_input.h"

// What the controls screen calls a key or a controller input, in the
// current language: the keyboard's own name of a key ("J", "Space", "Left
// Shift"); a controller's button by the letter or short name printed on it
// (A, B, X, Y, LB, RB, Back, Start, ...), its d-pad and sticks by name and
// arrow ("D-pad ↑", "L stick ←"), its triggers as LT and RT. A key whose name
// the menus' font cannot show is called by its number ("#1073741903"), and
// an empty slot "-".
std::string InputName(const engine::DeviceInput& in);
