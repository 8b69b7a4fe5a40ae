#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

// One finger. Points "in view" are screen pixels with y down, as the platform
// reports them; the plain locations are design points with y up.
class Touch : public Ref {
public:
    explicit Touch(int id);

    int getID() const { return m_id; }

    Point getLocation() const;
    Point getPreviousLocation() const;
    Point getStartLocation() const;
    // Location minus previous location, in design points.
    Point getDelta() const;

    const Point& getLocationInView() const { return m_point; }
    const Point& getPreviousLocationInView() const { return m_previousPoint; }
    const Point& getStartLocationInView() const { return m_startPoint; }

    // The platform's report of where the finger now is, in pixels.
    void setTouchInfo(float x, float y);

private:
    int m_id;
    bool m_started = false;
    Point m_point;
    Point m_previousPoint;
    Point m_startPoint;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Passed along with every touch callback.
class Event {
public:
    explicit Event(TouchPhase phase) : m_phase(phase) {}
    TouchPhase getPhase() const { return m_phase; }

private:
    TouchPhase m_phase;
};

}  // namespace eng
