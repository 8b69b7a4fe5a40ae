/*
 * Reads time from the steady clock or from an atomic nanosecond counter, as m_manual says at each
 * call.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace eng {

Clock& Clock::shared() {
    static Clock clock;
    return clock;
}

int64_t Clock::microseconds() const {
    if (m_manual.load()) return m_manualNanos.load() / 1000;
    using namespace std::chrono;
    return duration_cast<std::chrono::microseconds>(steady_clock::now().time_since_epoch()).count();
}

double Clock::now() const {
    if (m_manual.load()) return static_cast<double>(m_manualNanos.load()) / 1e9;
    return static_cast<double>(microseconds()) / 1e6;
}

int64_t Clock::milliseconds() const { return microseconds() / 1000; }

void Clock::useManual(double start) {
    // The start is stored before the flag, so a reader that sees manual mode does not see an older
    // time.
    m_manualNanos.store(static_cast<int64_t>(start * 1e9));
    m_manual.store(true);
}

void Clock::useReal() { m_manual.store(false); }

void Clock::advance(double seconds) {
    // Adding 0.5 rounds to the nearest nanosecond: 1/60 s gives 16666667, not 16666666. Zero and
    // negative steps are ignored, so time cannot go back.
    if (seconds > 0) m_manualNanos.fetch_add(static_cast<int64_t>(seconds * 1e9 + 0.5));
}

}  // namespace eng
