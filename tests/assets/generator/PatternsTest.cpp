#include <gtest/gtest.h>

#include <stdexcept>

#include "assets/generator/Patterns.h"

namespace {

using assetgen::expandPattern;
using Texts = std::vector<std::string>;

TEST(PatternsTest, ExpandsWordsRangesAndCombinations) {
    const struct {
        const char* pattern;
        Texts texts;
    } cases[] = {
        {"button/back.png", {"button/back.png"}},
        {"tip_{001..003}.png", {"tip_001.png", "tip_002.png", "tip_003.png"}},
        // Ends of one width keep it; a leading zero sets the width.
        {"chair{01..03}", {"chair01", "chair02", "chair03"}},
        {"v{099..101}", {"v099", "v100", "v101"}},
        {"common{8..11}", {"common8", "common9", "common10", "common11"}},
        {"p{1,3..4,7}", {"p1", "p3", "p4", "p7"}},
        // An empty word: the plain file and its variant.
        {"tab{,_p}.png", {"tab.png", "tab_p.png"}},
        // The leftmost group varies slowest.
        {"{a,b}/{1..2}", {"a/1", "a/2", "b/1", "b/2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(expandPattern(c.pattern), c.texts) << c.pattern;
}

TEST(PatternsTest, RefusesBrokenPatterns) {
    for (const char* pattern : {"tip_{001..003.png", "tip_001}.png", "a{b{c}}", "x{3..1}", "x{a..3}", "x{1..}"}) {
        EXPECT_THROW(expandPattern(pattern), std::invalid_argument) << pattern;
    }
}

}  // namespace
