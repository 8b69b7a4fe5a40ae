/*
 * Reads skeleton JSON, from the hero fixture and from inline text, and checks the data that comes
 * out. The reader needs an atlas first, because region attachments are resolved against it by
 * name. Faults fall into two kinds: a broken structure, such as a missing bone, yields no data and
 * an error text, while a detail the runtime cannot use is logged and left out. The inline tests go
 * through the fixture's read(), which also keeps the reader's error for the assertions. The last
 * test carries the data on into an AnimationState to see how it plays.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

namespace {

using eng::Attachment;
using eng::RegionAttachment;
using eng::SkeletonAtlas;
using eng::SkeletonData;
using eng::SkeletonJsonReader;
using skeletontest::fixture;
using skeletontest::loadHero;
using skeletontest::RecordingPageHooks;

TEST(SkeletonJsonReader, ReadsTheHeroSkeleton) {
    // Holds the atlas together with the data, as the attachments point at regions the atlas owns.
    const skeletontest::Hero hero = loadHero();
    ASSERT_TRUE(hero.data);
    const SkeletonData& data = *hero.data;

    ASSERT_EQ(data.getBones().size(), 3u);
    const eng::BoneData* hand = data.findBone("hand");
    ASSERT_TRUE(hand);
    // Bones refer to their parent by index in the bone list, and -1 marks a bone without one.
    EXPECT_EQ(hand->parent, data.findBoneIndex("arm"));
    EXPECT_FLOAT_EQ(hand->x, 50);
    EXPECT_FLOAT_EQ(data.findBone("arm")->length, 50);
    EXPECT_EQ(data.findBone("root")->parent, -1);

    ASSERT_EQ(data.getSlots().size(), 3u);
    const eng::SlotData* fist = data.findSlot("fist");
    EXPECT_EQ(fist->bone, hand->index);
    EXPECT_EQ(fist->attachmentName, "fist");
    // Colours are written as hex bytes and kept as fractions of 255, so 128 becomes about 0.502.
    EXPECT_FLOAT_EQ(fist->color.g, 128 / 255.0f);
    EXPECT_EQ(data.getSlots()[0].name, "body");  // setup draw order

    ASSERT_TRUE(data.getDefaultSkin());
    EXPECT_TRUE(data.findSkin("big"));
    const Attachment* open = data.getDefaultSkin()->getAttachment(fist->index, "fist-open");
    ASSERT_TRUE(open);
    // Must hold before the static_cast below, which checks nothing and would be undefined for
    // another attachment type.
    ASSERT_EQ(open->getType(), Attachment::Type::Region);
    // The attachment's name and its region's name may differ: "fist-open" draws the region "body".
    EXPECT_EQ(static_cast<const RegionAttachment*>(open)->getRegion(), hero.atlas->findRegion("body"));
    const Attachment* hitbox = data.getDefaultSkin()->getAttachment(data.findSlotIndex("hitbox"), "hitbox");
    ASSERT_TRUE(hitbox);
    EXPECT_EQ(hitbox->getType(), Attachment::Type::BoundingBox);

    const eng::SkeletonEventData* step = data.findEvent("step");
    ASSERT_TRUE(step);
    // These are the declared values, which stand in for whatever an event key leaves out.
    EXPECT_EQ(step->intValue, 1);
    EXPECT_EQ(step->stringValue, "default");

    const eng::SkeletonAnimation* swing = data.findAnimation("swing");
    ASSERT_TRUE(swing);
    EXPECT_FLOAT_EQ(swing->getDuration(), 1.0f);
    // A key's own values win; the others come from the declaration.
    ASSERT_EQ(swing->getEvents().size(), 1u);
    EXPECT_EQ(swing->getEvents()[0].intValue, 7);
    EXPECT_FLOAT_EQ(swing->getEvents()[0].floatValue, 0.5f);
    EXPECT_EQ(swing->getEvents()[0].stringValue, "left");
    // An animation lasts until its latest key, here at 0.8 s.
    EXPECT_FLOAT_EQ(data.findAnimation("wave")->getDuration(), 0.8f);
    EXPECT_EQ(data.findAnimation("missing"), nullptr);
}

TEST(SkeletonJsonReader, ScaleMultipliesLengthsAndPositionsOnly) {
    const skeletontest::Hero hero = loadHero(2);
    ASSERT_TRUE(hero.data);
    const eng::BoneData* arm = hero.data->findBone("arm");
    // Unscaled, the arm is at (10, 20) with a length of 50; these three double, while scale
    // factors are ratios and stay at 1.
    EXPECT_FLOAT_EQ(arm->x, 20);
    EXPECT_FLOAT_EQ(arm->y, 40);
    EXPECT_FLOAT_EQ(arm->length, 100);
    EXPECT_FLOAT_EQ(arm->scaleX, 1);
    const auto* fist = static_cast<const RegionAttachment*>(
        hero.data->getDefaultSkin()->getAttachment(hero.data->findSlotIndex("fist"), "fist"));
    // From an x of 2 and a width of 4 in the file.
    EXPECT_FLOAT_EQ(fist->x, 4);
    EXPECT_FLOAT_EQ(fist->width, 8);
    EXPECT_FLOAT_EQ(fist->scaleX, 1);
}

// Reads inline JSON against a tiny atlas whose one region, "r", is what the skeletons below may
// show.
class SkeletonJsonText : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string atlasText = "p.png\nsize: 8,8\nr\n  xy: 0, 0\n  size: 4, 4\n";
        atlas = SkeletonAtlas::createFromText(atlasText.data(), atlasText.size(), "");
        ASSERT_TRUE(atlas);
    }
    // Uses a new reader for each call and copies its error out before the reader goes. The copy is
    // made on success too, so a message from an earlier read does not linger.
    std::unique_ptr<SkeletonData> read(const std::string& json) {
        SkeletonJsonReader reader(*atlas);
        auto data = reader.readSkeletonData(json.data(), json.size());
        error = reader.getError();
        return data;
    }

    // Comes before the atlas so that it is destroyed after it and still records the page being
    // given back.
    RecordingPageHooks hooks;
    std::unique_ptr<SkeletonAtlas> atlas;
    std::string error;
};

// What the runtime cannot show is left out, with a log line each; the rest
// of the skeleton still reads.
TEST_F(SkeletonJsonText, SkipsWhatItCannotShowWithALogLine) {
    // Has to exist before the read, since the lines checked below are logged while reading.
    eng::LogCapture log;
    auto data = read(R"({
        "bones": [ { "name": "root" } ],
        "slots": [ { "name": "a", "bone": "root", "attachment": "r" }, { "name": "b", "bone": "root" } ],
        "ik": [ { "name": "reach", "bones": [ "root" ], "target": "root" } ],
        "skins": { "default": {
            "a": { "r": {}, "mesh": { "type": "mesh", "uvs": [], "vertices": [] } },
            "b": { "lost": { "path": "no-such-region" } },
            "ghost": { "r": {} }
        } },
        "animations": { "move": {
            "bones": { "root": { "shear": [ { "time": 0.5 } ], "rotate": [ { "time": 1, "angle": 5 } ] },
                       "nobody": { "rotate": [ { "time": 2 } ] } },
            "events": [ { "time": 0.2, "name": "undeclared" } ]
        } }
    })");
    ASSERT_TRUE(data) << error;
    const int a = data->findSlotIndex("a");
    // An empty map is enough here: with no path given, the attachment's own name finds the region
    // "r".
    EXPECT_TRUE(data->getDefaultSkin()->getAttachment(a, "r"));
    EXPECT_FALSE(data->getDefaultSkin()->getAttachment(a, "mesh"));
    EXPECT_TRUE(log.contains("attachment \"mesh\" of type \"mesh\" is not supported; skipped"));
    EXPECT_TRUE(log.contains("no region \"no-such-region\""));
    EXPECT_TRUE(log.contains("no slot \"ghost\""));
    EXPECT_TRUE(log.contains("ik constraints are not supported"));
    EXPECT_TRUE(log.contains("bone timeline \"shear\" skipped"));
    EXPECT_TRUE(log.contains("unknown bone \"nobody\""));
    EXPECT_TRUE(log.contains("undeclared event \"undeclared\""));
    // Skipped timelines do not count towards the duration.
    EXPECT_FLOAT_EQ(data->findAnimation("move")->getDuration(), 1.0f);
}

// Lists and numbers where the format has maps: skipped, never a crash.
TEST_F(SkeletonJsonText, ListsWhereMapsBelongAreSkipped) {
    eng::LogCapture log;
    auto data = read(R"({
        "bones": [ { "name": "root" } ],
        "slots": [ { "name": "s", "bone": "root" } ],
        "skins": { "default": { "s": [ { "width": 4 } ] }, "other": [ 1, 2 ] },
        "events": [ { "int": 1 } ],
        "animations": [ { "bones": {} } ]
    })");
    // All of these are losses of detail and not of structure, so the skeleton itself must still be
    // there.
    ASSERT_TRUE(data) << error;
    // The skin "default" exists although the list given for its slot was dropped.
    EXPECT_TRUE(data->getDefaultSkin()->getAttachments().empty());
    EXPECT_TRUE(data->getEvents().empty());
    EXPECT_TRUE(data->getAnimations().empty());
    EXPECT_TRUE(log.contains("an attachment that is not a named map"));
    EXPECT_TRUE(log.contains("an event without a name"));
    EXPECT_TRUE(log.contains("an animation that is not a named map"));

    // The same mistake one level deeper: the animation is a proper named map, but its bones and
    // its slot's timelines are lists. The animation is kept, and with no key read its duration is
    // 0.
    auto nested = read(R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" } ],
        "animations": { "a": { "bones": [ { "rotate": [] } ], "slots": { "s": [ [ 1 ] ] } } } })");
    ASSERT_TRUE(nested) << error;
    EXPECT_FLOAT_EQ(nested->findAnimation("a")->getDuration(), 0);
}

TEST_F(SkeletonJsonText, BrokenStructureYieldsNoneAndALogLine) {
    // Each reason is a piece of the message, matched both in the reader's error and in the log.
    // Bone parents have to be listed before their children, which is why naming "b" as parent
    // fails although "b" comes right after.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {"{ \"bones\": [ { \"name\": \"root\" } ", "not a JSON object"},
        {"[ 1, 2 ]", "not a JSON object"},
        {"{ \"slots\": [] }", "no bones"},
        {"{ \"bones\": [ { \"x\": 1 } ] }", "bone 0 has no name"},
        {"{ \"bones\": [ { \"name\": \"a\", \"parent\": \"b\" }, { \"name\": \"b\" } ] }",
         "parent \"b\" is not listed before it"},
        {"{ \"bones\": [ { \"name\": \"a\" }, { \"name\": \"a\" } ] }", "listed twice"},
        {"{ \"bones\": [ { \"name\": \"a\" } ], \"slots\": [ { \"name\": \"s\", \"bone\": \"b\" } ] }",
         "slot \"s\": no bone \"b\""},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        EXPECT_EQ(read(c.json), nullptr) << c.json;
        // read() has just replaced `error`, so this is the message of the current case.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave " << error;
        EXPECT_TRUE(log.contains(c.reason)) << c.json;
    }

    eng::LogCapture log;
    // read() takes text, so the file variant needs a reader of its own.
    SkeletonJsonReader reader(*atlas);
    EXPECT_EQ(reader.readSkeletonDataFile(fixture("no-such.json")), nullptr);
    EXPECT_TRUE(log.contains("no-such.json: cannot read the skeleton file"));
}

TEST_F(SkeletonJsonText, ReadsTheNewerSpellings) {
    eng::LogCapture log;
    // The spellings under test are skins as a list of named entries, "draworder" in lower case, a
    // rotate key's "value" in place of "angle", and a bezier spread over "curve", "c2", "c3" and
    // "c4".
    auto data = read(R"({
        "bones": [ { "name": "root" }, { "name": "child", "parent": "root", "transform": "noScale" } ],
        "slots": [ { "name": "s", "bone": "child", "attachment": "r", "blend": "additive" } ],
        "skins": [ { "name": "default", "attachments": { "s": { "r": { "width": 4, "height": 4 } } } } ],
        "animations": { "a": { "draworder": [ { "time": 0.25 } ],
                               "bones": { "child": { "rotate": [ { "time": 0, "value": 10, "curve": 0.5, "c2": 0,
                                                                   "c3": 0.5, "c4": 1 }, { "time": 1, "value": 20 } ] } } } }
    })");
    ASSERT_TRUE(data) << error;
    // "noScale" turns off the inherited scale and leaves the inherited rotation on.
    EXPECT_FALSE(data->findBone("child")->inheritScale);
    EXPECT_TRUE(data->findBone("child")->inheritRotation);
    EXPECT_EQ(data->findSlot("s")->blendMode, eng::SlotBlendMode::Additive);
    EXPECT_TRUE(data->getDefaultSkin()->getAttachment(0, "r"));
    // The last rotate key, at 1 s, outlasts the draw order key at 0.25 s.
    EXPECT_FLOAT_EQ(data->findAnimation("a")->getDuration(), 1.0f);
    // Names the reader does not know are logged as skipped, so a count of 0 shows that none of
    // these was passed over.
    EXPECT_EQ(log.count("skipped"), 0u);
}

// Numbers no skeleton means: a draw-order offset at the end of int range is
// refused like any offset out of the list, and a loop whose only key is at
// 1e-30 s counts its passes up to the largest int.
TEST_F(SkeletonJsonText, ExtremeNumbersNeitherOverflowNorStopTheLoop) {
    eng::LogCapture log;
    // Slot "b" has index 1, and 1 + 2147483647 does not fit an int, so the range check must not
    // form that sum in int.
    auto data = read(R"({
        "bones": [ { "name": "root" } ],
        "slots": [ { "name": "a", "bone": "root" }, { "name": "b", "bone": "root" } ],
        "animations": {
            "order": { "drawOrder": [ { "time": 0, "offsets": [ { "slot": "b", "offset": 2147483647 } ] } ] },
            "blink": { "slots": { "a": { "color": [ { "time": 1e-30, "color": "ff0000ff" } ] } } }
        }
    })");
    ASSERT_TRUE(data) << error;
    // The refused offset costs a log line and not the whole skeleton.
    EXPECT_TRUE(log.contains("offsets"));
    const eng::SkeletonAnimation* blink = data->findAnimation("blink");
    ASSERT_TRUE(blink);
    // EXPECT_FLOAT_EQ compares to within a few float steps, so it tells 1e-30 from 0, which a
    // fixed tolerance would not.
    EXPECT_FLOAT_EQ(blink->getDuration(), 1e-30f);

    eng::AnimationStateData mixes(*data);
    eng::AnimationState state(mixes);
    std::vector<int> completions;
    // For Complete, the last argument is the number of passes finished so far.
    state.setListener([&](const eng::TrackEntry&, eng::AnimationEventType type, const eng::SkeletonEvent*, int loops) {
        if (type == eng::AnimationEventType::Complete) completions.push_back(loops);
    });
    state.setAnimation(0, "blink", true);
    // A single frame of 1/60 s holds about 1.7e28 passes of 1e-30 s, far more than an int can
    // count or a loop could step through one by one.
    for (int frame = 0; frame < 3; ++frame) state.update(1.0f / 60);
    // One entry for three frames: the count is held at the largest int, and once there it cannot
    // rise, so no further completion is reported.
    EXPECT_EQ(completions, (std::vector<int>{std::numeric_limits<int>::max()}));
}

}  // namespace
