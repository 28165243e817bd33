/*
 * Draws through OpenGL ES 2 with two programs, one textured and one plain colour, reading vertices
 * straight from client memory. open fetches the programs, beginDraw forgets what was bound, Set2D
 * or Set3D picks the state for what follows, and endDraw returns the context to the engine's
 * nodes. Two matrices are kept: current is what the stack and the multiplications work on, upload
 * is what the shader gets. setshader resends colour and matrix when it changes program, so a
 * colour may be set before or after the switch. The 2D calls convert top-down interface units into
 * bottom-up screen pixels.
 */
#include "graphics/graph20.h"
#include <GLES2/gl2.h>
#include <cstring>
#include <vector>
#include "graphics/animation.h"
#include "graphics/graphtexture.h"
#include "platform/scene/draw_primitives.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_state.h"

namespace {
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// out = a * b, column-major.
void mul4(const float* a, const float* b, float* out) {
    // Built in a temporary because MultMatrixf passes current as both a and out; writing in place
    // would change factors still to be read.
    float r[16];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    std::memcpy(out, r, sizeof r);
}
}  // namespace

cGraph20::cGraph20() {
    std::memcpy(current, kIdentity, sizeof current);
    std::memcpy(upload, kIdentity, sizeof upload);
    std::memset(stack, 0, sizeof stack);
}

bool cGraph20::open(float w, float h, float sx, float sy, const wchar_t* title) {
    cGraph::open(w, h, sx, sy, title);
    stacktop = 0;
    auto& cache = engine::ShaderCache::instance();
    textureprogram = cache.programForKey(engine::kShader_PositionTexture_uColor);
    colorprogram = cache.programForKey(engine::kShader_Position_uColor);
    program = nullptr;
    return true;
}

void cGraph20::beginDraw() {
    // The engine's nodes drew since the last frame: take the blending flag
    // from the cache again.
    blending = engine::glstate::blendEnabled();
    // GL ignores a depth clear while depth writes are off, and Set2D leaves them off.
    engine::glstate::setDepthMask(true);
    // The nodes may have bound other textures and programs, so both are forgotten and the next
    // draw binds its own.
    curtexture = nullptr;
    program = nullptr;
}

void cGraph20::endDraw() {
    engine::glstate::setDepthMask(true);
    // Hand the context back in the state the engine's nodes draw with, so
    // the flag and the cache still agree while they draw.
    engine::glstate::useNodeState();
    blending = engine::glstate::blendEnabled();
}

void cGraph20::sendcolor() {
    if (colorloc >= 0) glUniform4f(colorloc, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

void cGraph20::sendmatrix() {
    if (mvploc >= 0) glUniformMatrix4fv(mvploc, 1, GL_FALSE, upload);
}

void cGraph20::setshader(engine::GLProgram* p) {
    if (p == program) return;
    program = p;
    if (!p) return;
    p->use();
    engine::glstate::enableVertexAttribs(p == textureprogram
                                             ? engine::glstate::kAttribPosition | engine::glstate::kAttribTexCoords
                                             : engine::glstate::kAttribPosition);
    // Uniforms belong to one program, so the locations are looked up again and the colour and
    // matrix sent anew; the last values set may have gone to the other program.
    colorloc = p->uniformLocation(engine::kUniformNameColor);
    mvploc = p->mvpLocation;
    sendcolor();
    sendmatrix();
}

void cGraph20::Set2D() {
    engine::glstate::setDepthMask(false);
    engine::glstate::setDepthTest(false);
    engine::glstate::setCullBackFaces(false);
    SetBlending(true);
    const float w = float(width), h = float(height);
    // Maps pixels from the bottom left corner to clip space: at width 800, x 0, 400 and 800 become
    // -1, 0 and 1. It goes into upload alone, leaving current to the 3D calls.
    const float m[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 0.5f, 0, -1, -1, -0.5f, 1};
    std::memcpy(upload, m, sizeof upload);
    // Clearing program makes setshader resend the matrix even when the textured program is already
    // in use.
    program = nullptr;
    setshader(textureprogram);
}

// upload still holds its old matrix after this; MultMatrixf is what puts a 3D one into the shader.
void cGraph20::Set3D() {
    engine::glstate::setDepthMask(true);
    engine::glstate::setDepthTest(true);
    engine::glstate::setCullBackFaces(true);
    SetBlending(false);
    program = nullptr;
    setshader(textureprogram);
}

// The cache skips the GL call when blending already has that value; the
// flag only mirrors it.
void cGraph20::SetBlending(bool on) {
    engine::glstate::setBlend(on);
    // The source colour is added unscaled, so textures and colours must arrive multiplied by their
    // alpha: half-transparent white is 128, 128, 128 with alpha 128.
    if (on) engine::glstate::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blending = on;
}

void cGraph20::enabletexture() { setshader(textureprogram); }
void cGraph20::disabletexture() { setshader(colorprogram); }

void cGraph20::setcolor(const cGraphColor& c) {
    color = c;
    // Without a program the colour waits in the field until setshader sends it.
    if (program) sendcolor();
}

// The view applies first, then the projection. Nothing reaches the shader until MultMatrixf, so a
// model with no transform of its own still needs a multiply by the identity.
void cGraph20::setprojviewmatrix(const float (&proj)[16], const float (&view)[16]) { mul4(proj, view, current); }

void cGraph20::MultMatrixf(const float (&m)[16]) {
    // m goes on the right, so it acts on vertices before the transforms already in current.
    mul4(current, m, current);
    std::memcpy(upload, current, sizeof upload);
    sendmatrix();
}

void cGraph20::PushMatrix() {
    if (stacktop >= kStackSize) return;  // callers nest at most 16 deep
    std::memcpy(stack[stacktop++], current, sizeof current);
}

void cGraph20::PopMatrix() {
    if (stacktop <= 0) return;
    // Restores current alone; the shader keeps its last matrix until the next MultMatrixf.
    std::memcpy(current, stack[--stacktop], sizeof current);
}

// Arrays come from client memory, so no buffer may be bound.
void cGraph20::TexCoordPointer(int size, unsigned long stride, const float* p) {
    engine::glstate::bindArrayBuffer(0);
    glVertexAttribPointer(engine::kVertexAttribTexCoords, size, GL_FLOAT, GL_FALSE, GLsizei(stride), p);
}

void cGraph20::VertexPointer(int size, unsigned long stride, const float* p) {
    engine::glstate::bindArrayBuffer(0);
    // GL keeps the pointer and reads the vertices at the draw call, so p must stay valid until
    // then. Stride 0 means tightly packed.
    glVertexAttribPointer(engine::kVertexAttribPosition, size, GL_FLOAT, GL_FALSE, GLsizei(stride), p);
}

void cGraph20::DrawArrays_tristrip(unsigned long first, int count) {
    glDrawArrays(GL_TRIANGLE_STRIP, GLint(first), count);
}

void cGraph20::drawTriStrip(const float* texcoords, const float* positions, int count) {
    setshader(textureprogram);
    TexCoordPointer(2, 0, texcoords);
    VertexPointer(3, 0, positions);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
}

void cGraph20::drawTri(float (*texcoords)[2], unsigned long texstride, float (*positions)[3], unsigned long posstride,
                       unsigned short* indices, int count) {
    if (count <= 0 || !positions || !indices) return;
    setshader(textureprogram);
    TexCoordPointer(2, texstride, texcoords ? &texcoords[0][0] : nullptr);
    VertexPointer(3, posstride, &positions[0][0]);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, indices);
}

void cGraph20::ClearColor(const cGraphColor& c) {
    engine::glstate::setClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}
void cGraph20::DepthMask(bool on) { engine::glstate::setDepthMask(on); }

void cGraph20::ClearBuffer(bool c, bool d) { engine::glstate::clear(c, d); }

void cGraph20::drawlines(const float* positions, int count) {
    // count is vertices, two for each line. The program in use is left as it is, so drawmatrix
    // picks the colour one first.
    if (count <= 0 || !positions) return;
    VertexPointer(3, 0, positions);
    glDrawArrays(GL_LINES, 0, count);
}

void cGraph20::drawmatrix(float length) {
    cGraphColor keep = color;
    setshader(colorprogram);
    const float axes[3][6] = {{0, 0, 0, length, 0, 0}, {0, 0, 0, 0, 0.75f * length, 0}, {0, 0, 0, 0, 0, 0.5f * length}};
    const cGraphColor colors[3] = {{255, 255, 0, 0}, {255, 0, 255, 0}, {255, 0, 0, 255}};
    for (int i = 0; i < 3; ++i) {
        setcolor(colors[i]);
        drawlines(axes[i], 2);
    }
    setcolor(keep);
}

// Null unbinds. curtexture is not updated here; callers that track it set it themselves, or a
// later draw could skip a bind it needs.
void cGraph20::_glBindTexture(const cGraphTexture* t) { engine::glstate::bindTexture2D(t ? t->glname() : 0); }

namespace {
// The corners (xr,yt) (xl,yt) (xr,yb) (xl,yb) as the quad's two triangles:
// `n` values of each corner go to out (6 * n of them).
template <int n>
void quadlist(const float (&corners)[4][n], float* out) {
    for (int k : engine::kQuadCorners)
        for (int j = 0; j < n; ++j) *out++ = corners[k][j];
}
}  // namespace

void cGraph20::drawquad(cGraphTexture* tex, float xl, float xr, float yt, float yb, float ul, float ur, float vt,
                        float vb) {
    // A run of quads from one sheet binds once. The program is not chosen here, so the textured
    // one must already be in use.
    if (tex != curtexture) {
        _glBindTexture(tex);
        curtexture = tex;
    }
    const float p[4][3] = {{xr, yt, 0}, {xl, yt, 0}, {xr, yb, 0}, {xl, yb, 0}};
    const float t[4][2] = {{ur, vt}, {ul, vt}, {ur, vb}, {ul, vb}};
    float pos[18], uv[12];
    quadlist(p, pos);
    quadlist(t, uv);
    TexCoordPointer(2, 0, uv);
    VertexPointer(3, 0, pos);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void cGraph20::drawx(cGraphTexture* tex, const cGraphRect& dest, const cGraphRect& src) {
    if (!tex || !tex->valid() || tex->texwidth == 0 || tex->texheight == 0) return;
    const float cw = cropwidth, ch = cropheight;
    if (dest.right < 0 || dest.left > cw || dest.bottom < 0 || dest.top > ch) return;
    float ct = dest.top < 0 ? dest.top : 0;
    float cb = dest.bottom - ch > 0 ? dest.bottom - ch : 0;
    float cl = dest.left < 0 ? dest.left : 0;
    float cr = dest.right - cw > 0 ? dest.right - cw : 0;
    const float dl = cl, dr = cr;  // destination always loses what lies outside
    // A mirrored source runs backwards, so the horizontal cuts change sign: with dest.left -5 and
    // a source from 40 to 0, the left edge becomes 35 instead of 45.
    if (src.left > src.right) {
        cl = -cl;
        cr = -cr;
    }
    const float tw = float(tex->texwidth), th = float(tex->texheight);
    float ul = (src.left - cl) / tw, ur = (src.right - cr) / tw;
    float vt = (src.top - ct) / th, vb = (src.bottom - cb) / th;
    // Adds the crop origin, scales to pixels and turns y over: with openheight 480, scaley 2 and
    // cropy0 0, top 10 lands at 460.
    float xl = scalex * (cropx0 + dest.left - dl), xr = scalex * (cropx0 + dest.right - dr);
    float yt = openheight - scaley * (cropy0 + dest.top - ct), yb = openheight - scaley * (cropy0 + dest.bottom - cb);
    drawquad(tex, xl, xr, yt, yb, ul, ur, vt, vb);
}

void cGraph20::drawxnocrop(cGraphTexture* tex, const cGraphRect& dest, const cGraphRect& src) {
    if (!tex || !tex->valid() || tex->texwidth == 0 || tex->texheight == 0) return;
    const float tw = float(tex->texwidth), th = float(tex->texheight);
    // Flips within vheight before scaling and cuts nothing, so callers that need clipping do it
    // first.
    drawquad(tex, scalex * dest.left, scalex * dest.right, (vheight - dest.top) * scaley,
             (vheight - dest.bottom) * scaley, src.left / tw, src.right / tw, src.top / th, src.bottom / th);
}

// The pieces go to GL as one triangle list, each split along the same
// diagonal as drawquad's, so every pixel comes out as drawxnocrop would
// draw it.
namespace {
std::vector<float> g_partpos, g_partuv;  // kept between calls: drawing allocates nothing
}  // namespace

void cGraph20::partvertices(cGraphTexture* tex, const cGraphRect* dest, const cGraphRect* src, int n, bool withuv) {
    const float tw = float(tex->texwidth), th = float(tex->texheight);
    g_partpos.clear();
    g_partuv.clear();
    // Corners (xr,yt) (xl,yt) (xr,yb) (xl,yb), as drawquad's.
    for (int i = 0; i < n; ++i) {
        const float xl = scalex * dest[i].left, xr = scalex * dest[i].right;
        const float yt = (vheight - dest[i].top) * scaley, yb = (vheight - dest[i].bottom) * scaley;
        const float ul = src[i].left / tw, ur = src[i].right / tw, vt = src[i].top / th, vb = src[i].bottom / th;
        const float p[4][2] = {{xr, yt}, {xl, yt}, {xr, yb}, {xl, yb}};
        const float t[4][2] = {{ur, vt}, {ul, vt}, {ur, vb}, {ul, vb}};
        // Six vertices a piece, with three floats each for position and two for texture; without
        // uv the second list stays empty.
        for (int k : engine::kQuadCorners) {
            g_partpos.insert(g_partpos.end(), {p[k][0], p[k][1], 0});
            if (withuv) g_partuv.insert(g_partuv.end(), {t[k][0], t[k][1]});
        }
    }
}

void cGraph20::drawxnocropparts(cGraphTexture* tex, const cGraphRect* dest, const cGraphRect* src, int n) {
    if (!tex || !tex->valid() || tex->texwidth == 0 || tex->texheight == 0 || n <= 0) return;
    partvertices(tex, dest, src, n, true);
    if (tex != curtexture) {
        _glBindTexture(tex);
        curtexture = tex;
    }
    TexCoordPointer(2, 0, g_partuv.data());
    VertexPointer(3, 0, g_partpos.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(n * 6));
}

// The same corners as drawxnocropparts, so the fills meet the textured
// pieces beside them without a seam or a doubled pixel; sampling is what a
// fill saves, nearly all of a sprite's cost on a software rasterizer.
void cGraph20::drawxnocropwhite(cGraphTexture* tex, const cGraphRect* dest, const cGraphRect* src, int n) {
    if (!tex || !tex->valid() || tex->texwidth == 0 || tex->texheight == 0 || n <= 0) return;
    engine::GLProgram* keep = program;
    if (keep != textureprogram) {
        drawxnocropparts(tex, dest, src, n);  // another program in use: draw as asked
        return;
    }
    partvertices(tex, dest, src, n, false);
    // setshader sends the current colour and matrix to the plain program. curtexture stays true,
    // since a fill binds no texture.
    setshader(colorprogram);
    VertexPointer(3, 0, g_partpos.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(n * 6));
    setshader(keep);
}

void cGraph20::drawrect(const cGraphColor& c, const cGraphRect& r, bool filled) {
    setcolor(c);
    setshader(colorprogram);
    float xl = scalex * r.left, xr = scalex * r.right;
    float yt = openheight - scaley * r.top, yb = openheight - scaley * r.bottom;
    // Outline: right-top, left-top, left-bottom, right-bottom; filled quad:
    // right-top, left-top, right-bottom, left-bottom as two triangles.
    const float loop[12] = {xr, yt, 0, xl, yt, 0, xl, yb, 0, xr, yb, 0};
    const float corners[4][3] = {{xr, yt, 0}, {xl, yt, 0}, {xr, yb, 0}, {xl, yb, 0}};
    float quad[18];
    quadlist(corners, quad);
    VertexPointer(3, 0, filled ? quad : loop);
    glDrawArrays(filled ? GL_TRIANGLES : GL_LINE_LOOP, 0, filled ? 6 : 4);
    // drawquad draws with whatever program is in use, so the textured one is put back. The colour,
    // by contrast, stays as c.
    setshader(textureprogram);
}

void cGraph20::drawRect(const cGraphColor& c, const cGraphRect& r) { drawrect(c, r, false); }
void cGraph20::drawFilledRect(const cGraphColor& c, const cGraphRect& r) { drawrect(c, r, true); }

void cGraph20::drawtext(float x, float y, cAnimation* font, const char* text) {
    if (!font || !text) return;
    const float w = float(font->framew), h = float(font->frameh);
    float px = x, py = y;
    for (const char* p = text; *p; ++p) {
        unsigned char ch = static_cast<unsigned char>(*p);
        if (ch == '\n') {
            px = x;
            py += h + 1;
            continue;
        }
        // Frame 0 is '!', code 33, so 'A' is frame 32. Codes outside 33 to 122, the space among
        // them, draw nothing but still advance.
        if (ch >= '!' && ch <= 'z') font->drawframe(*this, ch - 33, px, py, false);
        // Neighbouring cells overlap by one unit: at width 12, letters starting from 0 sit at 0,
        // 11 and 22.
        px += w - 1;
    }
}
