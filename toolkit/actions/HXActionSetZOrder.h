/*
 * Holds one integer from creation until update applies it to the node running the action.
 */
#pragma once

#include "engine/actions/Action.h"

// Sets the target's z-order.
class HXActionSetZOrder : public eng::ActionInstant {
public:
    static HXActionSetZOrder* create(int zOrder);
    HXActionSetZOrder* copy() const override;
    void update(float time) override;

private:
    int m_zOrder = 0;
};
