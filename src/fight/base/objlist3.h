#pragma once
#include <cstdint>
#include "core/objbase.h"

class cLoader;

// A fixed-capacity list of game objects; each entry holds one reference.
// Removal moves the last entry into the freed slot (order is not kept).
// T must be a cGameState (finished flag, process, refcount). Member functions
// are instantiated only where T is complete.
template <class T>
class cObjList3 {
public:
    T** items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

    cObjList3() = default;
    cObjList3(const cObjList3&) = delete;
    cObjList3& operator=(const cObjList3&) = delete;
    ~cObjList3() { delete[] items; }

    // Drops every entry's reference first, then sizes the storage.
    void allocate(int32_t cap) {
        releaseall();
        delete[] items;
        items = cap > 0 ? new T*[cap]() : nullptr;
        capacity = cap > 0 ? cap : 0;
    }
    bool full() const { return count >= capacity; }
    // Takes over the caller's reference; false (reference untouched) when full or null.
    bool add(T* o) {
        if (!o || full()) return false;
        items[count++] = o;
        return true;
    }
    // One tick: every entry present when the walk starts is processed exactly
    // once, last to first. A finished entry is released and the last entry
    // moves into its slot; that entry sits at a higher index, so it has been
    // processed already (or was added during the walk and waits for the next
    // tick). Objects added during the walk are not processed this tick.
    void processall(int tick) {
        for (int32_t i = count - 1; i >= 0; --i) {
            if (i >= count) continue;  // entries above were removed by an earlier step
            T* o = items[i];
            if (o->process(tick) != 0) removeat(i);
        }
    }
    void removeat(int32_t i) {
        T* o = items[i];
        items[i] = items[count - 1];
        items[--count] = nullptr;
        releaseref(o);
    }
    void releaseall() {
        while (count > 0) {
            T* o = items[--count];
            items[count] = nullptr;
            releaseref(o);
        }
    }
};

// Hands a new object's one reference to list. A full list (or a null object)
// refuses it, and the object is then released here, so a refused object is
// never leaked and never touched again. Returns o while list holds it, else
// null: the caller keeps no reference either way.
template <class T, class U>
U* addorrelease(cObjList3<T>& list, U* o) {
    if (list.add(o)) return o;
    releaseref(o);
    return nullptr;
}

// A step of loadresetadd that does nothing (and never refuses).
struct sNoStep3 {
    template <class U>
    bool operator()(U*) const {
        return true;
    }
};
inline constexpr sNoStep3 nostep3{};

// The run every newly created fight object takes to its list, in the order of
// its life cycle: load with l (none when l is null), attach(o) to what it
// needs once loaded (a false result means it cannot be used: it is released),
// reset, place(o) on the field (position, velocity), then addorrelease.
// o is the creator's new object (one reference, set up as far as load needs);
// that reference passes to the list or is released here. Returns o while
// list holds it, else null.
template <class T, class U, class Attach = sNoStep3, class Place = sNoStep3>
U* loadresetadd(cObjList3<T>& list, U* o, cLoader* l, Attach&& attach = {}, Place&& place = {}) {
    if (!o) return nullptr;
    if (l) o->load(*l);
    if (!attach(o)) {
        releaseref(o);
        return nullptr;
    }
    o->reset();
    place(o);
    return addorrelease(list, o);
}
