#pragma once
#include <cstddef>
#include <cstdint>
#include "core/graphobj.h"

class cGraph;

// A static triangle mesh read from a ".fixmesh" file. Geometry only: the
// caller binds the texture and sets the model matrix before draw(). The arrays
// are in the exact layout the device's drawTri takes.
class cG3DefModel : public cGraphObj {
public:
    float (*positions)[3] = nullptr;  // one per vertex, model space, Z up
    float (*texcoords)[2] = nullptr;  // one per vertex
    uint16_t* indices = nullptr;      // triangle list, three per triangle
    int32_t vertexcount = 0;
    int32_t indexcount = 0;

    explicit cG3DefModel(const char* name) : cGraphObj(name) {}

    // One indexed triangle-list draw; an empty mesh draws nothing.
    void draw(cGraph& graph);
    // Frees the arrays and sets both counts to 0.
    void clear();

protected:
    ~cG3DefModel() override;
};

// Reads the fixmesh file `path` into model. An unreadable file leaves it empty.
void cG3DefModelload(cG3DefModel& model, const char* path);
// Parses fixmesh text held in memory (size bytes, no terminator needed) into
// model, replacing what it held. Never reads outside [data, data + size).
void cG3DefModelparse(cG3DefModel& model, const char* data, size_t size);
