// Whatever the MD5 mesh text holds, reading, de-duplication, skinning, weight
// normals and drawing stay inside their arrays.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "engine3d/g3defmodelskeleton.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3modelskin.h"
#include "recording_graph.h"

namespace {

// Reads every position and texture coordinate a draw call names.
class TouchingGraph : public RecordingGraph {
public:
    float sink = 0;
    void drawTri(float (*t)[2], unsigned long ts, float (*p)[3], unsigned long ps, unsigned short* idx,
                 int count) override {
        for (int i = 0; i < count; ++i) {
            const char* tc = reinterpret_cast<const char*>(t) + ts * idx[i];
            const char* pc = reinterpret_cast<const char*>(p) + ps * idx[i];
            sink += reinterpret_cast<const float*>(tc)[1] + reinterpret_cast<const float*>(pc)[2];
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader's messages would only slow the run down.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cG3DefModelSkeleton* skel = new cG3DefModelSkeleton("skeleton1");
    cG3DefModelSkin* def = new cG3DefModelSkin("skin1");
    md5ReadModelText("fuzz.md5mesh", reinterpret_cast<const char*>(data), size, *skel, *def);
    def->optimize();
    cG3ModelSkeleton* posed = skel->clone();
    cG3ModelSkin* skin = new cG3ModelSkin("skin1", *def);
    skin->modifyskin(*def, *posed);
    skin->GenerateLightingInfo(*def, *skel);
    TouchingGraph g;
    skin->draw(g, *def);
    releasegraphobj(skin);
    releasegraphobj(posed);
    releasegraphobj(def);
    releasegraphobj(skel);
    return 0;
}
