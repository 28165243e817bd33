#pragma once
#include <vector>
#include "platform/alpha_runs.h"

namespace engine {

// A rectangle of texels, [x0, x1) x [y0, y1).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Cuts the texel rectangle `frame` of a picture into horizontal bands of
// `bandrows` rows and keeps, per band, only the spans that a bilinear sample
// taken inside the frame can read as non-zero: the picture's runs grown by
// kSamplePad texels every way (what the 2 x 2 filter reaches, with a margin
// for rounding), gaps narrower than `mergegap` texels bridged so that a
// band is not split into slivers. Drawing only these parts of a frame fills
// every pixel that the whole frame would change, and no other.
//
// Contract: the parts lie inside `frame`, do not overlap, and are appended to
// `out` band by band from the top, spans left to right.
constexpr int kSamplePad = 2;
void visibleBands(const AlphaRuns& runs, const TexelRect& frame, int bandrows, int mergegap,
                  std::vector<TexelRect>& out);

}  // namespace engine
