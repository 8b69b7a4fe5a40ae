/*
 * Checks three helpers for JSON text: escaping a text for use inside a string, dropping white
 * space between tokens, and reading a file in that shortened form. Dropping white space depends on
 * knowing whether a character lies inside a string, which most of the cases probe.
 */
#include <gtest/gtest.h>

#include <string>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using rz::RZNetworkUtils;

TEST(JsonText, EscapesForAJsonString) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"C:\\room", "C:\\\\room"},
        {"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
        {std::string("\x00\x01\x1f", 3), "\\u0000\\u0001\\u001f"},
        {"caf\xc3\xa9 \x7f /", "caf\xc3\xa9 \x7f /"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(RZNetworkUtils::escapeSpecialCharacterInJson(text), escaped);
}

std::string minified(const std::string& source) {
    std::string destination(source.size(), '#');
    int count = -1;
    // The destination needs no more room than the source, since characters are only removed. The
    // count starts at -1, which as size_t selects the whole buffer, so a count left unset can show
    // as trailing # marks.
    RZNetworkUtils::removeUselessCharacter(source.data(), static_cast<int>(source.size()), destination.data(), count);
    return destination.substr(0, static_cast<size_t>(count));
}

TEST(JsonText, MinifyingKeepsStringsWhole) {
    EXPECT_EQ(minified("{ \"a b\" : [1, 2] }"), "{\"a b\":[1,2]}");
    // The escaped quote does not end the string, so the blanks around b are kept, while those
    // around the comma go.
    EXPECT_EQ(minified("{\"k\" : \"a \\\" b \" , \"n\":1}"), "{\"k\":\"a \\\" b \",\"n\":1}");
    EXPECT_EQ(minified("{\"a\":1,\r\n\t\"b\":2}"), "{\"a\":1,\"b\":2}");
    // The zero byte is dropped just like the blanks.
    EXPECT_EQ(minified(std::string("\x00 \xc3\xa9 ", 5)), "\xc3\xa9") << "bytes above 0x7f are not white space";
    // The text ends right after a backslash, so there is no escaped character left to copy.
    EXPECT_EQ(minified("\"ends in \\"), "\"ends in \\");
    EXPECT_EQ(minified(""), "");
}

TEST(JsonText, ReadsAFileMinified) {
    std::string out = "before:";
    ASSERT_EQ(RZNetworkUtils::readDataFromJsonFile(testsupport::dataPath("RZFramework/reply.json"), out), 0);
    EXPECT_EQ(out, "before:{\"data\":{\"rt\":0,\"appcode\":\"A 1\",\"tovancodes\":[\"x\",\"y\"]}}");

    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("empty.json"), "");
    std::string empty;
    // An empty file counts as read; -1 is kept for a path that cannot be read as a file.
    EXPECT_EQ(RZNetworkUtils::readDataFromJsonFile(dir.file("empty.json"), empty), 0);
    EXPECT_EQ(empty, "");

    std::string untouched = "x";
    EXPECT_EQ(RZNetworkUtils::readDataFromJsonFile(dir.file("missing.json"), untouched), -1);
    EXPECT_EQ(RZNetworkUtils::readDataFromJsonFile(dir.path(), untouched), -1) << "a folder is no file";
    EXPECT_EQ(untouched, "x");
}

}  // namespace
