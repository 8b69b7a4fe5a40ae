#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The engine's seedable random source (particles, randomised actions).
class Random {
public:
    static Random& shared();

    void seed(uint32_t value);
    uint32_t next();
    // Uniform in [low, high], both included.
    int nextInt(int low, int high);
    // Uniform in [0, 1).
    float nextFloat();
    // Uniform in [-1, 1).
    float nextSigned();

private:
    Random();
    std::mt19937 m_engine;
};

}  // namespace eng
