/*
 * Checks how a line-based input script turns into a queue of touch, key and screenshot events
 * stamped with frame numbers. The tests parse short texts through one helper, drain a copy of the
 * resulting script through another, and compare the events as compact strings or field by field.
 * The expected numbers rest on a step of one sixtieth of a second, so 0.5 seconds is 30 frames.
 * Other cases cover refused input, waits too long to count, and gestures too long to store move by
 * move.
 */
#include "host/InputScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace {

using host::InputEvent;
using host::InputScript;
using Kind = InputEvent::Kind;

constexpr double kStep = host::HostOptions::kStep;

// A refused text fails the test with the parser's message but does not stop it: the caller goes on
// with an empty script.
InputScript parse(const std::string& text) {
    std::string error;
    std::optional<InputScript> script = InputScript::parse(text, kStep, error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript();
}

// The events the script makes, up to `limit` of them.
std::vector<host::TimedInputEvent> eventsOf(InputScript script, size_t limit = 1000) {
    std::vector<host::TimedInputEvent> out;
    // The script came in by value, so popping leaves the caller's copy unread. The event is copied
    // out before the pop, and the limit is what lets tests look into gestures with billions of
    // moves.
    for (; script.peek() && out.size() < limit; script.pop()) out.push_back(*script.peek());
    return out;
}

// "frame kind finger x,y" per event, points rounded to whole design points.
std::vector<std::string> describe(const InputScript& script) {
    // Indexed by the numeric value of Kind, so the order here must match the enum. The comparison
    // below likewise needs the three finger kinds to come first.
    static const char* names[] = {"down", "move", "up", "back", "menu", "shot"};
    std::vector<std::string> out;
    for (const auto& e : eventsOf(script)) {
        std::string line = std::to_string(e.frame) + " " + names[static_cast<int>(e.event.kind)];
        if (e.event.kind <= Kind::FingerUp) {
            line += " " + std::to_string(e.event.finger) + " " + std::to_string(std::lround(e.event.at.x)) + "," +
                    std::to_string(std::lround(e.event.at.y));
        }
        if (e.event.kind == Kind::Screenshot) line += " " + e.event.file;
        out.push_back(line);
    }
    return out;
}

TEST(InputScript, TapsAndWaitsFollowEachOtherInFrames) {
    const InputScript s = parse("# a comment\n\nwait 0.5\ntap 10 20   # trailing comment\nkey back\nwait 1\nkey menu\n"
                                "screenshot a.png\n");
    // The wait ends at frame 30; the tap presses there and lifts at 31. Keys and screenshots take
    // no time, so back shares frame 31, and one second later menu and the shot share 91.
    EXPECT_EQ(describe(s), (std::vector<std::string>{"30 down 0 10,20", "31 up 0 10,20", "31 back", "91 menu",
                                                     "91 shot a.png"}));
    EXPECT_EQ(s.lastFrame(), 91);
    EXPECT_EQ(s.endFrame(), 91);
    // A wait after the last event is played too.
    EXPECT_EQ(parse("tap 1 1\nwait 2\n").endFrame(), 121);
}

TEST(InputScript, ADragMovesInAStraightLineOverItsTime) {
    const InputScript s = parse("drag 0 0 60 30 0.05\ntap 1 1");
    // 0.05 seconds is 3 frames, so each move covers a third of the way. The finger lifts on the
    // frame of its last move, and the next command starts on that same frame.
    EXPECT_EQ(describe(s), (std::vector<std::string>{"0 down 0 0,0", "1 move 0 20,10", "2 move 0 40,20",
                                                     "3 move 0 60,30", "3 up 0 60,30", "3 down 0 1,1",
                                                     "4 up 0 1,1"}));
    // Half a second unless told otherwise; a zero time still moves once.
    EXPECT_EQ(parse("drag 0 0 10 10").lastFrame(), 30);
    EXPECT_EQ(parse("drag 0 0 10 10 0").lastFrame(), 1);
}

TEST(InputScript, APinchMirrorsTwoFingersAroundItsCentre) {
    const InputScript s = parse("pinch 100 100 20 60 0.0334");
    // The third and fourth numbers are the distance between the fingers, so each sits half of it
    // from the centre: 10, then 20, then 30 over two frames.
    EXPECT_EQ(describe(s), (std::vector<std::string>{"0 down 0 110,100", "0 down 1 90,100", "1 move 0 120,100",
                                                     "1 move 1 80,100", "2 move 0 130,100", "2 move 1 70,100",
                                                     "2 up 0 130,100", "2 up 1 70,100"}));
    // Turning a quarter round while the distance stays.
    const InputScript turn = parse("pinch 0 0 20 20 0.0167 0 90");
    EXPECT_EQ(describe(turn).back(), "1 up 1 0,-10");
}

TEST(InputScript, FingersByIdKeepExactCoordinates) {
    // The last line lifts a finger that was never put down; the parser accepts it, and the largest
    // 32-bit ID survives unchanged.
    const auto events = eventsOf(parse("down 3 12.345678 -4.5\nmove 3 13 -4\nup 2147483647 13 -4"));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event.finger, 3);
    EXPECT_FLOAT_EQ(events[0].event.at.x, 12.345678f);
    EXPECT_FLOAT_EQ(events[0].event.at.y, -4.5f);
    EXPECT_EQ(events[2].event.finger, 2147483647);
}

TEST(InputScript, MistakesNameTheirLine) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"tap 1", "line 1: tap wants X Y"},
        {"wait 1\nwait -1", "line 2: wait wants a time"},
        {"wait soon", "line 1: wait wants a time"},
        {"drag 1 2 3", "line 1: drag wants"},
        {"drag 1 2 3 4 -1", "negative time"},
        {"pinch 0 0 0 10", "fingers apart"},
        {"pinch 0 0 10 20 1 5", "pinch wants"},
        {"key home", "key wants back or menu"},
        {"screenshot", "screenshot wants one file name"},
        {"down 1.5 0 0", "down wants ID X Y"},
        {"move -1 0 0", "move wants ID X Y"},
        {"up 2147483648 0 0", "up wants ID X Y, the ID from 0 to 2147483647"},
        {"down 1e300 0 0", "down wants ID X Y"},
        {"tap nan 1", "tap wants X Y"},
        {"jump 1 2", "unknown command 'jump'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, kStep, error)) << c.text;
        // The reason is only searched for within the message, so wording around it may change
        // without breaking a case.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(InputScript, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/no/such/script.txt", kStep, error));
    EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
}

// Times beyond any run saturate instead of wrapping: what comes after such a
// wait stays after it, and never happens.
TEST(InputScript, EndlessWaitsKeepTheirOrder) {
    // At 60 frames a second, 1e18 seconds is 6e19 frames, beyond a signed 64-bit count. Waits of
    // 1e17 fit singly, at 6e18, but two together do not, so the sum must saturate as well.
    for (const char* text : {"tap 1 1\nwait 1e18\ntap 2 2", "tap 1 1\nwait 1e300\ntap 2 2",
                             "tap 1 1\nwait 1e17\nwait 1e17\ntap 2 2\nwait 1e17\ntap 3 3",
                             "tap 1 1\nwait 1.5e16\nwait 1.5e16\ntap 2 2"}) {
        const auto events = eventsOf(parse(text));
        ASSERT_GE(events.size(), 4u) << text;
        EXPECT_EQ(events[0].frame, 0) << text;
        EXPECT_EQ(events[1].frame, 1) << text;
        for (size_t i = 2; i < events.size(); ++i) {
            EXPECT_GE(events[i].frame, events[i - 1].frame) << text;
            // One frame of slack, since a tap's press may come a frame before its lift at kNever.
            EXPECT_GE(events[i].frame, InputScript::kNever - 1) << text;
        }
        EXPECT_EQ(parse(text).lastFrame(), InputScript::kNever) << text;
    }
}

// A drag or pinch of a billion seconds is read move by move as it goes.
TEST(InputScript, LongDragsAndPinchesMakeTheirMovesAsTheyAreRead) {
    InputScript drag = parse("drag 0 0 600 0 1e9\nscreenshot after.png");
    // 1e9 seconds times 60 frames. The last frame and the screenshots ahead are known before any
    // move is read.
    EXPECT_EQ(drag.lastFrame(), 60000000000L);
    EXPECT_EQ(drag.screenshotsAhead(), std::vector<std::string>{"after.png"});
    const auto start = eventsOf(drag, 3);
    ASSERT_EQ(start.size(), 3u);
    EXPECT_EQ(start[1].frame, 1);
    EXPECT_EQ(start[1].event.kind, Kind::FingerMove);
    EXPECT_FLOAT_EQ(start[1].event.at.x, 600.0f / 60000000000L);

    const auto pinch = eventsOf(parse("pinch 0 0 10 20 1e9 0 90"), 5);
    ASSERT_EQ(pinch.size(), 5u);
    // Index 4 follows two presses and both moves of frame 1, so it is finger 0's move on frame 2.
    EXPECT_EQ(pinch[4].frame, 2);
    EXPECT_EQ(pinch[4].event.finger, 0);
    // After every event is read, nothing is left.
    InputScript empty = parse("wait 1\n");
    EXPECT_EQ(empty.peek(), nullptr);
    // With no events the last frame is -1, while the wait still counts towards the end frame.
    EXPECT_EQ(empty.lastFrame(), -1);
    EXPECT_EQ(empty.endFrame(), 60);
}

}  // namespace
