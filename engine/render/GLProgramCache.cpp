/*
 * Builds shared programs on first request and keeps a reference to each, so the returned pointers
 * are borrowed. Programs by name live in a map, and multi-texture ones in a small array indexed by
 * their slot count. A failed build is not stored, so the next request tries again.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"

namespace eng {

GLProgramCache& GLProgramCache::shared() {
    // Lives as long as the process, like the programs it holds.
    static auto* cache = new GLProgramCache();
    return *cache;
}

GLProgram* GLProgramCache::getProgram(const std::string& key) {
    auto it = m_programs.find(key);
    // The map is searched before the standard names, so a program added under a standard name
    // takes its place.
    if (it != m_programs.end()) return it->second.get();
    GLProgram* program = nullptr;
    if (key == kPositionTextureColor) {
        program = GLProgram::create(GLProgram::kPositionTextureColorVert, GLProgram::kPositionTextureColorFrag);
    } else if (key == kPositionTextureColorAlphaTest) {
        program = GLProgram::create(GLProgram::kPositionTextureColorVert,
                                    GLProgram::kPositionTextureColorAlphaTestFrag);
    } else {
        logPrint(LogPriority::Warn, "GLProgram", "no program named %s", key.c_str());
        return nullptr;
    }
    if (program) m_programs[key] = program;
    return program;
}

unsigned GLProgramCache::multiTextureSlots(unsigned textures) {
    // Rounds up to a power of two, at least 2: 3 gives 4 and 5 gives 8.
    unsigned slots = 2;
    while (slots < textures) slots *= 2;
    return slots;
}

GLProgram* GLProgramCache::getMultiTextureProgram(unsigned textures) {
    if (textures < 2 || textures > GLProgram::kMaxMultiTextures) return nullptr;
    const unsigned slots = multiTextureSlots(textures);
    // Slot counts 2, 4 and 8 map to entries 0, 1 and 2; the range check above rules out larger
    // ones.
    RefPtr<GLProgram>& program = m_multiTexture[slots == 2 ? 0 : slots == 4 ? 1 : 2];
    if (program) return program.get();
    // Built step by step because GLProgram::create links before a fourth attribute could be bound.
    auto made = RefPtr<GLProgram>::adopt(new GLProgram());
    if (!made->initWithSources(GLProgram::kPositionTextureColorSlotVert, GLProgram::positionTextureColorSlotFrag(slots)))
        return nullptr;
    made->bindAttribute(GLProgram::kAttributePosition, kAttribPosition);
    made->bindAttribute(GLProgram::kAttributeColor, kAttribColor);
    made->bindAttribute(GLProgram::kAttributeTexCoord, kAttribTexCoord);
    made->bindAttribute(GLProgram::kAttributeTextureSlot, kAttribTextureSlot);
    if (!made->link()) return nullptr;
    made->updateUniforms();
    program = made;
    return program.get();
}

void GLProgramCache::addProgram(GLProgram* program, const std::string& key) { m_programs[key] = program; }

void GLProgramCache::removeAll() {
    // Only the cache's references go; a program held elsewhere lives on, and a later request
    // builds a new one.
    m_programs.clear();
    for (RefPtr<GLProgram>& program : m_multiTexture) program.reset();
}

}  // namespace eng
