#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// Scales the node from its scale at the start to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* copy() const override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY);

    Point m_end;  // x and y scales
    Point m_start;
};

// Multiplies the node's scales by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* copy() const override;
    // Divides by the factors; none when a factor is 0.
    ScaleBy* reverse() const override;

private:
    ScaleBy(float duration, float factorX, float factorY);
    Point m_factor;
};

// Turns the node to an angle in degrees (clockwise) the short way round,
// at most half a turn, and ends with exactly that angle as its rotation.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* copy() const override;

private:
    RotateTo(float duration, float degrees);

    float m_end;
    float m_start = 0;
    float m_turn = 0;
};

// Turns the node by an angle in degrees (clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* copy() const override;
    RotateBy* reverse() const override;

private:
    RotateBy(float duration, float degrees);

    float m_turn;
    float m_start = 0;
};

// Skews the node to the given x and y skew angles in degrees.
class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo* copy() const override;

protected:
    SkewTo(float duration, float skewX, float skewY);

    Point m_end;
    Point m_start;
};

// Adds to the node's skew angles.
class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);

    void startWithTarget(Node* target) override;
    SkewBy* copy() const override;
    SkewBy* reverse() const override;

private:
    SkewBy(float duration, float deltaX, float deltaY);
    Point m_delta;
};

}  // namespace eng
