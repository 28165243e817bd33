#include "platform/gl/frame_pieces.h"
#include "platform/gl/texture2d.h"

namespace engine {

namespace {
// Band height and the narrowest gap or white span worth its own piece, in
// texels: menu pictures are drawn near one texel a pixel, where taller
// bands fill more empty pixels and shorter ones cost more triangles than
// they save.
constexpr int kBandTexels = 16;
}  // namespace

bool cutFramePieces(Texture2D& texture, const TexelRect& frame, FramePieces& out) {
    const AlphaRuns* covered = texture.alphaRuns();
    const AlphaRuns* white = texture.whiteRuns();
    if (!covered || !white) return false;
    std::vector<TexelRect> parts;
    visibleBands(*covered, frame, kBandTexels, kBandTexels, parts);
    splitWhite(*white, kBandTexels, parts, out.textured, out.flat);
    return true;
}

}  // namespace engine
