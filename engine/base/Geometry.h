/*
 * Value types for 2D points, sizes, rects and affine transforms. A Rect stores an origin and a
 * size; its edge getters derive the rest, and the containment and overlap tests build on those
 * getters. Transforms map points with their offset, sizes without it, and rects by way of their
 * corners. Equality is exact throughout, and only Point::fuzzyEquals() allows for rounding.
 */
#pragma once

#include <cmath>

namespace eng {

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    // Computed positions can differ in the last bit and compare unequal; fuzzyEquals() is for
    // those.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
    constexpr float dot(const Point& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector: (1, 0) cross (0, 1) is 1. Swapping
    // the operands flips the sign, and parallel vectors give 0.
    constexpr float cross(const Point& o) const { return x * o.y - y * o.x; }
    Point normalized() const;
    // Angle of the vector in radians, counter-clockwise from +x.
    float angle() const { return std::atan2(y, x); }
    // The tolerance holds for each axis alone: points apart by (3, 4) match at tolerance 4
    // although their distance is 5.
    bool fuzzyEquals(const Point& o, float tolerance) const;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

// Width and height are expected to be zero or more. A negative width puts getMaxX() below
// getMinX(), and containsPoint() is then false for every point.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    constexpr bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Sharing an edge is enough, in line with containsPoint(): {0, 0, 10, 10} and {10, 0, 5, 5}
    // intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Smallest rect holding both.
    Rect unionWithRect(const Rect& r) const;
    // The overlap; a zero rect when they do not overlap.
    Rect intersection(const Rect& r) const;

    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // (a, b) is where the unit x vector goes and (c, d) where the unit y vector goes. The defaults
    // form the identity, which is why identity() can return {}.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Counter-clockwise rotation by `radians`.
    static AffineTransform rotation(float radians);

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A size is a difference between points, so the offset is left out. The result can be
    // negative: (2, 1) turned by 90 degrees becomes about (-1, 2).
    Size applyToSize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // Bounding box of the transformed rect.
    Rect applyToRect(const Rect& r) const;

    // This transform followed by `then`.
    AffineTransform concat(const AffineTransform& then) const;
    // All NaN when the transform has no inverse.
    AffineTransform inverted() const;
    // Puts the new step before this transform, where concat() puts it after; rotated() and
    // scaled() do the same.
    AffineTransform translated(float x, float y) const;
    AffineTransform rotated(float radians) const;
    AffineTransform scaled(float sx, float sy) const;
    // A transform holding NaN, such as a failed inverted(), is not equal even to itself.
    bool operator==(const AffineTransform& o) const;
};

// The factor is pi / 180, so 180 gives about 3.14159.
constexpr float degreesToRadians(float degrees) { return degrees * 0.01745329252f; }
constexpr float radiansToDegrees(float radians) { return radians * 57.29577951f; }

}  // namespace eng
