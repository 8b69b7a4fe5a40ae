#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

// Along which axes a shake moves its target.
enum shakeMode : int {
    kShakeAlongX = 0,
    kShakeAlongY = 1,
    kShakeAlongBoth = 2,  // any value but 0 and 1
};

// Jitters its target around the position it had when the action started,
// by whole steps from -strength up to strength - 1 in each frame, and puts
// it back there when the action ends or is stopped. Starting it seeds the
// game's shared random generator (rand) with the time. A strength below 0.5
// leaves the target still.
class ShakeAction : public eng::ActionInterval {
public:
    static ShakeAction* create(float duration, float strength, shakeMode mode);
    bool initWith(float duration, float strength, shakeMode mode);

    void startWithTarget(eng::Node* target) override;
    void update(float progress) override;
    void stop() override;
    ShakeAction* copy() const override;
    ShakeAction* reverse() const override { return copy(); }

private:
    ShakeAction() = default;

    eng::Point m_startPosition;
    float m_strength = 0;
    shakeMode m_mode = kShakeAlongX;
};
