#include <gtest/gtest.h>

#include "toolkit/utils/HXUtils.h"

namespace {

TEST(HXUtilsFileNames, SuffixesComeAndGoBeforeTheExtension) {
    struct Case {
        const char *path, *suffix, *extra, *added, *removed;
    };
    const Case cases[] = {
        {"ui/btn.png", "_sel", "", "ui/btn_sel.png", "ui/btn.png"},
        {"ui/btn_sel.png", "_sel", "", "ui/btn_sel.png", "ui/btn.png"},
        {"ui/btn_sel2.png", "_sel", "3", "ui/btn_sel3.png", "ui/btn.png"},
        {"ui/btn", "_sel", "", "ui/btn", "ui/btn"},
        {"ok.png", "_s", "", "ok_s.png", "ok.png"},
        {"frame009.png", "_", "l", "frame009_l.png", "frame009.png"},
        {"a_sel/btn.png", "_sel", "", "a_sel/btn_sel.png", "a_sel/btn.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HXUtils::addFileSuffix(c.path, c.suffix, c.extra), c.added) << c.path;
        EXPECT_EQ(HXUtils::removeFileSuffix(c.path, c.suffix), c.removed) << c.path;
    }
}

TEST(HXUtilsFileNames, NumberedNames) {
    EXPECT_EQ(HXUtils::createFileName("ani/run_", 1, 2, nullptr), "ani/run_01.png");
    EXPECT_EQ(HXUtils::createFileName("p_", 5, 3, "_b.png"), "p_005_b.png");
    EXPECT_EQ(HXUtils::createFileName("n", 123, 1, nullptr), "n123.png");
    EXPECT_EQ(HXUtils::createFileName("n", 7, 0, nullptr), "n7.png");
    EXPECT_EQ(HXUtils::createFileName("n", 7, 10, nullptr), "n         7.png") << "ten digits and more pad with spaces";
}

}  // namespace
