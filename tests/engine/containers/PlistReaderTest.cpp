/*
 * Checks how property-list XML becomes values, both as plain PlistValue trees and as the engine's
 * Dictionary and Array objects. The tests cover file order, the type and text of scalars,
 * conversions between kinds, and input the reader must refuse. Refused input gives an empty result
 * or a null pointer plus a log line, so those tests hold a LogCapture while they read. Some tests
 * read fixture files, others wrap a short body with plist() or write to a temporary directory.
 */
#include "engine/containers/PlistReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "engine/containers/Data.h"
#include "engine/containers/Dictionary.h"
#include "engine/containers/String.h"
#include "tests/engine/containers/Probe.h"
#include "tests/support/TestSupport.h"

namespace {

using eng::PlistValue;

// Collects keys in iteration order, so comparing the result with a list checks order as well as
// content.
std::vector<std::string> keysOf(const PlistValue& dict) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dict.asDict()) keys.push_back(key);
    return keys;
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

class PlistReaderTest : public testsupport::PoolTest {};

TEST_F(PlistReaderTest, NestedDictsAndArraysKeepFileOrder) {
    const auto root = eng::readPlistFile(testsupport::dataPath("engine/plist/layout.plist"));
    // The root is dereferenced without further checks below, so the test has to stop here if
    // reading failed.
    ASSERT_TRUE(root && root->isDict());
    EXPECT_EQ(keysOf(*root), (std::vector<std::string>{"filename", "position", "subSprite", "curves", "rects"}));
    EXPECT_EQ(keysOf((*root)["subSprite"]),
              (std::vector<std::string>{"btnClose", "btnRateForUs", "btnLikeUs", "btnContactUs"}));
    EXPECT_EQ(keysOf((*root)["rects"]), (std::vector<std::string>{"zone", "area"}));
    const PlistValue& curves = (*root)["curves"];
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].text(), "0,2,1");
    EXPECT_EQ(curves[1].text(), "2,0");
    // The third curve is itself an array holding a string and a dictionary, so order is also
    // checked two levels down.
    EXPECT_EQ(curves[2][0].text(), "inner");
    EXPECT_EQ(keysOf(curves[2][1]), (std::vector<std::string>{"z", "a"}));

    // The same order through the engine's dictionary, as game code reads it.
    eng::Dictionary* dict = eng::Dictionary::createWithContentsOfFile(testsupport::dataPath("engine/plist/layout.plist"));
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->keys(), keysOf(*root));
    eng::Dictionary* subSprites = dict->dictionaryForKey("subSprite");
    ASSERT_NE(subSprites, nullptr);
    eng::Array* names = subSprites->allKeys();
    ASSERT_EQ(names->count(), 4u);
    EXPECT_EQ(static_cast<eng::String*>(names->objectAtIndex(1))->getString(), "btnRateForUs");
    // An empty dictionary in the file must come through as an object with no entries, not as null.
    EXPECT_EQ(subSprites->dictionaryForKey("btnContactUs")->count(), 0u);
    eng::Array* curveTexts = dict->arrayForKey("curves");
    ASSERT_NE(curveTexts, nullptr);
    EXPECT_EQ(static_cast<eng::String*>(curveTexts->objectAtIndex(0))->getString(), "0,2,1");
    EXPECT_EQ(static_cast<eng::Array*>(curveTexts->objectAtIndex(2))->count(), 2u);
    EXPECT_EQ(dict->dictionaryForKey("rects")->dictionaryForKey("zone")->valueForKey("size")->getString(), "{30,40}");
}

// Many keys, none in sorted or hashed order: the order is the file's.
TEST_F(PlistReaderTest, LargeDictionaryKeepsFileOrder) {
    std::vector<std::string> keys;
    std::string body = "<dict>";
    for (int i = 0; i < 200; ++i) {
        // Since 37 and 200 share no factor, the products run through 0 to 199 without a repeat: 0,
        // 37, 74, 111, 148, 185, 22 and so on. A duplicate would merge two entries and break the
        // comparison.
        keys.push_back("frame_" + std::to_string((i * 37) % 200) + ".png");
        body += "<key>" + keys.back() + "</key><integer>" + std::to_string(i) + "</integer>";
    }
    const auto root = eng::readPlistText(plist(body + "</dict>"));
    ASSERT_TRUE(root);
    EXPECT_EQ(keysOf(*root), keys);
    // The engine dictionary is built by its own route, so the order is checked there separately.
    EXPECT_EQ(eng::Dictionary::createWithPlistText(plist(body + "</dict>"))->keys(), keys);
}

TEST_F(PlistReaderTest, EveryValueTypeReadsBackFromTheFixture) {
    const auto root = eng::readPlistFile(testsupport::dataPath("engine/plist/values.plist"));
    ASSERT_TRUE(root);
    const PlistValue& v = *root;
    using Type = PlistValue::Type;
    // The text column holds what the file says, not a number printed again: "+7" keeps its sign
    // and "0.50" its last zero. Blanks in strings and keys are kept too.
    const struct {
        const char* key;
        Type type;
        const char* text;
    } scalars[] = {
        {"space", Type::String, " "},
        {"blanks", Type::String, "\n\t"},
        {"empty", Type::String, ""},
        {"selfClosed", Type::String, ""},
        {"entities", Type::String, "cup & saucer <3> caf\xC3\xA9 \"tea\""},
        {"cdata", Type::String, "a < b && c"},
        {"lines", Type::String, "first line\n  second line "},
        {"count", Type::Integer, "-42"},
        {"plus", Type::Integer, "+7"},
        {"big", Type::Integer, "9000000000"},
        {"ratio", Type::Real, "0.50"},
        {"exponent", Type::Real, "-1.5e3"},
        {"yes", Type::Bool, "true"},
        {"no", Type::Bool, "false"},
        {"when", Type::Date, "2013-07-04T12:30:05Z"},
        {" spaced key ", Type::String, "x"},
    };
    for (const auto& s : scalars) {
        // Checked first because a lookup of a missing key does not fail but gives a value of kind
        // None, which would make the later messages misleading.
        ASSERT_TRUE(v.contains(s.key)) << s.key;
        EXPECT_EQ(v[s.key].type(), s.type) << s.key;
        EXPECT_EQ(v[s.key].text(), s.text) << s.key;
    }
    EXPECT_EQ(v["count"].asInt(), -42);
    EXPECT_EQ(v["plus"].asInt(), 7);
    // The value does not fit a 32-bit int, so it is read through the wider accessor.
    EXPECT_EQ(v["big"].asInteger(), 9000000000LL);
    EXPECT_DOUBLE_EQ(v["ratio"].asReal(), 0.5);
    EXPECT_DOUBLE_EQ(v["exponent"].asReal(), -1500);
    EXPECT_TRUE(v["yes"].asBool());
    // The argument is the fallback; a stored false must win over it.
    EXPECT_FALSE(v["no"].asBool(true));
    // Midnight of that day is 1372896000, and 12:30:05 adds 45005 seconds.
    EXPECT_EQ(v["when"].asDate().secondsSince1970, 1372941005);
    // The list has a zero byte and bytes above 0x7F, which would be lost if the data were handled
    // as a terminated string.
    const std::vector<std::uint8_t> bytes = {0x00, 0x01, 0x02, 0xFD, 0xFE, 0xFF, 'H', 'e', 'l', 'l',
                                             'o', ',', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    EXPECT_EQ(v["bytes"].asData(), bytes);
    EXPECT_TRUE(v["noBytes"].isData());
    EXPECT_TRUE(v["noBytes"].asData().empty());
    EXPECT_TRUE(v["nothing"].isArray());
    EXPECT_EQ(v["nothing"].size(), 0u);
    EXPECT_TRUE(v["none"].isDict());
    EXPECT_TRUE(v["missing"].isNone());
}

// Typed reads convert between kinds the way a reader of sprite sheets or
// particle descriptions needs: numbers written as strings still read.
TEST_F(PlistReaderTest, TypedReadsConvertBetweenKinds) {
    const auto root = eng::readPlistText(plist(
        "<dict><key>s</key><string>12.5</string><key>r</key><real>2.75</real>"
        "<key>t</key><true/><key>a</key><array><integer>3</integer></array></dict>"));
    ASSERT_TRUE(root);
    const PlistValue& v = *root;
    // The string is read as a number and its fraction dropped, so 12.5 gives 12.
    EXPECT_EQ(v["s"].asInt(), 12);
    EXPECT_DOUBLE_EQ(v["s"].asReal(), 12.5);
    EXPECT_EQ(v["r"].asInt(), 2);
    EXPECT_FLOAT_EQ(v["r"].asFloat(), 2.75f);
    EXPECT_EQ(v["t"].asInt(), 1);
    // An array has no numeric reading, so the fallback is returned.
    EXPECT_EQ(v["a"].asInt(-1), -1);
    EXPECT_EQ(v["missing"].asReal(4.5), 4.5);
    EXPECT_EQ(v["a"][0].asInt(), 3);
    // An index past the end and a key looked up in a string both give None, so nested lookups can
    // be chained without a test at each step.
    EXPECT_TRUE(v["a"][1].isNone());
    EXPECT_TRUE(v["s"]["x"].isNone());
}

TEST_F(PlistReaderTest, EngineDictionaryReadsNumbersAndTruthAsTexts) {
    eng::Dictionary* dict = eng::Dictionary::createWithContentsOfFile(testsupport::dataPath("engine/plist/values.plist"));
    ASSERT_NE(dict, nullptr);
    // Dictionary values follow the text rules, not the plist types: "true" is true as a bool but 0
    // as an int, since it has no leading digits. "0.50" cuts to 0 yet counts as true, 9000000000
    // is held at INT_MAX, and the date reads as 2013 because parsing stops at the first dash.
    const struct {
        const char* key;
        const char* text;
        int asInt;
        bool asBool;
    } cases[] = {
        {"count", "-42", -42, true}, {"plus", "+7", 7, true},   {"big", "9000000000", INT_MAX, true},
        {"ratio", "0.50", 0, true},  {"yes", "true", 0, true},  {"no", "false", 0, false},
        {"space", " ", 0, false},    {"empty", "", 0, false},   {"when", "2013-07-04T12:30:05Z", 2013, true},
    };
    for (const auto& c : cases) {
        eng::String* value = dict->valueForKey(c.key);
        EXPECT_EQ(value->getString(), c.text) << c.key;
        EXPECT_EQ(value->intValue(), c.asInt) << c.key;
        EXPECT_EQ(value->boolValue(), c.asBool) << c.key;
    }
    EXPECT_FLOAT_EQ(dict->valueForKey("ratio")->floatValue(), 0.5f);
    // Data elements are not turned into strings like the scalars above; they arrive as Data
    // objects, here with the 19 bytes of the fixture.
    auto* data = dynamic_cast<eng::Data*>(dict->objectForKey("bytes"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->size(), 19u);
    EXPECT_NE(dict->arrayForKey("nothing"), nullptr);
}

TEST_F(PlistReaderTest, MalformedTextGivesNothingAndOneLogLine) {
    // The logged column is a fragment the message must contain. The date cases show that the
    // calendar is checked, as 30 February is refused, and that the zone mark is required.
    const struct {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"empty file", "", "(line 1)"},
        {"unclosed element", plist("<dict><key>a</key><string>x</dict>"), "line"},
        {"other root", "<dict><key>a</key><string>x</string></dict>", "no <plist>"},
        {"empty plist", plist(""), "exactly one value"},
        {"two values", plist("<string>a</string><string>b</string>"), "exactly one value"},
        {"key without value", plist("<dict><key>a</key></dict>"), "without a value"},
        {"value without key", plist("<dict><string>a</string></dict>"), "<key> expected"},
        {"text in dict", plist("<dict>stray<key>a</key><true/></dict>"), "text inside <dict>"},
        {"element in string", plist("<string>a<b/>c</string>"), "element inside <string>"},
        {"unknown element", plist("<array><number>1</number></array>"), "unknown element <number>"},
        {"bad integer", plist("<integer>12abc</integer>"), "<integer> holds \"12abc\""},
        {"empty integer", plist("<integer></integer>"), "<integer>"},
        {"real in integer", plist("<integer>1.5</integer>"), "<integer>"},
        {"bad real", plist("<real>half</real>"), "<real>"},
        {"text in true", plist("<true>yes</true>"), "must be empty"},
        {"bad base64", plist("<data>AB*D</data>"), "not base64"},
        {"bad date", plist("<date>2013-02-30T00:00:00Z</date>"), "<date>"},
        {"date without zone", plist("<date>2013-07-04T12:30:05</date>"), "<date>"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the line count from including messages of earlier
        // cases.
        eng::LogCapture log;
        EXPECT_FALSE(eng::readPlistText(c.text, "case.plist")) << c.what;
        // One fault gives one line, even when it lies inside several open elements.
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        // The name passed as second argument must appear in the message, so that a reader of the
        // log can find the file.
        EXPECT_TRUE(log.contains("case.plist")) << c.what;
    }
    eng::LogCapture log;
    EXPECT_EQ(eng::Dictionary::createWithPlistText(plist("<dict><key>a</key></dict>")), nullptr);
    EXPECT_EQ(eng::Array::createWithPlistText("<plist"), nullptr);
    // Each of the two failed creations logs once; a null result adds no second message of its own.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(PlistReaderTest, FaultLineIsReported) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::readPlistText(plist("<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>"), "lines.plist"));
    EXPECT_TRUE(log.contains("(line 5)")) << log.lines().at(0).text;
}

TEST_F(PlistReaderTest, MissingFileOrRootOfAnotherKindGivesNull) {
    testsupport::TempDir dir;
    eng::LogCapture log;
    EXPECT_FALSE(eng::readPlistFile(dir.file("absent.plist")));
    EXPECT_EQ(eng::Dictionary::createWithContentsOfFile(dir.file("absent.plist")), nullptr);
    // Both the plain reader and the engine dictionary try to open the absent file, and each logs
    // once.
    EXPECT_EQ(log.count("cannot be read"), 2u);

    testsupport::writeFile(dir.file("list.plist"), plist("<array><string>a</string><integer>2</integer></array>"));
    // The file is well formed but its root is an array, which a dictionary cannot take; the same
    // file then loads as an Array.
    EXPECT_EQ(eng::Dictionary::createWithContentsOfFile(dir.file("list.plist")), nullptr);
    EXPECT_TRUE(log.contains("root is not a dictionary"));
    eng::Array* array = eng::Array::createWithContentsOfFile(dir.file("list.plist"));
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->count(), 2u);
    // An <integer> becomes a String in engine containers, so the cast to String holds and the text
    // is "2".
    EXPECT_EQ(static_cast<eng::String*>(array->objectAtIndex(1))->getString(), "2");
    EXPECT_EQ(eng::Array::createWithContentsOfFile(testsupport::dataPath("engine/plist/layout.plist")), nullptr);
    EXPECT_TRUE(log.contains("root is not an array"));
}

TEST_F(PlistReaderTest, RepeatedKeyKeepsItsFirstPlaceAndTheLastValue) {
    eng::LogCapture log;
    const auto root = eng::readPlistText(
        plist("<dict><key>a</key><string>1</string><key>b</key><string>2</string>"
              "<key>a</key><string>3</string></dict>"));
    ASSERT_TRUE(root);
    // Place and value come from different occurrences: "a" stays ahead of "b", but its text is the
    // later "3". The repeat is logged and does not make the read fail.
    EXPECT_EQ(keysOf(*root), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ((*root)["a"].text(), "3");
    EXPECT_TRUE(log.contains("\"a\" repeated"));
}

TEST_F(PlistReaderTest, DeepNestingIsRefusedNotOverflowed) {
    // Builds balanced arrays, so depth is the only reason the reader can have to refuse the text.
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<array>";
        for (int i = 0; i < depth; ++i) text += "</array>";
        return plist(text);
    };
    // The depth limit lies somewhere between the two calls: 200 levels must be read, 100000 must
    // be refused with a message instead of using up the stack.
    EXPECT_TRUE(eng::readPlistText(nested(200)));
    eng::LogCapture log;
    EXPECT_FALSE(eng::readPlistText(nested(100000)));
    EXPECT_TRUE(log.contains("nested too deeply"));
}

}  // namespace
