#pragma once
#include <cstdint>
#include "core/graphlistener.h"
#include "graphics/graphtypes.h"

class cGraphTexture;
class cAnimation;

// The abstract graphics device: 2D and 3D modes, matrix stack, drawing, and
// the routing of input events to its listener.
class cGraph : public iGraphListener {
public:
    // Blending is switched on. cGraph20 keeps it equal to what the engine's
    // GL state cache holds (see beginDraw, SetBlending, endDraw).
    bool blending = false;
    int32_t width = 0, height = 0;
    iGraphListener* listener = nullptr;
    float scalex = 1, scaley = 1;
    float openwidth = 0, openheight = 0;
    float vwidth = 0, vheight = 0;
    float cropx0 = 0, cropy0 = 0, cropx1 = 0, cropy1 = 0;
    float cropwidth = 0, cropheight = 0;
    // Interface units (the virtual size above) per inch of the screen; 0 when
    // the screen's density is unknown. The host keeps it up to date.
    float unitsperinch = 0;
    cGraphTexture* curtexture = nullptr;

    cGraph() = default;
    ~cGraph() override = default;

    bool OnEvent(const SEvent& ev) override;
    bool OnAccelEvent(const SEvent& ev) override;
    bool OnShakeEvent(const SEvent& ev) override;

    virtual bool open(float w, float h, float sx, float sy, const wchar_t* title);
    virtual void close() {}
    virtual void beginDraw() {}
    virtual void endDraw() {}
    virtual void SCR_Init(int, int) = 0;
    virtual void Set2D() = 0;
    virtual void Set3D() = 0;
    virtual void drawTri(float (*texcoords)[2], unsigned long texstride, float (*positions)[3], unsigned long posstride,
                         unsigned short* indices, int count) = 0;
    virtual void drawTriStrip(const float* texcoords, const float* positions, int count) = 0;
    virtual void enabletexture() = 0;
    virtual void disabletexture() = 0;
    virtual void setprojviewmatrix(const float (&proj)[16], const float (&view)[16]) = 0;
    virtual void MultMatrixf(const float (&m)[16]) = 0;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void TexCoordPointer(int size, unsigned long stride, const float* p) = 0;
    virtual void VertexPointer(int size, unsigned long stride, const float* p) = 0;
    virtual void DrawArrays_tristrip(unsigned long first, int count) = 0;
    virtual void ClearColor(const cGraphColor&) {}
    virtual void DepthMask(bool) {}
    virtual void setcolor(const cGraphColor& c) = 0;
    virtual void ClearBuffer(bool color, bool depth) = 0;
    virtual void drawmatrix(float length) = 0;
    virtual void drawlines(const float* positions, int count) = 0;
    virtual void _glBindTexture(const cGraphTexture* t) = 0;

    // 2D drawing in virtual units, after the slots above so the table keeps
    // its order. Every caller draws through these; the base device draws
    // nothing.
    virtual void SetBlending(bool) {}
    virtual void drawx(cGraphTexture*, const cGraphRect& /*dest*/, const cGraphRect& /*src*/) {}
    virtual void drawxnocrop(cGraphTexture*, const cGraphRect& /*dest*/, const cGraphRect& /*src*/) {}
    virtual void drawRect(const cGraphColor&, const cGraphRect&) {}
    virtual void drawFilledRect(const cGraphColor&, const cGraphRect&) {}
    virtual void drawtext(float /*x*/, float /*y*/, cAnimation* /*font*/, const char* /*text*/) {}
    // n pieces of one picture, each drawn as drawxnocrop would: a device
    // may send them to GL as one draw.
    virtual void drawxnocropparts(cGraphTexture* tex, const cGraphRect* dest, const cGraphRect* src, int n) {
        for (int i = 0; i < n; ++i) drawxnocrop(tex, dest[i], src[i]);
    }
    // Pieces where the picture is opaque white as far as the filter reads,
    // so that the tinted picture is the draw colour itself: drawn as
    // drawxnocropparts would; a device may fill them with the colour and
    // skip the texture.
    virtual void drawxnocropwhite(cGraphTexture* tex, const cGraphRect* dest, const cGraphRect* src, int n) {
        drawxnocropparts(tex, dest, src, n);
    }

    void setCrop(float x0, float y0, float x1, float y1);
    void setEventListener(iGraphListener* l) { listener = l; }
};
