// The two-brush pen: the outer brush is the pen's own, the inner one a
// child pen that follows every draw.
#include "toolkit/drawing/paint/HXPenDouble.h"

#include "engine/sprites/Sprite.h"

HXPenDouble* HXPenDouble::create(const std::string& outerImage, uint8_t outerOpacity, const std::string& innerImage) {
    auto* pen = new HXPenDouble();
    return eng::autoreleasedIfInit(pen, pen->init(outerImage, outerOpacity, innerImage));
}

HXPenDouble::~HXPenDouble() = default;

// Both images have to load, or the whole pen fails. The inner pen has to exist before any stroke,
// draw, spacing, batch or size call, since these methods use m_innerPen without a null test.
bool HXPenDouble::init(const std::string& outerImage, uint8_t outerOpacity, const std::string& innerImage) {
    if (!HXPen::init(outerImage)) return false;
    setPenOpacity(outerOpacity);
    m_innerPen = HXPen::create(innerImage);
    if (!m_innerPen) return false;
    addChild(m_innerPen.get(), 1);
    return true;
}

void HXPenDouble::beginDrawContinuousLine() {
    HXPen::beginDrawContinuousLine();
    m_innerPen->beginDrawContinuousLine();
}

void HXPenDouble::endDrawContinuousLine() {
    HXPen::endDrawContinuousLine();
    m_innerPen->endDrawContinuousLine();
}

// The outer draw is complete before the inner one starts, so during a stroke the outer target has
// been ended when the inner pen begins its own. Each pen keeps its own last stamp position and
// first-point state, so both must receive the same draws.
void HXPenDouble::drawLine(const eng::Point& from, const eng::Point& to) {
    HXPen::drawLine(from, to);
    m_innerPen->drawLine(from, to);
}

void HXPenDouble::drawBezier(const eng::Point& p0, const eng::Point& p1, const eng::Point& p2, const eng::Point& p3) {
    HXPen::drawBezier(p0, p1, p2, p3);
    m_innerPen->drawBezier(p0, p1, p2, p3);
}

void HXPenDouble::drawQuadraticBezier(const eng::Point& p0, const eng::Point& control, const eng::Point& p2) {
    HXPen::drawQuadraticBezier(p0, control, p2);
    m_innerPen->drawQuadraticBezier(p0, control, p2);
}

// Both pens measure their spacing separately; with different steps the inner stamps would no
// longer follow the outer ones.
void HXPenDouble::setDrawStep(int step) {
    HXPen::setDrawStep(step);
    m_innerPen->setDrawStep(step);
}

void HXPenDouble::beginBatchMode() {
    HXPen::beginBatchMode();
    m_innerPen->beginBatchMode();
}

void HXPenDouble::endBatchMode() {
    HXPen::endBatchMode();
    m_innerPen->endBatchMode();
}

void HXPenDouble::setPenRender(eng::RenderTexture* outer, eng::RenderTexture* inner) {
    setDrawContinuousLineRender(outer);
    m_innerPen->setDrawContinuousLineRender(inner);
}

// Both brushes get the same size value. The inherited overload that takes an index is not
// overridden and reaches the outer brush only.
void HXPenDouble::setPenSize(float size) {
    HXPen::setPenSize(size, 0);
    m_innerPen->setPenSize(size, 0);
}

float HXPenDouble::getPenSize() { return HXPen::getPenSize(0); }
