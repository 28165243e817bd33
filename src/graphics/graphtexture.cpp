#include "graphics/graphtexture.h"
#include <GLES2/gl2.h>
#include "platform/gl/texture2d.h"

cGraphTexture::cGraphTexture(const char* n, const char* path, bool hd) : cGraphObj(n), highdensity(hd) {
    engine::Texture2D* t = path ? engine::TextureCache::instance().addImage(path) : nullptr;
    if (!t) return;                          // an empty texture: size 0 x 0, draws nothing
    if (!t->mipmapped) t->generateMipmap();  // shared images are mipmapped once
    t->setTexParameters(GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT);
    texwidth = uint32_t(t->width);
    texheight = uint32_t(t->height);
    t->retain();
    tex = t;
}

cGraphTexture::~cGraphTexture() {
    if (tex) tex->release();
}

unsigned cGraphTexture::glname() const { return tex ? tex->name : 0; }
