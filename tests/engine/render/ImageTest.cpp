#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "tests/support/TestSupport.h"

namespace {
using eng::Image;
using eng::RefPtr;

// 37 x 23: an odd width catches row-stride mistakes.
RefPtr<Image> pattern() {
    std::vector<uint8_t> rgba(37 * 23 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 7 + i / 4) & 0xff);
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    EXPECT_TRUE(image->initWithRawData(rgba.data(), 37, 23));
    return image;
}

TEST(ImageTest, APngWrittenAndReadBackIsEqual) {
    testsupport::TempDir dir;
    RefPtr<Image> original = pattern();
    ASSERT_TRUE(original->saveToFile(dir.file("p.png")));
    RefPtr<Image> read = RefPtr<Image>::adopt(new Image());
    ASSERT_TRUE(read->initWithImageFile(dir.file("p.png")));
    ASSERT_EQ(read->getWidth(), 37);
    ASSERT_EQ(read->getHeight(), 23);
    EXPECT_TRUE(read->hasAlpha());
    EXPECT_EQ(0, memcmp(read->getData(), original->getData(), original->getDataLen()));
    // Row access walks the same bytes.
    EXPECT_EQ(read->row(5), read->getData() + 5 * 37 * 4);
}

TEST(ImageTest, TheExtensionPicksTheFormatAndRgbDropsAlpha) {
    testsupport::TempDir dir;
    RefPtr<Image> original = pattern();
    struct Case {
        const char* name;
        bool rgb;
        bool alphaKept;
        int tolerance;
    } cases[] = {{"a.png", false, true, 0}, {"b.PNG", true, false, 0}, {"c.jpg", false, false, 255},
                 {"d.jpeg", true, false, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(original->saveToFile(dir.file(c.name), c.rgb));
        const std::string bytes = testsupport::readFile(dir.file(c.name));
        const bool isPng = bytes.compare(0, 4, "\x89PNG") == 0;
        EXPECT_EQ(isPng, std::string(c.name).find("png") != std::string::npos ||
                             std::string(c.name).find("PNG") != std::string::npos);
        RefPtr<Image> read = RefPtr<Image>::adopt(new Image());
        ASSERT_TRUE(read->initWithImageFile(dir.file(c.name)));
        EXPECT_EQ(read->hasAlpha(), c.alphaKept);
        if (isPng && !c.alphaKept) {
            // RGB kept exactly, alpha opaque.
            EXPECT_EQ(read->getData()[0], original->getData()[0]);
            EXPECT_EQ(read->getData()[3], 255);
        }
    }
    eng::LogCapture log;
    EXPECT_FALSE(original->saveToFile(dir.file("e.gif")));
    EXPECT_TRUE(log.contains("e.gif"));
}

TEST(ImageTest, BadInputIsRefusedWithALogLine) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("cut.png"), "\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
    eng::LogCapture log;
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    EXPECT_FALSE(image->initWithImageFile(dir.file("cut.png")));
    EXPECT_FALSE(image->initWithImageFile(dir.file("none.png")));
    EXPECT_FALSE(image->initWithImageData(nullptr, 0));
    EXPECT_FALSE(image->initWithRawData(nullptr, 4, 4));
    EXPECT_TRUE(log.contains("cut.png"));
    EXPECT_TRUE(log.contains("none.png"));
    EXPECT_EQ(image->getWidth(), 0);
}

}  // namespace
