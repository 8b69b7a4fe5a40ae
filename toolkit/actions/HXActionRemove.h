#pragma once

#include "engine/actions/Action.h"

// Removes its target from its parent with cleanup (its actions and
// scheduled calls stop), for the end of an action sequence.
class HXActionRemove : public eng::ActionInstant {
public:
    static HXActionRemove* create();
    HXActionRemove* copy() const override;
    void update(float time) override;
};
