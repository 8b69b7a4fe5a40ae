#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"

namespace eng {

// Draws its children only where its stencil node draws (or, inverted, only
// where it does not). With an alpha threshold below 1 only the stencil's
// pixels whose alpha is above it count. Clipping nodes nest, up to the
// eight stencil bits.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    Node* getStencil() const { return m_stencil.get(); }
    void setStencil(Node* stencil) { m_stencil = stencil; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

private:
    ClippingNode() = default;

    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
};

}  // namespace eng
