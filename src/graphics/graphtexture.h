#pragma once
#include <cstdint>
#include <utility>
#include "core/graphobj.h"

namespace engine {
class Texture2D;
}

// A texture of the engine's texture cache, held while this object lives.
// An image the engine cannot load leaves tex empty and the size 0 x 0;
// drawing such a texture draws nothing.
class cGraphTexture : public cGraphObj {
public:
    engine::Texture2D* tex = nullptr;
    uint32_t texwidth = 0, texheight = 0;
    bool highdensity = false;

    cGraphTexture(const char* name, const char* path, bool highdensity);
    std::pair<uint32_t, uint32_t> getSize() const { return {texwidth, texheight}; }
    // The GL name, 0 for an empty texture.
    unsigned glname() const;
    bool valid() const { return tex != nullptr; }

protected:
    ~cGraphTexture() override;
};
