/*
 * Interval actions that animate a node's opacity, colour and visibility. Each run begins in
 * startWithTarget(), which records what the node shows at that moment; update(t) then computes a
 * complete value from that record and t and writes it to the node. Nothing accumulates from frame
 * to frame, so the result depends only on the latest t. Starting must therefore come before
 * updating. Copies and reverses are built from the configured parameters alone and take their own
 * record when they start.
 */
#include "engine/actions/ActionFades.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Interpolate.h"
#include "engine/node/Node.h"

namespace eng {
namespace {

// Eased progress may overshoot; channels stay within a byte.
uint8_t toByte(float value) { return static_cast<uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f)); }

}  // namespace

// ---- FadeTo, FadeIn, FadeOut

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

FadeTo::FadeTo(float duration, uint8_t opacity) : m_to(opacity) { initWithDuration(duration); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(toByte(interpolate(m_from, m_to, t)));
}

FadeTo* FadeTo::copy() const { return create(getDuration(), m_to); }

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeIn::FadeIn(float duration) : FadeTo(duration, 255) {}

// The base call stores the node's current opacity in m_from, so the 0 has to be assigned after it.
// The node itself keeps its opacity until the first update.
void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    m_from = 0;
}

// Without this override a copy would be a plain FadeTo to 255, which starts from the node's
// present opacity instead of 0.
FadeIn* FadeIn::copy() const { return create(getDuration()); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

FadeOut::FadeOut(float duration) : FadeTo(duration, 0) {}

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    m_from = 255;
}

FadeOut* FadeOut::copy() const { return create(getDuration()); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

// ---- TintTo, TintBy

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return autoreleased(new TintTo(duration, {red, green, blue}));
}

TintTo::TintTo(float duration, const Color3B& color) : m_to(color) { initWithDuration(duration); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read again at every start, so an action that is run twice begins its second run from the
    // colour the node has by then.
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor({toByte(interpolate(m_from.r, m_to.r, t)), toByte(interpolate(m_from.g, m_to.g, t)),
                        toByte(interpolate(m_from.b, m_to.b, t))});
}

TintTo* TintTo::copy() const { return create(getDuration(), m_to.r, m_to.g, m_to.b); }

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return autoreleased(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}

TintBy::TintBy(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
    : m_deltaRed(deltaRed), m_deltaGreen(deltaGreen), m_deltaBlue(deltaBlue) {
    initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(float t) {
    if (!m_target) return;
    // The clamp applies to the written value, not to m_from or the delta. A channel at 200 with a
    // delta of 100 is written as 250 at t = 0.5 and as 255, not 300, at t = 1.
    m_target->setColor({toByte(m_from.r + m_deltaRed * t), toByte(m_from.g + m_deltaGreen * t),
                        toByte(m_from.b + m_deltaBlue * t)});
}

TintBy* TintBy::copy() const { return create(getDuration(), m_deltaRed, m_deltaGreen, m_deltaBlue); }

// Restores the earlier colour only where no channel was clamped: 200 plus 100 stops at 255, and
// the reverse then ends on 155.
TintBy* TintBy::reverse() const {
    return create(getDuration(), static_cast<int16_t>(-m_deltaRed), static_cast<int16_t>(-m_deltaGreen),
                  static_cast<int16_t>(-m_deltaBlue));
}

// ---- Blink

Blink* Blink::create(float duration, unsigned times) { return autoreleased(new Blink(duration, times)); }

Blink::Blink(float duration, unsigned times) : m_times(times) { initWithDuration(duration); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_wasVisible = target->isVisible();
}

void Blink::update(float t) {
    // With no blinks the node is left alone; this also keeps the division below from dividing by
    // zero.
    if (!m_target || m_times == 0) return;
    const float slice = 1.0f / static_cast<float>(m_times);
    // With 2 blinks a slice is 0.5: t = 0.1 hides the node, t = 0.3 is past 0.25 and shows it, t =
    // 0.6 leaves 0.1 and hides it again. At t = 1 the remainder is 0, which means hidden, so
    // stop() has to put the visibility back.
    m_target->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    // Must precede the base stop(), after which the target is forgotten.
    if (m_target) m_target->setVisible(m_wasVisible);
    ActionInterval::stop();
}

Blink* Blink::copy() const { return create(getDuration(), m_times); }

}  // namespace eng
