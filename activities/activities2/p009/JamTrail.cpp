// The drop points of a jam stroke (see JamTrail.h).
#include "activities/activities2/p009/JamTrail.h"

void JamTrail::step(const eng::Point& from, const eng::Point& to, std::vector<eng::Point>& drops) {
    const eng::Point path = to - from;
    const float length = path.length();
    float at = m_toNextDrop;
    if (length > 0 && m_spacing > 0) {
        const eng::Point along = path * (1 / length);
        for (; at <= length; at += m_spacing) drops.push_back(from + along * at);
    } else if (at == 0) {
        // A stroke that begins standing still: its first drop, once.
        drops.push_back(from);
        at = m_spacing;
    }
    m_toNextDrop = at - length;
}
