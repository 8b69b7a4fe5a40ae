#pragma once

#include "engine/actions/Action.h"

// Sets the user tag of a target that carries the touch mix-in; other targets
// are left alone.
class HXActionSetUserTag : public eng::ActionInstant {
public:
    static HXActionSetUserTag* create(float tag);
    HXActionSetUserTag* copy() const override;
    void update(float time) override;

private:
    float m_userTagValue = 0;
};
