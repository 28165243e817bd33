/*
 * Turns a frame number into a source rectangle on a sheet and a destination around an anchor
 * point, then hands both to the device. One type cuts the sheet into equal cells; the other looks
 * frames up in a table whose numbers count two per interface unit. Call init before drawing, as it
 * sets the texture and frame data. The scaled table path clips the frame itself and, once
 * trimtovisible has succeeded, first tries to draw just the parts holding covered texels.
 */
#include "graphics/animation.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "graphics/graph.h"
#include "graphics/graphtexture.h"
#include "platform/gl/visible_bands.h"
#include "platform/gl/texture2d.h"

namespace {
// The shift rounds down where division would round toward zero: -3 gives -2, not -1, so odd
// offsets move the same way on both sides of zero.
inline int half(int v) { return v >> 1; }
}  // namespace

// A size or count of 0 is worked out from the sheet. A 512 by 512 high-density sheet counts as 256
// by 256 units, so 16 columns and rows give 16 by 16 cells, 256 frames and offsets of -8.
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

// A looping animation wraps both ways, so of 8 frames -1 becomes 7 and 9 becomes 1; otherwise the
// same numbers stop at 0 and 7.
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

// Works from f itself and does not wrap it, so callers pass a frame inside the grid. With 16 by 16
// cells in 4 columns, frame 5 starts at 16, 16, doubled on a high-density texture.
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
    // Mirroring reflects the cell about x: width 10 with offx -2 covers x-2 to x+8, mirrored x-8
    // to x+2. Truncating the left edge and adding the width to it keeps the size exact while the
    // cell sits on whole units.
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
    // The sum is halved once instead of each term: offsets 3 and 3 give 3, while halving them
    // apart would give 2.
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
        // A negative hx reflects the frame, so its right end becomes the left edge. With x 100,
        // scale 1, offset -20 and width 60, the plain frame spans 90 to 120 and the mirrored one
        // 80 to 110.
        hx = -hx;
        left = x + hx * float(offx + d->ox + d->w);
        right = x + hx * float(offx + d->ox);
        ul = float(d->x + d->w);
        ur = float(d->x);
    }
    if (left > g.vwidth || right < 0) return;
    float vt = float(d->y), vb = float(d->y + d->h);
    if (trimmed_ && drawvisible(g, {left, right, top, bottom}, {ul, ur, vt, vb})) return;
    // Each cut edge moves its source by the same distance in table pixels: top -6 at hy 0.5 skips
    // 12 rows. Horizontally, the negative hx of a mirrored frame turns the sign, so its source
    // still shrinks inward.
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

bool cAnimationCss::trimtovisible() {
    trimmed_ = texture && texture->tex && texture->tex->alphaRuns();
    return trimmed_;
}

namespace {
// The screen height of a band and the narrowest gap worth a cut, in pixels:
// taller bands or wider bridges fill more empty pixels, shorter ones cost
// more triangles than they save.
constexpr float kBandPixels = 16;

// One axis of a frame on the screen: where texel position t lands (texel
// positions are the sheet's source units times `perunit`).
struct Axis {
    float d0, s0, scale;  // screen d0 shows source s0; screen units per source unit
    // Divides texels back into source units first: with d0 10, s0 40, scale 0.5 and perunit 0.5,
    // texel 24 is source 48 and lands at 14. A mirrored frame has a negative scale.
    float at(float t, float perunit) const { return d0 + (t / perunit - s0) * scale; }
    float source(float d) const { return s0 + (d - d0) / scale; }
};

// Clips [a, b] (screen, either order) to [0, limit]; false when nothing is left.
bool clipaxis(const Axis& ax, float a, float b, float limit, cGraphRect& dest, cGraphRect& src, bool horizontal) {
    // A mirrored axis arrives with a greater than b. Sorting the ends on the screen and asking
    // source for each keeps the source reversed, since the negative scale gives lo the larger
    // value.
    float lo = std::min(a, b), hi = std::max(a, b);
    lo = std::max(lo, 0.0f);
    hi = std::min(hi, limit);
    if (!(lo < hi)) return false;
    (horizontal ? dest.left : dest.top) = lo;
    (horizontal ? dest.right : dest.bottom) = hi;
    (horizontal ? src.left : src.top) = ax.source(lo);
    (horizontal ? src.right : src.bottom) = ax.source(hi);
    return true;
}

// Texel pieces as screen rectangles and their sources (texture pixels, a
// mirrored piece keeping its source reversed), clipped to the screen as the
// whole frame would be.
void placepieces(const std::vector<engine::TexelRect>& pieces, const Axis& ax, const Axis& ay, float perunit,
                 const cGraph& g, std::vector<cGraphRect>& dests, std::vector<cGraphRect>& srcs) {
    dests.clear();
    srcs.clear();
    for (const engine::TexelRect& p : pieces) {
        cGraphRect d, s;
        if (!clipaxis(ax, ax.at(float(p.x0), perunit), ax.at(float(p.x1), perunit), g.vwidth, d, s, true)) continue;
        if (!clipaxis(ay, ay.at(float(p.y0), perunit), ay.at(float(p.y1), perunit), g.vheight, d, s, false)) continue;
        dests.push_back(d);
        srcs.push_back({s.left * perunit, s.right * perunit, s.top * perunit, s.bottom * perunit});
    }
}
}  // namespace

// The frame on the screen from `dest` showing `src` (sheet units, unclipped;
// a mirrored frame has src.left > src.right) is drawn as the parts that hold
// covered texels, clipped to the screen as the whole frame would be; where
// the picture is opaque white the device may fill instead of sampling. False
// when the picture's coverage is unknown.
bool cAnimationCss::drawvisible(cGraph& g, const cGraphRect& dest, const cGraphRect& src) {
    const engine::AlphaRuns* runs = texture->tex ? texture->tex->alphaRuns() : nullptr;
    // An extent of zero would divide by zero in the scales below.
    if (!runs || src.left == src.right || src.top == src.bottom) return false;
    const float perunit = texture->highdensity ? 1.0f : 0.5f;  // texels per sheet unit
    const Axis ax{dest.left, src.left, (dest.right - dest.left) / (src.right - src.left)};
    const Axis ay{dest.top, src.top, (dest.bottom - dest.top) / (src.bottom - src.top)};
    const float pxx = std::fabs(ax.scale) * g.scalex / perunit, pxy = std::fabs(ay.scale) * g.scaley / perunit;
    const engine::TexelRect frame{
        int(std::floor(std::min(src.left, src.right) * perunit)), int(std::floor(src.top * perunit)),
        int(std::ceil(std::max(src.left, src.right) * perunit)), int(std::ceil(src.bottom * perunit))};
    // Main thread only; kept so drawing allocates nothing.
    static std::vector<engine::TexelRect> parts, textured, flat;
    static std::vector<cGraphRect> dests, srcs;
    parts.clear();
    // Turns the 16 pixels into texels: at 2 screen pixels per texel the gap is 8. The lower bound
    // keeps a frame scaled to nothing from dividing by zero.
    const int gap = int(kBandPixels / std::max(pxx, 1e-3f));
    engine::visibleBands(*runs, frame, std::max(1, int(kBandPixels / std::max(pxy, 1e-3f))), gap, parts);
    const engine::AlphaRuns* white = texture->tex->whiteRuns();
    if (white) engine::splitWhite(*white, gap, parts, textured, flat);
    placepieces(white ? textured : parts, ax, ay, perunit, g, dests, srcs);
    // The textured pieces must be drawn before dests and srcs are refilled with the white ones.
    g.drawxnocropparts(texture, dests.data(), srcs.data(), int(dests.size()));
    if (!white) return true;
    placepieces(flat, ax, ay, perunit, g, dests, srcs);
    g.drawxnocropwhite(texture, dests.data(), srcs.data(), int(dests.size()));
    return true;
}

void cAnimationCss::draw3d(cGraph& g, const float (&rot)[9], int f, const float (&pos)[3], float sx, float sy,
                           bool mirror) {
    if (!css) return;
    const sCssData* d = framecss(f);
    // Rotation and translation as one column-major 4x4.
    const float m[16] = {rot[0], rot[1], rot[2], 0, rot[3], rot[4], rot[5], 0,
                         rot[6], rot[7], rot[8], 0, pos[0], pos[1], pos[2], 1};
    // Multiplies onto the device's current matrix without pushing it, so a caller that needs the
    // old one saves it around this call.
    g.MultMatrixf(m);
    if (texture != g.curtexture) {
        g._glBindTexture(texture);
        g.curtexture = texture;
    }
    // Table y grows downward but y here grows upward, hence the negated offset and the height
    // subtracted for bottom.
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
    // Normal-density textures hold half the table's pixels, so x 188 on a texture 512 wide becomes
    // 188 / 1024.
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
