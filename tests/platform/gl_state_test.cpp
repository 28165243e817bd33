/*
 * Checks the cached GL switches against a real headless context: each test sets state through the
 * cache, then compares the call counter, the cached value or what GL itself reports. The cache
 * outlives the view of a single test, so the fixture invalidates it both before and after.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <memory>
#include "platform/gl_state.h"
#include "platform/gl_view.h"

namespace {

namespace gs = engine::glstate;

class GLStateCache : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        view.reset(engine::HeadlessGLView::create(8, 8, &err));
        ASSERT_TRUE(view) << err;
        // A new context starts from GL's defaults, so values cached under an earlier one no longer
        // hold.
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
        // The depth mask is not a capability that glIsEnabled accepts, so cap 0 leads here.
        GLboolean m = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &m);
        return m == GL_TRUE;
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.cached()) << c.name << ": unknown reads as off";
        // From unknown, each of the three values is a change, so the counter rises by three per
        // switch while the three repeats add nothing.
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
        // GL still holds true from the loop's last pass, so a rise in the count comes from the
        // forgotten cache alone.
        unsigned long before = gs::counters().switches;
        c.set(true);
        EXPECT_EQ(gs::counters().switches, before + 1) << c.name << ": issued again after invalidate";
    }
}

TEST_F(GLStateCache, NodeStateIsPremultipliedBlendingWithoutDepthOrCulling) {
    // Starts from the opposite of the node state, so a setting it failed to change would show.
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

}  // namespace
