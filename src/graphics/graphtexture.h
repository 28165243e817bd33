#pragma once
#include <cstdint>
#include <utility>
#include "core/graphobj.h"

namespace engine {
class Texture2D;
}

// How a texture is sampled where it is drawn smaller than its pixels.
enum class eTexSampling {
    kPlain,      // bilinear from the full-size picture: the 2D pictures, drawn at about their size
    kMipmapped,  // bilinear from the nearest of its mip levels: textures of meshes seen from afar,
                 // where fewer, closer texels per pixel read faster and shimmer less
};

// A texture of the engine's texture cache, held while this object lives.
// An image the engine cannot load leaves tex empty and the size 0 x 0;
// drawing such a texture draws nothing.
class cGraphTexture : public cGraphObj {
public:
    engine::Texture2D* tex = nullptr;
    uint32_t texwidth = 0, texheight = 0;
    bool highdensity = false;
    eTexSampling sampling = eTexSampling::kPlain;

    cGraphTexture(const char* name, const char* path, bool highdensity, eTexSampling sampling = eTexSampling::kPlain);
    std::pair<uint32_t, uint32_t> getSize() const { return {texwidth, texheight}; }
    // The GL name, 0 for an empty texture.
    unsigned glname() const;
    bool valid() const { return tex != nullptr; }
    // Samples the texture as s from now on. GLES2 and WebGL 1 have mip levels
    // only for sizes that are powers of two: any other texture stays plain,
    // and asking for kMipmapped then logs an error and returns false. An empty
    // texture takes either.
    bool setsampling(eTexSampling s);

protected:
    ~cGraphTexture() override;
};

// Whether a w x h texture can be sampled through mip levels on GLES2 and WebGL 1.
bool canmipmap(uint32_t w, uint32_t h);
