// The blend-mode sprite's program and its draw: straight GL with the
// sprite's texture on unit 0 and the mask on unit 1, through the renderer's
// state cache.
#include "toolkit/drawing/blend/HXSpriteShader.h"

#include <cstddef>
#include <map>
#include <string>

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"

namespace {
// One program per fragment source, shared by every sprite of that mode
// (a program rebuilds itself after a lost context).
eng::GLProgram* programFor(const char* fragmentSource) {
    // Never destroyed: sprites held by other statics may outlive it at exit.
    static auto* programs = new std::map<std::string, eng::RefPtr<eng::GLProgram>>();
    eng::RefPtr<eng::GLProgram>& program = (*programs)[fragmentSource];
    if (!program) program = eng::GLProgram::create(eng::GLProgram::kPositionTextureColorVert, fragmentSource);
    return program.get();
}
}  // namespace

HXBlendEquationScope::HXBlendEquationScope(eng::Renderer* renderer, int equation)
    : m_renderer(renderer), m_changed(equation == HXSpriteShader::kFuncSubtract ||
                                      equation == HXSpriteShader::kFuncReverseSubtract) {
    if (!m_changed) return;
    // What was batched before keeps the add equation.
    m_renderer->flush();
    glBlendEquation(equation == HXSpriteShader::kFuncSubtract ? GL_FUNC_SUBTRACT : GL_FUNC_REVERSE_SUBTRACT);
}

HXBlendEquationScope::~HXBlendEquationScope() {
    if (!m_changed) return;
    m_renderer->flush();
    glBlendEquation(GL_FUNC_ADD);
}

HXSpriteShader::HXSpriteShader() = default;

HXSpriteShader::~HXSpriteShader() = default;

bool HXSpriteShader::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) {
    if (!eng::Sprite::initWithTexture(texture, rect, rotated)) return false;
    eng::GLProgram* program = programFor(getShader_frag());
    if (!program) return false;
    setShaderProgram(program);
    onInitShaderEnded();
    return true;
}

void HXSpriteShader::draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) {
    eng::GLProgram* program = getShaderProgram();
    if (!renderer || !program || !m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    HXBlendEquationScope equation(renderer, m_blendEquation);
    renderer->flush();
    // Names first: a first upload resets the renderer's cached state.
    const uint32_t textureName = m_texture->getName();
    // Without a mask the sprite's own texture stands in, never a texture
    // some other draw left on the unit.
    const uint32_t maskName = m_maskTexture ? m_maskTexture->getName() : textureName;
    renderer->useProgram(program);
    program->setUniformsForBuiltins(nodeToWorld);
    renderer->setBlendFunc(m_blendFunc);
    renderer->bindTexture(0, textureName);
    program->setUniform(eng::GLProgram::kUniformTexture, 0);
    renderer->bindTexture(1, maskName);
    program->setUniform("u_mask", 1);
    onDrawBindParameters();

    const eng::V3F_C4B_T2F_Quad& quad = getQuad();
    const auto* base = reinterpret_cast<const uint8_t*>(&quad);
    constexpr GLsizei stride = sizeof(eng::V3F_C4B_T2F);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(eng::kAttribPosition);
    glEnableVertexAttribArray(eng::kAttribColor);
    glEnableVertexAttribArray(eng::kAttribTexCoord);
    glVertexAttribPointer(eng::kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(eng::V3F_C4B_T2F, vertices));
    glVertexAttribPointer(eng::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(eng::V3F_C4B_T2F, colors));
    glVertexAttribPointer(eng::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(eng::V3F_C4B_T2F, texCoords));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    renderer->addDrawCalls(1);
}
