#pragma once

#include <map>
#include <string>
#include <utility>

namespace eng {

class SkeletonAnimation;
class SkeletonData;

// How long a change from one animation to another blends the two, per
// ordered pair, with a default for the other pairs (0: switch at once).
class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& data) : m_data(&data) {}

    const SkeletonData& getSkeletonData() const { return *m_data; }
    // False, with a log line, when either name is not an animation of the data.
    bool setMix(const std::string& from, const std::string& to, float duration);
    void setMix(const SkeletonAnimation* from, const SkeletonAnimation* to, float duration);
    float getMix(const SkeletonAnimation* from, const SkeletonAnimation* to) const;
    void setDefaultMix(float duration) { m_defaultMix = duration; }
    float getDefaultMix() const { return m_defaultMix; }

private:
    const SkeletonData* m_data;
    std::map<std::pair<const SkeletonAnimation*, const SkeletonAnimation*>, float> m_mixes;
    float m_defaultMix = 0;
};

}  // namespace eng
