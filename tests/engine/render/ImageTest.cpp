/*
 * Checks that images survive being written and read back, and that unusable input is turned away.
 * Most tests start from one generated pixel pattern, save or encode it, load the result into a
 * fresh Image and compare sizes, alpha and bytes. The refusal tests pair each false return with a
 * captured log line and with an image that stays empty. Files go into a temporary directory made
 * by each test that needs one.
 */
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
    // Each channel grows by 4 * 7 + 1 = 29 from one pixel to the next and by 37 * 29 = 1073, or 49
    // modulo 256, from one row to the next, so a shift by a pixel or a row changes the bytes.
    // Alpha varies too: the first pixel is 0, 7, 14, 21.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 7 + i / 4) & 0xff);
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and this function
    // has to return one.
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
    // The pattern is mostly translucent, so equal bytes also show that the colours come back
    // without having been multiplied by alpha.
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
        // The format is read from the signature in the file, not from its name, so a JPEG written
        // under a PNG name would fail the next check. "b.PNG" covers upper case.
        const bool isPng = bytes.compare(0, 4, "\x89PNG") == 0;
        EXPECT_EQ(isPng, std::string(c.name).find("png") != std::string::npos ||
                             std::string(c.name).find("PNG") != std::string::npos);
        RefPtr<Image> read = RefPtr<Image>::adopt(new Image());
        ASSERT_TRUE(read->initWithImageFile(dir.file(c.name)));
        EXPECT_EQ(read->hasAlpha(), c.alphaKept);
        // Reached for "b.PNG" alone. Its first pixel was saved with alpha 21 and must come back as
        // 255. JPEG pixels are not compared, since that format is lossy.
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
    // A PNG signature with no complete picture behind it.
    testsupport::writeFile(dir.file("cut.png"), "\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
    eng::LogCapture log;
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    EXPECT_FALSE(image->initWithImageFile(dir.file("cut.png")));
    EXPECT_FALSE(image->initWithImageFile(dir.file("none.png")));
    EXPECT_FALSE(image->initWithImageData(nullptr, 0));
    EXPECT_FALSE(image->initWithRawData(nullptr, 4, 4));
    EXPECT_TRUE(log.contains("cut.png"));
    EXPECT_TRUE(log.contains("none.png"));
    // The same object went through all four failed calls, so none of them may leave a size behind.
    EXPECT_EQ(image->getWidth(), 0);
}

// The header decides before anything is decoded: only PNG and JPEG, and no
// more pixels than an image of the game can have. A tiny file claiming a
// huge image would otherwise make the decoder allocate for all of it.
TEST(ImageTest, OnlyPngAndJpegOfASensibleSizeAreDecoded) {
    RefPtr<Image> small = pattern();
    // Takes the bytes by value, so the encoded originals stay intact for the other cases and for
    // the last check.
    const auto withSize = [](std::vector<uint8_t> bytes, size_t widthAt, size_t heightAt, bool fourBytes) {
        const auto put = [&](size_t at, uint32_t value) {
            // Writes big-endian from the last byte backwards: 9000 is 0x2328, stored as 00 00 23
            // 28 in a PNG and as 23 28 in a JPEG.
            for (int i = fourBytes ? 3 : 1; i >= 0; --i, value >>= 8) bytes[at + i] = value & 0xff;
        };
        put(widthAt, 9000);
        put(heightAt, 9000);
        return bytes;
    };
    const std::vector<uint8_t> png = small->encode(Image::Format::Png);
    std::vector<uint8_t> jpeg = small->encode(Image::Format::Jpeg);
    // The search starts behind the two-byte start marker. The bound keeps every byte patched
    // later, up to frame + 8, inside the data, and the assertion below fails if no such header was
    // found.
    size_t frame = 2;  // the baseline frame header: FF C0, length, precision, height, width
    while (frame + 9 < jpeg.size() && !(jpeg[frame] == 0xff && jpeg[frame + 1] == 0xc0)) ++frame;
    ASSERT_LT(frame + 9, jpeg.size());
    // An uncompressed 32-bit TGA header of 23170 x 23170 (2 GB of pixels) and nothing after it.
    const std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x82, 0x5a, 0x82, 0x5a, 32, 8, 0, 0};
    const std::string bmp = "BM" + std::string(60, '\0');
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"a TGA", tga, "neither PNG nor JPEG"},
        {"a BMP", std::vector<uint8_t>(bmp.begin(), bmp.end()), "neither PNG nor JPEG"},
        {"a PNG claiming 9000 x 9000", withSize(png, 16, 20, true), "9000 x 9000 is too large"},
        {"a JPEG claiming 9000 x 9000", withSize(jpeg, frame + 7, frame + 5, false), "9000 x 9000 is too large"},
    };
    // Each case gets its own log and image, so a message from an earlier case cannot satisfy a
    // later one.
    for (const auto& c : cases) {
        eng::LogCapture log;
        RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
        EXPECT_FALSE(image->initWithImageData(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        EXPECT_EQ(image->getDataLen(), 0u) << c.what;
    }
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    // The unpatched JPEG still loads, so it was the claimed size that had the patched copy
    // refused.
    EXPECT_TRUE(image->initWithImageData(jpeg.data(), jpeg.size()));
    EXPECT_EQ(image->getWidth(), 37);
}

}  // namespace
