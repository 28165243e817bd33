#pragma once
#include <vector>
#include "platform/gl/alpha_runs.h"

namespace engine {

// A rectangle of texels, [x0, x1) x [y0, y1).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Cuts the texel rectangle `frame` of a picture into horizontal bands of
// `bandrows` rows and keeps, per band, only the spans that a bilinear sample
// taken inside the frame can read as non-zero: the picture's runs grown by
// kSamplePad texels every way, gaps narrower than `mergegap` texels bridged
// so that a band is not split into slivers. A pixel whose centre maps to
// texel position u reads texels floor(u - 0.5) and the one after, so a
// pixel inside texels [a, b) reads no further than a - 1 and b: one texel
// of pad reaches every texel the 2 x 2 filter can, with half a texel to
// spare for the rounding of texture coordinates. Drawing only these parts of a frame fills
// every pixel that the whole frame would change, and no other.
//
// Contract: the parts lie inside `frame`, do not overlap, and are appended to
// `out` band by band from the top, spans left to right.
constexpr int kSamplePad = 1;
void visibleBands(const AlphaRuns& runs, const TexelRect& frame, int bandrows, int mergegap,
                  std::vector<TexelRect>& out);

// Splits the parts of a frame (as visibleBands cut them) where the picture is
// opaque white: the spans of a part, at least `minwidth` texels wide, whose
// texels and everything within kSamplePad texels of them are opaque white in
// `white` go to `flat` (a tinted draw shows exactly the tint there); the
// rest of each part goes to `textured`, in pieces.
//
// Contract: `textured` and `flat` are cleared first; together they cover
// exactly the given parts, without overlap, each piece within its part's rows.
// Main thread only (scratch space is kept between calls).
void splitWhite(const AlphaRuns& white, int minwidth, const std::vector<TexelRect>& parts,
                std::vector<TexelRect>& textured, std::vector<TexelRect>& flat);

}  // namespace engine
