#pragma once

#include <vector>

#include "engine/base/Geometry.h"

// Where the drops of a jam stroke fall: one every `spacing` points along
// the path the nozzle takes, step after step. The distance since the last
// drop is carried from one step to the next, so the spacing holds however
// short the steps are (a slow stroke lays no more drops than a fast one);
// a new stroke lays its first drop where it starts.
class JamTrail {
public:
    explicit JamTrail(float spacing) : m_spacing(spacing) {}

    // Appends to `drops` the drop points of the step from `from` to `to`.
    void step(const eng::Point& from, const eng::Point& to, std::vector<eng::Point>& drops);
    // The next step starts a new stroke.
    void breakStroke() { m_toNextDrop = 0; }

private:
    float m_spacing;
    // Along the path, from the end of the last step to the next drop.
    float m_toNextDrop = 0;
};
