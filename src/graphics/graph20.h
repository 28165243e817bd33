#pragma once
#include <cstdint>
#include "graphics/graph.h"

namespace engine {
class GLProgram;
}

// The GLES2 graphics device over the engine's two built-in programs.
class cGraph20 : public cGraph {
public:
    static constexpr int kStackSize = 16;

    float current[16];
    float upload[16];
    float stack[kStackSize][16];
    int32_t stacktop = 0;
    engine::GLProgram* program = nullptr;
    engine::GLProgram* textureprogram = nullptr;
    engine::GLProgram* colorprogram = nullptr;
    int32_t mvploc = -1, colorloc = -1;
    cGraphColor color;

    cGraph20();

    bool open(float w, float h, float sx, float sy, const wchar_t* title) override;
    void close() override {}
    // Every switch (blending, depth, culling, program, texture) goes through
    // the engine's GL state cache. beginDraw takes the blending flag from the
    // cache; endDraw turns depth writes on and leaves the node state
    // (glstate::useNodeState) for the engine's nodes drawn after the game.
    void beginDraw() override;
    void endDraw() override;
    void SCR_Init(int, int) override {}
    void Set2D() override;
    void Set3D() override;
    void drawTri(float (*texcoords)[2], unsigned long texstride, float (*positions)[3], unsigned long posstride,
                 unsigned short* indices, int count) override;
    void drawTriStrip(const float* texcoords, const float* positions, int count) override;
    void enabletexture() override;
    void disabletexture() override;
    void setprojviewmatrix(const float (&proj)[16], const float (&view)[16]) override;
    void MultMatrixf(const float (&m)[16]) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void TexCoordPointer(int size, unsigned long stride, const float* p) override;
    void VertexPointer(int size, unsigned long stride, const float* p) override;
    void DrawArrays_tristrip(unsigned long first, int count) override;
    void ClearColor(const cGraphColor& c) override;
    void DepthMask(bool on) override;
    void setcolor(const cGraphColor& c) override;
    void ClearBuffer(bool color, bool depth) override;
    void drawmatrix(float length) override;
    void drawlines(const float* positions, int count) override;
    void _glBindTexture(const cGraphTexture* t) override;

    void SetBlending(bool on) override;
    void drawx(cGraphTexture* tex, const cGraphRect& dest, const cGraphRect& src) override;
    void drawxnocrop(cGraphTexture* tex, const cGraphRect& dest, const cGraphRect& src) override;
    void drawRect(const cGraphColor& c, const cGraphRect& r) override;
    void drawFilledRect(const cGraphColor& c, const cGraphRect& r) override;
    void drawtext(float x, float y, cAnimation* font, const char* text) override;
    void drawxnocropparts(cGraphTexture* tex, const cGraphRect* dest, const cGraphRect* src, int n) override;
    void drawxnocropwhite(cGraphTexture* tex, const cGraphRect* dest, const cGraphRect* src, int n) override;

private:
    void setshader(engine::GLProgram* p);
    void sendcolor();
    void sendmatrix();
    void drawrect(const cGraphColor& c, const cGraphRect& r, bool filled);
    void drawquad(cGraphTexture* tex, float xl, float xr, float yt, float yb, float ul, float ur, float vt, float vb);
    // The triangle list of n drawxnocrop pieces (positions, and texture
    // coordinates when `uv` is given), in arrays kept between calls.
    void partvertices(cGraphTexture* tex, const cGraphRect* dest, const cGraphRect* src, int n, bool uv);
};
