#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

class SpriteFrame;
class Texture2D;

// One frame of a frame animation: a sprite frame shown for a number of
// delay units.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    float getDelayUnits() const { return m_delayUnits; }
    AnimationFrame* clone() const;

private:
    AnimationFrame() = default;
    RefPtr<SpriteFrame> m_frame;
    float m_delayUnits = 1;
};

// Frames with a delay per unit and a loop count. One pass lasts the sum of
// the frames' units times the delay per unit.
class Animation : public Ref {
public:
    static Animation* create();
    // Each frame one unit long.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole image of a file as one more frame; false when it cannot be loaded.
    bool addSpriteFrameWithFileName(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float delay) { m_delayPerUnit = delay; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    // When set, the sprite shows what it showed before once the animation ends.
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    float getTotalDelayUnits() const { return m_totalDelayUnits; }
    // One pass, in seconds.
    float getDuration() const { return m_totalDelayUnits * m_delayPerUnit; }

    // The same frames and settings, autoreleased.
    Animation* clone() const;
    // The frames in reverse order, autoreleased.
    Animation* reversed() const;

private:
    Animation() = default;
    void addFrame(AnimationFrame* frame);

    std::vector<RefPtr<AnimationFrame>> m_frames;
    float m_delayPerUnit = 0;
    float m_totalDelayUnits = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace eng
