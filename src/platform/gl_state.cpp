/*
 * Remembers the last GL values set through it and skips calls that would change nothing. One
 * shared record holds these values, so it is right only while the same state is not changed by
 * direct GL calls; after such a change it must be invalidated.
 */
#include "platform/gl_state.h"
#include <GLES2/gl2.h>

namespace engine::glstate {

namespace {
struct State {
    // ~0u means unknown, so the next set goes through to GL.
    unsigned program = ~0u;
    unsigned texture = ~0u;
    unsigned attribs = ~0u;
    unsigned blendSrc = ~0u, blendDst = ~0u;
} g;
Counters g_counters;
}  // namespace

Counters& counters() { return g_counters; }

void invalidate() { g = State(); }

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

void deleteTexture(unsigned texture) {
    // GL may hand the freed name out again; a stale match would skip the new texture's bind.
    if (g.texture == texture) g.texture = ~0u;
    GLuint t = texture;
    glDeleteTextures(1, &t);
}

void enableVertexAttribs(unsigned flags) {
    const unsigned old = g.attribs;
    if (old == flags) return;
    for (unsigned slot = 0; slot < 3; ++slot) {
        const unsigned bit = 1u << slot;
        // From 0b011 to 0b101, slot 0 is skipped, slot 1 disabled and slot 2 enabled; from
        // unknown, all three are set.
        if (old != ~0u && (old & bit) == (flags & bit)) continue;
        if (flags & bit)
            glEnableVertexAttribArray(slot);
        else
            glDisableVertexAttribArray(slot);
    }
    g.attribs = flags;
}

void blendFunc(unsigned src, unsigned dst) {
    if (g.blendSrc == src && g.blendDst == dst) return;
    g.blendSrc = src;
    g.blendDst = dst;
    glBlendFunc(src, dst);
}

}  // namespace engine::glstate
