#pragma once

#include "engine/actions/Action.h"

// Stops the sound effect with the id that HXUtils::playEffect gave.
class HXActionStopEffect : public eng::ActionInstant {
public:
    static HXActionStopEffect* create(unsigned effectId);
    HXActionStopEffect* copy() const override;
    void update(float time) override;

private:
    unsigned m_effectId = 0;
};
