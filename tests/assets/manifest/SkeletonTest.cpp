/*
 * Loads skeletons through the engine's atlas and JSON readers and checks the result without a GL
 * context. One test walks the manifest, another the expectations that this file and the activity
 * files register during static initialisation, and the last two check event values and the skins
 * named by the character records. All of them go through load, which returns the atlas, the data
 * and the logged complaints together. Callers must test data before using it, since a failed read
 * leaves it null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "assets/generator/Json.h"
#include "assets/generator/Manifest.h"
#include "config/ConfigDataTemplate.h"
#include "config/ModelTemplate.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "tests/assets/GeneratedSet.h"
#include "tests/assets/manifest/AssetExpectations.h"

// The skeletons of the set through the engine's own atlas and skeleton
// readers: each has what the code plays and dresses.
namespace {

using assettest::setPath;

// Members are destroyed in reverse order, so the data goes before the atlas it was read against.
// Keep the atlas declared first.
struct LoadedSkeleton {
    std::unique_ptr<eng::SkeletonAtlas> atlas;
    std::unique_ptr<eng::SkeletonData> data;
    std::vector<std::string> complaints;  // the readers' warnings and errors
};

// Takes the path inside the set without an extension and adds ".atlas" and ".json" itself. If the
// atlas can't be created, the skeleton file is not read and data stays null, so checking data
// covers both failures.
LoadedSkeleton load(const std::string& data) {
    // Pages keep no texture here: the readers need no GL.
    eng::setAtlasPageHooks({[](eng::AtlasPage&, const std::string&) {}, [](eng::AtlasPage&) {}});
    LoadedSkeleton loaded;
    // The capture has to exist before the first reader runs, or complaints about the atlas would
    // be missed.
    eng::LogCapture capture;
    loaded.atlas = eng::SkeletonAtlas::createFromFile(setPath(data + ".atlas"));
    if (loaded.atlas) loaded.data = eng::SkeletonJsonReader(*loaded.atlas).readSkeletonDataFile(setPath(data + ".json"));
    for (const auto& line : capture.lines()) {
        if (line.priority >= eng::LogPriority::Warn) loaded.complaints.push_back(line.text);
    }
    // The hooks are shared by the whole process, so the defaults are put back before other code
    // creates an atlas.
    eng::resetAtlasPageHooks();
    return loaded;
}

// stem01 .. stem<last>, two digits.
std::vector<std::string> numbered(const std::string& stem, int first, int last) {
    std::vector<std::string> names;
    // Only numbers below 10 get a zero: numbered("hair", 1, 10) runs from hair01 to hair10. A
    // first above last gives an empty list.
    for (int n = first; n <= last; ++n) names.push_back(stem + (n < 10 ? "0" : "") + std::to_string(n));
    return names;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> lists) {
    std::vector<std::string> all;
    for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// The shell's, the room's and the dress-up scene's skeletons; each activity
// registers its own.
std::vector<assettest::SkeletonExpectation> coreSkeletons() {
    const std::vector<std::string> guest = {"aniIdle",      "aniSit",       "aniSmile",     "aniNod",       "aniIdle01",
                                            "aniIdle02",    "aniIdle03",    "aniDrink",     "aniEat01",     "aniEat02",
                                            "aniEat03",     "aniShake",     "aniSad",       "aniDrinkHand", "aniEat01Hand",
                                            "aniEat02Hand", "aniEat03Hand"};
    const std::vector<std::string> pet = {"aniWink", "aniUp",       "aniSmile",     "aniNod",      "aniMove",
                                          "aniNormal", "aniDrink",  "aniEat",       "aniShake",    "aniSad",
                                          "aniMoveHand", "aniDrinkHand", "aniEat03Hand"};
    const std::vector<std::string> walk = {"aniWalk", "aniSalute"};
    const std::vector<std::string> table = {"food", "cup01", "cup02"};
    // Each entry gives the data path, the animations, the skins and the dressed slots, in that
    // order. The last four gloves are written out because numbered would turn 10 into "glove10",
    // while the slot is called "glove010".
    return {
        {"game/skeleton/princess/princess",
         {"aniIdle", "aniCoversmile", "aniHair", "aniLookdown", "aniLookup", "aniSalute", "aniSmile", "aniWave", "aniWow",
          "aniIdle2"},
         numbered("hair", 1, 10),
         joined({{"acc", "crown"}, numbered("dress", 1, 8), numbered("glove", 1, 6),
                 {"glove07", "glove08", "glove09", "glove010"}})},
        {"game/skeleton/mguest/mguest", guest, {"a", "b"}, table},
        {"game/skeleton/fguest/fguest4", guest, {"a", "b", "c"}, table},
        {"game/skeleton/dog/dog", pet, {"a"}, {}},
        {"game/skeleton/cat/cat", pet, {"a"}, {}},
        {"game/skeleton/mguest_walk/mguest_walk", walk, {"a", "b"}, {}},
        {"game/skeleton/fguest_walk/fguest", walk, {"a", "b", "c"}, {}},
        {"game/skeleton/dog/cemian", walk, {"a"}, {}},
        {"game/skeleton/cat/catwalk", walk, {"a"}, {}},
        {"game/skeleton/carriage/carriage", {"aniB", "aniR", "aniW"}, {}, {}},
        {"game/skeleton/title/title", {"aniStart", "aniIdle03", "aniIdle02", "aniIdle01"}, {}, {}},
        {"game/skeleton/fountain/fountain", {"aniFountain"}, {}, {}},
        {"game/skeleton/fountain2/fountain2", {"aniFountain2"}, {}, {}},
        {"game/skeleton/bird/bird", {"animation"}, {}, {}},
        {"game/skeleton/end/end", {"aniEnd"}, {}, {}},
    };
}

// The constant exists for its initialiser, which registers the list before main starts the tests.
// coreSkeletons builds it from literals and needs no global object of another file, whose
// initialisation order would be uncertain.
const bool kRegistered =
    assettest::registerAssets({.where = "shell, room and dress-up", .skeletons = coreSkeletons()});

TEST(SkeletonTest, EverySkeletonReadsWithoutComplaintAndWithShortDistinctDurations) {
    for (const assetgen::ManifestEntry& entry : assettest::manifest().skeletons()) {
        const std::string data = assetgen::requireString(entry.json, "data", entry.where);
        const LoadedSkeleton skeleton = load(data);
        ASSERT_TRUE(skeleton.data) << data;
        for (const std::string& complaint : skeleton.complaints) ADD_FAILURE() << data << ": " << complaint;
        // Exactly one page is required because the size check below compares page 0 with the
        // single image named after the skeleton.
        ASSERT_EQ(skeleton.atlas->getPages().size(), 1u) << data;
        EXPECT_EQ(assettest::pngSize(data + ".png"),
                  std::make_pair(skeleton.atlas->getPages()[0]->width, skeleton.atlas->getPages()[0]->height))
            << data << ": the page image and the atlas disagree on its size";
        // The set is new for each skeleton, so durations must differ within one skeleton but may
        // repeat across two. The comparison is exact: 1.0 and 1.01 count as different.
        std::set<float> durations;
        for (const auto& animation : skeleton.data->getAnimations()) {
            EXPECT_GT(animation->getDuration(), 0.f) << data << " " << animation->getName();
            // The limit is inclusive, so an animation of exactly 3 seconds passes.
            EXPECT_LE(animation->getDuration(), 3.f) << data << " " << animation->getName();
            EXPECT_TRUE(durations.insert(animation->getDuration()).second)
                << data << ": " << animation->getName() << " lasts as long as another animation";
        }
    }
}

TEST(SkeletonTest, EachHasTheAnimationsSkinsAndSlotsTheCodeUses) {
    for (const assettest::SkeletonExpectation& expected : assettest::expectedSkeletons()) {
        const LoadedSkeleton skeleton = load(expected.data);
        ASSERT_TRUE(skeleton.data) << expected.data;
        for (const std::string& name : expected.animations) {
            EXPECT_NE(skeleton.data->findAnimation(name), nullptr) << expected.data << " lacks animation " << name;
        }
        for (const std::string& name : expected.skins) {
            EXPECT_NE(skeleton.data->findSkin(name), nullptr) << expected.data << " lacks skin " << name;
        }
        // A dressed slot must show a region attachment from the start. The check follows the
        // slot's set-up attachment name into the default skin, using the slot's index, so an
        // attachment found only in a named skin does not count.
        for (const std::string& name : expected.dressedSlots) {
            const eng::SlotData* slot = skeleton.data->findSlot(name);
            ASSERT_NE(slot, nullptr) << expected.data << " lacks slot " << name;
            ASSERT_FALSE(slot->attachmentName.empty()) << expected.data << ": slot " << name << " shows nothing at set-up";
            const eng::Attachment* region = skeleton.data->getDefaultSkin()->getAttachment(slot->index, slot->attachmentName);
            ASSERT_NE(region, nullptr) << expected.data << " " << name;
            EXPECT_EQ(region->getType(), eng::Attachment::Type::Region) << expected.data << " " << name;
        }
    }
}

TEST(SkeletonTest, EventsCarryWhatTheirHandlersRead) {
    // The princess's gloves follow her hands: events with the integer 1 and
    // the name of a slot.
    const LoadedSkeleton princess = load("game/skeleton/princess/princess");
    ASSERT_TRUE(princess.data);
    size_t gloveEvents = 0;
    for (const auto& animation : princess.data->getAnimations()) {
        for (const eng::SkeletonEvent& event : animation->getEvents()) {
            // Other events are passed over, including those with the integer 1 but no string. What
            // remains must name a slot that exists.
            if (event.intValue != 1 || event.stringValue.empty()) continue;
            EXPECT_NE(princess.data->findSlot(event.stringValue), nullptr) << animation->getName() << ": " << event.stringValue;
            ++gloveEvents;
        }
    }
    // Without a count, a princess with no glove events at all would pass the loop above.
    EXPECT_GT(gloveEvents, 0u);

    // A guest's hands fetch the food ("start", "end") and drink ("2", "3").
    for (const char* data : {"game/skeleton/mguest/mguest", "game/skeleton/fguest/fguest4"}) {
        const LoadedSkeleton guest = load(data);
        ASSERT_TRUE(guest.data) << data;
        // Collects the string values of one event name in the order the animation lists them. A
        // missing animation gives an empty list, which then fails the comparisons below.
        const auto strings = [&](const char* animation, const char* event) {
            std::vector<std::string> values;
            const eng::SkeletonAnimation* found = guest.data->findAnimation(animation);
            if (!found) return values;
            for (const eng::SkeletonEvent& key : found->getEvents()) {
                if (key.getName() == event) values.push_back(key.stringValue);
            }
            return values;
        };
        EXPECT_EQ(strings("aniEat01Hand", "food"), std::vector<std::string>{"start"}) << data;
        EXPECT_EQ(strings("aniEat03Hand", "food"), std::vector<std::string>{"end"}) << data;
        // The whole list is compared, so a missing, repeated or reordered value fails, and "1" is
        // required as well as "2" and "3".
        EXPECT_EQ(strings("aniDrinkHand", "drink"), (std::vector<std::string>{"1", "2", "3"})) << data;
    }
}

TEST(SkeletonTest, EveryCharacterRecordsSkinIsInBothOfItsSkeletons) {
    ModelTemplate::InitData();
    for (const auto& [key, model] : ConfigDataTemplate<ModelTemplate>::mapdata) {
        // A character has one skeleton for the room and one for walking, and the same skin name
        // must exist in both.
        for (const std::string& json : {model.skeletonJson, model.walkJson}) {
            // The records hold the path with its extension; the five characters of ".json" come
            // off because load adds them again.
            const LoadedSkeleton skeleton = load(json.substr(0, json.size() - 5));
            ASSERT_TRUE(skeleton.data) << json;
            EXPECT_NE(skeleton.data->findSkin(model.skin), nullptr) << key << ": " << json << " lacks skin " << model.skin;
        }
    }
}

}  // namespace
