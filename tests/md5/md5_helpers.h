#pragma once
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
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

// One weight of a vertex in meshfile.
struct W {
    int joint;
    float bias, x, y, z;
};

// An MD5 mesh file: joints given as "name parent ( pos ) ( orient xyz )" bodies,
// one mesh whose vertex v has the weights wv[v], and the triangles tris.
inline std::string meshfile(const std::vector<std::string>& joints, const std::vector<std::vector<W>>& wv,
                            const std::vector<std::vector<int>>& tris = {{0, 0, 0}}) {
    std::ostringstream s;
    s.precision(9);
    s << "MD5Version 10\nnumJoints " << joints.size() << "\nnumMeshes 1\njoints {\n";
    for (const auto& j : joints) s << "\t" << j << "\n";
    s << "}\nmesh {\n\tnumverts " << wv.size() << "\n";
    int start = 0, nw = 0;
    for (size_t v = 0; v < wv.size(); ++v) {
        s << "\tvert " << v << " ( " << v * 0.1 << " 0.5 ) " << start << " " << wv[v].size() << "\n";
        start += int(wv[v].size());
    }
    s << "\tnumtris " << tris.size() << "\n";
    for (size_t t = 0; t < tris.size(); ++t)
        s << "\ttri " << t << " " << tris[t][0] << " " << tris[t][1] << " " << tris[t][2] << "\n";
    s << "\tnumweights " << start << "\n";
    for (const auto& ws : wv)
        for (const W& w : ws)
            s << "\tweight " << nw++ << " " << w.joint << " " << w.bias << " ( " << w.x << " " << w.y << " " << w.z
              << " )\n";
    s << "}\n";
    return s.str();
}

}  // namespace md5test
