/*
 * Builds frame animations and copies them forwards or backwards. Frames enter through addFrame(),
 * which keeps the running total of delay units that durations are computed from. Factories return
 * autoreleased objects, so a caller that keeps one must retain it; an animation holds its frames
 * through RefPtr.
 */
#include "engine/sprites/Animation.h"

#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"

namespace eng {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    auto* f = new AnimationFrame();
    f->m_frame = frame;
    f->m_delayUnits = delayUnits;
    return autoreleased(f);
}

// The clone is a new frame object that refers to the same sprite frame.
AnimationFrame* AnimationFrame::clone() const { return create(m_frame.get(), m_delayUnits); }

Animation* Animation::create() { return autoreleased(new Animation()); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (AnimationFrame* frame : frames) animation->addFrame(frame);
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

// The list and the total must change together, or getDuration() and the frame start shares in
// Animate would be wrong. Null frames are dropped.
void Animation::addFrame(AnimationFrame* frame) {
    if (!frame) return;
    m_frames.emplace_back(frame);
    m_totalDelayUnits += frame->getDelayUnits();
}

// Null is ignored, so a list with gaps yields a shorter animation.
void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) addFrame(AnimationFrame::create(frame, 1));
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(TextureCache::shared()->addImage(file));
    if (!frame) return false;
    addSpriteFrame(frame);
    return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

// The unit total is not copied, because addFrame() adds it up again; copying it as well would
// double it.
Animation* Animation::clone() const {
    Animation* copy = create();
    for (const auto& frame : m_frames) copy->addFrame(frame->clone());
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

// Delays travel with their frames: units 1 and 3 become 3 and 1, and the pass lasts equally long.
Animation* Animation::reversed() const {
    Animation* copy = create();
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it) copy->addFrame((*it)->clone());
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

}  // namespace eng
