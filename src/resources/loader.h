#pragma once
#include <cstdint>
#include "core/graphobj.h"
#include "graphics/graphtexture.h"

class cGraph;
class cSoundEffect;
class cG3DefModel;
class cG3DefModelSkeleton;
class cG3DefModelSkin;
class cG3DefSkeletonAni;

// A fixed-capacity list of shared resources; each entry holds one reference.
class cResList {
public:
    cGraphObj** items = nullptr;
    int32_t capacity = 0;
    int32_t count = 0;

    explicit cResList(int32_t cap);
    ~cResList();
    cResList(const cResList&) = delete;
    cResList& operator=(const cResList&) = delete;

    cGraphObj* findbyfname(const char* name) const;
    bool full() const { return count >= capacity; }
    // Appends when there is room; false when full.
    bool append(cGraphObj* o);
};

// Shares textures and sound effects by name; hosts the model readers.
class cLoader {
public:
    static constexpr int kSoundCapacity = 32;
    static constexpr int kTextureCapacity = 64;

    cResList sounds{kSoundCapacity};
    cResList textures{kTextureCapacity};
    cGraph* graph = nullptr;

    explicit cLoader(cGraph* g);
    // Gives up the lists' reference to every resource: what nobody else
    // holds is freed, what a caller still holds lives on with that caller.
    virtual ~cLoader();
    cLoader(const cLoader&) = delete;
    cLoader& operator=(const cLoader&) = delete;

    // The texture of that name, loaded on first use with the given sampling.
    // One already loaded keeps its sampling unless this call asks for
    // kMipmapped, which it then takes for every holder: both samplings draw
    // the same pixels wherever the texture is drawn at over 1/sqrt(2) of its
    // size, so the 2D pictures lose nothing.
    cGraphTexture* loadTexture(const char* name, bool highdensity, eTexSampling sampling = eTexSampling::kPlain);
    cSoundEffect* loadSoundEffect(const char* name);
    void unloadTexture(cGraphTexture* t);
    void unloadSoundEffect(cSoundEffect* s);
    // Frees every texture and sound held by the lists alone; every one still
    // held elsewhere gets a developer's line (logDebug, platform/base/log.h):
    // "still held [index] (references) - name".
    void review();

    // Static meshes (see engine3d/g3defmodel.cpp).
    cG3DefModel* loadFixModel(const char* path);
    // MD5 readers (see engine3d/md5*.cpp).
    bool readMD5Model(const char* path, cG3DefModelSkeleton& skeleton, cG3DefModelSkin& skin);
    bool ReadMD5Anim(const char* path, cG3DefSkeletonAni& anim);

    static const char* fnameskippath(const char* name) { return name; }
    // out must hold at least strlen(name) + 1 characters.
    static void mkfullpathname(char* out, const char* name);

private:
    static void _review(const char* title, cResList& list);
};
