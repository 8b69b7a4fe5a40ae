// Building the node tree of a UI-editor layout file of about 67 KB, against
// cJSON's bare parse of the same text in the same run. Textures aside: the
// images are in the texture cache before the clock starts, and skeleton
// nodes use cached skeleton data. The layout is generated here the way the
// editor writes its files: every node with its full option set, defaults
// included, panels of image views, buttons with titles and labels, a
// vertical list, three skeleton nodes and a block of keyframe animations.
#include <benchmark/benchmark.h>

#include <cjson/cJSON.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"

namespace {

// Each panel holds eight images, two buttons and a label, so it makes 12 widgets with itself. Five
// panels give 60; the list with its ten rows, the three skeleton nodes and the root bring the
// layout to 75.
constexpr int kPanels = 5;
constexpr int kImagesPerPanel = 8;
constexpr int kImages = 10;

// Gives bare members without braces or a trailing comma, so a caller can append more options, each
// starting with a comma. The index sets the tags and the order: index 12 gives ZOrder 2, tag 1012
// and actiontag 2012.
std::string common(const std::string& name, int index, float x, float y) {
    char text[640];
    // A text over 639 characters would be cut short without notice and leave broken JSON, so the
    // buffer has to grow with the options.
    std::snprintf(text, sizeof text,
                  "\"name\": \"%s\", \"ZOrder\": %d, \"x\": %.1f, \"y\": %.1f, \"scaleX\": 1, \"scaleY\": 1, "
                  "\"anchorPointX\": 0.5, \"anchorPointY\": 0.5, \"rotation\": 0, \"tag\": %d, \"visible\": true, "
                  "\"flipX\": false, \"flipY\": false, \"ignoreSize\": true, \"width\": 64, \"height\": 64, "
                  "\"colorR\": 255, \"colorG\": 255, \"colorB\": 255, \"opacity\": 255, \"touchAble\": false, "
                  "\"classType\": \"UIWidget\", \"useMergedTexture\": true, \"customProperty\": \"\", "
                  "\"positionType\": 0, \"positionPercentX\": 0, \"positionPercentY\": 0, \"sizeType\": 0, "
                  "\"sizePercentX\": 0, \"sizePercentY\": 0, \"actiontag\": %d",
                  name.c_str(), index % 5, x, y, 1000 + index, 2000 + index);
    return text;
}

// Wraps round the ten pictures, so any index from 0 up names a file the fixture has made: 11 gives
// bench/image1.png.
std::string image(int i) { return "bench/image" + std::to_string(i % kImages) + ".png"; }

// Starts with a comma because it is always appended to the members from common().
std::string resource(const char* key, const std::string& path) {
    return std::string(", \"") + key + "\": {\"path\": \"" + path + "\", \"plistFile\": \"\", \"resourceType\": 0}";
}

// The children arrive already joined by commas; an empty string leaves an empty array, as for a
// leaf.
std::string widget(const char* classname, const std::string& options, const std::string& children = "") {
    return std::string("{\n  \"classname\": \"") + classname + "\",\n  \"options\": {" + options +
           "},\n  \"children\": [" + children + "]\n}";
}

// With `texts` false every title and label text is empty, so that no text
// is drawn into a texture: the same tree, textures wholly aside.
std::string layoutText(bool texts) {
    const std::string play = texts ? "Play" : "", hearts = texts ? "Hearts" : "";
    std::string panels;
    // Runs on through all panels, rows and skeleton nodes, so that their tags differ. Panel 0 uses
    // 0 to 11, panel 4 ends at 59, the rows take 60 to 69, the list 70 and the skeleton nodes 71
    // to 73.
    int index = 0;
    for (int p = 0; p < kPanels; ++p) {
        std::string children;
        for (int i = 0; i < kImagesPerPanel; ++i, ++index) {
            const std::string name = "item" + std::to_string(index);
            children += (i ? ",\n" : "") +
                        widget("ImageView", common(name, index, 20.0f * i, 10.0f * (i % 4)) +
                                                resource("fileNameData", image(index)) + ", \"scale9Enable\": false");
        }
        // The buttons and the label put their comma in front without a test, which relies on at
        // least one image coming before them.
        for (int b = 0; b < 2; ++b, ++index) {
            // Three neighbouring pictures serve the three states: button8 uses image8, image9 and,
            // wrapped round, image0.
            children += ",\n" + widget("Button", common("button" + std::to_string(index), index, 40.0f * b, -50) +
                                                     resource("normalData", image(index)) +
                                                     resource("pressedData", image(index + 1)) +
                                                     resource("disabledData", image(index + 2)) +
                                                     ", \"text\": \"" + play + "\", \"fontSize\": 24, \"fontName\": \"\", "
                                                     "\"textColorR\": 255, \"textColorG\": 240, \"textColorB\": 200");
        }
        children += ",\n" + widget("Label", common("label" + std::to_string(p), index++, 0, 60) +
                                                ", \"text\": \"" + hearts + "\", \"fontSize\": 20, \"fontName\": \"\", "
                                                "\"areaWidth\": 0, \"areaHeight\": 0, \"hAlignment\": 1, "
                                                "\"vAlignment\": 1, \"touchScaleEnable\": false");
        // The panel takes its index after its children, so panel0 has 11 and the next panel's
        // first image 12. The panels stand 200 apart, from x = -500 to 300.
        panels += (p ? ",\n" : "") +
                  widget("Panel", common("panel" + std::to_string(p), index++, 200.0f * p - 500, 0) +
                                      ", \"clipAble\": false, \"backGroundImage\": null, \"bgColorOpacity\": 0",
                         children);
    }
    std::string items;
    for (int i = 0; i < 10; ++i, ++index) {
        // Rows go down in steps of 70, from y = 270 to -360. The picture follows the row number,
        // not the running index.
        items += (i ? ",\n" : "") + widget("ImageView", common("row" + std::to_string(i), index, 50, 270.0f - 70 * i) +
                                                            resource("fileNameData", image(i)));
    }
    panels += ",\n" + widget("ListView", common("list", index++, 500, -200) +
                                             ", \"direction\": 1, \"editorClipAble\": true, \"width\": 120, "
                                             "\"height\": 300, \"bounceEnable\": true",
                             items);
    for (int s = 0; s < 3; ++s, ++index) {
        // The custom property is JSON inside a JSON string, hence the double escaping: the file
        // holds \" and the parsed value a plain quote. Its two paths must be the ones the fixture
        // caches the skeleton under, or the node would not find the cached data.
        panels += ",\n" + widget("RZSpineView",
                                 common("guest" + std::to_string(s), index, 300.0f * s - 300, -250) +
                                     ", \"customProperty\": \"{\\\"JsonFile\\\": \\\"bench/guest.json\\\", "
                                     "\\\"AtlasFile\\\": \\\"bench/guest.atlas\\\", \\\"Animation\\\": \\\"idle\\\", "
                                     "\\\"AniLoop\\\": true}\"");
    }
    std::string animations;
    // Eight animations of three nodes with three frames each make 72 keyframes.
    for (int a = 0; a < 8; ++a) {
        std::string nodes;
        for (int n = 0; n < 3; ++n) {
            std::string frames;
            for (int f = 0; f < 3; ++f) {
                char frame[256];
                // The frames have ids 0, 10 and 20 and move x through -30, 0 and 30. With these
                // loop bounds the tween type runs from 0 to 9, so the modulo only matters if more
                // animations are added.
                std::snprintf(frame, sizeof frame,
                              "%s{\"frameid\": %d, \"positionx\": %d, \"positiony\": %d, \"rotation\": 0, "
                              "\"scalex\": 1, \"scaley\": 1, \"opacity\": 255, \"tweenType\": %d}",
                              f ? ", " : "", f * 10, f * 30 - 30, n * 10, (a + f) % 28);
                frames += frame;
            }
            // The ActionTag follows the same rule as the actiontag in common(), 2000 plus the
            // index: a = 2 and n = 1 give item15 and 2015.
            nodes += (n ? ",\n" : "") + std::string("{\"name\": \"item") + std::to_string(a * 7 + n) +
                     "\", \"ActionTag\": " + std::to_string(2000 + a * 7 + n) + ", \"actionframelist\": [" + frames +
                     "]}";
        }
        animations += (a ? ",\n" : "") + std::string("{\"name\": \"anim") + std::to_string(a) +
                      "\", \"loop\": " + (a % 2 ? "true" : "false") + ", \"unittime\": 0.05, \"actionnodelist\": [" +
                      nodes + "]}";
    }
    return "{\n\"version\": \"1.2.0.1\", \"designWidth\": 1363, \"designHeight\": 768, \"textures\": [], "
           "\"texturesPng\": [],\n\"widgetTree\": " +
           widget("Panel", common("root", 0, 0, 0) + ", \"width\": 1363, \"height\": 768", panels) +
           ",\n\"animation\": {\"classname\": null, \"name\": \"AnimationManager\", \"actionlist\": [\n" + animations +
           "\n]}\n}\n";
}

// The attachment name "body" must match the region name in the atlas below, since that is how a
// Spine skeleton finds its picture.
const char* kSkeleton =
    "{ \"bones\": [ { \"name\": \"root\" }, { \"name\": \"body\", \"parent\": \"root\", \"y\": 40 } ],"
    " \"slots\": [ { \"name\": \"body\", \"bone\": \"body\", \"attachment\": \"body\" } ],"
    " \"skins\": { \"default\": { \"body\": { \"body\": { \"width\": 32, \"height\": 32 } } } },"
    " \"animations\": { \"idle\": { \"bones\": { \"body\": { \"rotate\": ["
    " { \"time\": 0, \"angle\": 0 }, { \"time\": 1, \"angle\": 10 } ] } } } } }";
// The page is 32 x 32, the size of the white guest.png the fixture saves beside this atlas, and
// its one region covers it whole.
const char* kAtlas =
    "\nguest.png\nsize: 32,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nbody\n  rotate: false\n"
    "  xy: 0, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n";

// The layout file, its images in the texture cache and the skeleton cached.
struct Fixture {
    std::string folder, path, text, plainPath;

    Fixture() {
        // Log messages are dropped, so writing them out does not count in the timings.
        eng::setLogSink([](eng::LogPriority, const std::string&, const std::string&) {});
        eng::Clock::shared().useManual();
        eng::Director* director = eng::Director::shared();
        director->reset();
        // Frame and design size are equal, so the layout is not scaled.
        director->getOpenGLView()->setFrameSize(1363, 768);
        director->getOpenGLView()->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
        folder = (std::filesystem::temp_directory_path() / "layout-bench").string();
        std::filesystem::create_directories(folder + "/bench");
        // Set before any picture is loaded, because the names used below are relative to this
        // folder.
        eng::FileUtils::shared().setSearchPaths({folder + "/"});
        const std::vector<uint8_t> white(32 * 32 * 4, 255);
        // The one extra pass makes guest.png, the skeleton's atlas page, after the ten numbered
        // images.
        for (int i = 0; i < kImages + 1; ++i) {
            auto picture = eng::RefPtr<eng::Image>::adopt(new eng::Image());
            picture->initWithRawData(white.data(), 32, 32);
            const std::string name = i < kImages ? image(i) : "bench/guest.png";
            picture->saveToFile(folder + "/" + name);
            // Loaded by the same relative name the layout uses, and only after the file is saved,
            // so that building the tree finds the texture in the cache.
            eng::TextureCache::shared()->addImage(name);
        }
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the skeleton cache reads it. The same holds for the atlas and the layouts.
        std::ofstream(folder + "/bench/guest.json") << kSkeleton;
        std::ofstream(folder + "/bench/guest.atlas") << kAtlas;
        HXSkeletonDataCache::getInstance()->addSkeletonData("bench/guest.json", "bench/guest.atlas");
        text = layoutText(true);
        path = folder + "/bench/screen.json";
        std::ofstream(path) << text;
        plainPath = folder + "/bench/screen-no-text.json";
        std::ofstream(plainPath) << layoutText(false);
    }
};

const Fixture& fixture() {
    // Built on the first call and then shared by the benchmarks, whichever of them runs first.
    static const Fixture f;
    return f;
}

void BM_CJsonParse(benchmark::State& state) {
    // Fetched before the loop, so that making the files stays out of the timing.
    const std::string& text = fixture().text;
    for (auto _ : state) {
        // Parses from memory, without reading a file, and the time includes freeing the result;
        // the layout benchmark opens its file by path and leaves the teardown out.
        cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
        benchmark::DoNotOptimize(root);
        cJSON_Delete(root);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CJsonParse)->Unit(benchmark::kMicrosecond);

void BM_LayoutNodeTree(benchmark::State& state) {
    const Fixture& f = fixture();
    int nodes = 0;
    const std::string& path = state.range(0) ? f.path : f.plainPath;
    for (auto _ : state) {
        HXLayerJson* layer = HXLayerJson::create(path);
        benchmark::DoNotOptimize(layer);
        // Zero in the counter means that the layout could not be created on the last pass.
        nodes = layer ? layer->getSubNodeCount() : 0;
        // Building is measured, not taking the tree down again.
        state.PauseTiming();
        // Drained on every pass, so that released trees do not pile up in the pool over the run.
        eng::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    state.counters["bytes"] = static_cast<double>(f.text.size());
}
// Argument 1: titles and labels drawn; 0: the same tree without text.
BENCHMARK(BM_LayoutNodeTree)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
