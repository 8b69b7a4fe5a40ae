#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

namespace eng {
class Scene;
}

namespace testsupport {

// A fixture that starts every test with a fresh director on the manual
// clock: a 1363 x 768 frame with the same design size, fixed height. A test
// fails on a fault line of the game's wiring (eng::logFault) it did not
// declare it expects, and with failOnErrorLines on any Error line.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An Error line containing `fragment` is expected: it fails nothing.
    void expectErrorLine(const std::string& fragment) { m_expectedErrors.push_back(fragment); }
    // From now on every unexpected Error line fails the test, not only faults.
    void failOnErrorLines() { m_failOnErrors = true; }
    // The lines logged since the test began.
    const eng::LogCapture& logLines() const { return *m_log; }

    // Advances the clock by `dt` and runs one frame, `count` times.
    static void stepFrames(int count, double dt = 1.0 / 60);
    // Lets `seconds` pass in equal frames of at most 1/10 s, the longest the
    // director hands on.
    static void stepTime(double seconds);
    // A running scene for the test to build in (already entered).
    static eng::Scene* runScene();

    // Fingers in design points (converted to the frame's pixels).
    static void touchBegin(int id, const eng::Point& at);
    static void touchMove(int id, const eng::Point& to);
    static void touchEnd(int id, const eng::Point& at);
    static void touchCancel(int id, const eng::Point& at);
    static eng::Point designToPixels(const eng::Point& design);

private:
    void failOnUnexpectedLines() const;

    std::unique_ptr<eng::LogCapture> m_log;
    std::vector<std::string> m_expectedErrors;
    bool m_failOnErrors = false;
};

}  // namespace testsupport
