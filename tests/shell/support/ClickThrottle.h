#pragma once

#include "engine/base/Clock.h"

namespace shelltest {

// The click throttle (HXUtils::canClick) keeps its last accepted click for
// the process, while every test's manual clock starts again at the same
// time. A test whose clicks must pass moves its clock on first: each call
// lands 1000 s of virtual time beyond the one before, past every click a
// test before it made.
inline void moveClockPastEarlierClicks() {
    static int calls = 0;
    eng::Clock::shared().advance(1000.0 * ++calls);
}

}  // namespace shelltest
