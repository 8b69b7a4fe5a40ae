#include "engine/base/Random.h"

namespace eng {

Random& Random::shared() {
    static Random random;
    return random;
}

Random::Random() : m_engine(5489u) {}

void Random::seed(uint32_t value) { m_engine.seed(value); }

uint32_t Random::next() { return m_engine(); }

int Random::nextInt(int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(m_engine);
}

float Random::nextFloat() {
    // 24 random bits give every float step in [0, 1) with equal weight.
    return static_cast<float>(m_engine() >> 8) / 16777216.0f;
}

float Random::nextSigned() { return nextFloat() * 2.0f - 1.0f; }

}  // namespace eng
