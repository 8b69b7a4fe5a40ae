#pragma once

#include "engine/base/Color.h"

namespace eng {

struct Vertex3F {
    float x = 0, y = 0, z = 0;
};

struct Tex2F {
    float u = 0, v = 0;
};

// One vertex as the engine hands it to GL: position, colour (normalised
// bytes) and texture coordinates, 24 bytes from one vertex to the next.
struct V3F_C4B_T2F {
    Vertex3F vertices;
    Color4B colors;
    Tex2F texCoords;
};
static_assert(sizeof(V3F_C4B_T2F) == 24, "GL reads these with a stride of 24");

// A quad in triangle-strip order: top-left, bottom-left, top-right, bottom-right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl, bl, tr, br;
};

}  // namespace eng

namespace eng {

// An untextured quad over (x1, y1)-(x2, y2) with a colour per corner.
inline V3F_C4B_T2F_Quad colorQuad(float x1, float y1, float x2, float y2, const Color4B& bl, const Color4B& br,
                                  const Color4B& tl, const Color4B& tr) {
    V3F_C4B_T2F_Quad quad;
    quad.tl = {{x1, y2, 0}, tl, {0, 0}};
    quad.bl = {{x1, y1, 0}, bl, {0, 1}};
    quad.tr = {{x2, y2, 0}, tr, {1, 0}};
    quad.br = {{x2, y1, 0}, br, {1, 1}};
    return quad;
}

}  // namespace eng
