#include "engine/node/Layer.h"

// Colour layers are drawn by the renderer; until it draws quads they are
// invisible placeholders in the tree.
namespace eng {

void LayerColor::draw(Renderer*, const AffineTransform&) {}

void LayerGradient::draw(Renderer*, const AffineTransform&) {}

}  // namespace eng
