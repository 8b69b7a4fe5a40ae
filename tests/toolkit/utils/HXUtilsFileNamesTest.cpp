/*
 * Checks the text helpers that build and take apart image file names, using tables of inputs and
 * exact results. One group adds or removes a suffix before the extension, one builds numbered
 * names, and one splits a path into folder, name and number. The helpers work on the text alone,
 * so no file has to exist.
 */
#include <gtest/gtest.h>

#include "toolkit/utils/HXUtils.h"

namespace {

TEST(HXUtilsFileNames, SuffixesComeAndGoBeforeTheExtension) {
    struct Case {
        const char *path, *suffix, *extra, *added, *removed;
    };
    // Adding first cuts an earlier suffix together with what follows it up to the extension:
    // btn_sel2.png loses _sel2 and gains _sel3. Without an extension the path comes back
    // unchanged, and a match in the folder part, as in a_sel/btn.png, does not count.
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
    // A null ending stands for .png, while any other ending is appended as given.
    EXPECT_EQ(HXUtils::createFileName("ani/run_", 1, 2, nullptr), "ani/run_01.png");
    EXPECT_EQ(HXUtils::createFileName("p_", 5, 3, "_b.png"), "p_005_b.png");
    EXPECT_EQ(HXUtils::createFileName("n", 123, 1, nullptr), "n123.png");
    EXPECT_EQ(HXUtils::createFileName("n", 7, 0, nullptr), "n7.png");
    EXPECT_EQ(HXUtils::createFileName("n", 7, 10, nullptr), "n         7.png") << "ten digits and more pad with spaces";
    // No fixed buffer: long prefixes, endings and paddings come out whole.
    const std::string longPrefix(300, 'p'), longEnding = std::string(40, 'e') + ".png";
    EXPECT_EQ(HXUtils::createFileName(longPrefix.c_str(), 5, 2, longEnding.c_str()), longPrefix + "05" + longEnding);
    // With an empty prefix and ending, the 64 characters are the padded number alone.
    EXPECT_EQ(HXUtils::createFileName("", 1, 64, "").size(), 64u);

    // The numbers here are count, first number and digits, whereas createFileName takes the number
    // and then the digits.
    EXPECT_EQ(HXUtils::createFileList("ani/run_", 3, 1, 2),
              (std::vector<std::string>{"ani/run_01.png", "ani/run_02.png", "ani/run_03.png"}));
    EXPECT_TRUE(HXUtils::createFileList("x", 0, 1, 2).empty());
    EXPECT_EQ(HXUtils::createFileNameSuffix("tile_", 3, 12, 2), "tile_03-12.png");
    EXPECT_EQ(HXUtils::addFileSuffix("ui/btn_sel1.png", "_sel", 2), "ui/btn_sel2.png");
    EXPECT_EQ(HXUtils::stringAddInt("P", 12, 3), "P012");
    EXPECT_EQ(HXUtils::stringAddInt("model", 7, 1), "model7");
    std::string text = "frame";
    // This overload changes the string it is given instead of returning a new one.
    HXUtils::stringAddInt(text, 9, 3);
    EXPECT_EQ(text, "frame009");
}

TEST(HXUtilsFileNames, FolderAndNameParts) {
    struct Case {
        const char* path;
        const char *folder, *name;
        int number;
    };
    // The folder keeps its slash, so folder and name joined give the path again. In the last
    // column, -1 means that the folder or the extension is missing, while 0 means that both are
    // there but the name does not begin with a number, as in x12.png.
    const Case cases[] = {
        {"a/b/c.png", "a/b/", "c.png", 0},
        {"a/007.png", "a/", "007.png", 7},
        {"007.png", "", "007.png", -1},  // no folder
        {"a/007", "a/", "007", -1},      // no extension
        {"a/x12.png", "a/", "x12.png", 0},
        {"/", "/", "", -1},
        {"", "", "", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HXUtils::getFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(HXUtils::getFileName(c.path), c.name) << c.path;
        EXPECT_EQ(HXUtils::getFileNameNo(c.path), c.number) << c.path;
    }
}

}  // namespace
