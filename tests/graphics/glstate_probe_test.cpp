// The 3D device and the engine's nodes share one GL context; whatever the
// device leaves switched, an engine node drawn after it must come out the
// same. Rendered for real and read back.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <functional>
#include "gl_fixture.h"
#include "platform/gl/gl_state.h"
#include "platform/scene/layer.h"
#include "platform/base/ref.h"

namespace {

class GLStateProbe : public GLTest {
protected:
    void whiteFrame() {
        graph.ClearColor({255, 255, 255, 255});
        graph.ClearBuffer(true, true);
    }
    // A half-transparent red engine rectangle over the whole view.
    void drawHalfRed(float scaleX = 1) {
        engine::LayerColor* l = engine::LayerColor::create({255, 0, 0, 128});
        l->setScaleX(scaleX);
        // A scale of -1 sends x to -x, off the left of the view; moving by the view's width brings
        // the rectangle back over it.
        if (scaleX < 0) l->setPosition(float(kW), 0);  // mirrored: winds the other way
        l->visit(engine::Affine());
        // The pool is emptied only after the visit, since the layer must last until it has been
        // drawn.
        engine::AutoreleasePool::instance().clear();
    }
    // The blend switch is recorded three times: in the device's flag, in the state cache and in GL
    // itself. If they disagree, a later switch may be skipped as already done.
    void expectBlendFlagMirrorsGL(const char* when) {
        EXPECT_EQ(graph.blending, engine::glstate::blendEnabled()) << when;
        EXPECT_EQ(graph.blending, glIsEnabled(GL_BLEND) == GL_TRUE) << when;
    }
};

TEST_F(GLStateProbe, EngineRectangleBlendsTheSameWhateverTheDeviceLeft) {
    struct Case {
        const char* name;
        std::function<void(cGraph20&)> before;
        float scaleX;
    } cases[] = {
        {"after Set2D, Set3D and endDraw",
         [](cGraph20& g) {
             g.Set2D();
             g.Set3D();
             g.endDraw();
         },
         1},
        {"in 3D mode, no endDraw",
         [](cGraph20& g) {
             g.Set2D();
             g.Set3D();
         },
         1},
        {"in 3D mode, mirrored under back-face culling", [](cGraph20& g) { g.Set3D(); }, -1},
        {"blending switched off in 2D",
         [](cGraph20& g) {
             g.Set2D();
             g.SetBlending(false);
         },
         1},
        {"in 3D mode over a depth buffer at the near plane",
         [](cGraph20& g) {
             g.Set3D();
             // Depth 0 is the nearest value, so a depth test left on would reject the rectangle.
             // Set3D comes before the clear because it turns depth writes on, and GL skips the
             // depth buffer in a clear while they are masked.
             glClearDepthf(0);
             g.ClearBuffer(false, true);
             // The clear depth is context state and would carry over into later cases, so it goes
             // back to GL's default of 1.
             glClearDepthf(1);
         },
         1},
    };
    for (const Case& c : cases) {
        whiteFrame();
        c.before(graph);
        drawHalfRed(c.scaleX);
        for (auto [x, y] : {std::pair{2, 2}, {32, 32}, {61, 60}}) {
            uint32_t got = pixel(x, y);
            // Alpha 128 over white leaves red at 255 and brings green and blue to 255 * (1 - 128 /
            // 255) = 127.
            EXPECT_TRUE(nearColorTol(got, rgba(255, 127, 127), 2))
                << c.name << " at " << x << "," << y << ": rgba 0x" << std::hex << got;
        }
        graph.beginDraw();
    }
}

TEST_F(GLStateProbe, BlendingFlagNeverDisagreesWithTheCache) {
    expectBlendFlagMirrorsGL("after beginDraw");
    graph.Set2D();
    expectBlendFlagMirrorsGL("Set2D");
    graph.Set3D();
    expectBlendFlagMirrorsGL("Set3D");
    graph.endDraw();
    expectBlendFlagMirrorsGL("endDraw");
    drawHalfRed();
    expectBlendFlagMirrorsGL("an engine node drew");
    graph.beginDraw();
    graph.Set3D();
    drawHalfRed();  // nodes switch blending on behind the device's back
    // Nothing is checked between the node's draw and this call: the device's flag may be out of
    // date until beginDraw brings it back in line.
    graph.beginDraw();
    expectBlendFlagMirrorsGL("the next beginDraw");
    graph.SetBlending(false);
    graph.SetBlending(false);
    expectBlendFlagMirrorsGL("SetBlending(false) twice");
}

TEST_F(GLStateProbe, ModesSwitchDepthAndCullingThroughTheCache) {
    graph.Set3D();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_TRUE(mask);
    // The cache must agree with GL, since it decides whether a later switch is sent at all.
    EXPECT_TRUE(engine::glstate::depthTestEnabled() && engine::glstate::cullEnabled());
    graph.Set2D();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_FALSE(mask);
    EXPECT_FALSE(engine::glstate::depthMaskEnabled());
    // A second Set2D finds everything already switched.
    unsigned long before = engine::glstate::counters().switches;
    graph.Set2D();
    // An unchanged counter shows that the repeated call made no switch.
    EXPECT_EQ(engine::glstate::counters().switches, before);
}

}  // namespace
