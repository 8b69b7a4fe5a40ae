#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class Image;
class Node;

// Draws `node` with its subtree, placed where it stands in the world, into
// a new upright image of the world rect `area` (in points) at `scale`
// pixels per point; the caller owns the image. Null without a GL context.
Image* newImageOfNode(Node* node, const Rect& area, float scale = 1);
// The same with a scale of its own for each axis.
Image* newImageOfNode(Node* node, const Rect& area, float scaleX, float scaleY);

// Draws the running scene as a frame now and returns the whole frame, in
// the frame's pixels, as a new upright image the caller owns.
Image* newImageOfFrame();

}  // namespace eng
