#pragma once

#include <atomic>
#include <cstdint>

namespace eng {

// The one clock behind everything that tells time: frame deltas, timers,
// actions and the millisecond readings of game code. Real (monotonic) by
// default; tests and fixed-step runs switch it to manual and advance it.
class Clock {
public:
    static Clock& shared();

    // Seconds on a monotonic scale; never goes back.
    double now() const;
    int64_t milliseconds() const;
    int64_t microseconds() const;

    // Manual mode starts at `start` seconds and moves only through advance().
    void useManual(double start = kManualStart);
    void useReal();
    bool isManual() const { return m_manual.load(); }
    void advance(double seconds);

    static constexpr double kManualStart = 100000.0;

private:
    Clock() = default;
    std::atomic<bool> m_manual{false};
    // Nanoseconds, so that frames of 1/30 or 1/60 s add up to whole seconds
    // within kTimeEpsilon.
    std::atomic<int64_t> m_manualNanos{0};
};

// Sums of frame times carry rounding: a timer or action this close to its
// time counts as due.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace eng
