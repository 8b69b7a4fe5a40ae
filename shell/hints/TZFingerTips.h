#pragma once

#include "shell/hints/TZTips.h"

// A hint for a pointing-finger picture: the finger, hidden until the first
// showing, fades in at its remembered place, waits, slides by an offset,
// fades out and waits again, over and over.
class TZFingerTips : public TZTips {
public:
    // An autoreleased finger hint, or null for a null finger.
    static TZFingerTips* createWithFinger(eng::Node* finger);

    // Remembers the finger as a hint target does, then hides it.
    virtual bool initWithFinger(eng::Node* finger);
    void showMoveLineTips(eng::Node* node) override;

    // Move-line mode: wait `delay` seconds, slide by `offset` in `moveTime`.
    void setInfoForMoveLine(const eng::Point& offset, float delay, float moveTime);

private:
    TZFingerTips() = default;

    eng::Point m_moveOffset;
    float m_moveTime = 0;
    float m_moveDelay = 0;
};
