#pragma once

#include "engine/actions/Action.h"

// Enables or disables a target that carries the touch mix-in; other targets
// are left alone.
class HXActionSetEnabled : public eng::ActionInstant {
public:
    static HXActionSetEnabled* create(bool enabled, bool recursive);
    HXActionSetEnabled* copy() const override;
    void update(float time) override;

private:
    bool m_enabledValue = true;
    bool m_recursiveValue = false;
};
