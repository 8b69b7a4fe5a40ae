/*
 * Checks the text, container and colour helpers of HXUtils, which need no engine setup. Many tests
 * run a table of inputs with expected results, with the weight on empty texts, null pointers and
 * inputs that could make a loop run on.
 */
#include <gtest/gtest.h>

#include "toolkit/utils/HXUtils.h"

namespace {

using Texts = std::vector<std::string>;

TEST(HXUtilsTexts, Comparisons) {
    EXPECT_TRUE(HXUtils::equals("a", "a"));
    EXPECT_FALSE(HXUtils::equals(std::string("a"), "ab"));
    // A null text counts as empty instead of being read.
    EXPECT_TRUE(HXUtils::equals(nullptr, ""));
    EXPECT_TRUE(HXUtils::startWith("button.png", "but"));
    EXPECT_TRUE(HXUtils::startWith("button.png", ""));
    EXPECT_FALSE(HXUtils::startWith("a.button", "button")) << "the prefix must stand first";
    EXPECT_TRUE(HXUtils::endWith("a.png.png", ".png"));
    EXPECT_FALSE(HXUtils::endWith("png", ".png")) << "a text shorter than the suffix";
    EXPECT_TRUE(HXUtils::endWith(std::string("x"), ""));
}

// The form taking a string by reference edits it and tells whether anything was found. The other
// form returns the result and gives the text back unchanged when there is no match.
TEST(HXUtilsTexts, ReplacingTheFirstOccurrence) {
    std::string text = "a-b-c";
    EXPECT_TRUE(HXUtils::replace(text, "-", "+"));
    EXPECT_EQ(text, "a+b-c");
    EXPECT_FALSE(HXUtils::replace(text, "x", "y"));
    EXPECT_EQ(text, "a+b-c");
    EXPECT_EQ(HXUtils::replace("P001_001", "_", ""), "P001001");
    EXPECT_EQ(HXUtils::replace("abc", "z", "y"), "abc");
}

// The search must go on behind the inserted text: in "aaa" each of the three letters becomes "aa",
// giving six, whereas searching from the same place would find the new letters for ever.
TEST(HXUtilsTexts, ReplaceAllEndsWhateverTheTexts) {
    const struct {
        const char *text, *what, *with, *expected;
    } cases[] = {
        {"a,b,,c", ",", ";", "a;b;;c"},
        {"aaa", "a", "aa", "aaaaaa"},    // the replacement holds the searched text
        {"xyx", "x", "x", "xyx"},        // replaced by itself
        {"abc", "", "z", "abc"},         // an empty searched text replaces nothing
        {"one two", " ", "", "onetwo"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // True is expected even in rows where nothing is replaced, unlike replace, which returns
        // false then.
        EXPECT_TRUE(HXUtils::replaceAll(text, c.what, c.with));
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.what << " / " << c.with;
    }
}

// Each character of the delimiter text separates on its own, as ";," does in "a;b,c". The result
// has at least one piece: ",,," is a single leading run with nothing after it, so it gives one
// empty text.
TEST(HXUtilsTexts, Split) {
    const struct {
        const char *text, *delimiters;
        Texts pieces;
    } cases[] = {
        {"a,,b,", ",", {"a", "b"}},  // runs count as one, trailing ones add nothing
        {",a", ",", {"", "a"}},      // a leading delimiter gives an empty first piece
        {"a;b,c", ";,", {"a", "b", "c"}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {",,,", ",", {""}},
    };
    for (const auto& c : cases) {
        // The entry already present shows that split appends to the vector and does not clear it.
        Texts out{"kept"};
        HXUtils::split(c.text, c.delimiters, out);
        Texts expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << "'" << c.text << "'";
    }
}

TEST(HXUtilsTexts, VectorsAndArrays) {
    const Texts xy{"x", "y"};
    Texts front{"z"}, back{"z"};
    // False puts the copied items in front, in their own order, and true puts them at the end.
    HXUtils::vectorCopy(xy, front, false);
    HXUtils::vectorCopy(xy, back, true);
    EXPECT_EQ(front, (Texts{"x", "y", "z"}));
    EXPECT_EQ(back, (Texts{"z", "x", "y"}));
    Texts self{"a", "b"};
    // Source and destination are the same vector, so the copy must cope with the source growing
    // and its storage moving.
    HXUtils::vectorCopy(self, self, true);
    EXPECT_EQ(self, (Texts{"a", "b", "a", "b"}));

    const std::vector<const char*> array = HXUtils::vectorToArray(xy);
    ASSERT_EQ(array.size(), 2u);
    EXPECT_STREQ(array[1], "y");
    Texts copied;
    HXUtils::arrayToVector(array.data(), 2, copied);
    // A negative count adds nothing, so the result still holds just the two items from the call
    // before.
    HXUtils::arrayToVector(array.data(), -1, copied);
    EXPECT_EQ(copied, xy);

    const eng::Color3B colours[] = {{1, 2, 3}, {4, 5, 6}};
    const std::vector<eng::Color3B> cloned = HXUtils::cloneColorArray(colours, 2);
    ASSERT_EQ(cloned.size(), 2u);
    EXPECT_EQ(cloned[1], (eng::Color3B{4, 5, 6}));
    // A null array gives an empty vector even though the count says 3.
    EXPECT_TRUE(HXUtils::cloneColorArray(nullptr, 3).empty());
}

}  // namespace
