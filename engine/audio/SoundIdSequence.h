#pragma once

#include <functional>

namespace eng {

// Hands out effect ids: counts up from `first`, wrapping round, and never
// gives 0 (no sound), 0xFFFFFFFF (the toolkit's "nothing played") or an id
// that `inUse` still claims.
class SoundIdSequence {
public:
    explicit SoundIdSequence(unsigned first = 1) : m_next(first) {}
    unsigned next(const std::function<bool(unsigned)>& inUse);

private:
    unsigned m_next;
};

}  // namespace eng
