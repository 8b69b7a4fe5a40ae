/*
 * Steps a wrapping counter past reserved and claimed ids; the loop ends only once inUse leaves
 * some id free.
 */
#include "engine/audio/SoundIdSequence.h"

#include "engine/audio/AudioEngine.h"

namespace eng {

unsigned SoundIdSequence::next(const std::function<bool(unsigned)>& inUse) {
    for (;;) {
        const unsigned id = m_next++;
        if (id == AudioEngine::kNoSound || id == AudioEngine::kInvalidSoundId) continue;
        if (inUse && inUse(id)) continue;
        return id;
    }
}

}  // namespace eng
