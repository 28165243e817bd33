#pragma once
#include <string>

namespace engine {

// Attribute slots shared by all built-in programs.
enum VertexAttrib { kVertexAttribPosition = 0, kVertexAttribColor = 1, kVertexAttribTexCoords = 2 };

extern const char* const kAttributeNamePosition;  // "a_position"
extern const char* const kAttributeNameTexCoord;  // "a_texCoord"
extern const char* const kUniformNameMVPMatrix;   // "u_MVPMatrix"
extern const char* const kUniformNameColor;       // "u_color"
extern const char* const kUniformNameSampler;     // "u_texture"

// Names of the built-in programs in the shader cache.
extern const char* const kShader_PositionTexture_uColor;
extern const char* const kShader_Position_uColor;

class GLProgram {
public:
    unsigned program = 0;
    int mvpLocation = -1;

    bool build(const char* vertexSrc, const char* fragmentSrc);
    int uniformLocation(const char* name) const;
    void use();
    void destroy();
};

// The built-in programs, built on first use and rebuilt after a context loss.
class ShaderCache {
public:
    static ShaderCache& instance();
    GLProgram* programForKey(const std::string& key);
    void loadDefaultShaders();
    void reloadDefaultShaders();
    void purge();

private:
    GLProgram textured_, colored_;
    bool loaded_ = false;
};

}  // namespace engine
