#pragma once
#include "graphics/animation.h"

// The controls' texture and its frame table, in full-size texture pixels
// (the texture is high density). Plain constant data, so the asset tool that
// paints the texture can include it without linking the game.
//
// Frames: 0 ring, 1 knob (the stick sheet), then up and down pictures of
// the punch, kick and dash buttons (frames 0 to 5 of the button sheet).
inline constexpr const char* kJoySheetPath = "GL3DData/ui/joys2.png";
inline constexpr int kJoyStickFrames = 2;
inline constexpr int kJoyButtonFrames = 6;
inline constexpr sCssData css_joys[kJoyStickFrames + kJoyButtonFrames] = {
    {"ring", 2, 2, 170, 170, 0, 0, 0, 0},  {"dot", 2, 174, 76, 76, 0, 0, 0, 0},   {"y", 174, 2, 100, 100, 0, 0, 0, 0},
    {"y", 174, 104, 100, 100, 0, 0, 0, 0}, {"r", 276, 2, 100, 100, 0, 0, 0, 0},   {"r", 276, 104, 100, 100, 0, 0, 0, 0},
    {"b", 378, 2, 100, 100, 0, 0, 0, 0},   {"b", 378, 104, 100, 100, 0, 0, 0, 0},
};
// The button sheet's drawing offset: centres a button's picture on its centre.
inline constexpr int kJoyButtonOffset = -50;
// Where the stick's pictures go, in interface units at the layout's size:
// the ring (85 across) from its centre less kJoyRingCorner, the knob (38
// across) from the centre plus the pull less kJoyKnobCorner, the pull
// drawn at most kJoyKnobTravel from the centre.
inline constexpr int kJoyRingCorner = 42;
inline constexpr float kJoyRingHalf = 42.5f;
inline constexpr int kJoyKnobCorner = 19;
inline constexpr int kJoyKnobTravel = 36;
