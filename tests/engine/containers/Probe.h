#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace testsupport {

// An engine object that reports its destruction, and may run a last action
// from its destructor.
class Probe : public eng::Ref {
public:
    explicit Probe(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Probe() override {
        if (onDestroy) onDestroy();
        if (m_destroyed) *m_destroyed = true;
    }
    std::function<void()> onDestroy;

private:
    bool* m_destroyed;
};

// Drains the autorelease pool after each test, as the frame loop would.
class PoolTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }
};

}  // namespace testsupport
