#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"

namespace eng {

// Programs by name: the engine's standard ones, built on first use, and any
// the game adds.
class GLProgramCache {
public:
    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    static constexpr const char* kPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";

    static GLProgramCache& shared();

    // Null for an unknown name (or a standard one without a GL context).
    GLProgram* getProgram(const std::string& key);
    // The standard program over `textures` textures at once (2 to
    // GLProgram::kMaxMultiTextures), built on first use; null past the most.
    // Programs come for 2, 4 and 8 textures, the smallest that holds them:
    // every program a driver meets first costs it a compile.
    GLProgram* getMultiTextureProgram(unsigned textures);
    // The textures the program for `textures` textures samples per pixel.
    static unsigned multiTextureSlots(unsigned textures);
    void addProgram(GLProgram* program, const std::string& key);
    void removeAll();

private:
    GLProgramCache() = default;
    std::map<std::string, RefPtr<GLProgram>> m_programs;
    RefPtr<GLProgram> m_multiTexture[4];  // for 2, 4 and 8 textures
};

}  // namespace eng
