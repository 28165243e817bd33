#include "graphics/animation.h"
#include <cmath>
#include "graphics/graph.h"
#include "graphics/graphtexture.h"

namespace {
inline int half(int v) { return v >> 1; }
}  // namespace

void cAnimation_::init(cGraphTexture* tex, int c, int r, int fw, int fh, int fc) {
    texture = tex;
    loop = true;
    uint32_t w = tex ? tex->texwidth : 0, h = tex ? tex->texheight : 0;
    if (tex && tex->highdensity) {
        w /= 2;
        h /= 2;
    }
    sheetw = w;
    sheeth = h;
    rows = r > 1 ? r : 1;
    cols = c > 1 ? c : 1;
    framecount = fc ? fc : cols * rows;
    framew = fw > 0 ? fw : int(sheetw) / cols;
    frameh = fh > 0 ? fh : int(sheeth) / rows;
    offx = -(framew / 2);
    offy = -(frameh / 2);
    frame = -1;
    setframe(0);
}

int cAnimation_::correctframe(int f, int n) const {
    if (n <= 0) return 0;
    if (loop) {
        int m = f % n;
        return m < 0 ? m + n : m;
    }
    return f < 0 ? 0 : (f > n - 1 ? n - 1 : f);
}

void cAnimation_::setframe(int f) {
    frame = correctframe(f, framecount);
    setframe_(frame);
}

void cAnimation_::setframe_(int f) {
    if (f == cachedframe) return;
    cachedframe = f;
    row = f / cols;
    col = f % cols;
}

void cAnimation_::getFrameRect(int f, bool mirror, cGraphRect& out) const {
    float l = float(framew * (f % cols)), t = float(frameh * (f / cols));
    out = {l, l + framew, t, t + frameh};
    if (mirror) std::swap(out.left, out.right);
    if (texture && texture->highdensity) {
        out.left *= 2;
        out.right *= 2;
        out.top *= 2;
        out.bottom *= 2;
    }
}

void cAnimation_::drawframe(cGraph& g, int f, float x, float y, bool mirror) {
    cGraph* d = &g;
    cGraphRect src;
    getFrameRect(f, mirror, src);
    cGraphRect dst;
    dst.left = std::trunc(mirror ? x - float(framew + offx) : x + float(offx));
    dst.right = dst.left + float(framew);
    dst.top = std::trunc(y + float(offy));
    dst.bottom = dst.top + float(frameh);
    d->drawx(texture, dst, src);
}

void cAnimation_::drawframescale(cGraph& g, int f, float x, float y, float sx, float sy, bool mirror) {
    cGraph* d = &g;
    cGraphRect src;
    getFrameRect(f, mirror, src);
    cGraphRect dst;
    dst.left = mirror ? x - float(offx + framew) * sx : x + float(offx) * sx;
    dst.right = dst.left + float(framew) * sx;
    dst.top = y + float(offy) * sy;
    dst.bottom = dst.top + float(frameh) * sy;
    d->drawx(texture, dst, src);
}

void cAnimationCss::init(cGraphTexture* tex, const sCssData* table, int fc) {
    texture = tex;
    css = table;
    framecount = fc;
    rows = cols = framew = frameh = 1;
    loop = true;
    frame = -1;
    setframe(0);
}

void cAnimationCss::srect(cGraphRect& out, const sCssData* d, bool mirror, bool hd) {
    int x = d->x, y = d->y, w = d->w, h = d->h;
    if (!hd) {
        x = half(x);
        y = half(y);
        w = half(w);
        h = half(h);
    }
    out = {float(x), float(x + w), float(y), float(y + h)};
    if (mirror) std::swap(out.left, out.right);
}

void cAnimationCss::drawframe(cGraph& g, int f, float x, float y, bool mirror) {
    cGraph* dev = &g;
    if (!css) return;
    const sCssData* d = framecss(f);
    cGraphRect src;
    srect(src, d, mirror, texture && texture->highdensity);
    cGraphRect dst;
    dst.left = std::trunc(mirror ? x - float(half(offx + d->ox + d->w)) : x + float(half(offx + d->ox)));
    dst.right = dst.left + float(half(d->w));
    dst.top = std::trunc(y + float(half(offy + d->oy)));
    dst.bottom = dst.top + float(half(d->h));
    dev->drawx(texture, dst, src);
}

void cAnimationCss::drawframescale(cGraph& g, int f, float x, float y, float sx, float sy, bool mirror) {
    cGraph* dev = &g;
    if (!css) return;
    const sCssData* d = framecss(f);
    float hx = sx / 2, hy = sy / 2;
    float top = y + hy * float(offy + d->oy), bottom = y + hy * float(offy + d->oy + d->h);
    if (top > g.vheight || bottom < 0) return;
    float left, right, ul, ur;
    if (!mirror) {
        left = x + hx * float(offx + d->ox);
        right = x + hx * float(offx + d->ox + d->w);
        ul = float(d->x);
        ur = float(d->x + d->w);
    } else {
        hx = -hx;
        left = x + hx * float(offx + d->ox + d->w);
        right = x + hx * float(offx + d->ox);
        ul = float(d->x + d->w);
        ur = float(d->x);
    }
    if (left > g.vwidth || right < 0) return;
    float vt = float(d->y), vb = float(d->y + d->h);
    if (top < 0) {
        vt += -top / hy;
        top = 0;
    }
    if (bottom > g.vheight) {
        vb -= (bottom - g.vheight) / hy;
        bottom = g.vheight;
    }
    if (left < 0) {
        ul += -left / hx;
        left = 0;
    }
    if (right > g.vwidth) {
        ur -= (right - g.vwidth) / hx;
        right = g.vwidth;
    }
    if (!(texture && texture->highdensity)) {
        ul /= 2;
        ur /= 2;
        vt /= 2;
        vb /= 2;
    }
    dev->drawxnocrop(texture, {left, right, top, bottom}, {ul, ur, vt, vb});
}

void cAnimationCss::draw3d(cGraph& g, const float (&rot)[9], int f, const float (&pos)[3], float sx, float sy,
                           bool mirror) {
    if (!css) return;
    const sCssData* d = framecss(f);
    // Rotation and translation as one column-major 4x4.
    const float m[16] = {rot[0], rot[1], rot[2], 0, rot[3], rot[4], rot[5], 0,
                         rot[6], rot[7], rot[8], 0, pos[0], pos[1], pos[2], 1};
    g.MultMatrixf(m);
    if (texture != g.curtexture) {
        g._glBindTexture(texture);
        g.curtexture = texture;
    }
    float ax = float(offx + d->ox), ay = float(-offy - d->oy);
    float left, right;
    if (!mirror) {
        left = ax * sx;
        right = (ax + d->w) * sx;
    } else {
        left = (ax + d->w) * -sx;
        right = ax * -sx;
    }
    float top = ay * sy, bottom = (ay - d->h) * sy;
    float k = (texture && texture->highdensity) ? 1.0f : 2.0f;
    float tw = texture ? float(texture->texwidth) : 1, th = texture ? float(texture->texheight) : 1;
    if (tw <= 0 || th <= 0) return;
    float ul = d->x / (k * tw), ur = (d->x + d->w) / (k * tw);
    if (mirror) std::swap(ul, ur);
    float vt = d->y / (k * th), vb = (d->y + d->h) / (k * th);
    const float uv[8] = {ul, vt, ul, vb, ur, vt, ur, vb};
    const float p[12] = {left, top, 0, left, bottom, 0, right, top, 0, right, bottom, 0};
    g.drawTriStrip(uv, p, 4);
}

const sCssData css_hit[5] = {
    {"QMV0002.png", 188, 88, 28, 24, 274, 176, 338, 200}, {"QMV0003.png", 840, 4, 52, 44, 264, 166, 324, 190},
    {"QMV0004.png", 256, 4, 96, 76, 240, 150, 304, 174},  {"QMV0005.png", 144, 4, 108, 80, 238, 148, 294, 172},
    {"QMV0006.png", 4, 4, 136, 100, 224, 140, 280, 160},
};

const sCssData css_blood[6] = {
    {"BLDA0002.png", 144, 88, 40, 32, 164, 232, 436, 136}, {"BLDA0003.png", 876, 52, 48, 44, 160, 224, 432, 132},
    {"BLDA0004.png", 356, 76, 64, 48, 152, 214, 424, 138}, {"BLDA0005.png", 488, 68, 68, 56, 152, 208, 420, 136},
    {"BLDA0006.png", 504, 4, 68, 60, 146, 206, 426, 134},  {"BLDA0007.png", 356, 4, 72, 68, 144, 202, 424, 130},
};

const sCssData css_boom[13] = {
    {"BW0029.png", 220, 88, 24, 20, 262, 160, 354, 220}, {"BW0030.png", 256, 84, 40, 40, 254, 150, 346, 210},
    {"BW0031.png", 820, 56, 52, 48, 248, 146, 340, 206}, {"BW0032.png", 776, 4, 60, 48, 244, 146, 336, 206},
    {"BW0033.png", 756, 56, 60, 48, 244, 146, 336, 206}, {"BW0034.png", 712, 4, 60, 48, 244, 146, 336, 206},
    {"BW0035.png", 424, 76, 60, 48, 244, 146, 336, 206}, {"BW0036.png", 692, 68, 60, 52, 246, 144, 334, 204},
    {"BW0037.png", 560, 68, 64, 56, 244, 142, 332, 202}, {"BW0038.png", 644, 4, 64, 60, 242, 140, 334, 200},
    {"BW0039.png", 432, 4, 68, 60, 240, 140, 332, 200},  {"BW0040.png", 576, 4, 64, 60, 242, 138, 334, 202},
    {"BW0041.png", 628, 68, 60, 56, 244, 144, 336, 200},
};
