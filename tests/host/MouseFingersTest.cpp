/*
 * Drives a mouse-to-finger translator with motions and button presses and checks the exact
 * sequence of finger events it emits. The fixture's callback turns each event into a text such as
 * "down 0 10,20" and appends it to a shared log. Each test compares the whole log at its end, so a
 * surplus event fails it as surely as a missing one.
 */
#include "host/MouseFingers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::MouseFingers;
using Kind = host::InputEvent::Kind;

class MouseFingersTest : public ::testing::Test {
protected:
    MouseFingers mouse{[this](Kind kind, int finger, const eng::Point& p) {
        // Indexed by the numeric value of Kind, so the order here must match the enumerators.
        static const char* names[] = {"down", "move", "up"};
        log.push_back(std::string(names[static_cast<int>(kind)]) + " " + std::to_string(finger) + " " +
                      std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }};
    std::vector<std::string> log;
};

TEST_F(MouseFingersTest, TheLeftButtonIsOneFinger) {
    mouse.motion({5, 5});  // no button: no finger
    mouse.buttonDown({10, 20}, false);
    mouse.motion({15, 25});
    mouse.buttonUp({16, 26});
    // A second release with no press between adds nothing to the log.
    mouse.buttonUp({16, 26});
    EXPECT_EQ(log, (std::vector<std::string>{"down 0 10,20", "move 0 15,25", "up 0 16,26"}));
}

TEST_F(MouseFingersTest, WithTheModifierASecondFingerMirrorsThePointerAroundThePressPoint) {
    mouse.buttonDown({100, 100}, true);
    mouse.motion({100, 100});  // the two would stand on one point: the second waits
    // The mirror is twice the press point less the pointer: 2*100 - 110 = 90, so finger 1 goes
    // down at 90,100.
    mouse.motion({110, 100});
    mouse.motion({100, 120});
    mouse.buttonUp({100, 130});
    EXPECT_EQ(log, (std::vector<std::string>{"down 0 100,100", "move 0 100,100", "move 0 110,100", "down 1 90,100",
                                             "move 0 100,120", "move 1 100,80", "up 0 100,130", "up 1 100,70"}));
}

TEST_F(MouseFingersTest, AfterAResetTheButtonStartsAfresh) {
    mouse.buttonDown({1, 1}, true);
    mouse.motion({5, 1});
    // The reset itself reports no "up" for the two fingers still down, and the motion and release
    // after it stay silent too.
    mouse.reset();
    mouse.motion({6, 1});
    mouse.buttonUp({6, 1});
    mouse.buttonDown({2, 2}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"down 0 1,1", "move 0 5,1", "down 1 -3,1", "down 0 2,2"}));
}

}  // namespace
