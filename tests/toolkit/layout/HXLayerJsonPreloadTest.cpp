/*
 * Checks the background loading of layouts and skeletons. A worker parses JSON and atlas text into
 * sets of image and skeleton names; the images are then cached, skeletons stored, and the callback
 * comes last, in a later frame. Some tests run the parsing step alone and compare names, others
 * send requests through the shared preloader. Those advance it mainly with runUntil, which waits
 * for the threads before it steps a frame, so that results do not hang on timing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "tests/toolkit/support/HXSkeletonTest.h"
#include "toolkit/layout/HXLayerJsonPreload.h"
#include "toolkit/skeleton/HXSkeletonData.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"

namespace hxtest {
namespace {
using Paths = std::set<std::string>;

// Layouts, atlases and skeletons under relative names in the image folder,
// as a game's files are. The hero's page image is 16 x 8 although its atlas
// says 8 x 4: the image's own size must place the regions, as it does when
// the skeleton is read on the GL thread.
class HXLayerJsonPreloadTest : public HXSkeletonTest {
protected:
    void SetUp() override {
        HXSkeletonTest::SetUp();
        eng::FileUtils::createDirectory(m_dir.file("game/json"));
        // Image, skeleton and atlas share one folder because page names in an atlas are taken
        // relative to the atlas itself.
        image("game/skeleton/hero.png", 16, 8);
        const std::string hero = testsupport::dataPath("engine/skeleton/hero");
        write("game/skeleton/hero.json", testsupport::readFile(hero + ".json"));
        write("game/skeleton/hero.atlas", testsupport::readFile(hero + ".atlas"));
    }
    // The preloader is a singleton, so requests still under way would carry over. They are drained
    // before the base class tears down, while the fixture they rely on still stands; the wait
    // gives up after 100 frames.
    void TearDown() override {
        // Nothing is left in the queues for the next test.
        runUntil([] { return HXLayerJsonPreload::getInstance()->getPendingCount() == 0; });
        HXSkeletonTest::TearDown();
    }

    void write(const std::string& name, const std::string& text) { testsupport::writeFile(m_dir.file(name), text); }

    // What the worker's first pass finds for a request.
    static std::unique_ptr<PreloadJsonResourceInfo> scan(const std::string& file, const std::string& atlas = "") {
        // Runs the parser on the calling thread, past the queue and the worker, so the names can
        // be read before anything is loaded. A non-empty atlas selects the skeleton parser. The
        // parser's return value is not looked at: a file that cannot be read shows up as empty
        // sets.
        auto result = std::make_unique<PreloadJsonResourceInfo>();
        result->request = std::make_unique<PreloadInfo>();
        result->request->file = file;
        result->request->atlasFile = atlas;
        if (atlas.empty()) HXLayerJsonPreload::parseJson(*result);
        else HXLayerJsonPreload::parseSpineJson(*result);
        return result;
    }

    // Frames until `done`, each after the worker and the image decoder have
    // finished what they were given; at most `frames` of them.
    static int runUntil(const std::function<bool()>& done, int frames = 100) {
        // The condition is asked before each frame, so the result is the number of frames stepped:
        // 0 if it held at once, and the limit if it did not come true in time.
        int n = 0;
        for (; n < frames && !done(); ++n) {
            // Both waits come before the step, so that the frame finds finished work to take and a
            // test can reason about the number of frames.
            HXLayerJsonPreload::getInstance()->waitForWorker();
            eng::TextureCache::shared()->waitForAsyncDecodes();
            stepFrames(1);
        }
        return n;
    }

    // Records each callback as "file" with the frame it came in.
    HXPreloadCallback record(std::vector<std::string>& calls) {
        // The vector is held by reference and must outlive the request, so a test has to wait for
        // its callbacks before it returns.
        return [&calls](const std::string& file, void*) { calls.push_back(file); };
    }

    // Names a sheet and a node image together, to show that the sheet list takes the place of the
    // nodes' images.
    static constexpr const char* kLayoutWithSheets = R"({
        "textures": ["sheet.plist"], "texturesPng": ["sheet.png"],
        "widgetTree": {"classname": "Panel", "options": {}, "children": [
            {"classname": "ImageView", "options": {"fileNameData": {"path": "ui/a.png"}}}]}})";
};

// The children are a comma-separated list without brackets, and "" gives a panel with none. No
// sheets are named, so the images have to come from the nodes.
std::string withChildren(const std::string& children) {
    return R"({"widgetTree": {"classname": "Panel", "options": {}, "children": [)" + children + "]}}";
}

// A sheet name is joined to the layout's own folder, sheet.png becoming game/json/sheet.png, while
// a node's path such as ui/a.png is kept as it stands.
TEST_F(HXLayerJsonPreloadTest, ALayoutNamesItsSheetsOrElseItsNodesImages) {
    write("game/json/sheets.json", kLayoutWithSheets);
    EXPECT_EQ(scan("game/json/sheets.json")->images, (Paths{"game/json/sheet.png"}));

    // A button gives up to three images, and a font f.fnt stands for its page f.png. The unknown
    // kind, "imageview" in lower case, is passed over, but its children are still walked. Nothing
    // comes from a path that starts with a slash, has a colon after its first letter, is one
    // character long or is not a string, nor from a node without image data.
    write("game/json/plain.json", withChildren(R"(
        {"classname": "ImageView", "options": {"fileNameData": {"path": "ui/a.png"}}},
        {"classname": "Button", "options": {"normalData": {"path": "ui/b.png"}, "pressedData": {"path": "ui/b_p.png"},
                                             "disabledData": {"path": "ui/b_d.png"}},
         "children": [{"classname": "LabelBMFont", "options": {"fileNameData": {"path": "font/f.fnt"}}}]},
        {"classname": "imageview", "options": {"fileNameData": {"path": "ui/unknown-kind.png"}},
         "children": [{"classname": "ImageView", "options": {"fileNameData": {"path": "ui/below.png"}}}]},
        {"classname": "ImageView", "options": {"fileNameData": {"path": "/abs.png"}}},
        {"classname": "ImageView", "options": {"fileNameData": {"path": "c:x.png"}}},
        {"classname": "ImageView", "options": {"fileNameData": {"path": "a"}}},
        {"classname": "ImageView", "options": {"fileNameData": {"path": 7}}},
        {"classname": "ImageView", "options": {}})"));
    EXPECT_EQ(scan("game/json/plain.json")->images,
              (Paths{"ui/a.png", "ui/b.png", "ui/b_p.png", "ui/b_d.png", "font/f.png", "ui/below.png"}));

    // Unreadable or broken layouts name nothing.
    write("game/json/broken.json", "{\"widgetTree\": ");
    EXPECT_TRUE(scan("game/json/broken.json")->images.empty());
    EXPECT_TRUE(scan("game/json/missing.json")->images.empty());
}

// The custom property is JSON text inside a JSON string, so it takes a second parse. Its key may
// be written "jsonfile" or "JsonFile".
TEST_F(HXLayerJsonPreloadTest, SkeletonNodesAddTheirSkeletonAndItsPagesWithOrWithoutSheets) {
    const std::string spine = R"({"classname": "RZSpineView", "options": {"customProperty":
        "{\"jsonfile\": \"game/skeleton/hero.json\", \"AtlasFile\": \"game/skeleton/hero.atlas\"}"}})";
    // This node has no atlas, so its skeleton must be missing from the result: both files are
    // needed to load one.
    const std::string half = R"({"classname": "RZSpineView", "options": {"customProperty":
        "{\"JsonFile\": \"game/skeleton/other.json\"}"}})";
    write("game/json/spine.json", withChildren(spine + "," + half));
    auto plain = scan("game/json/spine.json");
    EXPECT_EQ(plain->images, (Paths{"game/skeleton/hero.png"}));
    EXPECT_EQ(plain->skeletons, (std::map<std::string, std::string>{{"game/skeleton/hero.json", "game/skeleton/hero.atlas"}}));

    // A sheet list silences the nodes' images but not their skeletons. No s.png was written for
    // this test, since the scan collects names whether or not the images exist.
    write("game/json/spine-sheets.json", R"({"textures": ["s.plist"], "texturesPng": ["s.png"],
        "widgetTree": {"classname": "Panel", "options": {}, "children": [)" + spine + "]}}");
    EXPECT_EQ(scan("game/json/spine-sheets.json")->images, (Paths{"game/json/s.png", "game/skeleton/hero.png"}));

    // Asking for the skeleton directly finds the same page and the same single skeleton as the
    // layout's node did.
    auto request = scan("game/skeleton/hero.json", "game/skeleton/hero.atlas");
    EXPECT_EQ(request->images, (Paths{"game/skeleton/hero.png"}));
    EXPECT_EQ(request->skeletons.size(), 1u);
}

// A page name is a line closed by a line feed that comes right after an empty line, and it is
// joined to the atlas's folder. Carriage returns are dropped, so "\r\n" counts as empty. Hence
// two.png is not found when the text stops right behind it, and zero.png is not found because
// nothing precedes it.
TEST_F(HXLayerJsonPreloadTest, AnAtlasNamesThePagesThatFollowAnEmptyLine) {
    struct Case {
        const char* name;
        std::string text;
        Paths pages;
    };
    const std::vector<Case> cases = {
        {"two pages", "\none.png\nsize: 4,4\n\ntwo.png\n", {"atlases/one.png", "atlases/two.png"}},
        {"no closing line feed", "\none.png\nsize: 4,4\n\ntwo.png", {"atlases/one.png"}},
        {"carriage returns", "\r\none.png\r\nsize: 4,4\r\n\r\ntwo.png\r\n", {"atlases/one.png", "atlases/two.png"}},
        {"the first line is no page", "zero.png\n\none.png\n", {"atlases/one.png"}},
    };
    eng::FileUtils::createDirectory(m_dir.file("atlases"));
    for (const Case& c : cases) {
        write("atlases/t.atlas", c.text);
        // A new result for each case keeps one case's pages out of the next comparison.
        PreloadJsonResourceInfo result;
        EXPECT_TRUE(HXLayerJsonPreload::parseAtlasFile("atlases/t.atlas", result));
        EXPECT_EQ(result.images, c.pages) << c.name;
    }
}

// The cache is checked inside the callback, because the sheet has to be there at the moment of the
// call and not merely by the end of the test. Textures are keyed by full path, so the relative
// name is resolved first.
TEST_F(HXLayerJsonPreloadTest, ALayoutsImagesAreCachedBeforeItsCallbackInALaterFrame) {
    image("ui/a.png", 3, 3);
    image("game/json/sheet.png", 5, 5);
    write("game/json/sheets.json", kLayoutWithSheets);
    std::vector<std::string> calls;
    int data = 7;
    void* seen = nullptr;
    HXLayerJsonPreload::getInstance()->asyncPreload("game/json/sheets.json", &data,
                                                    [&](const std::string& file, void* userData) {
                                                        calls.push_back(file);
                                                        seen = userData;
                                                        EXPECT_TRUE(eng::TextureCache::shared()->textureForKey(
                                                            eng::FileUtils::shared().fullPathForFilename(
                                                                "game/json/sheet.png")));
                                                    });
    // The request returns before its callback comes, so a caller can finish its own setup first.
    EXPECT_TRUE(calls.empty());
    runUntil([&] { return !calls.empty(); });
    EXPECT_EQ(calls, (std::vector<std::string>{"game/json/sheets.json"}));
    EXPECT_EQ(seen, &data);
    EXPECT_EQ(HXLayerJsonPreload::getInstance()->getPendingCount(), 0);
}

// A request with nothing to load takes the same road as the others, so its caller sees the same
// order of events: one frame takes the worker's result and the next one calls back.
TEST_F(HXLayerJsonPreloadTest, ARequestWithoutImagesStillCallsBackInALaterFrame) {
    write("game/json/empty.json", withChildren(""));
    std::vector<std::string> calls;
    HXLayerJsonPreload::getInstance()->asyncPreload("game/json/empty.json", nullptr, record(calls));
    HXLayerJsonPreload::getInstance()->waitForWorker();
    stepFrames(1);  // takes the result: the image step ends in a later frame
    EXPECT_TRUE(calls.empty());
    stepFrames(1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HXLayerJsonPreloadTest, PreloadedSkeletonsAreStoredWithTexturesMadeOnTheGLThread) {
    // Captures the log from here on, so that a "refused" message at any stage of the load fails
    // the check below.
    eng::LogCapture log;
    std::vector<std::string> calls;
    HXSkeletonDataCache::getInstance()->addSkeletonDataAsync(
        "game/skeleton/hero.json", "game/skeleton/hero.atlas", &calls,
        [&](const std::string& json, const std::string& atlas, void* userData) {
            EXPECT_EQ(userData, &calls);
            calls.push_back(json + " " + atlas);
        });
    const int frames = runUntil([&] { return !calls.empty(); });
    EXPECT_EQ(calls, (std::vector<std::string>{"game/skeleton/hero.json game/skeleton/hero.atlas"}));
    EXPECT_GE(frames, 3);  // parse, images, skeleton

    // The JSON path alone finds the stored skeleton; the atlas path is not part of the lookup.
    HXSkeletonData* data = HXSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/hero.json");
    ASSERT_TRUE(data);
    const eng::AtlasPage& page = *data->getAtlas()->getPages()[0];
    ASSERT_TRUE(page.texture);
    // The page must share the texture in the cache, which the image step put there, and not hold a
    // second copy of it.
    EXPECT_EQ(page.texture, eng::TextureCache::shared()->textureForKey(
                                eng::FileUtils::shared().fullPathForFilename("game/skeleton/hero.png")));
    // The atlas says 8 but the image is 16 wide, and the image wins. A region edge at pixel 4 then
    // lies at 4 / 16 = 0.25 of the page and not at 4 / 8 = 0.5, so the comparison with a direct
    // read would expose the wrong size.
    EXPECT_EQ(page.width, 16);
    // The regions sit where a read on the GL thread puts them.
    eng::RefPtr<HXSkeletonData> direct = eng::RefPtr<HXSkeletonData>::adopt(
        HXSkeletonData::readFiles("game/skeleton/hero.json", "game/skeleton/hero.atlas"));
    ASSERT_TRUE(direct);
    EXPECT_FLOAT_EQ(data->getAtlas()->findRegion("body")->u2, direct->getAtlas()->findRegion("body")->u2);
    EXPECT_FLOAT_EQ(data->getAtlas()->findRegion("fist")->v2, direct->getAtlas()->findRegion("fist")->v2);
    EXPECT_FALSE(log.contains("refused"));

    // A skeleton cached already is not read again; the callback still comes.
    calls.clear();
    HXLayerJsonPreload::getInstance()->asyncPreloadSpine("game/skeleton/hero.json", "game/skeleton/hero.atlas",
                                                         nullptr, record(calls));
    runUntil([&] { return !calls.empty(); });
    // The same pointer as before shows that the stored skeleton was kept and not replaced by a new
    // one.
    EXPECT_EQ(HXSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/hero.json"), data);
}

// The second layout has no images and could be ready sooner, but callbacks keep the order of the
// requests because one result's images are finished before the next result is taken.
TEST_F(HXLayerJsonPreloadTest, ASecondResultWaitsForTheFirstOnesImageStep) {
    image("ui/a.png", 3, 3);
    write("game/json/one.json", withChildren(R"({"classname": "ImageView", "options": {"fileNameData": {"path": "ui/a.png"}}})"));
    write("game/json/two.json", withChildren(""));
    std::vector<std::string> calls;
    HXLayerJsonPreload::getInstance()->asyncPreload("game/json/one.json", nullptr, record(calls));
    HXLayerJsonPreload::getInstance()->asyncPreload("game/json/two.json", nullptr, record(calls));
    runUntil([&] { return calls.size() == 2; });
    EXPECT_EQ(calls, (std::vector<std::string>{"game/json/one.json", "game/json/two.json"}));
}

TEST_F(HXLayerJsonPreloadTest, ManyRequestsAllComeBackOnceEachWithTheirOwnData) {
    // Layouts with and without skeletons and images, skeleton requests,
    // missing files, all in flight at once.
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        image("ui/s" + n + ".png", 2 + i, 2);
        // The skeletons get names of their own, but their atlases are copies of hero.atlas, so all
        // ten share the page hero.png made in SetUp.
        copyHero("game/skeleton/h" + n);
        write("game/skeleton/h" + n + ".atlas", testsupport::readFile(testsupport::dataPath("engine/skeleton/hero.atlas")));
        // Each layout points at a skeleton that other requests ask for directly, so the same one
        // is wanted from two sides while both are in flight.
        write("game/json/l" + n + ".json", withChildren(
            R"({"classname": "ImageView", "options": {"fileNameData": {"path": "ui/s)" + n + R"(.png"}}},
               {"classname": "RZSpineView", "options": {"customProperty":
                 "{\"JsonFile\": \"game/skeleton/h)" + n + R"(.json\", \"AtlasFile\": \"game/skeleton/h)" + n +
                 R"(.atlas\"}"}})"));
    }
    // The key joins the file with the number its token points to. A callback with another
    // request's data makes a key that expected lacks, and a repeated callback makes a count of 2.
    std::map<std::string, int> calls;
    // Sized once and not grown after that, because the requests keep pointers into it.
    std::vector<int> tokens(200);
    int wrongData = 0;
    auto callback = [&](const std::string& file, void* userData) {
        ++calls[file + "#" + std::to_string(*static_cast<int*>(userData))];
        if (static_cast<int*>(userData) < tokens.data() || static_cast<int*>(userData) >= tokens.data() + 200) ++wrongData;
    };
    std::map<std::string, int> expected;
    for (int k = 0; k < 200; ++k) {
        tokens[k] = k;
        // Four requests in a row share n, and k % 4 picks their kind. For k = 45, n is 45 / 4 % 10
        // = 1 and the kind is 1, so it asks for skeleton h1. Over 200 requests each file comes up
        // five times.
        const std::string n = std::to_string(k / 4 % 10);
        std::string file;
        switch (k % 4) {
            case 0: file = "game/json/l" + n + ".json"; break;
            case 1: file = "game/skeleton/h" + n + ".json"; break;
            case 2: file = "game/json/missing" + n + ".json"; break;
            default: file = "game/skeleton/missing" + n + ".json"; break;
        }
        if (k % 4 == 1) {
            HXLayerJsonPreload::getInstance()->asyncPreloadSpine(file, "game/skeleton/h" + n + ".atlas", &tokens[k], callback);
        } else if (k % 4 == 3) {
            // Neither file exists, yet the callback is expected all the same, or a caller would
            // wait for it for ever.
            HXLayerJsonPreload::getInstance()->asyncPreloadSpine(file, "game/skeleton/missing.atlas", &tokens[k], callback);
        } else {
            HXLayerJsonPreload::getInstance()->asyncPreload(file, &tokens[k], callback);
        }
        ++expected[file + "#" + std::to_string(k)];
    }
    // The default of 100 frames is too few here, as 200 results go through the image step one
    // after another.
    runUntil([&] { return calls.size() == expected.size(); }, 2000);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(wrongData, 0);
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        // Callbacks alone do not prove the loading, so the skeletons, their page textures and the
        // layouts' images are looked up as well.
        HXSkeletonData* data = HXSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/h" + n + ".json");
        ASSERT_TRUE(data) << i;
        EXPECT_TRUE(data->getAtlas()->getPages()[0]->texture) << i;
        EXPECT_TRUE(eng::TextureCache::shared()->textureForKey(
            eng::FileUtils::shared().fullPathForFilename("ui/s" + n + ".png")))
            << i;
    }
    // A skeleton that could not be read leaves no entry behind in the cache.
    EXPECT_FALSE(HXSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/missing0.json"));
}

}  // namespace
}  // namespace hxtest
