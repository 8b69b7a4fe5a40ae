// The canvas's touch strokes: its own targeted touch delegate, the stroke
// from touch-down to touch-up, the stroke texture that holds a stroke in
// progress, and the smoothing that redraws a lifted stroke through its key
// points.
#include <optional>

#include "engine/director/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/touch/TouchDispatcher.h"
#include "toolkit/drawing/paint/HXCanvas.h"
#include "toolkit/drawing/paint/HXPenDouble.h"
#include "toolkit/drawing/paint/HXPaintGeometry.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// With smoothing, a finger closer than this to the last point is ignored.
constexpr float kSmoothMinStep = 5;
// A stroke turns where its direction changes by more than this many
// degrees after more than kKeyPointMinPath points of path.
constexpr float kKeyPointMinTurn = 5;
constexpr float kKeyPointMinPath = 10;
}  // namespace

void HXCanvas::onEnter() {
    Layer::onEnter();
    eng::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, m_touchDrawPriority, m_swallowTouches);
}

void HXCanvas::onExit() {
    eng::Director::shared()->getTouchDispatcher()->removeDelegate(this);
    Layer::onExit();
}

void HXCanvas::setTouchDrawEnabled(bool enabled, bool discardStroke, bool smoothing, bool pointsOnly) {
    m_touchDrawEnabled = enabled;
    m_discardStroke = discardStroke;
    m_smoothing = smoothing;
    m_pointsOnly = pointsOnly;
}

void HXCanvas::setOnTouchDrawBegan(eng::Ref* target, eng::SelCallFuncND handler) {
    keepCallbackTarget(target);
    m_onTouchDrawBegan = handler;
}

void HXCanvas::setOnTouchDrawBeganAfter(eng::Ref* target, eng::SelCallFuncND handler) {
    keepCallbackTarget(target);
    m_onTouchDrawBeganAfter = handler;
}

void HXCanvas::setOnTouchDrawEnd(eng::Ref* target, eng::SelCallFuncND handler) {
    keepCallbackTarget(target);
    m_onTouchDrawEnd = handler;
}

void HXCanvas::setOnTouchDrawing(eng::Ref* target, eng::SelCallFuncND handler) {
    keepCallbackTarget(target);
    m_onTouchDrawing = handler;
}

void HXCanvas::setOnUndoChanged(eng::Ref* target, HXUndoChangedHandler handler) {
    keepCallbackTarget(target);
    m_onUndoChanged = handler;
}

void HXCanvas::keepCallbackTarget(eng::Ref* target) {
    if (target) m_callbackTarget.reset(target);
}

void HXCanvas::notify(eng::SelCallFuncND handler, eng::Touch* touch) {
    eng::Ref* target = m_callbackTarget.get();
    if (target && handler) (target->*handler)(this, touch);
}

eng::Point HXCanvas::touchPoint(eng::Touch* touch) const {
    eng::Point p = convertTouchToNodeSpace(touch) + m_touchOffset;
    if (m_flipY) p.y = static_cast<float>(m_canvasHeight) - p.y;
    return p;
}

// ---- touches

bool HXCanvas::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    // One stroke at a time: a second finger is left to others.
    if (!m_touchDrawEnabled || m_drawing) return false;
    if (!m_touchOutside && !m_touchRect.containsPoint(touchPoint(touch))) return false;
    doTouchBegan(touch);
    return true;
}

void HXCanvas::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (m_touchDrawEnabled) doTouchMoved(touch);
}

// A stroke under way ends even when touch drawing was switched off meanwhile.
void HXCanvas::ccTouchEnded(eng::Touch* touch, eng::Event*) { doTouchEnded(touch); }

void HXCanvas::ccTouchCancelled(eng::Touch* touch, eng::Event* event) { ccTouchEnded(touch, event); }

void HXCanvas::doTouchBegan(eng::Touch* touch) {
    if (!m_pen) return;
    m_drawing = true;
    notify(m_onTouchDrawBegan, touch);
    // The snapshot holds the drawing of before the stroke.
    if (m_undoEnabled) pushUndo();
    m_lastPoint = touchPoint(touch);
    if (m_smoothing) {
        m_touchPoints.clear();
        m_keyPoints.clear();
        m_touchPoints.push_back(m_lastPoint);
        m_pen->backupPenColor();
    }
    beginContinuousLine(true);
    beginDraw();
    drawPoint(m_lastPoint);
    endDraw();
    notify(m_onTouchDrawBeganAfter, touch);
}

void HXCanvas::doTouchMoved(eng::Touch* touch) {
    if (!m_pen || m_pointsOnly || !m_drawing) return;
    const eng::Point p = touchPoint(touch);
    if (m_smoothing) {
        if (p.distance(m_lastPoint) < kSmoothMinStep) return;
        m_touchPoints.push_back(p);
    }
    beginDraw();
    drawLine(m_lastPoint, p);
    endDraw();
    m_lastPoint = p;
    notify(m_onTouchDrawing, touch);
}

void HXCanvas::doTouchEnded(eng::Touch* touch) {
    if (!m_pen || !m_drawing) return;
    endContinuousLine(true);
    notify(m_onTouchDrawEnd, touch);
    m_drawing = false;
}

// ---- strokes

void HXCanvas::beginContinuousLine(bool onlyWhenNeeded) {
    if (!m_pen) return;
    if (m_pen->isDoublePen()) {
        createPenRender();
        if (m_outerPenRender && m_innerPenRender) {
            m_outerPenRender->clear(0, 0, 0, 0);
            m_innerPenRender->clear(0, 0, 0, 0);
            static_cast<HXPenDouble*>(m_pen.get())->setPenRender(m_outerPenRender.get(), m_innerPenRender.get());
        }
    }
    if (!onlyWhenNeeded || m_pen->isDoublePen() || m_discardStroke || m_smoothing) {
        createTempRender();
        if (m_tempRender) {
            m_tempRender->clear(0, 0, 0, 0);
            m_tempRender->setVisible(true);
        }
    }
    m_pen->beginDrawContinuousLine();
}

void HXCanvas::endContinuousLine(bool commit) {
    if (!m_pen) return;
    const bool strokeTexture = m_tempRender && m_tempRender->isVisible();
    if (strokeTexture && commit && m_smoothing && !m_discardStroke) {
        // The raw stroke gives way to one smooth curve, coloured from the
        // stroke's start again.
        m_pen->restorePenColor();
        computeBezierCurveKeyPoint(m_touchPoints, m_keyPoints);
        // Restarted, the pen spaces the curve afresh; a stamp it still owed
        // the raw stroke goes where the raw stroke is wiped next.
        beginDraw();
        m_pen->endDrawContinuousLine();
        endDraw();
        m_pen->beginDrawContinuousLine();
        if (m_pen->isDoublePen() && m_outerPenRender && m_innerPenRender) {
            m_outerPenRender->clear(0, 0, 0, 0);
            m_innerPenRender->clear(0, 0, 0, 0);
        }
        m_tempRender->clear(0, 0, 0, 0);
        beginDraw();
        drawSmoothLine(m_keyPoints, 0);
        endDraw();
    }
    // The stroke's last stamp (an auto-rotating pen that placed none yet)
    // goes where the stroke went, before the stroke texture is laid down.
    const bool autoRotate = m_pen->isPenAutoRotate();
    if (autoRotate) beginDraw();
    m_pen->endDrawContinuousLine();
    if (autoRotate) endDraw();
    if (strokeTexture) {
        if (!(m_discardStroke && commit) && m_render) m_render->visitInto(m_tempRender.get());
        m_tempRender->setVisible(false);
    }
    if (m_pen->isDoublePen()) static_cast<HXPenDouble*>(m_pen.get())->setPenRender(nullptr, nullptr);
}

// ---- smoothing

void HXCanvas::computeBezierCurveKeyPoint(const std::vector<eng::Point>& points, std::vector<eng::Point>& keyPoints) {
    keyPoints.clear();
    const size_t n = points.size();
    if (n <= 2) {
        keyPoints = points;
        return;
    }
    keyPoints.push_back(points[0]);
    eng::Point anchor = points[0];
    float pathLength = 0;
    std::optional<float> reference;
    size_t referenceIndex = 0;
    for (size_t i = 1; i < n; ++i) {
        if (i == n - 1) {
            keyPoints.push_back(points[i]);
            return;
        }
        pathLength += points[i - 1].distance(points[i]);
        const float direction = hxDirectionDegrees(anchor, points[i]);
        if (!reference) {
            reference = direction;
            referenceIndex = i;
            continue;
        }
        if (HXUtils::subDegree(direction, *reference) <= kKeyPointMinTurn || pathLength <= kKeyPointMinPath) continue;
        eng::Point key = points[i];
        if (referenceIndex + 2 <= i) {
            // The sharpest corner between the reference point and this one.
            float sharpest = 999;
            for (size_t k = referenceIndex + 1; k < i; ++k) {
                const float angle = HXUtils::subDegree(hxDirectionDegrees(points[k], points[k - 1]),
                                                       hxDirectionDegrees(points[k], points[k + 1]));
                if (angle < sharpest) {
                    sharpest = angle;
                    key = points[k];
                }
            }
        }
        keyPoints.push_back(key);
        anchor = points[i];
        pathLength = 0;
        reference.reset();
    }
}
