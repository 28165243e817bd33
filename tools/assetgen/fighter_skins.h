#pragma once
// The outfit textures of the fighter body: one picture per outfit on the shared
// UV layout of fighter_body.h, including the faces and swatches the head and hand
// attachments use.
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {
namespace fighter {

// The outfits in body-texture order; `file` is the part after "actor_01_dif_".
struct OutfitName {
    const char* file;
};
extern const OutfitName kOutfits[19];

Canvas paintOutfit(int index);

}  // namespace fighter
}  // namespace assetgen
