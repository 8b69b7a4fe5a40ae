/*
 * Derives one scale and one viewport from the frame size and the requested design size, and works
 * them out again when a setter accepts a change; the conversions then only read them. Touches are
 * kept by platform id in m_touches: a begin adds one, a move updates it, an end or cancel removes
 * it. Each report is passed on to the director's touch dispatcher as the list of touches it really
 * concerned.
 */
#include "engine/director/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace eng {

// The Director constructor builds this object before shared() has stored its pointer, so nothing
// called from here may use Director::shared(): it would start building another director.
GLView::GLView() : m_frameSize(1363, 768), m_requestedDesignSize(1363, 768), m_designSize(1363, 768) {
    updateDesignResolution();
}

void GLView::setFrameSize(float width, float height) {
    m_frameSize = {width, height};
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        logPrint(LogPriority::Error, "engine", "design size %.0f x %.0f ignored", width, height);
        return;
    }
    m_requestedDesignSize = {width, height};
    m_policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // A frame without area, as from a minimised window, keeps the last scale and viewport. A scale
    // of zero would break the conversions, which divide by it.
    if (m_frameSize.width <= 0 || m_frameSize.height <= 0) return;
    // Starts from the size asked for, not the last adjusted one, so that repeated frame changes do
    // not pile up rounding.
    m_designSize = m_requestedDesignSize;
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    // Take a 960 x 640 design in a 1920 x 1080 frame: the scales are 2 and 1.6875. NoBorder uses 2
    // for both, ShowAll 1.6875. FixedHeight uses 1.6875 and widens the design to 1138 points;
    // FixedWidth uses 2 and makes it 540 points high.
    switch (m_policy) {
        case ResolutionPolicy::ExactFit: break;
        case ResolutionPolicy::NoBorder: m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY); break;
        case ResolutionPolicy::ShowAll: m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY); break;
        case ResolutionPolicy::FixedHeight:
            m_scaleX = m_scaleY;
            // Rounded up so that the design never falls short of the frame: 1920 / 1.6875 is
            // 1137.8, and 1138 points cover 1920.4 pixels.
            m_designSize.width = std::ceil(m_frameSize.width / m_scaleX);
            break;
        case ResolutionPolicy::FixedWidth:
            m_scaleY = m_scaleX;
            m_designSize.height = std::ceil(m_frameSize.height / m_scaleY);
            break;
    }
    const float w = m_designSize.width * m_scaleX;
    const float h = m_designSize.height * m_scaleY;
    // Centred in the frame. In the example ShowAll gives x = 150, a bar on each side, and NoBorder
    // gives y = -100, with 100 pixels cut off at top and bottom.
    m_viewPort = Rect((m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h);
}

Size GLView::getVisibleSize() const {
    // In the NoBorder example 960 x 540 of the 960 x 640 points can be seen, and
    // getVisibleOrigin() gives (0, 50).
    if (m_policy == ResolutionPolicy::NoBorder) return {m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY};
    return m_designSize;
}

Point GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        const Size visible = getVisibleSize();
        return {(m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2};
    }
    return {};
}

// The y axis is flipped over the whole frame before the viewport offset comes off. In the ShowAll
// example pixel (150, 1080) becomes (0, 0) and (960, 540) becomes (480, 320). A touch on a bar
// gives a point outside the design area.
Point GLView::convertViewToGL(const Point& p) const {
    const float x = (p.x - m_viewPort.origin.x) / m_scaleX;
    const float y = (m_frameSize.height - p.y - m_viewPort.origin.y) / m_scaleY;
    return {x, y};
}

Rect GLView::convertDesignRectToPixels(const Rect& r) const {
    return {r.origin.x * m_scaleX + m_viewPort.origin.x, r.origin.y * m_scaleY + m_viewPort.origin.y,
            r.size.width * m_scaleX, r.size.height * m_scaleY};
}

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    TouchSet began;
    for (int i = 0; i < count; ++i) {
        if (m_touches.count(ids[i])) {
            logPrint(LogPriority::Warn, "engine", "touch %d began twice; the second report is ignored", ids[i]);
            continue;
        }
        RefPtr<Touch> touch = RefPtr<Touch>::adopt(new Touch(ids[i]));
        touch->setTouchInfo(xs[i], ys[i]);
        // The map owns the touch while its finger is down; the list handed out gets the plain
        // pointer.
        m_touches[ids[i]] = touch;
        began.push_back(touch.get());
    }
    Director::shared()->getTouchDispatcher()->touchesBegan(began);
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    TouchSet moved;
    for (int i = 0; i < count; ++i) {
        auto it = m_touches.find(ids[i]);
        // An id that is not down is passed over, for instance one that cancelAllTouches() has
        // already ended.
        if (it == m_touches.end()) continue;
        it->second->setTouchInfo(xs[i], ys[i]);
        moved.push_back(it->second.get());
    }
    Director::shared()->getTouchDispatcher()->touchesMoved(moved);
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouchesFinish(count, ids, xs, ys, false);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouchesFinish(count, ids, xs, ys, true);
}

void GLView::handleTouchesFinish(int count, const int ids[], const float xs[], const float ys[], bool cancelled) {
    TouchSet finished;
    std::vector<RefPtr<Touch>> keep;  // alive until the callbacks are done
    for (int i = 0; i < count; ++i) {
        auto it = m_touches.find(ids[i]);
        if (it == m_touches.end()) continue;
        it->second->setTouchInfo(xs[i], ys[i]);
        finished.push_back(it->second.get());
        keep.push_back(it->second);
        // Taken out before the callbacks, so activeTouchCount() no longer counts it there and its
        // id is free to begin again.
        m_touches.erase(it);
    }
    TouchDispatcher* dispatcher = Director::shared()->getTouchDispatcher();
    if (cancelled) {
        dispatcher->touchesCancelled(finished);
    } else {
        dispatcher->touchesEnded(finished);
    }
}

void GLView::cancelAllTouches() {
    // The ids and last positions are copied first, because finishing the touches erases them from
    // the map this loop walks.
    std::vector<int> ids;
    std::vector<float> xs, ys;
    for (const auto& [id, touch] : m_touches) {
        ids.push_back(id);
        xs.push_back(touch->getLocationInView().x);
        ys.push_back(touch->getLocationInView().y);
    }
    if (!ids.empty()) handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
}

}  // namespace eng
