#include "graphics/graphtexture.h"
#include <GLES2/gl2.h>
#include "platform/base/log.h"
#include "platform/gl/texture2d.h"

namespace {
bool powerof2(uint32_t n) { return n > 0 && (n & (n - 1)) == 0; }
}  // namespace

bool canmipmap(uint32_t w, uint32_t h) { return powerof2(w) && powerof2(h); }

cGraphTexture::cGraphTexture(const char* n, const char* path, bool hd, eTexSampling s) : cGraphObj(n), highdensity(hd) {
    engine::Texture2D* t = path ? engine::TextureCache::instance().addImage(path) : nullptr;
    if (!t) return;                          // an empty texture: size 0 x 0, draws nothing
    if (!t->mipmapped) t->generateMipmap();  // shared images are mipmapped once
    texwidth = uint32_t(t->width);
    texheight = uint32_t(t->height);
    t->retain();
    tex = t;
    setsampling(s);
}

cGraphTexture::~cGraphTexture() {
    if (tex) tex->release();
}

unsigned cGraphTexture::glname() const { return tex ? tex->name : 0; }

bool cGraphTexture::setsampling(eTexSampling s) {
    bool ok = true;
    if (tex && s == eTexSampling::kMipmapped && !canmipmap(texwidth, texheight)) {
        engine::logError("texture %s is %ux%u: mip levels need sizes that are powers of two; sampled plain", name,
                         texwidth, texheight);
        s = eTexSampling::kPlain;
        ok = false;
    }
    sampling = s;
    // The nearest level rather than a blend of two: a blend reads twice the
    // texels for a difference hard to see on a fighter or a prop.
    const int minify = s == eTexSampling::kMipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    if (tex) tex->setTexParameters(minify, GL_LINEAR, GL_REPEAT, GL_REPEAT);
    return ok;
}
