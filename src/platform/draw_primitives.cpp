/*
 * Draws one filled rectangle with OpenGL ES 2: the CPU transforms the four corners, and a matrix
 * uniform maps them to clip space. Zero alpha or a missing program returns before any GL state is
 * touched here.
 */
#include "platform/draw_primitives.h"
#include <GLES2/gl2.h>
#include "platform/director.h"
#include "platform/gl_program.h"
#include "platform/gl_state.h"

namespace engine {

void initPrimitives() {}

void drawSolidRect(const Affine& t, Size size, Color4B c) {
    if (c.a == 0) return;
    GLProgram* p = ShaderCache::instance().programForKey(kShader_Position_uColor);
    if (!p || !p->program) return;
    p->use();
    Size win = Director::instance().winSize();
    // Design units to clip space; node transform applied on the CPU.
    const float m[16] = {2 / win.width, 0, 0, 0, 0, 2 / win.height, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(p->mvpLocation, 1, GL_FALSE, m);
    float a = c.a / 255.0f;
    // Colour is multiplied by alpha before upload: red 255 at alpha 128 gives about 0.5 for both.
    glUniform4f(p->uniformLocation(kUniformNameColor), c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a);
    Vec2 q[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                 t.apply({size.width, size.height})};
    float v[12] = {q[0].x, q[0].y, 0, q[1].x, q[1].y, 0, q[2].x, q[2].y, 0, q[3].x, q[3].y, 0};
    glstate::enableVertexAttribs(glstate::kAttribPosition);
    // With no buffer bound, GL reads the pointer below as client memory, so v must live until the
    // draw call.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, 0, v);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace engine
