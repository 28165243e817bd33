#pragma once
#include <vector>
#include "graphics/graph.h"

// A graphics device that needs no GL: drawTri calls are recorded, every
// other operation is inert.
class RecordingGraph : public cGraph {
public:
    struct Call {
        float (*texcoords)[2];
        unsigned long texstride;
        float (*positions)[3];
        unsigned long posstride;
        unsigned short* indices;
        int count;
    };
    std::vector<Call> calls;

    void drawTri(float (*t)[2], unsigned long ts, float (*p)[3], unsigned long ps, unsigned short* i,
                 int count) override {
        calls.push_back({t, ts, p, ps, i, count});
    }
    void SCR_Init(int, int) override {}
    void Set2D() override {}
    void Set3D() override {}
    void drawTriStrip(const float*, const float*, int) override {}
    void enabletexture() override {}
    void disabletexture() override {}
    void setprojviewmatrix(const float (&)[16], const float (&)[16]) override {}
    void MultMatrixf(const float (&)[16]) override {}
    void PushMatrix() override {}
    void PopMatrix() override {}
    void TexCoordPointer(int, unsigned long, const float*) override {}
    void VertexPointer(int, unsigned long, const float*) override {}
    void DrawArrays_tristrip(unsigned long, int) override {}
    void setcolor(const cGraphColor&) override {}
    void ClearBuffer(bool, bool) override {}
    void drawmatrix(float) override {}
    void drawlines(const float*, int) override {}
    void _glBindTexture(const cGraphTexture*) override {}
};
