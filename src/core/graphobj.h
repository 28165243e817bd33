#pragma once
#include <cstdint>

// Named, reference-counted base of loaded resources (textures, sounds,
// meshes, skeletons, animations). Same counting rule as cObjBase.
class cGraphObj {
public:
    static constexpr int kNameSize = 52;
    static constexpr int kNameKeep = 49;

    char name[kNameSize] = {};
    int32_t refcount = 1;

    cGraphObj() = default;
    explicit cGraphObj(const char* n) { setname(n); }
    cGraphObj(const cGraphObj&) = delete;
    cGraphObj& operator=(const cGraphObj&) = delete;

    // Keeps at most the first 49 characters, always terminated.
    void setname(const char* n);
    virtual void virtualdelete() { delete this; }

protected:
    virtual ~cGraphObj() = default;
};

// Subtracts one reference and deletes the object below 1.
inline void releasegraphobj(cGraphObj* o) {
    if (o && --o->refcount < 1) o->virtualdelete();
}
