#include "platform/scene/draw_primitives.h"
#include <GLES2/gl2.h>
#include <vector>
#include "platform/scene/director.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_state.h"

namespace engine {

namespace {
// The node state, then design units to clip space; node transforms are
// applied on the CPU, so one matrix serves every node.
void useDesignProjection(GLProgram* p, Color4B c) {
    glstate::useNodeState();
    p->use();
    Size win = Director::instance().winSize();
    const float m[16] = {2 / win.width, 0, 0, 0, 0, 2 / win.height, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(p->mvpLocation, 1, GL_FALSE, m);
    float a = c.a / 255.0f;
    glUniform4f(p->uniformLocation(kUniformNameColor), c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a);
}

// Two triangles a quad, for drawing from client memory in one call. The
// arrays are kept between calls (main thread only) so drawing allocates
// nothing; both kinds of quad use the same corners, so pieces of one
// picture drawn either way meet without a seam.
std::vector<float> g_pos, g_uv;
void quadVertices(const Affine& t, const TexturedQuad* quads, size_t count, bool withUv) {
    g_pos.clear();
    g_uv.clear();
    for (size_t i = 0; i < count; ++i)
        for (int k : kQuadCorners) {
            Vec2 w = t.apply(quads[i].pos[k]);
            g_pos.insert(g_pos.end(), {w.x, w.y, 0});
            if (withUv) g_uv.insert(g_uv.end(), {quads[i].uv[k].x, quads[i].uv[k].y});
        }
}
}  // namespace

void initPrimitives() {}

void drawSolidRect(const Affine& t, Size size, Color4B c) {
    if (c.a == 0) return;
    GLProgram* p = ShaderCache::instance().programForKey(kShader_Position_uColor);
    if (!p || !p->program) return;
    useDesignProjection(p, c);
    Vec2 q[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                 t.apply({size.width, size.height})};
    float v[18];
    for (int i = 0; i < 6; ++i) {
        const Vec2& p = q[kQuadCorners[i]];
        v[3 * i] = p.x;
        v[3 * i + 1] = p.y;
        v[3 * i + 2] = 0;
    }
    glstate::enableVertexAttribs(glstate::kAttribPosition);
    glstate::bindArrayBuffer(0);
    glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, 0, v);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void drawTexturedQuads(const Affine& t, unsigned texture, const TexturedQuad* quads, size_t count, Color4B c) {
    if (c.a == 0 || count == 0 || !texture) return;
    GLProgram* p = ShaderCache::instance().programForKey(kShader_PositionTexture_uColor);
    if (!p || !p->program) return;
    useDesignProjection(p, c);
    glstate::bindTexture2D(texture);
    quadVertices(t, quads, count, true);
    const std::vector<float>&pos = g_pos, &uv = g_uv;
    glstate::enableVertexAttribs(glstate::kAttribPosition | glstate::kAttribTexCoords);
    glstate::bindArrayBuffer(0);
    glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, 0, pos.data());
    glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, 0, uv.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(count * 6));
}

void drawFlatQuads(const Affine& t, const TexturedQuad* quads, size_t count, Color4B c) {
    if (c.a == 0 || count == 0) return;
    GLProgram* p = ShaderCache::instance().programForKey(kShader_Position_uColor);
    if (!p || !p->program) return;
    useDesignProjection(p, c);
    quadVertices(t, quads, count, false);
    glstate::enableVertexAttribs(glstate::kAttribPosition);
    glstate::bindArrayBuffer(0);
    glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, 0, g_pos.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(count * 6));
}

}  // namespace engine
