/*
 * Loads image files into GL textures and shares them by path. TextureCache::addImage() returns the
 * texture it already has or uploads a new one, and holds one reference of its own; a texture dies
 * when its last reference is released. Filter, wrap and mipmap choices are kept in the object as
 * well as in GL, so that after a lost context reloadAllTextures() can rebuild each cached texture
 * under the same pointer.
 */
#include "platform/gl/texture2d.h"
#include <GLES2/gl2.h>
#include <vector>
#include "platform/files/file_utils.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/image.h"
#include "platform/base/log.h"

namespace engine {

// The last release deletes the object, so a caller must not touch the pointer after giving up its
// reference.
void Texture2D::release() {
    if (--refcount > 0) return;
    if (name) glstate::deleteTexture(name);
    delete this;
}

bool Texture2D::uploadFromFile() {
    std::vector<uint8_t> bytes;
    if (!FileUtils::instance().getData(path, bytes)) {
        logError("texture %s: file not found", path.c_str());
        return false;
    }
    Image img;
    std::string why;
    if (!decodePng(bytes.data(), bytes.size(), img, &why)) {
        logError("texture %s: %s", path.c_str(), why.c_str());
        return false;
    }
    // Blending is one / one-minus-source-alpha, so pixels go up premultiplied.
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        // Adding 127 rounds to nearest: colour 10 at alpha 100 gives 1127 / 255 = 4, where plain
        // division would give 3.
        for (int c = 0; c < 3; ++c) img.rgba[i + c] = uint8_t((img.rgba[i + c] * a + 127) / 255);
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glstate::bindTexture2D(t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT_);
    // Set only after decoding succeeded, so an unreadable file leaves the previous size in place.
    name = t;
    width = img.width;
    height = img.height;
    // On a reload the flag is still set from before, and the new texture gets its mipmaps back.
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

void Texture2D::readRuns() {
    if (runsRead_) return;
    // Marked before the attempt, so a file that fails is not read again on every call; both
    // results then stay null.
    runsRead_ = true;
    auto r = std::make_unique<AlphaRuns>(), w = std::make_unique<AlphaRuns>();
    if (!loadAlphaRuns(path, *r, *w)) return;
    runs_ = std::move(r);
    white_ = std::move(w);
}

const AlphaRuns* Texture2D::alphaRuns() {
    readRuns();
    return runs_.get();
}

const AlphaRuns* Texture2D::whiteRuns() {
    readRuns();
    return white_.get();
}

void Texture2D::generateMipmap() {
    if (!name) return;
    glstate::bindTexture2D(name);
    glGenerateMipmap(GL_TEXTURE_2D);
    mipmapped = true;
}

void Texture2D::setTexParameters(int minFilter, int magFilter, int wrapS, int wrapT) {
    // Remembered even without a GL texture: the next upload applies them.
    minFilter_ = minFilter;
    magFilter_ = magFilter;
    wrapS_ = wrapS;
    wrapT_ = wrapT;
    if (!name) return;
    glstate::bindTexture2D(name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
}

bool Texture2D::reload() {
    name = 0;  // the old name died with the context
    return uploadFromFile();
}

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

// The new texture's initial count of 1 is the cache's own reference. A failure is not remembered,
// so the next call for that path tries the file again.
Texture2D* TextureCache::addImage(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    auto* t = new Texture2D();
    t->path = path;
    if (!t->uploadFromFile()) {
        delete t;
        return nullptr;
    }
    textures_[path] = t;
    return t;
}

// Needs the new context current. A texture that fails to load keeps name 0, and the rest still
// reload.
void TextureCache::reloadAllTextures() {
    for (auto& [path, t] : textures_) t->reload();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so this release deletes the texture; erase()
        // then hands back the next entry.
        if (it->second->refcount <= 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Textures retained elsewhere live on, but the cache forgets them: reloadAllTextures() no longer
// reaches them, and addImage() would load a second copy.
void TextureCache::removeAllTextures() {
    for (auto& [path, t] : textures_) t->release();
    textures_.clear();
}

}  // namespace engine
