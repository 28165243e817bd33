#pragma once
#include <vector>

namespace engine {

// Intrusive reference count of engine objects. create() functions return
// autoreleased objects: the pool drops that reference at the end of the
// frame unless somebody retained it (a parent node, a running action).
class Ref {
public:
    int refcount = 1;

    void retain() { ++refcount; }
    void release() {
        if (--refcount <= 0) delete this;
    }
    Ref* autorelease();

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { objects_.push_back(r); }
    void clear();

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
