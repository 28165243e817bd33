#pragma once
#include <cstdint>

// Reference-counted root of every game object. The creator holds the first
// reference; the last release calls virtualdelete(). Objects are never
// deleted any other way.
class cObjBase {
public:
    int32_t refcount = 1;

    virtual void virtualdelete() { delete this; }

protected:
    virtual ~cObjBase() = default;
};

// Releases one reference held in *p and forgets the pointer. Written out as a
// helper only where a holder drops its own pointer; the rule is the same.
template <class T>
inline void releaseref(T*& p) {
    if (!p) return;
    T* obj = p;
    p = nullptr;
    if (--obj->refcount < 1) obj->virtualdelete();
}
