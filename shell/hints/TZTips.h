#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/node/Node.h"

// The kind of a hint.
enum TipMode : int {
    kTipModeMoveLine = 100,  // a finger slides (TZFingerTips)
    kTipModeScale = 101,     // the target pulses
    kTipModeBlink = 103,     // the target blinks
};

// An invisible node that draws the player's attention to another node, its
// target: on a timer it makes the target pulse or blink, optionally playing
// a sound key each time. The scenes on TZBase add it to themselves, keep it
// in a hint slot and end it with unScheduleTips, which puts the target back
// as it was when the hint was made. The target is the node's user object
// (retained). Stands on the engine's actions and scheduler and on the
// shell's keyed sound controller.
class TZTips : public eng::Node {
public:
    // The tag of the action a showing runs on the target: a showing stops
    // the one before it, so overlapping hints never grow the target.
    static constexpr int kShowingActionTag = 7172;

    // An autoreleased hint in pulse mode, or null for a null target.
    static TZTips* createWithTipTarget(eng::Node* target);

    // Remembers the target's scale, visibility and position: as they are,
    // or, while another hint on the same target lives, as that hint
    // remembers them (the target may be mid-pulse).
    virtual bool initWithTipTarget(eng::Node* target);
    // Null when none is set; the key is copied.
    virtual const char* getSoundsKey() const;
    virtual void setSoundsKey(const char* key);
    virtual TipMode getMode() const { return m_mode; }
    virtual void setMode(TipMode mode) { m_mode = mode; }
    virtual float getBlinkDua() const { return m_blinkDuration; }
    virtual void setBlinkDua(float seconds) { m_blinkDuration = seconds; }
    virtual int getBlinkTimes() const { return m_blinkTimes; }
    virtual void setBlinkTimes(int count) { m_blinkTimes = count; }
    virtual float getScaleTime() const { return m_scaleTime; }
    virtual void setScaleTime(float seconds) { m_scaleTime = seconds; }
    // The first showing `delay` seconds from now; with an interval of 0 or
    // -1 only that one (with -1 it never ends), else one every `interval`
    // seconds. The hint must be in the running scene for its timer to run.
    virtual void scheduleTipsInDelay(float delay, float interval);
    // Stops the target's actions, gives back its remembered scale,
    // visibility and position (not its opacity), and removes the hint.
    virtual void unScheduleTips();
    // The timer: one showing on the target, then the sound key.
    virtual void maybeShowTips(float dt);
    // This hint's own move line shows nothing.
    virtual void showMoveLineTips(eng::Node* node);
    virtual void showBlinkTips(eng::Node* node);
    virtual void showScaleTips(eng::Node* node);

    // Blink mode with these values.
    void setBlinkInfos(float duration, int times);
    // Gives the node the remembered visibility (the end of a single blink).
    void blinkDone(eng::Node* node);

    eng::Node* getTipTarget() const;
    float getInterval() const { return m_interval; }

protected:
    TZTips() = default;

    std::optional<std::string> m_soundKey;
    TipMode m_mode = kTipModeScale;
    float m_blinkDuration = 1.0f;
    int m_blinkTimes = 3;
    float m_scaleTime = 0.3f;
    // The target's scale on both axes when the hint was made.
    float m_savedScaleX = 1.0f;
    float m_savedScaleY = 1.0f;
    // The scale the running pulse (this hint's, while m_pulsing) started
    // from: a mirrored or squashed target pulses around it and ends as it
    // began, and a pulse that interrupts it starts from it too.
    float m_pulseBaseX = 1.0f;
    float m_pulseBaseY = 1.0f;
    bool m_pulsing = false;
    bool m_savedVisible = true;
    eng::Point m_savedPosition;
    float m_interval = 0;
};
