#pragma once
// Texture-packer property lists (format 2) for sprite sheets the engine reads
// with its sprite-frame cache.
#include <string>
#include <vector>

namespace assetgen {

struct PlistFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // untrimmed, unrotated rectangle in texture pixels
};

// The whole property list: every frame as given (offset {0,0}, not rotated, its
// source size its own), then the metadata naming the texture and its size.
std::string writeSpritePlist(const std::vector<PlistFrame>& frames, const std::string& textureFileName, int texWidth,
                             int texHeight);

}  // namespace assetgen
