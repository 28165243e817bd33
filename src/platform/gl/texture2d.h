#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include "platform/gl/alpha_runs.h"

namespace engine {

// A GL texture made from an image file, reference counted by its holders.
class Texture2D {
public:
    int refcount = 1;
    unsigned name = 0;
    int width = 0, height = 0;
    bool mipmapped = false;
    std::string path;

    void retain() { ++refcount; }
    void release();
    void generateMipmap();
    void setTexParameters(int minFilter, int magFilter, int wrapS, int wrapT);
    // Uploads the image again after the GL context was lost.
    bool reload();
    // Where the picture has coverage, read from its file on the first call
    // and kept (the pixels do not change with a reload); null when the file
    // cannot be read again.
    const AlphaRuns* alphaRuns();
    // Where the picture is opaque white, read together with alphaRuns.
    const AlphaRuns* whiteRuns();

private:
    friend class TextureCache;
    bool uploadFromFile();
    void readRuns();
    std::unique_ptr<AlphaRuns> runs_, white_;
    bool runsRead_ = false;
    int minFilter_ = 0x2601, magFilter_ = 0x2601, wrapS_ = 0x812F, wrapT_ = 0x812F;  // GL_LINEAR, CLAMP
};

// Shares textures by path; an image that cannot be decoded yields null.
class TextureCache {
public:
    static TextureCache& instance();
    // The cache keeps one reference; callers retain what they keep.
    Texture2D* addImage(const std::string& path);
    void reloadAllTextures();
    // Drops textures only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, Texture2D*> textures_;
};

}  // namespace engine
