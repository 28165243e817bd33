/*
 * Builds the two built-in GL programs from the sources below and hands them out by key.
 * ShaderCache::programForKey builds both on first request, and GLProgram::build compiles, links
 * and looks up the matrix uniform for each. Programs are put in use through glstate, so its cache
 * stays in step with GL. Building, using and deleting them needs a current GL context.
 */
#include "platform/gl/gl_program.h"
#include <GLES2/gl2.h>
#include <vector>
#include "platform/gl/gl_state.h"
#include "platform/base/log.h"

namespace engine {

// These must spell the names in the shader sources below: a mismatch raises no GL error, it only
// leaves an attribute off its slot or a uniform at -1.
const char* const kAttributeNamePosition = "a_position";
const char* const kAttributeNameTexCoord = "a_texCoord";
const char* const kUniformNameMVPMatrix = "u_MVPMatrix";
const char* const kUniformNameColor = "u_color";
const char* const kUniformNameSampler = "u_texture";
const char* const kShader_PositionTexture_uColor = "ShaderPositionTexture_uColor";
const char* const kShader_Position_uColor = "ShaderPosition_uColor";

namespace {
const char* kTexturedVS = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform highp mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
})";
// An opaque white texel gives exactly u_color, the same as kColorFS, so a flat fill can stand in
// for it.
const char* kTexturedFS = R"(
precision mediump float;
uniform vec4 u_color;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_color;
})";
const char* kColorVS = R"(
attribute vec4 a_position;
uniform highp mat4 u_MVPMatrix;
void main() {
    gl_Position = u_MVPMatrix * a_position;
})";
const char* kColorFS = R"(
precision mediump float;
uniform vec4 u_color;
void main() {
    gl_FragColor = u_color;
})";

// True when the object's status query says it worked; otherwise its info log
// goes to the error log under `what` and the object is deleted.
bool succeeded(GLuint object, GLenum status, void (*getiv)(GLuint, GLenum, GLint*),
               void (*getlog)(GLuint, GLsizei, GLsizei*, GLchar*), void (*del)(GLuint), const char* what) {
    // Starts at 0 so that a query which writes nothing counts as a failure.
    GLint ok = 0;
    getiv(object, status, &ok);
    if (ok) return true;
    char buf[1024] = {};
    getlog(object, sizeof buf - 1, nullptr, buf);
    logError("%s failed: %s", what, buf);
    del(object);
    return false;
}

GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader compile") ? s : 0;
}
}  // namespace

bool GLProgram::build(const char* vs, const char* fs) {
    // Both are compiled before either is checked, so one run logs the errors of both.
    GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        // The one that did compile goes back too (deleting 0 does nothing).
        glDeleteShader(v);
        glDeleteShader(f);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    // Slot bindings take effect at link time, so they must come before glLinkProgram. Binding
    // a_texCoord is harmless for the colour program, which has no such attribute.
    glBindAttribLocation(program, kVertexAttribPosition, kAttributeNamePosition);
    glBindAttribLocation(program, kVertexAttribTexCoords, kAttributeNameTexCoord);
    glLinkProgram(program);
    // Flagged for deletion: they go with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    if (!succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "program link")) {
        // The failed program is already deleted, so its name must not stay for use() or destroy().
        program = 0;
        return false;
    }
    mvpLocation = glGetUniformLocation(program, kUniformNameMVPMatrix);
    GLint sampler = glGetUniformLocation(program, kUniformNameSampler);
    if (sampler >= 0) {
        // glUniform1i writes to the program in use, so this one must be current first. Unit 0 is
        // the one glstate::bindTexture2D binds to.
        glstate::useProgram(program);
        glUniform1i(sampler, 0);
    }
    return true;
}

int GLProgram::uniformLocation(const char* name) const { return program ? glGetUniformLocation(program, name) : -1; }

void GLProgram::use() { glstate::useProgram(program); }

void GLProgram::destroy() {
    if (program) glDeleteProgram(program);
    program = 0;
    mvpLocation = -1;
}

ShaderCache& ShaderCache::instance() {
    static ShaderCache c;
    return c;
}

// loaded_ records that building was tried, not that it worked: a failed program stays at 0 until a
// purge or reload.
void ShaderCache::loadDefaultShaders() {
    if (loaded_) return;
    textured_.build(kTexturedVS, kTexturedFS);
    colored_.build(kColorVS, kColorFS);
    loaded_ = true;
}

// Call glstate::invalidate() first: a new context can hand out the same program numbers, and a
// stale cache would then skip the glUseProgram that build relies on.
void ShaderCache::reloadDefaultShaders() {
    // After a context loss the old names are gone with the context.
    textured_ = GLProgram();
    colored_ = GLProgram();
    loaded_ = false;
    loadDefaultShaders();
}

// Unlike a reload, this deletes the programs, so their context must still be current.
void ShaderCache::purge() {
    textured_.destroy();
    colored_.destroy();
    loaded_ = false;
}

// The pointer is to a member of the cache, so it outlasts purge and reload while the program
// inside changes; an unknown key gives null.
GLProgram* ShaderCache::programForKey(const std::string& key) {
    loadDefaultShaders();
    if (key == kShader_PositionTexture_uColor) return &textured_;
    if (key == kShader_Position_uColor) return &colored_;
    return nullptr;
}

}  // namespace engine
