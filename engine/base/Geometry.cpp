/*
 * Does the longer geometry work: normalising vectors, joining and overlapping rects, and building,
 * chaining and inverting affine transforms. In concat() the transform on the left acts first.
 * translated(), rotated() and scaled() rely on that order to put their new step ahead of the
 * existing transform.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <limits>

namespace eng {

Point Point::normalized() const {
    const float len = length();
    // A zero vector has no direction and comes back as zero, which avoids 0/0.
    return len > 0 ? Point(x / len, y / len) : Point();
}

bool Point::fuzzyEquals(const Point& o, float tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

// An empty rect still counts with its origin: a zero rect joined with {10, 10, 5, 5} gives {0, 0,
// 15, 15}.
Rect Rect::unionWithRect(const Rect& r) const {
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::intersection(const Rect& r) const {
    const float minX = std::max(getMinX(), r.getMinX());
    const float minY = std::max(getMinY(), r.getMinY());
    const float maxX = std::min(getMaxX(), r.getMaxX());
    const float maxY = std::min(getMaxY(), r.getMaxY());
    // The comparison is strict, so rects that only touch give a rect of zero width or height at
    // the shared edge, with its position kept.
    if (maxX < minX || maxY < minY) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

AffineTransform AffineTransform::scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

AffineTransform AffineTransform::rotation(float radians) {
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    return {co, s, -s, co, 0, 0};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // Rotation changes which corner is outermost, so all four are compared: {0, 0, 2, 1} turned by
    // 90 degrees gives about {-1, 0, 1, 2}.
    const Point p1 = apply({r.getMinX(), r.getMinY()});
    const Point p2 = apply({r.getMaxX(), r.getMinY()});
    const Point p3 = apply({r.getMinX(), r.getMaxY()});
    const Point p4 = apply({r.getMaxX(), r.getMaxY()});
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

// Order matters: scaling by 2 and then moving by 10 sends x = 3 to 16, while moving first sends it
// to 26.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c,           a * t.b + b * t.d,           c * t.a + d * t.c,
            c * t.b + d * t.d,           tx * t.a + ty * t.c + t.tx,  tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        // The plane is flattened (a node scaled to 0): no point comes back,
        // and NaN falls in no rect, so such a node takes no taps.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    const float inv = 1.0f / det;
    // The offset is carried back through the inverted axes. For a scale of 2 with tx = 10, det is
    // 4, a becomes 0.5 and tx becomes -5, so 16 maps back to 3.
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

// The move is made in local units: a scale of 2 translated by 10 ends with tx = 20.
AffineTransform AffineTransform::translated(float x, float y) const {
    return translation(x, y).concat(*this);
}

AffineTransform AffineTransform::rotated(float radians) const { return rotation(radians).concat(*this); }

AffineTransform AffineTransform::scaled(float sx, float sy) const { return scaling(sx, sy).concat(*this); }

bool AffineTransform::operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

}  // namespace eng
