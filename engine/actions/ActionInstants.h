#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float) override;
    Show* copy() const override;
    ActionInstant* reverse() const override;  // a hide

private:
    Show() = default;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float) override;
    Hide* copy() const override;
    ActionInstant* reverse() const override;  // a show

private:
    Hide() = default;
};

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float) override;
    ToggleVisibility* copy() const override;

private:
    ToggleVisibility() = default;
};

// Puts the node at a point.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float) override;
    Place* copy() const override;

private:
    explicit Place(const Point& position) : m_position(position) {}
    Point m_position;
};

// Removes the node from its parent, by default with cleanup (its actions,
// this one's sequence among them, and its scheduled calls stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float) override;
    RemoveSelf* copy() const override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}
    bool m_cleanup;
};

}  // namespace eng
