#pragma once

#include <map>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/touch/Touch.h"

namespace eng {

// How the design size is fitted into the frame.
enum class ResolutionPolicy {
    ExactFit,     // stretched to fill, both axes scaled apart
    NoBorder,     // filled, keeping the aspect ratio; the overflow is cut off
    ShowAll,      // all shown, keeping the aspect ratio; bars at the sides
    FixedHeight,  // the design height fills the frame; the design width follows the frame
    FixedWidth,   // the design width fills the frame; the design height follows the frame
};

// The drawing surface as the game sees it: the frame size in pixels, the
// design size in points and the scale and viewport between them. Platform
// touches enter here in pixels and leave as touches in design points.
class GLView {
public:
    GLView();

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy has adjusted it: the window size.
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The part of the frame the design area covers, in pixels.
    const Rect& getViewPortRect() const { return m_viewPort; }

    // Pixels (y down, frame origin top-left) to design points (y up).
    Point convertViewToGL(const Point& viewPoint) const;
    // A rect in design points to frame pixels (y up, as GL wants it).
    Rect convertDesignRectToPixels(const Rect& designRect) const;

    // Platform touch reports, in pixels.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    // Fingers that are down now.
    size_t activeTouchCount() const { return m_touches.size(); }
    // Cancels every finger that is down (the surface went away).
    void cancelAllTouches();

private:
    void updateDesignResolution();
    void handleTouchesFinish(int count, const int ids[], const float xs[], const float ys[], bool cancelled);

    Size m_frameSize;
    Size m_requestedDesignSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewPort;
    std::map<int, RefPtr<Touch>> m_touches;
};

}  // namespace eng
