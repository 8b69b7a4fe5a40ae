#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/containers/String.h"
#include "tests/support/EngineTest.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Drains the autorelease pool the engine's strings go to.
class HXUtilsParsers : public testsupport::EngineTest {};

TEST_F(HXUtilsParsers, Positions) {
    const struct {
        const char* text;
        float x, y;  // from (-1, -1)
    } cases[] = {
        {"{12.5,30}", 12.5f, 30},
        {"{ -3 , 4.25 }", -3, 4.25f},
        {"(1,2)", 1, 2},     // the brackets are not looked at
        {"{7,}", 7, 0},
        {"{,}", 0, 0},
        {",", 0, 0},         // a comma alone reads nothing on either side
        {"{12.5 30}", -1, -1},  // no comma: both unchanged
        {"", -1, -1},
    };
    for (const auto& c : cases) {
        float x = -1, y = -1;
        HXUtils::parsePositionCString(c.text, x, y);
        EXPECT_FLOAT_EQ(x, c.x) << c.text;
        EXPECT_FLOAT_EQ(y, c.y) << c.text;
    }
    float x = -1, y = -1;
    eng::RefPtr<eng::String> text(eng::String::create("{5,6}"));
    HXUtils::parsePositionString(text.get(), x, y);
    EXPECT_EQ(eng::Point(x, y), eng::Point(5, 6));
    HXUtils::parsePositionCString(nullptr, x, y);
    EXPECT_EQ(eng::Point(x, y), eng::Point(5, 6));
}

TEST_F(HXUtilsParsers, Colours) {
    const struct {
        const char* text;
        eng::Color3B colour;
    } cases[] = {
        {"255|128|0", {255, 128, 0}},
        {"256|-1|7", {0, 255, 7}},  // each taken modulo 256
        {"1|2|", {1, 2, 0}},
        {"255|128", {0, 0, 0}},     // black without the second bar
        {"", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        eng::RefPtr<eng::String> text(eng::String::create(c.text));
        EXPECT_EQ(HXUtils::parseColorString(text.get()), c.colour) << c.text;
    }
    EXPECT_EQ(HXUtils::parseColorString(nullptr), eng::Color3B::black());
}

TEST_F(HXUtilsParsers, IntegerLists) {
    const struct {
        const char* text;
        std::vector<int> values;
    } cases[] = {
        {"1,2,3", {1, 2, 3}},
        {"1,2,", {1, 2}},      // a trailing comma adds nothing
        {"", {}},
        {"1,,2", {1, 0}},      // after an empty field the next one starts with its comma
        {",5", {0}},           // the first field runs to the next comma after its first character
        {"-4, 7", {-4, 7}},
        {"x", {0}},
    };
    for (const auto& c : cases) {
        std::vector<int> out{99};
        HXUtils::parseIntString(c.text, out);
        std::vector<int> expected{99};
        expected.insert(expected.end(), c.values.begin(), c.values.end());
        EXPECT_EQ(out, expected) << "'" << c.text << "'";
    }
}

}  // namespace
