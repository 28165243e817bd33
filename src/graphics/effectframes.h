#pragma once
#include "graphics/graphtypes.h"

// Frame tables of the fight effects' sheet "GL3DData/t/effcss1.png": hit
// sparks, blood and explosions, in frame order. Rectangles and offsets are
// full-size pixels; the sheet is a normal-density texture, so its pixels are
// half of these. The sheets draw from these tables and the asset tool paints
// the sheet from them: this is their only copy.
inline constexpr sCssData css_hit[5] = {
    {"QMV0002.png", 188, 88, 28, 24, 274, 176, 338, 200}, {"QMV0003.png", 840, 4, 52, 44, 264, 166, 324, 190},
    {"QMV0004.png", 256, 4, 96, 76, 240, 150, 304, 174},  {"QMV0005.png", 144, 4, 108, 80, 238, 148, 294, 172},
    {"QMV0006.png", 4, 4, 136, 100, 224, 140, 280, 160},
};

inline constexpr sCssData css_blood[6] = {
    {"BLDA0002.png", 144, 88, 40, 32, 164, 232, 436, 136}, {"BLDA0003.png", 876, 52, 48, 44, 160, 224, 432, 132},
    {"BLDA0004.png", 356, 76, 64, 48, 152, 214, 424, 138}, {"BLDA0005.png", 488, 68, 68, 56, 152, 208, 420, 136},
    {"BLDA0006.png", 504, 4, 68, 60, 146, 206, 426, 134},  {"BLDA0007.png", 356, 4, 72, 68, 144, 202, 424, 130},
};

inline constexpr sCssData css_boom[13] = {
    {"BW0029.png", 220, 88, 24, 20, 262, 160, 354, 220}, {"BW0030.png", 256, 84, 40, 40, 254, 150, 346, 210},
    {"BW0031.png", 820, 56, 52, 48, 248, 146, 340, 206}, {"BW0032.png", 776, 4, 60, 48, 244, 146, 336, 206},
    {"BW0033.png", 756, 56, 60, 48, 244, 146, 336, 206}, {"BW0034.png", 712, 4, 60, 48, 244, 146, 336, 206},
    {"BW0035.png", 424, 76, 60, 48, 244, 146, 336, 206}, {"BW0036.png", 692, 68, 60, 52, 246, 144, 334, 204},
    {"BW0037.png", 560, 68, 64, 56, 244, 142, 332, 202}, {"BW0038.png", 644, 4, 64, 60, 242, 140, 334, 200},
    {"BW0039.png", 432, 4, 68, 60, 240, 140, 332, 200},  {"BW0040.png", 576, 4, 64, 60, 242, 138, 334, 202},
    {"BW0041.png", 628, 68, 60, 56, 244, 144, 336, 200},
};
