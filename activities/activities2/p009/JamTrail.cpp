// The drop points of a jam stroke (see JamTrail.h).
#include "activities/activities2/p009/JamTrail.h"

void JamTrail::step(const eng::Point& from, const eng::Point& to, std::vector<eng::Point>& drops) {
    const eng::Point path = to - from;
    const float length = path.length();
    // A nozzle standing still lays nothing until it moves on.
    if (!(length > 0) || !(m_spacing > 0)) return;
    const eng::Point along = path * (1 / length);
    float at = m_toNextDrop;
    for (; at <= length; at += m_spacing) drops.push_back(from + along * at);
    m_toNextDrop = at - length;
}
