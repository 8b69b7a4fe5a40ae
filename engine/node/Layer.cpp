/*
 * Connects a full-window node to touch and key input, and adds two coloured fills. The input
 * setters store their value at once but reach a dispatcher only while the layer is running;
 * onEnter and onExit register and unregister according to the stored flags. LayerColor keeps its
 * fill in the node's own colour and opacity, and LayerGradient adds a start and an end colour that
 * cornerColors blends for each corner.
 */
#include "engine/node/Layer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace eng {

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleasedIfInit(layer, layer->init());
}

bool Layer::init() {
    // The position places the lower-left corner, while scale and rotation still work about the
    // centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::shared()->getTouchDispatcher();
    if (m_touchMode == TouchMode::AllAtOnce) {
        dispatcher->addStandardDelegate(this, m_touchPriority);
    } else {
        dispatcher->addTargetedDelegate(this, m_touchPriority, true);
    }
}

// One call serves both modes, so setTouchMode can store the new mode before the old registration
// is removed.
void Layer::unregisterTouch() { Director::shared()->getTouchDispatcher()->removeDelegate(this); }

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    if (!m_running) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode == mode) return;
    m_touchMode = mode;
    if (m_touchEnabled && m_running) {
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority) return;
    m_touchPriority = priority;
    // A layer that is not registered just keeps the value; onEnter will pass it on.
    if (m_touchEnabled && m_running) {
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!m_running) return;
    KeypadDispatcher* keypad = Director::shared()->getKeypadDispatcher();
    if (enabled) {
        keypad->addDelegate(this);
    } else {
        keypad->removeDelegate(this);
    }
}

void Layer::onEnter() {
    // Comes before Node::onEnter, so the layer is registered by the time its children's hooks run.
    if (m_touchEnabled) registerWithTouchDispatcher();
    Node::onEnter();
    if (m_keypadEnabled) Director::shared()->getKeypadDispatcher()->addDelegate(this);
}

void Layer::onExit() {
    if (m_touchEnabled) unregisterTouch();
    if (m_keypadEnabled) Director::shared()->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

// Claims no touch unless a subclass overrides it.
bool Layer::ccTouchBegan(Touch*, Event*) { return false; }

// ---- LayerColor

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    return autoreleasedIfInit(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::shared()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return autoreleasedIfInit(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    const Size win = Director::shared()->getWinSize();
    return initWithColor(Color4B{0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // With no parent yet, the displayed values equal the layer's own; addChild works them out
    // again under the parent.
    m_color = m_displayedColor = {color.r, color.g, color.b};
    m_opacity = m_displayedOpacity = color.a;
    setContentSize({width, height});
    return true;
}

// ---- LayerGradient

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    // Straight down: the start colour is at the top and the end colour at the bottom.
    return create(start, end, {0, -1});
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Point& vector) {
    auto* layer = new LayerGradient();
    return autoreleasedIfInit(layer, layer->initWithColors(start, end, vector));
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end, const Point& vector) {
    m_startColor = {start.r, start.g, start.b};
    m_endColor = {end.r, end.g, end.b};
    m_startOpacity = start.a;
    m_endOpacity = end.a;
    m_vector = vector;
    const Size win = Director::shared()->getWinSize();
    // The base gets full opacity because cornerColors multiplies each corner's opacity by it:
    // passing a start.a of 128 would count it twice and give about 64 at the start.
    return LayerColor::initWithColor(Color4B{start.r, start.g, start.b, 255}, win.width, win.height);
}

void LayerGradient::cornerColors(Color4B corners[4]) const {
    const float length = m_vector.length();
    // A zero vector has no direction and would divide by zero, so it counts as straight down.
    const Point u = length > 0 ? Point(m_vector.x / length, m_vector.y / length) : Point(0, -1);
    // The layer as the square [-1, 1] x [-1, 1]; a corner's share of the end
    // colour grows along the vector. Compressed: the corners farthest back
    // and forward get the pure colours; otherwise the circle through the
    // corners does.
    const float reach = m_compressed ? std::fabs(u.x) + std::fabs(u.y) : std::sqrt(2.0f);
    const Point cornerDirections[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const float opacityScale = m_displayedOpacity / 255.0f;
    for (int i = 0; i < 4; ++i) {
        // For the vector 0, -1 with compression, reach is 1: the bottom corners get t = 0.5 + 1 /
        // 2 = 1 and the top ones 0. Without compression reach is about 1.414, which gives about
        // 0.85 and 0.15.
        const float t = std::clamp(0.5f + cornerDirections[i].dot(u) / (2 * reach), 0.0f, 1.0f);
        auto mix = [t](float a, float b) { return a + (b - a) * t; };
        // Adding 0.5 rounds to the nearest value, and the clamp brings 255.5 back into a byte's
        // range.
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
        corners[i] = {byte(mix(m_startColor.r, m_endColor.r)), byte(mix(m_startColor.g, m_endColor.g)),
                      byte(mix(m_startColor.b, m_endColor.b)),
                      byte(mix(m_startOpacity, m_endOpacity) * opacityScale)};
    }
}

}  // namespace eng
