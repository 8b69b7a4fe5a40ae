/*
 * Opens the set's media with the engine's own code: pictures, bitmap fonts, particle files, the
 * dialog's property list, sounds and music. What to expect comes from the manifest for pictures,
 * sounds and music, and from names written in the tests for the rest. The tests share no
 * variables, and each looks into its files rather than only asking whether they exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "assets/generator/ImageMaker.h"
#include "assets/generator/Json.h"
#include "assets/generator/Manifest.h"
#include "engine/base/RefPtr.h"
#include "engine/containers/PlistReader.h"
#include "engine/desktop/SDLMixerBackend.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/render/Image.h"
#include "tests/assets/GeneratedSet.h"

// Pictures, fonts, particle descriptions, the property-list layout and the
// sounds of the set, read by the engine's own decoders and readers.
namespace {

using assettest::inSet;
using assettest::setPath;

TEST(MediaTest, EveryPictureDecodesAtItsManifestSize) {
    for (const assetgen::ManifestEntry& entry : assettest::manifest().images()) {
        const assetgen::ImageSpec spec = assetgen::readImageSpec(entry.json, entry.where);
        eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        // Ends the test at the first picture that can't be decoded, since its size would mean
        // nothing.
        ASSERT_TRUE(image->initWithImageFile(setPath(spec.file))) << spec.file;
        EXPECT_EQ(image->getWidth(), spec.width) << spec.file;
        EXPECT_EQ(image->getHeight(), spec.height) << spec.file;
    }
}

TEST(MediaTest, TheBitmapFontsHaveTheDigitsOnTheirPage) {
    for (const char* font : {"game/04_UI/number/unmber.fnt", "game/04_UI/number_a/number01.fnt"}) {
        const eng::BMFontConfiguration* config = eng::BMFontConfiguration::load(setPath(font));
        ASSERT_NE(config, nullptr) << font;
        // One page exactly, as just page 0 is opened and measured below.
        ASSERT_EQ(config->pageFiles.size(), 1u) << font;
        eng::RefPtr<eng::Image> page = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        // The page name is used as load left it, without setPath.
        ASSERT_TRUE(page->initWithImageFile(config->pageFiles[0])) << font;
        for (char32_t c : std::u32string(U"0123456789X")) {
            const auto glyph = config->glyphs.find(c);
            ASSERT_NE(glyph, config->glyphs.end()) << font << " lacks " << static_cast<char>(c);
            EXPECT_GT(glyph->second.xAdvance, 0);
            // A glyph's right and bottom edges may touch the page's edge but not pass it.
            EXPECT_LE(glyph->second.rect.getMaxX(), page->getWidth()) << font;
            EXPECT_LE(glyph->second.rect.getMaxY(), page->getHeight()) << font;
        }
    }
}

TEST(MediaTest, ParticleDescriptionsNameATextureBesideThem) {
    size_t count = 0;
    for (const auto& item : std::filesystem::directory_iterator(setPath("particles"))) {
        if (item.path().extension() != ".plist") continue;
        ++count;
        const std::optional<eng::PlistValue> plist = eng::readPlistFile(item.path().string());
        ASSERT_TRUE(plist && plist->isDict()) << item.path();
        EXPECT_GT((*plist)["maxParticles"].asInt(), 0) << item.path();
        EXPECT_GT((*plist)["particleLifespan"].asFloat(), 0.f) << item.path();
        EXPECT_TRUE(inSet("particles/" + (*plist)["textureFileName"].text())) << item.path();
    }
    // The room's six and the completion's three, and the heart's.
    for (const char* name : {"opennning", "play", "change_snow", "heart", "magic", "change2", "fireworks", "firework3",
                             "magic_complete"}) {
        // Named one by one, because the loop above checks only what happens to be in the folder.
        EXPECT_TRUE(inSet(std::string("particles/") + name + ".plist")) << name;
    }
    // At least the nine names above; further particle files are allowed.
    EXPECT_GE(count, 9u);
}

TEST(MediaTest, TheInfoDialogListsItsButtonsInOrder) {
    const std::optional<eng::PlistValue> plist = eng::readPlistFile(setPath("infoDialog/dialog.plist"));
    ASSERT_TRUE(plist && plist->isDict());
    EXPECT_TRUE(inSet((*plist)["filename"].text()));
    const eng::PlistValue& sprites = (*plist)["subSprite"];
    int index = 0;
    for (const char* name : {"btnClose", "btnLikeUs", "btnContactUs", "btnRateForUs"}) {
        // The expected index goes 0, 1, 2, 3 and moves on after a mismatch too, so one wrong entry
        // doesn't throw off the next.
        EXPECT_EQ(sprites[name]["index"].asInt(-1), index++) << name;
        EXPECT_TRUE(inSet(sprites[name]["filename"].text())) << name;
        // Looks for a comma only, not for the numbers around it.
        EXPECT_NE(sprites[name]["position"].text().find(','), std::string::npos) << name;
    }
}

TEST(MediaTest, EverySoundDecodesAndEachIsATuneOfItsOwn) {
    eng::SDLMixerBackend mixer;
    mixer.waitForDevice();  // so that each preload decodes its file
    std::map<std::string, std::string> seen;  // bytes -> file
    for (const assetgen::ManifestPath& sound : assettest::manifest().sounds()) {
        EXPECT_TRUE(mixer.preloadEffect(setPath(sound.path))) << sound.path;
        // Keyed by the file's bytes. emplace leaves an existing entry alone, so on a repeat the
        // iterator points to the earlier file, which the message names.
        const auto [it, fresh] = seen.emplace(assettest::readSetFile(sound.path), sound.path);
        EXPECT_TRUE(fresh) << sound.path << " sounds the same as " << it->second;
    }
    // The same number of pieces as ConfigTablesTest expects, background1.mp3 to background4.mp3.
    ASSERT_EQ(assettest::manifest().music().size(), 4u);
    for (const assetgen::ManifestPath& music : assettest::manifest().music()) {
        EXPECT_TRUE(mixer.preloadMusic(setPath(music.path))) << music.path;
    }
    mixer.shutdown();
}

}  // namespace
