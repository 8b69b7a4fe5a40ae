#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Sets a sprite's horizontal flip at once.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    FlipX* copy() const override { return create(m_flip); }
    FlipX* reverse() const override { return create(!m_flip); }
    void update(float time) override;

private:
    FlipX() = default;
    bool m_flip = false;
};

// Sets a sprite's vertical flip at once.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    FlipY* copy() const override { return create(m_flip); }
    FlipY* reverse() const override { return create(!m_flip); }
    void update(float time) override;

private:
    FlipY() = default;
    bool m_flip = false;
};

}  // namespace eng
