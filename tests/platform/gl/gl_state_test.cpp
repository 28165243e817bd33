#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include "platform/gl/gl_state.h"
#include "platform/gl/gl_view.h"

namespace {

namespace gs = engine::glstate;

class GLStateCache : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        view.reset(engine::HeadlessGLView::create(8, 8, &err));
        ASSERT_TRUE(view) << err;
        gs::invalidate();
    }
    void TearDown() override { gs::invalidate(); }
    std::unique_ptr<engine::GLView> view;
};

// Each switch reaches GL once, repeats are skipped, and after an invalidate
// the cache issues the call again even when GL already holds the value.
TEST_F(GLStateCache, SwitchesReachGLOnceUntilInvalidated) {
    struct Case {
        const char* name;
        void (*set)(bool);
        bool (*cached)();
        GLenum cap;  // 0: the depth write mask
    } cases[] = {
        {"blend", gs::setBlend, gs::blendEnabled, GL_BLEND},
        {"depth test", gs::setDepthTest, gs::depthTestEnabled, GL_DEPTH_TEST},
        {"cull", gs::setCullBackFaces, gs::cullEnabled, GL_CULL_FACE},
        {"depth mask", gs::setDepthMask, gs::depthMaskEnabled, 0},
    };
    auto inGL = [](GLenum cap) {
        if (cap) return glIsEnabled(cap) == GL_TRUE;
        GLboolean m = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &m);
        return m == GL_TRUE;
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.cached()) << c.name << ": unknown reads as off";
        for (bool on : {true, false, true}) {
            unsigned long before = gs::counters().switches;
            c.set(on);
            EXPECT_EQ(gs::counters().switches, before + 1) << c.name;
            c.set(on);
            EXPECT_EQ(gs::counters().switches, before + 1) << c.name << ": repeat skipped";
            EXPECT_EQ(c.cached(), on) << c.name;
            EXPECT_EQ(inGL(c.cap), on) << c.name;
        }
        gs::invalidate();
        unsigned long before = gs::counters().switches;
        c.set(true);
        EXPECT_EQ(gs::counters().switches, before + 1) << c.name << ": issued again after invalidate";
    }
}

TEST_F(GLStateCache, NodeStateIsPremultipliedBlendingWithoutDepthOrCulling) {
    gs::setDepthTest(true);
    gs::setCullBackFaces(true);
    gs::blendFunc(GL_SRC_ALPHA, GL_ONE);
    gs::useNodeState();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    GLint face = 0;
    gs::setCullBackFaces(true);
    glGetIntegerv(GL_CULL_FACE_MODE, &face);
    EXPECT_EQ(face, GL_BACK);
}

// The view's two framebuffers: the one without depth only while nothing can
// use depth (unknown state counts as use), and one colour buffer and one
// depth buffer under both, so a depth clear, a depth-tested draw, a 2D draw
// and another depth-tested draw all meet in one picture.
TEST_F(GLStateCache, FramebufferFollowsTheDepthState) {
    auto bound = [] {
        GLint fb = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
        return unsigned(fb);
    };
    const unsigned withDepth = gs::framebufferWithDepth();
    ASSERT_NE(withDepth, 0u) << "the headless view hands over its framebuffers";
    EXPECT_EQ(bound(), withDepth) << "depth state unknown after invalidate";
    gs::setDepthTest(false);
    gs::setDepthMask(false);
    EXPECT_EQ(bound(), withDepth) << "no depth clear seen yet";
    gs::setDepthMask(true);
    gs::clear(false, true);
    EXPECT_EQ(bound(), withDepth) << "depth writes on";
    gs::setDepthMask(false);
    const unsigned colourOnly = bound();
    EXPECT_NE(colourOnly, withDepth) << "nothing uses depth after the clear";
    gs::setDepthTest(true);
    EXPECT_EQ(bound(), withDepth);
    gs::setDepthTest(false);
    EXPECT_EQ(bound(), withDepth) << "a frame that drew in 3D keeps its framebuffer until the next clear";

    // After a depth clear: green over everything in 2D (on the framebuffer
    // without depth), then in 3D a near red quarter and a far blue half that
    // the red's depth keeps out: one colour buffer and an intact depth
    // buffer under both framebuffers.
    const char* vs = "attribute vec4 p; void main() { gl_Position = p; }";
    const char* fs = "precision mediump float; uniform vec4 c; void main() { gl_FragColor = c; }";
    GLuint prog = glCreateProgram();
    for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
        GLuint sh = glCreateShader(type);
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        glAttachShader(prog, sh);
    }
    glBindAttribLocation(prog, 0, "p");
    glLinkProgram(prog);
    gs::useProgram(prog);
    gs::enableVertexAttribs(gs::kAttribPosition);
    gs::bindArrayBuffer(0);
    auto quad = [&](float x0, float x1, float z, float r, float g, float b) {
        const float v[] = {x0, -1, z, 1, x1, -1, z, 1, x0, 1, z, 1, x0, 1, z, 1, x1, -1, z, 1, x1, 1, z, 1};
        glUniform4f(glGetUniformLocation(prog, "c"), r, g, b, 1);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, v);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    };
    gs::setBlend(false);
    gs::setDepthMask(true);
    glClearDepthf(1);
    gs::clear(false, true);
    gs::setDepthMask(false);
    EXPECT_EQ(bound(), colourOnly);
    quad(-1, 1, 0, 0, 1, 0);
    gs::setDepthTest(true);
    gs::setDepthMask(true);
    EXPECT_EQ(bound(), withDepth);
    quad(-1, -0.5f, -0.5f, 1, 0, 0);
    quad(-1, 0, 0.5f, 0, 0, 1);
    uint8_t px[8 * 8 * 4];
    glReadPixels(0, 0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, px);
    auto at = [&](int x) { return px + (4 * 8 + x) * 4; };
    EXPECT_EQ(at(0)[0], 255) << "the far blue stays behind the near red";
    EXPECT_EQ(at(3)[2], 255) << "blue passes the cleared depth";
    EXPECT_EQ(at(6)[1], 255) << "the 2D green is in the same colour buffer";
    EXPECT_EQ(at(6)[2], 0);
    glDeleteProgram(prog);

    gs::setFramebuffers(0, 0);
    EXPECT_EQ(gs::framebufferWithDepth(), 0u);
    gs::setDepthTest(false);
    gs::setDepthMask(false);
    EXPECT_EQ(bound(), withDepth) << "with none handed over, the cache binds nothing";
}

}  // namespace
