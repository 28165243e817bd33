#include "platform/gl/gl_state.h"
#include <GLES2/gl2.h>

namespace engine::glstate {

namespace {
constexpr unsigned kUnknown = ~0u;
// A switch: kUnknown, 0 or 1.
struct State {
    unsigned program = kUnknown;
    unsigned texture = kUnknown;
    unsigned buffer = kUnknown;
    unsigned attribs = kUnknown;
    unsigned blendSrc = kUnknown, blendDst = kUnknown;
    unsigned blend = kUnknown, depthTest = kUnknown, depthMask = kUnknown, cull = kUnknown;
    unsigned framebuffer = kUnknown;
    unsigned scissor = kUnknown;
    int box[4] = {-1, -1, -1, -1};  // the scissor box last set
    bool depthSinceClear = true;    // the depth test was on after the last depth clear (or unknown)
} g;
// The clear colour asked for, set on GL before each clear (one cheap call;
// the frame's clear and the game's take turns with it).
float g_clearColour[4] = {0, 0, 0, 1};
Counters g_counters;
// The view's framebuffers (0 when it has none); they outlive invalidate().
unsigned g_withDepth = 0, g_colourOnly = 0;

// Binds the framebuffer the depth state needs; unknown depth state counts as
// in use, so nothing is dropped on a guess.
void syncFramebuffer() {
    if (!g_withDepth) return;
    const bool depthUsed = g.depthTest != 0 || g.depthMask != 0 || g.depthSinceClear;
    const unsigned want = depthUsed ? g_withDepth : g_colourOnly;
    if (g.framebuffer == want) return;
    g.framebuffer = want;
    glBindFramebuffer(GL_FRAMEBUFFER, want);
}

// Switches a capability when the cache does not already hold that value.
void capability(unsigned& cached, GLenum cap, bool on) {
    if (cached == unsigned(on)) return;
    cached = unsigned(on);
    ++g_counters.switches;
    if (on) glEnable(cap);
    else glDisable(cap);
}
}  // namespace

Counters& counters() { return g_counters; }

void invalidate() {
    g = State();
    syncFramebuffer();
}

void setFramebuffers(unsigned withDepth, unsigned colourOnly) {
    g_withDepth = withDepth;
    g_colourOnly = colourOnly ? colourOnly : withDepth;
    g.framebuffer = kUnknown;
    syncFramebuffer();
}

void useProgram(unsigned program) {
    if (g.program == program) return;
    g.program = program;
    ++g_counters.programSwitches;
    glUseProgram(program);
}

void bindTexture2D(unsigned texture) {
    if (g.texture == texture) return;
    g.texture = texture;
    ++g_counters.textureBinds;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void bindArrayBuffer(unsigned buffer) {
    if (g.buffer == buffer) return;
    g.buffer = buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void deleteTexture(unsigned texture) {
    if (g.texture == texture) g.texture = kUnknown;
    GLuint t = texture;
    glDeleteTextures(1, &t);
}

void enableVertexAttribs(unsigned flags) {
    const unsigned old = g.attribs;
    if (old == flags) return;
    for (unsigned slot = 0; slot < 3; ++slot) {
        const unsigned bit = 1u << slot;
        if (old != kUnknown && (old & bit) == (flags & bit)) continue;
        if (flags & bit) glEnableVertexAttribArray(slot);
        else glDisableVertexAttribArray(slot);
    }
    g.attribs = flags;
}

void blendFunc(unsigned src, unsigned dst) {
    if (g.blendSrc == src && g.blendDst == dst) return;
    g.blendSrc = src;
    g.blendDst = dst;
    glBlendFunc(src, dst);
}

void setBlend(bool on) { capability(g.blend, GL_BLEND, on); }
unsigned framebufferWithDepth() { return g_withDepth; }

void setClearColor(float r, float g, float b, float a) {
    g_clearColour[0] = r;
    g_clearColour[1] = g;
    g_clearColour[2] = b;
    g_clearColour[3] = a;
}

void setPicture(int x, int y, int w, int h) {
    if (g.box[0] != x || g.box[1] != y || g.box[2] != w || g.box[3] != h) {
        g.box[0] = x;
        g.box[1] = y;
        g.box[2] = w;
        g.box[3] = h;
        glScissor(x, y, w, h);
    }
    capability(g.scissor, GL_SCISSOR_TEST, true);
}

void noPicture() { capability(g.scissor, GL_SCISSOR_TEST, false); }

void clearFrame() {
    const unsigned scissor = g.scissor;
    noPicture();
    setDepthMask(true);  // a depth clear only reaches the buffer while writes are on
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g.depthSinceClear = false;
    syncFramebuffer();
    if (scissor == 1) capability(g.scissor, GL_SCISSOR_TEST, true);
}

void clear(bool colour, bool depth) {
    const GLbitfield bits = (colour ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0);
    if (!bits) return;
    if (colour) glClearColor(g_clearColour[0], g_clearColour[1], g_clearColour[2], g_clearColour[3]);
    glClear(bits);
    if (depth && g.depthMask == 1) {
        g.depthSinceClear = false;
        syncFramebuffer();
    }
}

void setDepthTest(bool on) {
    if (on) g.depthSinceClear = true;
    capability(g.depthTest, GL_DEPTH_TEST, on);
    syncFramebuffer();
}

void setCullBackFaces(bool on) {
    // Every switch on names the back face too, so no other face can linger.
    if (on && g.cull != 1) glCullFace(GL_BACK);
    capability(g.cull, GL_CULL_FACE, on);
}

void setDepthMask(bool on) {
    if (g.depthMask == unsigned(on)) return;
    g.depthMask = unsigned(on);
    ++g_counters.switches;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    syncFramebuffer();
}

bool blendEnabled() { return g.blend == 1; }
bool depthTestEnabled() { return g.depthTest == 1; }
bool depthMaskEnabled() { return g.depthMask == 1; }
bool cullEnabled() { return g.cull == 1; }

void useNodeState() {
    setBlend(true);
    blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    setDepthTest(false);
    setCullBackFaces(false);
}

}  // namespace engine::glstate
