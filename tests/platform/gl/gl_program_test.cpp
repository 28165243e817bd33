// Building a program on a real context: a good pair of shaders links and
// goes whole with its program, and a pair that does not compile or does not link leaves no shader
// or program object behind, with its reason in the error log.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/gl_view.h"

namespace {

const char* kVS = R"(
attribute vec4 a_position;
varying vec2 v_where;
void main() {
    gl_Position = a_position;
    v_where = a_position.xy;
})";
const char* kFS = R"(
precision mediump float;
varying vec2 v_where;
void main() {
    gl_FragColor = vec4(v_where, 0.0, 1.0);
})";
// Compiles, but reads a varying the vertex shader never writes.
const char* kUnlinkableFS = R"(
precision mediump float;
varying vec3 v_elsewhere;
void main() {
    gl_FragColor = vec4(v_elsewhere, 1.0);
})";
const char* kBrokenFS = "precision mediump float; void main() { gl_FragColor = nothing; }";

class GLProgramBuild : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        view.reset(engine::HeadlessGLView::create(8, 8, &err));
        ASSERT_TRUE(view) << err;
        engine::glstate::invalidate();
        // Names of the objects made from here on start about here (shaders
        // and programs share one name space).
        first = glCreateShader(GL_VERTEX_SHADER);
        glDeleteShader(first);
    }
    void TearDown() override { engine::glstate::invalidate(); }
    // GL objects alive among the names a build can have taken.
    int alive() const {
        int n = 0;
        for (GLuint name = first; name < first + 16; ++name) n += glIsShader(name) || glIsProgram(name);
        return n;
    }
    // Builds p with the error log captured into `log`.
    bool build(engine::GLProgram& p, const char* vs, const char* fs) {
        testing::internal::CaptureStderr();
        const bool ok = p.build(vs, fs);
        log = testing::internal::GetCapturedStderr();
        return ok;
    }

    std::unique_ptr<engine::GLView> view;
    GLuint first = 0;
    std::string log;
};

TEST_F(GLProgramBuild, AGoodPairLinksAndGoesWholeWithItsProgram) {
    engine::GLProgram p;
    ASSERT_TRUE(build(p, kVS, kFS)) << log;
    EXPECT_NE(p.program, 0u);
    EXPECT_TRUE(log.empty()) << log;
    // The program and its two shaders, flagged for deletion but attached
    // until the program goes; destroying it frees all three.
    EXPECT_EQ(alive(), 3);
    p.destroy();
    EXPECT_EQ(alive(), 0);
}

TEST_F(GLProgramBuild, EveryFailureGivesBackWhatWasMadeAndSaysWhy) {
    const struct {
        const char* what;
        const char *vs, *fs;
        const char* reason;
    } cases[] = {
        {"fragment shader does not compile", kVS, kBrokenFS, "shader compile failed"},
        {"vertex shader does not compile", "void main() { gl_Position = nothing; }", kFS, "shader compile failed"},
        {"the pair does not link", kVS, kUnlinkableFS, "program link failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GLProgram p;
        EXPECT_FALSE(build(p, c.vs, c.fs));
        EXPECT_EQ(p.program, 0u);
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_EQ(alive(), 0) << "a shader or the program was left behind";
    }
}

}  // namespace
