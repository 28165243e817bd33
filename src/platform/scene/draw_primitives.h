#pragma once
#include <cstddef>
#include <vector>
#include "platform/base/types.h"

namespace engine {

// A quad's four corners in triangle-strip order (0 1 2 3) as a list of two
// triangles: the strip's own triangles (0 1 2) and (2 1 3), so both wind the
// same way and share the 1-2 diagonal. Every quad, of any drawer, goes to GL
// this way: pieces drawn in different calls meet without a seam, and a
// software rasterizer sees each pair as one screen-aligned rectangle (one
// pass over its pixels instead of two triangles meeting on the diagonal).
inline constexpr int kQuadCorners[6] = {0, 1, 2, 2, 1, 3};

// Fills the node-space rectangle (0, 0)-(size) in a straight-alpha colour,
// through the design-size projection of the director.
void drawSolidRect(const Affine& toWorld, Size size, Color4B color);

// One textured quad in node space: corners bottom left, bottom right, top
// left, top right, each with its texture coordinate.
struct TexturedQuad {
    Vec2 pos[4];
    Vec2 uv[4];
};

// An upright rectangle from `bottomLeft` to `topRight` in node space showing
// the texture rectangle from `uvTopLeft` to `uvBottomRight` (texture
// coordinates run down the picture).
inline TexturedQuad uprightQuad(Vec2 bottomLeft, Vec2 topRight, Vec2 uvTopLeft, Vec2 uvBottomRight) {
    TexturedQuad q;
    q.pos[0] = bottomLeft;
    q.uv[0] = {uvTopLeft.x, uvBottomRight.y};
    q.pos[1] = {topRight.x, bottomLeft.y};
    q.uv[1] = uvBottomRight;
    q.pos[2] = {bottomLeft.x, topRight.y};
    q.uv[2] = uvTopLeft;
    q.pos[3] = topRight;
    q.uv[3] = {uvBottomRight.x, uvTopLeft.y};
    return q;
}

// Draws quads of one texture tinted by a straight-alpha colour (textures
// hold premultiplied pixels), through the design-size projection.
void drawTexturedQuads(const Affine& toWorld, unsigned texture, const TexturedQuad* quads, size_t count, Color4B color);

// Fills the quads' corners with the colour, exactly as drawTexturedQuads
// shows a texture of opaque white there; the texture coordinates are not
// read. Filling is far cheaper than sampling on a software rasterizer.
void drawFlatQuads(const Affine& toWorld, const TexturedQuad* quads, size_t count, Color4B color);

// Part of the surface re-creation sequence. The primitives keep no GL
// objects or state of their own (programs belong to the shader cache,
// switches and binds to the GL state cache, each rebuilt by its owner), so
// this has nothing to rebuild and does nothing.
void initPrimitives();

}  // namespace engine
