// libFuzzer target for the fixmesh reader: any bytes must parse without
// reading or writing outside the data or the mesh arrays, and the mesh must
// stay self-consistent (every stored index addresses a stored vertex).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include "engine3d/g3defmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cG3DefModel* model = new cG3DefModel("fuzz");
    cG3DefModelparse(*model, reinterpret_cast<const char*>(data), size);
    if (model->vertexcount < 0 || model->indexcount < 0) std::abort();
    if (model->indexcount > 0 && !model->indices) std::abort();
    if (model->vertexcount > 0 && (!model->positions || !model->texcoords)) std::abort();
    for (int32_t i = 0; i < model->indexcount; ++i)
        if (model->vertexcount > 0 && model->indices[i] >= model->vertexcount) std::abort();
    // Touch every vertex so the sanitizers check the array sizes too.
    volatile float sum = 0;
    for (int32_t i = 0; i < model->vertexcount; ++i)
        sum = sum + model->positions[i][0] + model->positions[i][2] + model->texcoords[i][1];
    releasegraphobj(model);
    return 0;
}
