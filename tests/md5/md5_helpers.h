#pragma once
#include <gtest/gtest.h>
#include <string>
#include "engine3d/g3defmodelskeleton.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3defskeletonani.h"
#include "engine3d/g3modelskin.h"
#include "core/graphobj.h"

namespace md5test {

// Owns one reference of a resource for the length of a test.
template <class T>
struct Ref {
    T* p;
    explicit Ref(T* o) : p(o) {}
    ~Ref() { releasegraphobj(p); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

// What a reader wrote to standard output and standard error.
struct Output {
    std::string out, err;
    bool result = false;
};

struct MeshLoad {
    Ref<cG3DefModelSkeleton> skel{new cG3DefModelSkeleton("skeleton1")};
    Ref<cG3DefModelSkin> skin{new cG3DefModelSkin("skin1")};
    Output o;
};

inline void readmesh(MeshLoad& m, const std::string& text, const char* name = "test.md5mesh") {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    m.o.result = md5ReadModelText(name, text.data(), text.size(), *m.skel, *m.skin);
    m.o.err = testing::internal::GetCapturedStderr();
    m.o.out = testing::internal::GetCapturedStdout();
}

struct AnimLoad {
    Ref<cG3DefSkeletonAni> anim{new cG3DefSkeletonAni("ani")};
    Output o;
};

inline void readanim(AnimLoad& a, const std::string& text, const char* name = "test.md5anim") {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    a.o.result = md5ReadAnimText(name, text.data(), text.size(), *a.anim);
    a.o.err = testing::internal::GetCapturedStderr();
    a.o.out = testing::internal::GetCapturedStdout();
}

}  // namespace md5test
