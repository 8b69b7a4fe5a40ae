/*
 * Keeps a finger's current, previous and first positions in view pixels and converts them to
 * design points on request, through the director's GL view.
 */
#include "engine/touch/Touch.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"

namespace eng {

Touch::Touch(int id) : m_id(id) {}

void Touch::setTouchInfo(float x, float y) {
    // The first report has no earlier point, so previous equals current and the delta is zero;
    // (10,20) then (15,20) leaves previous at (10,20).
    m_previousPoint = m_started ? m_point : Point(x, y);
    m_point = {x, y};
    if (!m_started) {
        m_startPoint = m_point;
        m_started = true;
    }
}

static Point toDesign(const Point& viewPoint) { return Director::shared()->getOpenGLView()->convertViewToGL(viewPoint); }

Point Touch::getLocation() const { return toDesign(m_point); }

Point Touch::getPreviousLocation() const { return toDesign(m_previousPoint); }

Point Touch::getStartLocation() const { return toDesign(m_startPoint); }

Point Touch::getDelta() const { return getLocation() - getPreviousLocation(); }

}  // namespace eng
