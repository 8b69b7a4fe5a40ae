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

InputScript parse(const std::string& text) {
    std::string error;
    std::optional<InputScript> script = InputScript::parse(text, kStep, error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript();
}

// "frame kind finger x,y" per event, points rounded to whole design points.
std::vector<std::string> describe(const InputScript& script) {
    static const char* names[] = {"down", "move", "up", "back", "menu", "shot"};
    std::vector<std::string> out;
    for (const auto& e : script.events()) {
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
    EXPECT_EQ(describe(s), (std::vector<std::string>{"30 down 0 10,20", "31 up 0 10,20", "31 back", "91 menu",
                                                     "91 shot a.png"}));
    EXPECT_EQ(s.lastFrame(), 91);
}

TEST(InputScript, ADragMovesInAStraightLineOverItsTime) {
    const InputScript s = parse("drag 0 0 60 30 0.05\ntap 1 1");
    EXPECT_EQ(describe(s), (std::vector<std::string>{"0 down 0 0,0", "1 move 0 20,10", "2 move 0 40,20",
                                                     "3 move 0 60,30", "3 up 0 60,30", "3 down 0 1,1",
                                                     "4 up 0 1,1"}));
    // Half a second unless told otherwise; a zero time still moves once.
    EXPECT_EQ(parse("drag 0 0 10 10").lastFrame(), 30);
    EXPECT_EQ(parse("drag 0 0 10 10 0").lastFrame(), 1);
}

TEST(InputScript, APinchMirrorsTwoFingersAroundItsCentre) {
    const InputScript s = parse("pinch 100 100 20 60 0.0334");
    EXPECT_EQ(describe(s), (std::vector<std::string>{"0 down 0 110,100", "0 down 1 90,100", "1 move 0 120,100",
                                                     "1 move 1 80,100", "2 move 0 130,100", "2 move 1 70,100",
                                                     "2 up 0 130,100", "2 up 1 70,100"}));
    // Turning a quarter round while the distance stays.
    const InputScript turn = parse("pinch 0 0 20 20 0.0167 0 90");
    EXPECT_EQ(describe(turn).back(), "1 up 1 0,-10");
}

TEST(InputScript, FingersByIdKeepExactCoordinates) {
    const InputScript s = parse("down 3 12.345678 -4.5\nmove 3 13 -4\nup 3 13 -4");
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.events()[0].event.finger, 3);
    EXPECT_FLOAT_EQ(s.events()[0].event.at.x, 12.345678f);
    EXPECT_FLOAT_EQ(s.events()[0].event.at.y, -4.5f);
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
        {"tap nan 1", "tap wants X Y"},
        {"jump 1 2", "unknown command 'jump'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, kStep, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(InputScript, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/no/such/script.txt", kStep, error));
    EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
}

}  // namespace
