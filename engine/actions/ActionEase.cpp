/*
 * An easing forwards start and stop to its inner action and passes reshaped progress to it in
 * update(). The inner action's own step() is not used, so the duration copied at construction sets
 * the pace.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace eng {

// The inner action must not be null here; callers check with acceptsInner() first.
ActionEase::ActionEase(ActionInterval* inner) : m_inner(inner) { initWithDuration(inner->getDuration()); }

bool ActionEase::acceptsInner(const ActionInterval* inner) {
    if (inner) return true;
    logPrint(LogPriority::Error, "engine", "easing: no action to ease");
    return false;
}

float ActionEase::checkedParameter(EaseParameter kind, float parameter) {
    // Not-a-number fails this comparison too and gets the fallback.
    if (kind == EaseParameter::None || parameter > 0) return parameter;
    const float fallback = kind == EaseParameter::Period ? kDefaultElasticPeriod : 1;
    logPrint(LogPriority::Warn, "engine", "easing: parameter %f is not above 0, using %g", parameter, fallback);
    return fallback;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

EaseCubicBezier* EaseCubicBezier::create(ActionInterval* inner, float a, float b, float c, float d) {
    if (!acceptsInner(inner)) return nullptr;
    return autoreleased(new EaseCubicBezier(inner, a, b, c, d));
}

EaseCubicBezier::EaseCubicBezier(ActionInterval* inner, float a, float b, float c, float d)
    : ActionEase(inner), m_a(a), m_b(b), m_c(c), m_d(d) {}

void EaseCubicBezier::update(float t) { m_inner->update(cubicBezier(m_a, m_b, m_c, m_d, t)); }

// A null inner copy makes create() log and return null.
EaseCubicBezier* EaseCubicBezier::copy() const { return create(m_inner->copy(), m_a, m_b, m_c, m_d); }

EaseCubicBezier* EaseCubicBezier::reverse() const {
    // Playing backwards needs 1 - eased(1 - t), which reverses the coefficients and takes each
    // from 1: 0, 0.2, 0.9, 1 becomes 0, 0.1, 0.8, 1.
    return create(m_inner->reverse(), 1 - m_d, 1 - m_c, 1 - m_b, 1 - m_a);
}

}  // namespace eng
