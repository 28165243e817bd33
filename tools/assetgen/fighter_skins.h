#pragma once
// The outfit textures of the fighter body: one picture per outfit on the shared
// UV layout of fighter_body.h, including the faces and swatches the head and hand
// attachments use.
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {
namespace fighter {

// The outfit of entry `index` of the fighter definition's body textures
// (actortexnames).
Canvas paintOutfit(int index);

}  // namespace fighter
}  // namespace assetgen
