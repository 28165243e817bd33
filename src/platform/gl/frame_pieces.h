#pragma once
#include <vector>
#include "platform/gl/visible_bands.h"

namespace engine {

class Texture2D;

// The pieces of a picture's rectangle that a tinted, premultiplied draw can
// change: `textured` where it must sample the texture, `flat` where the
// picture is opaque white all through the filter's reach and a fill of the
// tint shows the same. Everything else in the rectangle is transparent, so
// drawing only the pieces fills fewer pixels for the same picture.
//
// Contract: the pieces lie inside the rectangle and do not overlap; they hold
// every texel a bilinear sample inside the rectangle reads as non-zero.
struct FramePieces {
    std::vector<TexelRect> textured, flat;
};

// Cuts `frame` (texels of `texture`) into pieces; false, and nothing cut,
// when the texture's coverage cannot be read. The pieces depend on the
// picture alone, so callers keep them as long as the frame.
bool cutFramePieces(Texture2D& texture, const TexelRect& frame, FramePieces& out);

}  // namespace engine
