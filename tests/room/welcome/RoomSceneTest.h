#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "room/welcome/Welcome.h"
#include "shell/save/GuestInfo.h"
#include "tests/room/support/RoomControlsTest.h"

class GuestModel;

namespace roomtest {

// The room scene as the player meets it, on the manual clock over the
// stand-in set: a fresh save, user defaults and game state, the room built
// by its registered entry and entered as the running scene.
class RoomSceneTest : public RoomControlsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws every frame from now on, on the tests' headless GL context (for
    // captures and screenshots); until the test ends.
    void useGraphics();
    // Builds the room in the form and runs it as the scene, entered and past
    // its first frame.
    Welcome* enterRoom(bool firstEntry);
    // Time passes in frames of 1/60 s.
    static void advance(double seconds);
    // A tap at the node's centre, where it stands on screen.
    static void tapNode(const eng::Node* node);
    // A drag of the finger from one design point to another over `seconds`
    // in frames of 1/60 s, then the finger lifts.
    static void drag(const eng::Point& from, const eng::Point& to, double seconds);

    // A row in the guest table, as an activity leaves it.
    static void addGuestRow(const std::string& key, int model, int chair, const std::string& wish, int state);
    // The guests standing in the room layout.
    std::vector<GuestModel*> guests() const;
    // The room's plate of the number.
    class Plate* plate(int n) const;
    float roomX() const;
    // Within a hundredth of a point.
    static ::testing::AssertionResult samePlace(const eng::Point& a, const eng::Point& b);

    Welcome* room = nullptr;

private:
    bool m_graphics = false;
};

}  // namespace roomtest
