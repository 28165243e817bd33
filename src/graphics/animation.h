#pragma once
#include <cstdint>
#include "graphics/effectframes.h"
#include "graphics/graphtypes.h"

class cGraph;
class cGraphTexture;

// A regular grid of equal cells (bitmap fonts, icon sets).
class cAnimation_ {
public:
    int32_t cachedframe = -1;
    cGraphTexture* texture = nullptr;
    int32_t framecount = 0;
    int32_t framew = 0, frameh = 0;
    int32_t frame = -1;
    int32_t offx = 0, offy = 0;
    bool loop = true;
    uint32_t sheetw = 0, sheeth = 0;
    int32_t rows = 1, cols = 1;
    int32_t row = 0, col = 0;

    virtual ~cAnimation_() = default;
    virtual void drawframe(cGraph& g, int f, float x, float y, bool mirror);
    virtual void drawframescale(cGraph& g, int f, float x, float y, float sx, float sy, bool mirror);
    virtual void setframe(int f);

    void init(cGraphTexture* tex, int cols, int rows, int framew, int frameh, int framecount);
    int correctframe(int f, int n) const;
    void setframe_(int f);
    void getFrameRect(int f, bool mirror, cGraphRect& out) const;
};

class cAnimation : public cAnimation_ {};

// A trimmed sheet: every frame has its own rectangle and offset.
class cAnimationCss : public cAnimation {
public:
    const sCssData* css = nullptr;

    void drawframe(cGraph& g, int f, float x, float y, bool mirror) override;
    void drawframescale(cGraph& g, int f, float x, float y, float sx, float sy, bool mirror) override;
    virtual void draw3d(cGraph& g, const float (&rot)[9], int f, const float (&pos)[3], float sx, float sy,
                        bool mirror);
    virtual const sCssData* framecss(int f) const { return css + f; }

    void init(cGraphTexture* tex, const sCssData* table, int framecount);
    static void srect(cGraphRect& out, const sCssData* d, bool mirror, bool highdensity);
    // From now on drawframescale fills only the pixels that the frame's
    // covered texels reach (the picture's alpha read once from its file);
    // the picture on the screen stays the same. False, changing nothing,
    // when the texture's coverage cannot be read.
    bool trimtovisible();

private:
    bool drawvisible(cGraph& g, const cGraphRect& dest, const cGraphRect& src);
    bool trimmed_ = false;
};
