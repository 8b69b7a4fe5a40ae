/*
 * Builds asset sets in memory from manifests written inline and checks the bytes that come out.
 * Layout files are parsed back as JSON and their nodes reached through child and option; pictures
 * are decoded and judged by their pixels or size. Manifests that must be refused go through
 * errorOf, which turns the thrown ManifestError into text to search. Nothing is written to disk.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assets/generator/Generator.h"
#include "assets/generator/Json.h"
#include "assets/generator/Manifest.h"
#include "assets/generator/ManifestError.h"

// The generator on small manifests: where things land, and what it refuses.
namespace {

using assetgen::AssetSet;
using assetgen::buildAssetSet;
using assetgen::Manifest;

// The text is filed under the name scene.json, which is why error messages that give a place begin
// with it.
AssetSet build(const std::string& manifest) { return buildAssetSet(Manifest::fromTexts({{"scene.json", manifest}})); }

// The error's text, or "" when the manifest builds.
std::string errorOf(const std::string& manifest) {
    // Only ManifestError is turned into text; an exception of another type leaves this function
    // and fails the test that called it.
    try {
        build(manifest);
    } catch (const assetgen::ManifestError& error) {
        return error.what();
    }
    return "";
}

// Counts from 0, in the order the manifest lists the nodes, with a pattern's copies taking one
// place each.
const cJSON* child(const cJSON* node, int index) {
    return cJSON_GetArrayItem(cJSON_GetObjectItem(node, "children"), index);
}
// For keys that are present: the item is dereferenced straight away. Tests that expect a key to be
// left out ask cJSON_GetObjectItem themselves and compare with null.
double option(const cJSON* node, const char* key) {
    return cJSON_GetObjectItem(cJSON_GetObjectItem(node, "options"), key)->valuedouble;
}

TEST(ManifestTest, LayoutPositionsAreMeasuredFromTheParentsAnchor) {
    // In the manifest a child sits at (60, 45) of a 100 x 50 panel; the
    // layout file measures from the panel's anchor point, as the editor does.
    const AssetSet set = build(R"({
      "images": [{"file": "dot.png", "size": [10, 10]}],
      "layouts": [{"file": "game/json/t.json", "size": [400, 300], "anchor": [0, 0], "nodes": [
        {"panel": "box", "size": [100, 50], "at": [200, 150], "children": [
          {"image": "dot", "file": "dot.png", "at": [60, 45]}]},
        {"panel": "corner", "size": [100, 50], "anchor": [0, 0], "at": [10, 20], "children": [
          {"image": "dot{1..3}", "file": "dot.png", "at": [5, 5], "step": [20, 0]}]}]}]})");
    // The nodes used below point into this parsed tree, so layout has to stay alive as long as
    // they are read.
    const assetgen::JsonPtr layout = assetgen::parseJson(set.bytes("game/json/t.json"), "t.json");
    const cJSON* root = cJSON_GetObjectItem(layout.get(), "widgetTree");
    const cJSON* box = child(root, 0);
    // The layout's own anchor is [0, 0], so nothing is taken off at the top level and 200 stays
    // 200.
    EXPECT_DOUBLE_EQ(option(box, "x"), 200);
    // The box gives no anchor and is measured from its middle: 60 - 100 / 2 = 10 across and 45 -
    // 50 / 2 = 20 up.
    EXPECT_DOUBLE_EQ(option(child(box, 0), "x"), 10);
    EXPECT_DOUBLE_EQ(option(child(box, 0), "y"), 20);
    const cJSON* corner = child(root, 1);
    // The pattern dot{1..3} makes three nodes from one entry; the assertion guards the access to
    // index 2 below.
    ASSERT_EQ(cJSON_GetArraySize(cJSON_GetObjectItem(corner, "children")), 3);
    // With the anchor at [0, 0] no offset is taken off. The third copy is two steps along: 5 + 2 *
    // 20 = 45, while y has a step of 0 and stays at 5.
    EXPECT_DOUBLE_EQ(option(child(corner, 2), "x"), 45);
    EXPECT_DOUBLE_EQ(option(child(corner, 2), "y"), 5);
}

TEST(ManifestTest, NodesCarryTheirTagOpacityAndTint) {
    const AssetSet set = build(R"({
      "images": [{"file": "dot.png", "size": [10, 10]}],
      "layouts": [{"file": "game/json/t.json", "size": [400, 300], "nodes": [
        {"image": "faded", "file": "dot.png", "tag": 1008611, "opacity": 0, "tint": "80ff00"},
        {"image": "plain", "file": "dot.png"}]}]})");
    const assetgen::JsonPtr layout = assetgen::parseJson(set.bytes("game/json/t.json"), "t.json");
    const cJSON* root = cJSON_GetObjectItem(layout.get(), "widgetTree");
    const cJSON* faded = child(root, 0);
    EXPECT_DOUBLE_EQ(option(faded, "tag"), 1008611);
    // A zero that the manifest gives must be written out, as leaving the key away would mean
    // opaque.
    EXPECT_DOUBLE_EQ(option(faded, "opacity"), 0);
    // The tint 80ff00 splits into hexadecimal pairs: 80 is 128, ff is 255 and 00 is 0.
    EXPECT_DOUBLE_EQ(option(faded, "colorR"), 128);
    EXPECT_DOUBLE_EQ(option(faded, "colorG"), 255);
    EXPECT_DOUBLE_EQ(option(faded, "colorB"), 0);
    // Left out, the loader's defaults hold: opaque and untinted.
    const cJSON* plainOptions = cJSON_GetObjectItem(child(root, 1), "options");
    EXPECT_EQ(cJSON_GetObjectItem(plainOptions, "opacity"), nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(plainOptions, "colorR"), nullptr);
}

// Pixels of a PNG of the set, RGBA rows from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Four bytes a pixel with alpha last: in a picture 40 wide, (20, 20) is pixel 20 * 40 + 20 =
    // 820, and its alpha is byte 820 * 4 + 3 = 3283. The coordinates are not checked, so they must
    // lie inside the picture.
    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

Pixels decode(const std::string& png) {
    Pixels pixels;
    int channels = 0;
    // Asking for 4 channels makes the decoder expand whatever the file holds to RGBA, which the
    // stride in alpha relies on.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                          &pixels.width, &pixels.height, &channels, 4);
    // Bytes that do not decode give null and leave rgba empty, so callers check the size before
    // they read pixels. Freeing null is harmless.
    if (data) pixels.rgba.assign(data, data + static_cast<size_t>(pixels.width) * pixels.height * 4);
    stbi_image_free(data);
    return pixels;
}

TEST(ManifestTest, ClearPicturesShowNothingAndShapesLeaveTheirCornersClear) {
    const AssetSet set = build(R"({"images": [
      {"file": "clear.png", "size": [30, 20], "shape": "clear"},
      {"file": "stencil.png", "size": [40, 40], "shape": "ellipse"},
      {"file": "pour/{001..003}.png", "size": [30, 30], "shape": "diamond"}]})");
    const Pixels clear = decode(set.bytes("clear.png"));
    // 30 * 20 pixels of 4 bytes are 2400 bytes. This has to be an assertion, since the loop below
    // indexes into the buffer.
    ASSERT_EQ(clear.rgba.size(), 30u * 20u * 4u);
    for (int y = 0; y < clear.height; ++y) {
        for (int x = 0; x < clear.width; ++x) ASSERT_EQ(clear.alpha(x, y), 0) << x << ", " << y;
    }
    // A clipping stencil cuts by alpha: an ellipse is opaque inside, clear in its corners.
    const Pixels stencil = decode(set.bytes("stencil.png"));
    ASSERT_EQ(stencil.width, 40);
    // (20, 20) lies at the middle of the 40 x 40 picture; (0, 0) and (39, 39) are two opposite
    // corners, outside the ellipse.
    EXPECT_EQ(stencil.alpha(20, 20), 255);
    EXPECT_EQ(stencil.alpha(0, 0), 0);
    EXPECT_EQ(stencil.alpha(39, 39), 0);
    // The frames of a sequence are pictures of their own, each with its number.
    EXPECT_NE(set.bytes("pour/001.png"), set.bytes("pour/002.png"));
    EXPECT_NE(set.bytes("pour/002.png"), set.bytes("pour/003.png"));
}

TEST(ManifestTest, PatternCopiesGrowBySteps) {
    const AssetSet set = build(R"({"images": [{"file": "x{1..3}.png", "size": [10, 10], "grow": [2, 1]}]})");
    int width = 0, height = 0, channels = 0;
    const std::string& third = set.bytes("x3.png");
    ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(third.data()), static_cast<int>(third.size()),
                                      &width, &height, &channels));
    // The first copy has the plain size and each later one grows by a step, so the third has grown
    // twice: 10 + 2 * 2 = 14 wide and 10 + 2 * 1 = 12 high.
    EXPECT_EQ(width, 14);
    EXPECT_EQ(height, 12);
}

// Each row pairs a manifest with a piece of the message it must give. Two rules are easy to miss:
// patterns in one entry must expand to equal counts, so a label with 2 texts does not fit a file
// with 3, and node names are unique across the whole layout, so "a" inside a panel clashes with
// "a" beside it.
TEST(ManifestTest, ErrorsNameTheEntryAndTheProblem) {
    const struct {
        const char* manifest;
        const char* expected;
    } cases[] = {
        {R"({"pictures": []})", "scene.json: pictures: unknown section"},
        {R"({"images": [{"file": "a.png"}]})", "scene.json: images[0]: \"size\" is missing"},
        {R"({"images": [{"file": "a.png", "size": [4, 4]}, {"file": "a.png", "size": [8, 8]}]})",
         "\"a.png\" is already made by scene.json: images[0]"},
        {R"({"images": [{"file": "../a.png", "size": [4, 4]}]})", "not a plain relative file name"},
        {R"({"images": [{"file": "x{1..3}.png", "size": [4, 4], "label": "{a,b}"}]})",
         "\"label\" expands to 2 texts, \"file\" to 3"},
        {R"({"layouts": [{"file": "l.json", "size": [1, 1], "nodes": [{"image": "a", "file": "missing.png"}]}]})",
         "\"missing.png\" is not among the images"},
        {R"({"layouts": [{"file": "l.json", "size": [1, 1], "nodes": [{"skeleton": "s", "data": "skel/none"}]}]})",
         "names \"skel/none.json\""},
        {R"({"images": [{"file": "a.png", "size": [4, 4]}], "layouts": [{"file": "l.json", "size": [1, 1], "nodes": [
            {"image": "a", "file": "a.png"}, {"panel": "p", "children": [{"image": "a", "file": "a.png"}]}]}]})",
         "the name is used twice"},
        {R"({"layouts": [{"file": "l.json", "size": [1, 1], "nodes": [{"sprite": "a"}]}]})", "a node needs its kind"},
        {R"({"layouts": [{"file": "l.json", "size": [1, 1], "nodes": [{"panel": "a", "opacity": 300}]}]})",
         "\"opacity\" lies from 0 to 255"},
        {R"({"layouts": [{"file": "l.json", "size": [1, 1], "nodes": [{"panel": "a", "tint": "ff000080"}]}]})",
         "\"tint\" is \"rrggbb\""},
        {R"({"skeletons": [{"data": "s", "size": [10, 10], "animations": {"aniIdle": 0}}]})",
         "the duration must lie above 0"},
        {R"({"skeletons": [{"data": "s", "size": [10, 10], "animations": {"a": {"duration": 1, "events": [
            {"time": 2, "name": "e"}]}}}]})", "an event's \"time\" must lie within the animation"},
        {R"({"particles": [{"file": "particles/p.plist", "texture": "other/star.png"}]})",
         "the texture must lie in the description's folder"},
        {R"({"sounds": ["sound/a.ogg"]})", "sounds are .mp3 or .wav files"},
        {"{\"images\": [", "scene.json: not valid JSON near line 1"},
    };
    // A manifest that builds gives an empty text, in which no expected piece is found, so wrongly
    // accepting one fails here too. The message is streamed only on failure, which is when errorOf
    // runs a second time.
    for (const auto& c : cases) EXPECT_NE(errorOf(c.manifest).find(c.expected), std::string::npos)
        << "manifest " << c.manifest << "\ngave: " << errorOf(c.manifest);
}

}  // namespace
