// The pen's draws and strokes: straight walks between stamps a step apart,
// cubic and quadratic curves walked through waypoints, smooth curves
// through point lists, and the placing of one stamp.
#include <cmath>
#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "toolkit/drawing/paint/HXPen.h"
#include "toolkit/drawing/paint/HXPaintGeometry.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// Where an outermost draw starts: far from any point a stroke reaches.
const eng::Point kNoStamp{-99999, -99999};
// Curves are sampled once per this many points of their control polygon.
constexpr int kBezierSampleLength = 4;
}  // namespace

// ---- draws and strokes

void HXPen::beginDrawStep() {
    // Only the outermost opening resets the spacing. Inside a stroke the depth is already 1, so a
    // drawLine raises it to 2 and goes on from the last stamp of the draw before it.
    if (++m_drawDepth == 1) {
        m_firstPoint = true;
        m_lastStampPosition = kNoStamp;
    }
}

void HXPen::endDrawStep() { --m_drawDepth; }

void HXPen::beginDraw() {
    if (m_continuousLine) {
        if (eng::RenderTexture* render = m_lineRender.get()) render->begin();
    }
    m_batchNode->setVisible(true);
    m_brush->setVisible(true);
    beginDrawStep();
}

void HXPen::endDraw() {
    // Tests the same conditions as beginDraw, so neither the stroke flag nor the target may change
    // between the two calls, or begin and end no longer pair up.
    if (m_continuousLine) {
        if (eng::RenderTexture* render = m_lineRender.get()) render->end();
    }
    m_batchNode->setVisible(false);
    m_brush->setVisible(false);
    endDrawStep();
}

void HXPen::beginDrawContinuousLine() {
    // An automatically turned stamp needs a direction, which a single touch point lacks. The start
    // stamp is therefore held back until walkTo finds the first position a full step away, or
    // until the stroke ends.
    m_autoRotateStartPending = m_autoRotate;
    m_continuousLine = true;
    // The stroke holds the depth open: spacing runs on across its draws.
    m_drawDepth = 0;
    beginDrawStep();
}

void HXPen::endDrawContinuousLine() {
    if (m_autoRotateStartPending) {
        // Not one stamp was placed: the touch-down point gets one, slanted.
        beginDraw();
        const eng::Point towards(m_lastStampPosition.x + static_cast<float>(HXUtils::randomInt(10)),
                                 m_lastStampPosition.y + static_cast<float>(HXUtils::randomInt(10)));
        _visitSprite(m_lastStampPosition, m_lastStampPosition, towards);
        endDraw();
        m_autoRotateStartPending = false;
    }
    // Cleared only after the late stamp above, because beginDraw and endDraw switch to the
    // stroke's target only while this flag is set.
    m_continuousLine = false;
    endDrawStep();
}

// ---- one stamp

void HXPen::_visitSprite(const eng::Point& position, const eng::Point& from, const eng::Point& to) {
    eng::Sprite* sprite = m_brush.get();
    if (m_batchMode) {
        // Index 99 is the last one a batch of 100 can hold, so a full batch is drawn before the
        // next stamp takes an index. The increment below relies on that call having moved the
        // index back.
        if (m_batchIndex == kBatchCapacity - 1) _visitSpriteBatch();
        ++m_batchIndex;
        const auto index = static_cast<size_t>(m_batchIndex);
        // The batch node gains children one at a time. An index equal to the child count has no
        // child yet and takes a sprite from the pool; a lower one reuses a child added earlier.
        const bool fresh = index == m_batchNode->getChildrenCount();
        sprite = fresh ? m_batchPool[index].get() : m_batchNode->getChildAt(index);
        if (sprite != m_brush.get()) {
            // Each stamp starts as the brush looks now, and shows even when an
            // earlier, shorter batch hid it.
            sprite->setScaleX(m_brush->getScaleX());
            sprite->setScaleY(m_brush->getScaleY());
            sprite->setOpacity(m_brush->getOpacity());
            sprite->setColor(m_brush->getColor());
            sprite->setRotation(m_brush->getRotation());
            sprite->setVisible(true);
        }
        if (fresh) m_batchNode->addChild(sprite, 0);
    }
    sprite->setPosition(position);
    const int index = m_batchMode ? m_batchIndex : 0;
    if (m_randomColorEveryPoint) {
        randomPenColor(index);
    } else if (m_smoothColorEveryPoint) {
        nextSmoothPenColor(index);
    }
    if (m_randomRotation) {
        const int range = m_randomRotationRange;
        // The range must be at least 1, or the remainder divides by zero. With a range of 10 the
        // remainder is 0 to 19, which gives rotations from 10 down to -9. Random rotation takes
        // precedence over automatic rotation.
        setPenRotate(static_cast<float>(range - std::rand() % (2 * range)), index);
    } else if (m_autoRotate) {
        setPenRotate(-hxDirectionDegrees(from, to), index);
    }
    // In batch mode the stamp only waits in the batch node; otherwise it is drawn at once, since
    // the next stamp moves this same brush.
    if (!m_batchMode) sprite->visit(eng::Renderer::active(), eng::AffineTransform::identity());
}

// ---- straight walks

void HXPen::walkTo(const eng::Point& from, const eng::Point& to) {
    // `from` counts only for the first point of a draw or stroke. Later walks start at the last
    // stamp, which keeps the step even where draws meet.
    eng::Point start = m_lastStampPosition;
    if (m_firstPoint) start = m_lastStampPosition = from;
    const float step = static_cast<float>(m_drawStep);
    const float d = start.distance(to);
    // A walk shorter than a step leaves the last stamp where it was, so small moves add up until
    // one gets far enough away. Only a first point is handled here: it is stamped at once, or just
    // remembered when the pen turns automatically. As the step is at least 1, d is above zero in
    // the division below.
    if (d < step) {
        if (m_firstPoint) {
            if (!m_autoRotate) _visitSprite(to, start, to);
            m_lastStampPosition = to;
            m_firstPoint = false;
        }
        return;
    }
    // With a step of 5 and a distance of 12, a first walk stamps at 0, 5 and 10, a later one at 5
    // and 10. The remaining 2 count towards the next walk.
    float h = m_firstPoint && !m_autoRotate ? 0 : step;
    while (d >= h) {
        const eng::Point position = start + (to - start) * (h / d);
        if (m_autoRotateStartPending) {
            _visitSprite(start, start, position);
            m_autoRotateStartPending = false;
        }
        _visitSprite(position, m_lastStampPosition, position);
        // Updated after the stamp, because _visitSprite takes the previous position as the start
        // of its direction.
        m_lastStampPosition = position;
        h += step;
    }
    m_firstPoint = false;
}

void HXPen::drawLine(const eng::Point& from, const eng::Point& to) {
    beginDraw();
    walkTo(from, to);
    endDraw();
}

// ---- curves

void HXPen::_drawBezier(const eng::Point& p0, const eng::Point& p1, const eng::Point& p2, const eng::Point& p3) {
    const int polygon = static_cast<int>(p0.distance(p1) + p1.distance(p2) + p2.distance(p3));
    // The control polygon is never shorter than the curve. A length of 43 gives 10 samples, with t
    // from 0 to 0.9; below 4 there are none and the curve becomes one straight walk.
    const int n = polygon / kBezierSampleLength;
    float t = 0;
    const float dt = n > 0 ? 1.0f / static_cast<float>(n) : 0;
    for (int k = 0; k < n; ++k, t += dt) {
        const float u = 1 - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        const eng::Point waypoint(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
        walkTo(p0, waypoint);
    }
    // The end is walked to directly, as the loop stops one sample short and the summed t carries
    // rounding errors.
    walkTo(p0, p3);
}

void HXPen::drawBezier(const eng::Point& p0, const eng::Point& p1, const eng::Point& p2, const eng::Point& p3) {
    beginDraw();
    _drawBezier(p0, p1, p2, p3);
    endDraw();
}

void HXPen::_drawQuadraticBezier(const eng::Point& p0, const eng::Point& control, const eng::Point& p2) {
    // Raises the quadratic curve to a cubic of exactly the same shape. With x values of 0, 30 and
    // 90 the cubic's control points lie at 20 and 50.
    const double c1x = p0.x + 2.0 / 3.0 * (control.x - p0.x), c1y = p0.y + 2.0 / 3.0 * (control.y - p0.y);
    const double c2x = c1x + (p2.x - p0.x) / 3.0, c2y = c1y + (p2.y - p0.y) / 3.0;
    _drawBezier(p0, eng::Point(static_cast<float>(c1x), static_cast<float>(c1y)),
                eng::Point(static_cast<float>(c2x), static_cast<float>(c2y)), p2);
}

void HXPen::drawQuadraticBezier(const eng::Point& p0, const eng::Point& control, const eng::Point& p2) {
    beginDraw();
    _drawQuadraticBezier(p0, control, p2);
    endDraw();
}

// ---- smooth curves

namespace {
// `in` is the handle of the piece that arrives at the point, `out` that of the piece that leaves
// it.
struct Controls {
    eng::Point in, out;
};

// The two control points of `p1` between its neighbours.
Controls controlsAt(const eng::Point& p0, const eng::Point& p1, const eng::Point& p2, float tension) {
    float k = tension;
    if (k == 0) {
        const float turn = HXUtils::subDegree(hxDirectionDegrees(p1, p0), hxDirectionDegrees(p1, p2));
        if (turn <= 15) k = 0;
        else if (turn >= 135) k = 1.0f / 3;
        else k = (turn - 15) / 90 * (1.0f / 3);
    }
    const auto d1 = static_cast<float>(std::hypot(static_cast<double>(p1.x) - p0.x, static_cast<double>(p1.y) - p0.y));
    const auto d2 = static_cast<float>(std::hypot(static_cast<double>(p2.x) - p1.x, static_cast<double>(p2.y) - p1.y));
    // Three points in one place have no direction: no handles.
    const float a = d1 + d2 > 0 ? k * d1 / (d1 + d2) : 0;
    // The tension is shared out by the lengths of the two neighbouring pieces: with k = 1/3, d1 =
    // 30 and d2 = 10, a is 1/4 and b is 1/12. Both handles lie on one line through p1, parallel to
    // the chord, so the curve passes the point without a corner.
    const float b = d1 + d2 > 0 ? k - a : 0;
    const eng::Point chord = p0 - p2;
    return {p1 + chord * a, p1 - chord * b};
}
}  // namespace

// Each piece goes through the virtual draw methods, so a subclass that overrides them receives the
// pieces one by one. Spacing runs on across pieces only inside a stroke; elsewhere each piece
// starts afresh.
void HXPen::drawSmoothLine(const std::vector<eng::Point>& points, float tension) {
    const size_t n = points.size();
    if (n == 0) return;
    if (n == 1) return drawLine(points[0], points[0]);
    if (n == 2) return drawLine(points[0], points[1]);

    if (points.front() != points.back()) {
        std::vector<Controls> controls(n);
        for (size_t i = 1; i + 1 < n; ++i) controls[i] = controlsAt(points[i - 1], points[i], points[i + 1], tension);
        // The end points have a neighbour on one side only and so get no handles; the first and
        // last pieces are quadratic, with the inner point's handle as their control. Three points
        // give just these two pieces, five add two cubic ones between them.
        drawQuadraticBezier(points[0], controls[1].in, points[1]);
        for (size_t j = 1; j + 2 < n; ++j) drawBezier(points[j], controls[j].out, controls[j + 1].in, points[j + 1]);
        drawQuadraticBezier(points[n - 2], controls[n - 2].out, points[n - 1]);
        return;
    }

    // A loop: every point, the start included, lies between two others.
    const size_t loop = n - 1;  // distinct points; the last repeats the first
    auto at = [&](size_t i) -> const eng::Point& { return points[i % loop]; };
    std::vector<Controls> controls(loop);
    // Adding loop - 1 steps back one point without taking the unsigned index below zero: with
    // three distinct points, index 0 finds point 2. For a list A, B, A both neighbours coincide,
    // the chord is zero and the curve runs straight to B and back.
    for (size_t i = 0; i < loop; ++i) controls[i] = controlsAt(at(i + loop - 1), at(i), at(i + 1), tension);
    for (size_t i = 0; i < loop; ++i) drawBezier(at(i), controls[i].out, controls[(i + 1) % loop].in, at(i + 1));
}
