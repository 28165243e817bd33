#pragma once
#include "platform/types.h"

namespace engine {

// Fills the node-space rectangle (0, 0)-(size) in a straight-alpha colour,
// through the design-size projection of the director.
void drawSolidRect(const Affine& toWorld, Size size, Color4B color);
// Rebuilds the primitive drawing state after a context loss.
void initPrimitives();

}  // namespace engine
