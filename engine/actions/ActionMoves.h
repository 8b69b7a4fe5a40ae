#pragma once

#include <optional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// A move along a path that starts at the node's position. The "by" moves
// add their path to whatever else moves the node meanwhile (another action,
// a drag), so two of them running together add up; the "to" moves, made with
// their end point, end exactly on it.
class PathMove : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    PathMove(float duration, std::optional<Point> end);
    // Where the node stands at t, relative to its start.
    virtual Point offsetAt(float t) const = 0;
    const Point& startPosition() const { return m_start; }
    const std::optional<Point>& endPosition() const { return m_end; }

private:
    Point m_start;
    Point m_last;
    std::optional<Point> m_end;
};

// Moves the node in a straight line by an offset.
class MoveBy : public PathMove {
public:
    static MoveBy* create(float duration, const Point& delta);

    MoveBy* copy() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy(float duration, const Point& delta, std::optional<Point> end);
    Point offsetAt(float t) const override { return m_delta * t; }

    Point m_delta;
};

// Moves the node in a straight line to a point.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    MoveTo* copy() const override;
    // A move to a point has no reverse.
    MoveBy* reverse() const override { return static_cast<MoveBy*>(ActionInterval::reverse()); }

private:
    MoveTo(float duration, const Point& position);
};

// Moves the node by an offset in `jumps` hops of `height` above the line.
class JumpBy : public PathMove {
public:
    static JumpBy* create(float duration, const Point& delta, float height, unsigned jumps);

    JumpBy* copy() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy(float duration, const Point& delta, float height, unsigned jumps, std::optional<Point> end);
    Point offsetAt(float t) const override;

    Point m_delta;
    float m_height;
    unsigned m_jumps;
};

// Jumps the node to a point.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, unsigned jumps);

    void startWithTarget(Node* target) override;
    JumpTo* copy() const override;
    JumpBy* reverse() const override { return static_cast<JumpBy*>(ActionInterval::reverse()); }

private:
    JumpTo(float duration, const Point& position, float height, unsigned jumps);
};

// A cubic Bezier path: from the node's position, pulled towards two control
// points, to the end point.
struct BezierConfig {
    Point endPosition;
    Point controlPoint1;
    Point controlPoint2;
};

// Follows a Bezier path given relative to the node's start.
class BezierBy : public PathMove {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* copy() const override;
    BezierBy* reverse() const override;

protected:
    BezierBy(float duration, const BezierConfig& config, std::optional<Point> end);
    Point offsetAt(float t) const override;

    BezierConfig m_path;  // relative to the start
};

// Follows a Bezier path given in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* copy() const override;
    BezierBy* reverse() const override { return static_cast<BezierBy*>(ActionInterval::reverse()); }

private:
    BezierTo(float duration, const BezierConfig& config);
    BezierConfig m_absolute;
};

}  // namespace eng
