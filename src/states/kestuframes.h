#pragma once
#include "graphics/animation.h"

// Frames of the silhouette sheet "GL3DData/ui/ui_kestus.png": source
// rectangles in the sheet's own pixels (it is loaded high-density), every
// other field zero. The asset generator draws the sheet from this table.
inline constexpr int kKestuFrameCount = 10;
inline constexpr sCssData kKestuFrames[kKestuFrameCount] = {
    {"kestu1.png", 306, 262, 274, 233, 0, 0, 0, 0}, {"kestu2.png", 746, 581, 258, 287, 0, 0, 0, 0},
    {"kestu3.png", 2, 2, 358, 228, 0, 0, 0, 0},     {"kestu4.png", 362, 2, 321, 258, 0, 0, 0, 0},
    {"kestu5.png", 685, 2, 320, 269, 0, 0, 0, 0},   {"kestu6.png", 2, 541, 259, 329, 0, 0, 0, 0},
    {"kestu7.png", 520, 581, 224, 295, 0, 0, 0, 0}, {"kestu8.png", 263, 541, 255, 326, 0, 0, 0, 0},
    {"kestu9.png", 2, 232, 302, 307, 0, 0, 0, 0},   {"kestu10.png", 582, 273, 269, 306, 0, 0, 0, 0},
};
