#pragma once

#include "engine/actions/ActionTiming.h"

// A delay of random length between two bounds, drawn anew at every start
// (so each repetition inside a repeat waits a new time).
class HXActionDelayTimeRandom : public eng::DelayTime {
public:
    static HXActionDelayTimeRandom* create(float minDuration, float maxDuration);
    HXActionDelayTimeRandom* copy() const override;
    void startWithTarget(eng::Node* target) override;
    // min + a whole number of 0.1 ms below max - min: in [min, max), and min
    // itself when the two are equal.
    float getNewDuration() const;

private:
    HXActionDelayTimeRandom() = default;
    float m_minDuration = 0;
    float m_maxDuration = 0;
};
