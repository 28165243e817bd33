/*
 * Stands in for cGraph in tests that check what is drawn rather than how it looks. Calls are
 * appended in order to one list per kind, so the order within a list is known but not the order
 * between, say, a sprite and a text. Nothing empties the lists; a test that wants a fresh record
 * clears them or makes a new object. Subclasses can override the inert calls to record more.
 */
#pragma once
#include <string>
#include <vector>
#include "graphics/graph.h"

// A graphics device that needs no GL: triangle lists, strips, matrices,
// texture binds and the 2D calls (sprites, rectangles, text) are recorded,
// every other operation is inert.
class RecordingGraph : public cGraph {
public:
    // One drawx (cropped) or drawxnocrop call.
    struct Sprite {
        cGraphTexture* texture;
        cGraphRect dest, src;
        bool cropped;
    };
    struct Rect {
        cGraphColor color;
        cGraphRect rect;
        bool filled;
    };
    struct Text {
        float x, y;
        cAnimation* font;
        std::string text;
    };
    std::vector<Sprite> sprites;
    std::vector<Rect> rects;
    std::vector<Text> texts;

    // Holds the caller's pointers, not copies of the arrays, so they may be read only while those
    // arrays live and show their present contents.
    struct Call {
        float (*texcoords)[2];
        unsigned long texstride;
        float (*positions)[3];
        unsigned long posstride;
        unsigned short* indices;
        int count;
    };
    std::vector<Call> calls;
    std::vector<std::vector<float>> matrices;
    std::vector<float> uv, pos;  // of the last strip
    int binds = 0, strips = 0;

    void drawTri(float (*t)[2], unsigned long ts, float (*p)[3], unsigned long ps, unsigned short* i,
                 int count) override {
        calls.push_back({t, ts, p, ps, i, count});
    }
    void SCR_Init(int, int) override {}
    void Set2D() override {}
    void Set3D() override {}
    void drawTriStrip(const float* t, const float* p, int count) override {
        // Two texture floats and three position floats per vertex: a strip of 4 leaves 8 and 12.
        // Each strip replaces the one before, while strips goes on counting.
        uv.assign(t, t + 2 * count);
        pos.assign(p, p + 3 * count);
        ++strips;
    }
    void enabletexture() override {}
    void disabletexture() override {}
    void setprojviewmatrix(const float (&)[16], const float (&)[16]) override {}
    // The 16 floats are copied, so the caller may reuse its matrix.
    void MultMatrixf(const float (&m)[16]) override { matrices.emplace_back(m, m + 16); }
    void PushMatrix() override {}
    void PopMatrix() override {}
    void TexCoordPointer(int, unsigned long, const float*) override {}
    void VertexPointer(int, unsigned long, const float*) override {}
    void DrawArrays_tristrip(unsigned long, int) override {}
    void setcolor(const cGraphColor&) override {}
    void ClearBuffer(bool, bool) override {}
    void drawmatrix(float) override {}
    void drawlines(const float*, int) override {}
    void _glBindTexture(const cGraphTexture*) override { ++binds; }

    void SetBlending(bool on) override { blending = on; }
    void drawx(cGraphTexture* t, const cGraphRect& dest, const cGraphRect& src) override {
        sprites.push_back({t, dest, src, true});
    }
    void drawxnocrop(cGraphTexture* t, const cGraphRect& dest, const cGraphRect& src) override {
        sprites.push_back({t, dest, src, false});
    }
    void drawRect(const cGraphColor& c, const cGraphRect& r) override { rects.push_back({c, r, false}); }
    void drawFilledRect(const cGraphColor& c, const cGraphRect& r) override { rects.push_back({c, r, true}); }
    void drawtext(float x, float y, cAnimation* font, const char* text) override {
        // A null text is recorded as an empty string, since std::string cannot be built from null.
        texts.push_back({x, y, font, text ? text : ""});
    }
};
