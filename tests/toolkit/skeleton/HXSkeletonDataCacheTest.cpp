/*
 * Checks the cache that shares skeleton data by file name, and the registry and atlas text through
 * which a plain image becomes a slot attachment. Cache tests add an entry, let nodes hold it or
 * not, and then read pointers and reference counts; an entry held by the cache alone has a count
 * of 1 and goes at the next purge. Slot-texture tests register textures by name or leave the name
 * to be found as a file, then build an atlas and look at the texture behind its page.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/toolkit/support/HXSkeletonTest.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/skeleton/HXSlotAttachmentTextures.h"
#include "toolkit/skeleton/HXSlotTextureAtlas.h"

namespace {

using hxtest::HXSkeletonTest;

HXSkeletonDataCache* cache() { return HXSkeletonDataCache::getInstance(); }

TEST_F(HXSkeletonTest, CacheReadsEachNameOnceAsTheCallerSpellsIt) {
    HXSkeletonData* first = cache()->addSkeletonData(json(), atlas());
    ASSERT_TRUE(first);
    // The cache's own reference is the only one: adding hands no reference to the caller.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(cache()->getSkeletonData(json()), first);

    // Gone from disk: a second add must not need the files.
    std::remove(json().c_str());
    std::remove(atlas().c_str());
    EXPECT_EQ(cache()->addSkeletonData(json(), atlas()), first);
    EXPECT_EQ(first->getReferenceCount(), 1u);

    // Another spelling of the same path is another entry (and a read).
    copyHero("hero");
    const std::string doubled = m_dir.path() + "//hero.json";
    HXSkeletonData* second = cache()->addSkeletonData(doubled, atlas());
    ASSERT_TRUE(second);
    // Names are compared as text, so "//" and "/" before the same file name give two separate data
    // objects.
    EXPECT_NE(second, first);
}

TEST_F(HXSkeletonTest, UnreadableSkeletonCachesNothing) {
    image("broken.png", 4, 4);
    testsupport::writeFile(m_dir.file("broken.json"), "{ \"bones\": [ {");
    struct Case {
        std::string json, atlas;
    };
    const Case cases[] = {
        {m_dir.file("missing.json"), atlas()},     // no skeleton file
        {json(), m_dir.file("missing.atlas")},     // no atlas
        {m_dir.file("broken.json"), atlas()},      // a skeleton that does not parse
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        EXPECT_EQ(cache()->addSkeletonData(c.json, c.atlas), nullptr) << c.json << " " << c.atlas;
        // A failed load leaves no entry behind, not even an empty one.
        EXPECT_EQ(cache()->getSkeletonData(c.json), nullptr) << c.json;
        EXPECT_FALSE(log.lines().empty()) << c.json;
        // A node made straight from the same files fails in the same way, with null and not a
        // half-built node.
        EXPECT_EQ(HXSkeletonAnimation::createWithFile(c.json, c.atlas), nullptr) << c.json;
    }
}

TEST_F(HXSkeletonTest, PurgeReleasesOnlyEntriesNoNodeHolds) {
    copyHero("other");
    HXSkeletonData* used = cache()->addSkeletonData(json(), atlas());
    HXSkeletonData* unused = cache()->addSkeletonData(json("other"), atlas("other"));
    ASSERT_TRUE(used && unused);
    eng::Texture2D* page = texture(m_dir.file("hero.png"));
    // Both atlases are loaded at this point and use the same page image, so the count includes a
    // reference from each of them.
    const unsigned pageRefs = page->getReferenceCount();

    HXSkeletonAnimation* node = HXSkeletonAnimation::createWithData(used);
    scene->addChild(node);
    // The cache and the node. This second reference is what spares the entry in the purge below.
    EXPECT_EQ(used->getReferenceCount(), 2u);
    cache()->removeUnusedSkeletonData();
    EXPECT_EQ(cache()->getSkeletonData(json()), used);
    EXPECT_EQ(cache()->getSkeletonData(json("other")), nullptr);
    EXPECT_EQ(page->getReferenceCount(), pageRefs - 1);  // the purged atlas let its page go

    node->removeFromParentAndCleanup(true);
    // The frame lets the removed node go. Then the cache's reference is the last one, and the
    // second purge drops the entry.
    stepFrames(1);
    cache()->removeUnusedSkeletonData();
    EXPECT_EQ(cache()->getSkeletonData(json()), nullptr);
}

TEST_F(HXSkeletonTest, AdoptingRuntimeObjectsRefusesACachedName) {
    ASSERT_TRUE(cache()->addSkeletonData(json(), atlas()));
    std::unique_ptr<eng::SkeletonAtlas> atlasObject = eng::SkeletonAtlas::createFromFile(atlas());
    auto data = std::make_unique<eng::SkeletonData>();
    // Both pointers are passed by reference, and the cache empties them only when it takes the
    // objects. The name alone decides here: it is cached already, so the call is refused.
    EXPECT_FALSE(cache()->addSkeletonData(json(), data, atlasObject));
    EXPECT_TRUE(data && atlasObject);  // still the caller's

    EXPECT_TRUE(cache()->addSkeletonData(m_dir.file("adopted.json"), data, atlasObject));
    // After success the cache holds both objects and the caller's pointers are empty, so they must
    // not be used again.
    EXPECT_FALSE(data || atlasObject);
    EXPECT_TRUE(cache()->getSkeletonData(m_dir.file("adopted.json")));
}

// ---- the slot-texture registry and atlas

TEST_F(HXSkeletonTest, SlotTextureAtlasTextFramesTheWholeImage) {
    EXPECT_EQ(slotTextureAtlasText("cloth/dress.png", "RGBA8888", {128, 64}),
              "\n"
              "cloth/dress.png\n"
              "format: RGBA8888\n"
              "filter: Nearest,Nearest\n"
              "repeat: none\n"
              "hxattachment\n"
              "  rotate: false\n"
              "  xy: 0, 0\n"
              "  size: 128.000000, 64.000000\n"
              "  orig: 128.000000, 64.000000\n"
              "  offset: 0, 0\n"
              "  index: -1\n");
    // No fixed buffer: a long name and a huge image fit as they are.
    const std::string longName(2000, 'n');
    // The float nearest to 1e30 is 1000000015047466219876688855040; written out with six decimals
    // it takes 38 characters. The name is searched with its line breaks on both sides, so a
    // shortened one would not match.
    const std::string text = slotTextureAtlasText(longName, "RGBA4444", {1e30f, 3});
    EXPECT_NE(text.find("\n" + longName + "\n"), std::string::npos);
    EXPECT_NE(text.find("  size: 1000000015047466219876688855040.000000, 3.000000\n"), std::string::npos);
}

TEST_F(HXSkeletonTest, RegisteredTexturesServeAsAtlasPagesBeforeFiles) {
    image("page.png", 8, 8);
    image("first.png", 2, 2);
    image("second.png", 3, 3);
    eng::Texture2D* first = texture("first.png");
    _addSlotAttachmentTexture("page.png", first);
    _addSlotAttachmentTexture("page.png", texture("second.png"));
    // The first texture registered under a name stays; a second one for the same name is ignored
    // until the name is removed.
    EXPECT_EQ(_getSlotAttachmentTexture("page.png"), first);

    // The page's own file exists, yet the registered texture serves it.
    HXSlotTexture made = buildSlotTexture("page.png", "RGBA8888");
    ASSERT_TRUE(made.attachment);
    EXPECT_EQ(made.atlas->getPages().front()->texture, first);
    // 2 is the width of the registered texture, while the file page.png is 8 wide, so the page's
    // size comes from the texture too.
    EXPECT_EQ(made.atlas->getPages().front()->width, 2);

    _removeSlotAttachmentTexture("page.png");
    EXPECT_EQ(_getSlotAttachmentTexture("page.png"), nullptr);
    _addSlotAttachmentTexture("a", first);
    // Clearing empties the whole registry without naming an entry, so nothing is left for a later
    // atlas to pick up.
    _clearSlotAttachmentTexture();
    EXPECT_EQ(_getSlotAttachmentTexture("a"), nullptr);
}

TEST_F(HXSkeletonTest, SlotTexturesOfNamesTheAtlasTextCannotCarry) {
    // A colon reads as a setting, blanks are trimmed and a line break ends
    // the line: such names still give the image.
    image("odd: name.png", 5, 5);
    image(" padded.png", 6, 6);
    for (const char* name : {"odd: name.png", " padded.png"}) {
        HXSlotTexture made = buildSlotTexture(name, "RGBA8888");
        ASSERT_TRUE(made.attachment) << name;
        // Compares the texture object itself, so a page that found some other image, or a cut-off
        // name, would fail.
        EXPECT_EQ(made.atlas->getPages().front()->texture, texture(name)) << name;
    }
    eng::LogCapture log;
    // A name that is neither registered nor a file gives a result without an attachment, and the
    // log names the image.
    EXPECT_FALSE(buildSlotTexture("nowhere.png", "RGBA8888").attachment);
    EXPECT_TRUE(log.contains("nowhere.png"));
}

}  // namespace
