/*
 * Stores blend times in a map keyed by an ordered pair of animation pointers. Names are resolved
 * to pointers when a mix is set, so getMix compares addresses, not strings.
 */
#include "engine/skeleton/AnimationStateData.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

bool AnimationStateData::setMix(const std::string& from, const std::string& to, float duration) {
    const SkeletonAnimation* a = m_data->findAnimation(from);
    const SkeletonAnimation* b = m_data->findAnimation(to);
    if (!a || !b) {
        logPrint(LogPriority::Warn, "skeleton", "mix \"%s\" -> \"%s\": no animation \"%s\"", from.c_str(), to.c_str(),
                 a ? to.c_str() : from.c_str());
        return false;
    }
    setMix(a, b, duration);
    return true;
}

void AnimationStateData::setMix(const SkeletonAnimation* from, const SkeletonAnimation* to, float duration) {
    // Overwrites an earlier time for the pair; the reverse direction keeps its own entry or the
    // default.
    m_mixes[{from, to}] = duration;
}

float AnimationStateData::getMix(const SkeletonAnimation* from, const SkeletonAnimation* to) const {
    // Looked up with find, since operator[] would insert a 0 that then hides the default.
    const auto it = m_mixes.find({from, to});
    return it == m_mixes.end() ? m_defaultMix : it->second;
}

}  // namespace eng
