#pragma once
#include <cstddef>
#include <vector>
#include "platform/types.h"

namespace engine {

// Fills the node-space rectangle (0, 0)-(size) in a straight-alpha colour,
// through the design-size projection of the director.
void drawSolidRect(const Affine& toWorld, Size size, Color4B color);

// One textured quad in node space: corners bottom left, bottom right, top
// left, top right, each with its texture coordinate.
struct TexturedQuad {
    Vec2 pos[4];
    Vec2 uv[4];
};

// Draws quads of one texture tinted by a straight-alpha colour (textures
// hold premultiplied pixels), through the design-size projection.
void drawTexturedQuads(const Affine& toWorld, unsigned texture, const TexturedQuad* quads, size_t count,
                       Color4B color);

// Part of the surface re-creation sequence. The primitives keep no GL
// objects or state of their own (programs belong to the shader cache,
// switches and binds to the GL state cache, each rebuilt by its owner), so
// this has nothing to rebuild and does nothing.
void initPrimitives();

}  // namespace engine
