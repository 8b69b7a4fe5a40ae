/*
 * Draws a node's subtree or the running scene on demand and reads the pixels back as an image. A
 * node goes through an offscreen target of its own, while the whole frame is drawn into the screen
 * framebuffer and read from there without endFrame().
 */
#include "engine/render/ScreenCapture.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace eng {

Image* newImageOfNode(Node* node, const Rect& area, float scale) { return newImageOfNode(node, area, scale, scale); }

Image* newImageOfNode(Node* node, const Rect& area, float scaleX, float scaleY) {
    Renderer* renderer = Renderer::active();
    if (!node || !renderer || scaleX <= 0 || scaleY <= 0) return nullptr;
    // Rounding up gives a partly covered last pixel room: 10.1 points at scale 2 need 20.2 pixels
    // and get 21.
    const int width = static_cast<int>(std::ceil(area.size.width * scaleX));
    const int height = static_cast<int>(std::ceil(area.size.height * scaleY));
    RefPtr<RenderTexture> target =
        RenderTexture::create(width, height, RenderTexture::DepthStencil::Depth24Stencil8);
    if (!target) return nullptr;
    // visit() is given the parent's transform, as the scene is given identity below; a node
    // without a parent stands directly in the world.
    const AffineTransform parentToWorld =
        node->getParent() ? node->getParent()->nodeToWorldTransform() : AffineTransform::identity();
    // The shift comes before the scale because the area's origin is in points: with origin (100,
    // 50) and scale 2, world point (110, 60) becomes (10, 10) and lands on pixel (20, 20).
    const AffineTransform toTarget =
        parentToWorld.concat(AffineTransform::translation(-area.origin.x, -area.origin.y))
            .concat(AffineTransform::scaling(scaleX, scaleY));
    target->beginWithClear(0, 0, 0, 0);
    node->visit(renderer, toTarget);
    target->end();
    return target->newImage(true);
}

Image* newImageOfFrame() {
    Renderer* renderer = Renderer::active();
    GLContext* context = renderer ? renderer->getContext() : nullptr;
    if (!context) return nullptr;
    renderer->beginFrame();
    if (Scene* scene = Director::shared()->getRunningScene()) scene->visit(renderer, AffineTransform::identity());
    // The last batch may still be waiting in the renderer, and the readback would miss it.
    renderer->flush();
    const Size pixels = context->pixelSize();
    return newImageFromFramebuffer(context->screenFramebuffer(), 0, 0, static_cast<int>(pixels.width),
                                   static_cast<int>(pixels.height), true);
}

}  // namespace eng
