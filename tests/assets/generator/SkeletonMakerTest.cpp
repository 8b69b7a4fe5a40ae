/*
 * Builds skeletons from inline manifests and reads the resulting atlas and JSON back with the
 * engine's own readers, so generator and engine are checked against each other. The atlas has to
 * be read first, because the skeleton reader resolves against it. The second test stays with the
 * generator and checks the messages for skins it refuses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/generator/Generator.h"
#include "assets/generator/Manifest.h"
#include "assets/generator/ManifestError.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonJsonReader.h"

// A generated skeleton as the engine's readers see it: slots on bones of
// their own, skins that dress different slots, events with their values.
namespace {

using assetgen::AssetSet;

AssetSet build(const std::string& manifest) {
    return assetgen::buildAssetSet(assetgen::Manifest::fromTexts({{"scene.json", manifest}}));
}

// Members are destroyed in reverse order, so data goes before the atlas it was read with; keep
// atlas declared first.
struct ReadSkeleton {
    std::unique_ptr<eng::SkeletonAtlas> atlas;
    std::unique_ptr<eng::SkeletonData> data;
};

ReadSkeleton read(const AssetSet& set, const std::string& data) {
    ReadSkeleton skeleton;
    const std::string& atlas = set.bytes(data + ".atlas");
    // Pages keep no texture here: the readers need no GL.
    skeleton.atlas = eng::SkeletonAtlas::createFromText(atlas.data(), atlas.size(), "",
                                                        {[](eng::AtlasPage&, const std::string&) {}, [](eng::AtlasPage&) {}});
    // Either pointer may come back null: an unreadable atlas leaves data null as well, so checking
    // data covers both.
    if (!skeleton.atlas) return skeleton;
    const std::string& json = set.bytes(data + ".json");
    skeleton.data = eng::SkeletonJsonReader(*skeleton.atlas).readSkeletonData(json.data(), json.size());
    return skeleton;
}

// The region a skin shows in a slot, or null.
const eng::RegionAttachment* dress(const eng::SkeletonData& data, const std::string& skin, const std::string& slot) {
    const eng::Skin* found = data.findSkin(skin);
    const eng::SlotData* slotData = data.findSlot(slot);
    // Null has several causes: an unknown skin, an unknown slot, nothing for the slot in that
    // skin, or an attachment that is not a region. A test that expects null should therefore also
    // show that the skin and the slot exist.
    if (!found || !slotData) return nullptr;
    // Attachments are filed by slot index and name, and the name used here is the slot's own,
    // whichever skin is asked.
    return dynamic_cast<const eng::RegionAttachment*>(found->getAttachment(slotData->index, slot));
}

TEST(SkeletonMakerTest, SlotsSkinsAndEventsReadAsTheManifestSays) {
    const AssetSet set = build(R"({"skeletons": [{"data": "s/milk", "size": [40, 80],
      "slots": {"art": {"at": [30, 5], "size": [20, 10], "shape": "ellipse"}, "drop": {"at": [0, -10], "hidden": true}},
      "skins": {"body": ["bottle2"], "art": ["art{1..2}"]},
      "animations": {
        "aniPour": {"duration": 0.5, "show": ["drop"], "events": [{"time": 0.2, "name": "drip", "int": 2, "string": "art"}]},
        "aniIdle": 0.4}}]})");
    const ReadSkeleton skeleton = read(set, "s/milk");
    // An assertion, as the next line dereferences the pointer.
    ASSERT_TRUE(skeleton.data);
    const eng::SkeletonData& data = *skeleton.data;

    // Each slot hangs on a bone of its own, placed from the body's origin.
    const eng::BoneData* art = data.findBone("art");
    ASSERT_NE(art, nullptr);
    // Bones refer to their parent by index, so the name is turned into one before comparing.
    EXPECT_EQ(art->parent, data.findBoneIndex("body"));
    EXPECT_FLOAT_EQ(art->x, 30);
    EXPECT_FLOAT_EQ(art->y, 5);
    ASSERT_NE(data.findSlot("art"), nullptr);
    // A slot that is not hidden shows the attachment named after it at set-up.
    EXPECT_EQ(data.findSlot("art")->attachmentName, "art");
    ASSERT_NE(data.findSlot("drop"), nullptr);
    EXPECT_TRUE(data.findSlot("drop")->attachmentName.empty()) << "a hidden slot shows nothing at set-up";

    // Each skin dresses its own slot, at that slot's size.
    const eng::RegionAttachment* bottle = dress(data, "bottle2", "body");
    ASSERT_NE(bottle, nullptr);
    // The body has no entry under slots and takes the skeleton's own size, 40 x 80.
    EXPECT_FLOAT_EQ(bottle->width, 40);
    // The lookup in body above proves that bottle2 exists, so null here means that it leaves the
    // art slot alone.
    EXPECT_EQ(dress(data, "bottle2", "art"), nullptr);
    for (const char* skin : {"art1", "art2"}) {
        const eng::RegionAttachment* region = dress(data, skin, "art");
        ASSERT_NE(region, nullptr) << skin;
        // The slot's size of 20 x 10 applies, not the skeleton's 40 x 80.
        EXPECT_FLOAT_EQ(region->width, 20) << skin;
        EXPECT_FLOAT_EQ(region->height, 10) << skin;
        // Each skin has a picture of its own in the atlas, named from the skin: art1 uses
        // skin-art1.
        EXPECT_EQ(region->getPath(), std::string("skin-") + skin);
        EXPECT_EQ(dress(data, skin, "body"), nullptr) << skin;
    }

    const eng::SkeletonAnimation* pour = data.findAnimation("aniPour");
    ASSERT_NE(pour, nullptr);
    EXPECT_FLOAT_EQ(pour->getDuration(), 0.5f);
    // Guards the access to the first event below.
    ASSERT_EQ(pour->getEvents().size(), 1u);
    const eng::SkeletonEvent& drip = pour->getEvents()[0];
    EXPECT_EQ(drip.getName(), "drip");
    EXPECT_FLOAT_EQ(drip.time, 0.2f);
    EXPECT_EQ(drip.intValue, 2);
    EXPECT_EQ(drip.stringValue, "art");
}

TEST(SkeletonMakerTest, SkinsThatCannotBeMadeAreRefused) {
    const struct {
        const char* skeleton;
        const char* expected;
    } cases[] = {
        {R"("skins": {"hat": ["a"]})", "skins dress \"hat\", which is no slot"},
        {R"("skinSlot": "hat", "skins": ["a"])", "skins dress \"hat\", which is no slot"},
        {R"("slots": {"hat": [0, 0]}, "skinSlot": "hat", "skins": {"hat": ["a"]})", "\"skinSlot\" goes with a list"},
        {R"("slots": {"hat": [0, 0]}, "skins": {"body": ["a"], "hat": ["a"]})", "skin \"a\" is named twice"},
        {R"("skins": ["default"])", "\"default\" is always there"},
        {R"("skins": {"body": "a"})", "maps slot names to lists"},
    };
    for (const auto& c : cases) {
        // The row's fragment is spliced in between the size and the animations, so it must be a
        // run of members without a comma at either end. The one animation, a, completes the
        // skeleton around it.
        const std::string manifest = std::string(R"({"skeletons": [{"data": "s", "size": [10, 10], )") + c.skeleton +
                                     R"(, "animations": {"a": 1}}]})";
        std::string error;
        try {
            build(manifest);
        } catch (const assetgen::ManifestError& thrown) {
            error = thrown.what();
        }
        // If the manifest builds, error stays empty and no expected piece is found, so a skin that
        // is wrongly accepted fails as well.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.skeleton << "\ngave: " << error;
    }
}

}  // namespace
