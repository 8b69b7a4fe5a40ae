#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

// Vertex attribute slots every program of the engine binds before linking.
enum VertexAttrib : uint32_t { kAttribPosition = 0, kAttribColor = 1, kAttribTexCoord = 2, kAttribTextureSlot = 3 };

// A linked vertex and fragment program. The engine's quads feed `a_position`,
// `a_color` and `a_texCoord`; the model-view-projection matrix goes to
// `u_MVPMatrix` and texture unit 0 to `u_texture` (units 0, 1, ... to
// `u_textures[0]`, `u_textures[1]`, ... in a program that samples several).
// A program keeps its sources so that it can be built again after the GL
// context was lost.
class GLProgram : public Ref {
public:
    static constexpr const char* kAttributePosition = "a_position";
    static constexpr const char* kAttributeColor = "a_color";
    static constexpr const char* kAttributeTexCoord = "a_texCoord";
    static constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
    static constexpr const char* kUniformTexture = "u_texture";
    static constexpr const char* kAttributeTextureSlot = "a_textureSlot";
    static constexpr const char* kUniformTextures = "u_textures";
    // The most textures one multi-texture program samples from.
    static constexpr unsigned kMaxMultiTextures = 8;

    // The standard vertex program: position by the matrix, colour and
    // texture coordinates passed on as `v_fragmentColor` and `v_texCoord`.
    static const char* const kPositionTextureColorVert;
    static const char* const kPositionTextureColorFrag;
    // The same, discarding fragments whose alpha is not above `u_alphaValue`.
    static const char* const kPositionTextureColorAlphaTestFrag;
    // The standard program over `textures` textures at once (2 to
    // kMaxMultiTextures): each vertex's `a_textureSlot` (0, 1, ...) says
    // which of `u_textures` it samples, so that one draw call covers
    // pictures of different textures. Where a GPU runs every branch (a
    // software one does), a fragment pays a read for each of them.
    static const char* const kPositionTextureColorSlotVert;
    static std::string positionTextureColorSlotFrag(unsigned textures);

    // Compiled, with the standard attributes bound, linked and its built-in
    // uniforms looked up; autoreleased. Null (with a log line) on failure.
    static GLProgram* create(const std::string& vertexSource, const std::string& fragmentSource);

    GLProgram();
    ~GLProgram() override;

    // Step by step, for programs that bind more attributes: compile, bind,
    // link, then look up the built-in uniforms. Fragment sources get a
    // default float precision, which GL ES leaves undefined.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    void bindAttribute(const std::string& name, uint32_t index);
    bool link();
    void updateUniforms();

    void use();
    // The GL name, rebuilt first when the program was made in another context.
    uint32_t getProgram();

    // Sets `u_MVPMatrix` to the active projection times `modelView`.
    void setUniformsForBuiltins(const AffineTransform& modelView = AffineTransform::identity());

    // -1 for a uniform the program does not have.
    int getUniformLocation(const std::string& name);
    void setUniform(int location, int value);
    void setUniform(int location, float value);
    void setUniform(int location, float x, float y);
    void setUniform(int location, float x, float y, float z);
    void setUniform(int location, float x, float y, float z, float w);
    void setUniformMatrix4(int location, const float* columnMajor, int count = 1);
    void setUniformMatrix3(int location, const float* columnMajor, int count = 1);
    template <class... Values>
    void setUniform(const std::string& name, Values... values) {
        setUniform(getUniformLocation(name), values...);
    }

    // Builds the program again from its sources in the current context.
    bool rebuild();
    // Every program alive, for rebuilding after a lost context.
    static void rebuildAll();

private:
    bool compileShaders();
    void forgetGLObjects();

    std::string m_vertexSource, m_fragmentSource;
    std::vector<std::pair<std::string, uint32_t>> m_attributes;
    bool m_linked = false;
    uint32_t m_program = 0;
    uint32_t m_vertexShader = 0, m_fragmentShader = 0;
    uint64_t m_generation = 0;
    int m_mvpLocation = -1;
    int m_textureLocation = -1;
    std::unordered_map<std::string, int> m_locations;
};

}  // namespace eng
