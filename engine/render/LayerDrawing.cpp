/*
 * Turns a layer's size and colours into a single quad and passes it on with a null texture and
 * program, which the renderer replaces by its white texture and default program.
 */
#include "engine/node/Layer.h"
#include "engine/render/Renderer.h"

// Colour layers draw one untextured quad over their content size.
namespace eng {

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const Color4B c{m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity};
    // Under straight alpha, opacity 0 changes no pixel; another blend function may still add
    // colour, so it is drawn.
    if (c.a == 0 && m_blendFunc == BlendFunc::straightAlpha()) return;
    const V3F_C4B_T2F_Quad quad = colorQuad(0, 0, m_contentSize.width, m_contentSize.height, c, c, c, c);
    renderer->drawQuads(&quad, 1, nullptr, nullptr, m_blendFunc, nodeToWorld);
}

void LayerGradient::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    Color4B corners[4];
    cornerColors(corners);
    const V3F_C4B_T2F_Quad quad =
        colorQuad(0, 0, m_contentSize.width, m_contentSize.height, corners[0], corners[1], corners[2], corners[3]);
    renderer->drawQuads(&quad, 1, nullptr, nullptr, m_blendFunc, nodeToWorld);
}

}  // namespace eng
