/*
 * Turns a percentage into a small triangle mesh cut from a sprite's quad and draws it with the
 * sprite's own texture, program and blend function. The shape, a bar or a radial fan, is worked
 * out in a unit square, and vertexAt maps its points to positions and texture coordinates. The
 * percentage and midpoint setters only store clamped values; draw builds the mesh afresh, so a
 * change needs no other call to take effect.
 */
#include "engine/progress/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/sprites/Sprite.h"

namespace eng {
namespace {
constexpr float kTwoPi = 6.28318530718f;

// Angle of `d` from straight up, in [0, 2π), clockwise (or counter-clockwise with side = -1).
float sweepAngle(const Point& d, float side) {
    // The arguments are swapped from the usual atan2(y, x), so up gives 0 and right gives a
    // quarter turn; side = -1 mirrors x and left gives the quarter turn instead.
    float a = std::atan2(side * d.x, d.y);
    if (a < 0) a += kTwoPi;
    return a;
}

// Where the ray from `from` at `angle` from up leaves the unit square.
Point exitPoint(const Point& from, float angle, float side) {
    const Point dir(side * std::sin(angle), std::cos(angle));
    float t = 1e9f;
    // The smallest distance to a side the ray heads for wins. A nearly zero component is skipped,
    // which avoids dividing by it. From (0.5, 0.5) straight up only the top counts: t = 0.5,
    // giving (0.5, 1).
    if (dir.x > 1e-6f) t = std::min(t, (1 - from.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, -from.x / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (1 - from.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, -from.y / dir.y);
    return from + dir * t;
}

Point lerp(const Point& a, const Point& b, float t) { return a + (b - a) * t; }
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    timer->initWithSprite(sprite);
    return autoreleased(timer);
}

ProgressTimer::~ProgressTimer() = default;

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    init();
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    // The size is read once, here; a null sprite leaves an empty size, and draw then returns
    // early.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Point& midpoint) {
    m_midpoint = Point(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

V3F_C4B_T2F ProgressTimer::vertexAt(const Point& u, const V3F_C4B_T2F_Quad& q) const {
    // Bilinear over the sprite's quad, so trimmed and rotated frames work too.
    auto mix = [&](auto get) {
        const auto bottom = lerp(get(q.bl), get(q.br), u.x);
        const auto top = lerp(get(q.tl), get(q.tr), u.x);
        return lerp(bottom, top, u.y);
    };
    const Point pos = mix([](const V3F_C4B_T2F& v) { return Point(v.vertices.x, v.vertices.y); });
    const Point tex = mix([](const V3F_C4B_T2F& v) { return Point(v.texCoords.u, v.texCoords.v); });
    // One corner's colour serves the whole mesh, so a sprite with differing corner colours shows
    // only the bottom-left one.
    return {{pos.x, pos.y, 0}, q.bl.colors, {tex.x, tex.y}};
}

void ProgressTimer::buildBar(const V3F_C4B_T2F_Quad& quad) {
    const float alpha = m_percentage / 100;
    Point min, max;
    for (int axis = 0; axis < 2; ++axis) {
        const float rate = std::clamp(axis == 0 ? m_barChangeRate.x : m_barChangeRate.y, 0.0f, 1.0f);
        const float mid = axis == 0 ? m_midpoint.x : m_midpoint.y;
        // At 25 % a rate of 1 gives an extent of 0.25 and a rate of 0 gives 1. With the midpoint
        // at 0.5 the first runs from 0.375 to 0.625, with it at 0 from 0 to 0.25.
        const float extent = alpha * rate + (1 - rate);
        const float lo = mid * (1 - extent);
        (axis == 0 ? min.x : min.y) = lo;
        (axis == 0 ? max.x : max.y) = lo + extent;
    }
    m_vertices = {vertexAt(min, quad), vertexAt({max.x, min.y}, quad), vertexAt({min.x, max.y}, quad),
                  vertexAt(max, quad)};
    // The vertices are bottom-left, bottom-right, top-left, top-right; the two triangles share the
    // diagonal 1-2.
    m_indices = {0, 1, 2, 3, 2, 1};
}

void ProgressTimer::buildRadial(const V3F_C4B_T2F_Quad& quad) {
    const float sweep = kTwoPi * m_percentage / 100;
    const float side = m_reverse ? -1.0f : 1.0f;
    const Point mid = m_midpoint;
    // A fan around the midpoint: from straight up, past each corner the
    // sweep reaches, to where the sweep ends.
    std::vector<std::pair<float, Point>> rim{{0.0f, exitPoint(mid, 0, side)}};
    for (const Point& corner : {Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1)}) {
        const float a = sweepAngle(corner - mid, side);
        // A corner at angle 0 is left out, since the first rim point already covers that
        // direction.
        if (a > 0 && a < sweep) rim.emplace_back(a, corner);
    }
    std::sort(rim.begin(), rim.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // Added after the sort because the sweep is past each corner kept. For 25 % around the centre
    // the rim is (0.5, 1), (1, 1), (1, 0.5).
    rim.emplace_back(sweep, exitPoint(mid, std::min(sweep, kTwoPi - 1e-5f), side));
    m_vertices.clear();
    m_indices.clear();
    m_vertices.push_back(vertexAt(mid, quad));
    for (const auto& entry : rim) m_vertices.push_back(vertexAt(entry.second, quad));
    // Vertex 0 is the midpoint, so n vertices make n - 2 triangles; the quarter sweep above has 4
    // and makes 2.
    for (size_t i = 1; i + 1 < m_vertices.size(); ++i) {
        m_indices.insert(m_indices.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
    }
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!m_sprite || m_percentage <= 0 || !m_sprite->getTexture()) return;
    // vertexAt copies its colour from the quad, so the timer's colour and opacity go to the sprite
    // before the quad is read.
    m_sprite->updateDisplayedColor(m_displayedColor);
    m_sprite->updateDisplayedOpacity(m_displayedOpacity);
    const V3F_C4B_T2F_Quad& quad = m_sprite->getQuad();
    if (m_type == Type::Bar) buildBar(quad);
    else buildRadial(quad);
    renderer->drawTriangles(m_vertices.data(), m_vertices.size(), m_indices.data(), m_indices.size(),
                            m_sprite->getTexture(), m_sprite->getShaderProgram(), m_sprite->getDrawBlendFunc(),
                            nodeToWorld);
}

}  // namespace eng
