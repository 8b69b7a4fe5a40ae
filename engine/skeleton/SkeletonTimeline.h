#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/KeyCurve.h"

namespace eng {

class Skeleton;

// The stretch of an animation's time that one application covers.
struct KeyWindow {
    float from = 0;  // where the animation was last applied
    float to = 0;    // where it is now
    // Nothing was applied before: every key up to `to` counts as crossed.
    bool first = true;
    // A loop started over in between: the keys after `from` and those up to
    // `to` were crossed.
    bool wrapped = false;
    // A whole pass or more went by (and the loop started over): every key
    // was crossed.
    bool wholePass = false;

    bool crossed(float keyTime) const {
        if (first) return keyTime <= to;
        if (wholePass) return true;
        if (wrapped) return keyTime > from || keyTime <= to;
        return keyTime > from && keyTime <= to;
    }
};

// One keyed property of an animation.
class SkeletonTimeline {
public:
    virtual ~SkeletonTimeline() = default;
    // Poses the skeleton at `window.to`. `alpha` blends from the pose the
    // skeleton has (0) to the keyed one (1). `cursor` keeps the key found
    // last for the one player, where the next search starts: time moves on
    // a little each frame, so the key is mostly the same or the next.
    virtual void apply(Skeleton& skeleton, const KeyWindow& window, float alpha, uint32_t& cursor) const = 0;
    // The time of the last key.
    virtual float getDuration() const = 0;
};

// Keys whose values ease into the next key along a curve.
class CurveTimeline : public SkeletonTimeline {
public:
    float getDuration() const override { return m_times.empty() ? 0 : m_times.back(); }

protected:
    // `curves[i]` leads from key i to key i + 1 (the last one is unused).
    CurveTimeline(std::vector<float> times, std::vector<KeyCurve> curves);
    // The key at or before `time` and the eased fraction of the way to the
    // next one (0 on and after the last key); false before the first key.
    // The search starts at `cursor` and leaves the key there.
    bool locate(float time, uint32_t& cursor, size_t& key, float& percent) const;

    std::vector<float> m_times;
    std::vector<KeyCurve> m_curves;
    // 1 / (time of key i + 1 - time of key i); 0 for keys at one time.
    std::vector<float> m_inverseSpans;
};

// Bone rotation in degrees, added to the setup rotation; turns the short way.
class RotateTimeline : public CurveTimeline {
public:
    RotateTimeline(int boneIndex, std::vector<float> times, std::vector<KeyCurve> curves, std::vector<float> angles);
    void apply(Skeleton& skeleton, const KeyWindow& window, float alpha, uint32_t& cursor) const override;

private:
    int m_bone;
    std::vector<float> m_angles;
};

// A bone's x and y: added to the setup position (translate) or multiplying
// the setup scale (scale).
class BoneVectorTimeline : public CurveTimeline {
public:
    enum class Property { Translate, Scale };
    BoneVectorTimeline(Property property, int boneIndex, std::vector<float> times, std::vector<KeyCurve> curves,
                       std::vector<float> xs, std::vector<float> ys);
    void apply(Skeleton& skeleton, const KeyWindow& window, float alpha, uint32_t& cursor) const override;

private:
    Property m_property;
    int m_bone;
    std::vector<float> m_xs, m_ys;
};

// A slot's colour.
class ColorTimeline : public CurveTimeline {
public:
    ColorTimeline(int slotIndex, std::vector<float> times, std::vector<KeyCurve> curves, std::vector<Color4F> colors);
    void apply(Skeleton& skeleton, const KeyWindow& window, float alpha, uint32_t& cursor) const override;

private:
    int m_slot;
    std::vector<Color4F> m_colors;
};

// A slot's attachment, switched when a key is crossed, so an attachment set
// by hand stays until the animation reaches its next key for that slot. An
// empty name leaves the slot empty.
class AttachmentTimeline : public SkeletonTimeline {
public:
    AttachmentTimeline(int slotIndex, std::vector<float> times, std::vector<std::string> names);
    void apply(Skeleton& skeleton, const KeyWindow& window, float alpha, uint32_t& cursor) const override;
    float getDuration() const override { return m_times.back(); }

private:
    int m_slot;
    std::vector<float> m_times;
    std::vector<std::string> m_names;
};

// The order slots are drawn in, switched when a key is crossed. An empty
// order means the setup order.
class DrawOrderTimeline : public SkeletonTimeline {
public:
    DrawOrderTimeline(std::vector<float> times, std::vector<std::vector<int>> orders);
    void apply(Skeleton& skeleton, const KeyWindow& window, float alpha, uint32_t& cursor) const override;
    float getDuration() const override { return m_times.back(); }

private:
    std::vector<float> m_times;
    std::vector<std::vector<int>> m_orders;
};

}  // namespace eng
