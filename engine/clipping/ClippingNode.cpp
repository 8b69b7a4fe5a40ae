/*
 * Clips a node's children with the stencil buffer, using one bit for each nesting level. visit()
 * draws the stencil node into this level's bit with colour writes off, then draws the content
 * where that bit and the outer ones are set. Afterwards it puts back the outer level's test.
 * Drawing is flushed before the stencil state changes, so that earlier drawing does not pick up
 * the new state. g_layer is shared by all clipping nodes and is back at its old value when visit()
 * returns.
 */
#include "engine/clipping/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
// Stencil bits in use by the clipping nodes being drawn now.
int g_layer = -1;
}  // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->m_stencil = stencil;
    return autoreleased(node);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The stencil is held apart from the children, so enter and exit are passed to it by hand,
    // with exit in the reverse order.
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    if (!renderer || !m_stencil) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // Layers 0 to 7 use up the eight bits, so a ninth level is drawn without clipping of its own.
    if (g_layer + 1 >= 8) {
        logPrint(LogPriority::Warn, "ClippingNode", "more than 8 nested clipping nodes; drawn unclipped");
        Node::visit(renderer, parentToWorld);
        return;
    }
    m_worldTransform = nodeToParentTransform().concat(parentToWorld);
    renderer->flush();
    ++g_layer;
    const GLuint bit = 1u << g_layer;
    // At layer 2, bit is 4 and bitAndBelow is 7.
    const GLuint bitAndBelow = bit | (bit - 1);
    GLboolean wasEnabled = glIsEnabled(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);

    // This layer's bit: set where the stencil draws (cleared there when inverted).
    glStencilMask(bit);
    // glClear obeys the stencil mask, so only this layer's bit is reset and the outer layers keep
    // theirs.
    glClearStencil(m_inverted ? 0xff : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Every fragment fails GL_NEVER, so the first glStencilOp action, the one for a failed test,
    // writes the bit wherever the stencil node draws.
    glStencilFunc(GL_NEVER, bit, bit);
    glStencilOp(m_inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    GLProgram* alphaTest = nullptr;
    // At a threshold of 1 no alpha test is used, and transparent pixels of the stencil's shapes
    // mark the buffer too.
    if (m_alphaThreshold < 1) {
        alphaTest = GLProgramCache::shared().getProgram(GLProgramCache::kPositionTextureColorAlphaTest);
        if (alphaTest) alphaTest->setUniform("u_alphaValue", m_alphaThreshold);
    }
    renderer->setProgramOverride(alphaTest);
    m_stencil->visit(renderer, m_worldTransform);
    renderer->flush();
    renderer->setProgramOverride(nullptr);

    // The content: where this bit and every outer one are set.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // With mask 0 the content cannot change the bits it is being tested against.
    glStencilMask(0);
    // Requiring the lower bits as well makes nested clips intersect: at layer 1 a pixel needs both
    // low bits, value 3.
    glStencilFunc(GL_EQUAL, bitAndBelow, bitAndBelow);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    visitChildren(renderer, true);
    draw(renderer, m_worldTransform);
    visitChildren(renderer, false);
    renderer->flush();

    --g_layer;
    glStencilMask(0xff);
    if (g_layer >= 0) {
        const GLuint outer = (1u << g_layer) | ((1u << g_layer) - 1);
        // Back inside an outer clipping node, whose own combined bits are tested again.
        glStencilFunc(GL_EQUAL, outer, outer);
    } else if (!wasEnabled) {
        // Only the outermost node gets here, and it leaves the test on if it was on before.
        glDisable(GL_STENCIL_TEST);
    }
}

}  // namespace eng
