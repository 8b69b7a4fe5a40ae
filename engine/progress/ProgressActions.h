#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Moves a progress timer's percentage from one value to another over a
// duration; ProgressTo starts from the timer's percentage at the start.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo* copy() const override;
    ProgressFromTo* reverse() const override;
    void update(float time) override;

private:
    ProgressFromTo() = default;
    float m_from = 0, m_to = 0;
};

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    ProgressTo* copy() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    ProgressTo() = default;
    float m_from = 0, m_to = 0;
};

}  // namespace eng
