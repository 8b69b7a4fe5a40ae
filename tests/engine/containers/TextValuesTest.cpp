/*
 * Fixes how texts read as int, wider integer, double and bool, and checks that String answers by
 * the same rules. A table runs through the free conversion functions first; the String tests then
 * cover formatting, comparison and the conversion methods.
 */
#include "engine/containers/TextValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/containers/String.h"
#include "tests/engine/containers/Probe.h"

namespace {

// One text with its three readings, which need not agree: "1e3" is 1 as an int, where parsing
// stops at the letter, but 1000 as a double, and "abc" is 0 as a number but true as a bool.
struct TextCase {
    const char* text;
    int asInt;
    double asDouble;
    bool asBool;
};

// How property-list texts read as numbers and truth values.
const TextCase kCases[] = {
    {"", 0, 0, false},
    {"   ", 0, 0, false},
    {"0", 0, 0, false},
    {"0.0", 0, 0, false},
    {"-0", 0, 0, false},
    {"false", 0, 0, false},
    {"FALSE", 0, 0, false},
    {" false\n", 0, 0, false},
    {"true", 0, 0, true},
    {"1", 1, 1, true},
    {"yes", 0, 0, true},
    {"  42", 42, 42, true},
    {"+7", 7, 7, true},
    {"-15.75", -15, -15.75, true},
    {"3.9", 3, 3.9, true},
    {"12abc", 12, 12, true},
    {"abc", 0, 0, true},
    {"1e3", 1, 1000, true},
    {"99999999999", INT_MAX, 99999999999.0, true},
    {"-99999999999", INT_MIN, -99999999999.0, true},
    {"{100,50}", 0, 0, true},
};

TEST(TextValues, NumbersAndTruthFromTexts) {
    for (const TextCase& c : kCases) {
        EXPECT_EQ(eng::textToInt(c.text), c.asInt) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(eng::textToDouble(c.text), c.asDouble) << '"' << c.text << '"';
        EXPECT_EQ(eng::textToBool(c.text), c.asBool) << '"' << c.text << '"';
    }
    EXPECT_EQ(eng::textToInteger("9000000000"), 9000000000LL);
    // A double too large to hold becomes infinity, whereas textToInt stops at INT_MAX or INT_MIN.
    EXPECT_TRUE(std::isinf(eng::textToDouble("1e999")));
}

class StringTest : public testsupport::PoolTest {};

TEST_F(StringTest, ConvertsLikeTheTextRulesAndFormats) {
    eng::String* string = eng::String::createWithFormat("%d|%s|%.2f", 7, "tea", 0.5);
    EXPECT_EQ(string->getString(), "7|tea|0.50");
    // Parsing stops at the first bar, so only the 7 counts.
    EXPECT_EQ(string->intValue(), 7);
    EXPECT_TRUE(string->boolValue());
    EXPECT_FLOAT_EQ(eng::String::create(" -2.5")->floatValue(), -2.5f);
    EXPECT_FALSE(eng::String::create("0")->boolValue());
    EXPECT_TRUE(string->isEqual(eng::String::create("7|tea|0.50")));
    EXPECT_FALSE(string->isEqual(nullptr));
    EXPECT_EQ(eng::String::createWithFormat("%s", "")->length(), 0u);
    // Formatted output must not be cut at some buffer size: 5000 characters and the exclamation
    // mark give 5001.
    const std::string longText(5000, 'x');
    EXPECT_EQ(eng::String::createWithFormat("%s!", longText.c_str())->length(), 5001u);
}

}  // namespace
