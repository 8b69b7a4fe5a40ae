#include <gtest/gtest.h>
#include <stb_image.h>

#include <map>
#include <string>

#include "assets/generator/Generator.h"
#include "assets/generator/Json.h"
#include "assets/generator/Manifest.h"
#include "assets/generator/ManifestError.h"

// The generator on small manifests: where things land, and what it refuses.
namespace {

using assetgen::AssetSet;
using assetgen::buildAssetSet;
using assetgen::Manifest;

AssetSet build(const std::string& manifest) { return buildAssetSet(Manifest::fromTexts({{"scene.json", manifest}})); }

// The error's text, or "" when the manifest builds.
std::string errorOf(const std::string& manifest) {
    try {
        build(manifest);
    } catch (const assetgen::ManifestError& error) {
        return error.what();
    }
    return "";
}

const cJSON* child(const cJSON* node, int index) {
    return cJSON_GetArrayItem(cJSON_GetObjectItem(node, "children"), index);
}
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
    const assetgen::JsonPtr layout = assetgen::parseJson(set.bytes("game/json/t.json"), "t.json");
    const cJSON* root = cJSON_GetObjectItem(layout.get(), "widgetTree");
    const cJSON* box = child(root, 0);
    EXPECT_DOUBLE_EQ(option(box, "x"), 200);
    EXPECT_DOUBLE_EQ(option(child(box, 0), "x"), 10);
    EXPECT_DOUBLE_EQ(option(child(box, 0), "y"), 20);
    const cJSON* corner = child(root, 1);
    ASSERT_EQ(cJSON_GetArraySize(cJSON_GetObjectItem(corner, "children")), 3);
    EXPECT_DOUBLE_EQ(option(child(corner, 2), "x"), 45);
    EXPECT_DOUBLE_EQ(option(child(corner, 2), "y"), 5);
}

TEST(ManifestTest, PatternCopiesGrowBySteps) {
    const AssetSet set = build(R"({"images": [{"file": "x{1..3}.png", "size": [10, 10], "grow": [2, 1]}]})");
    int width = 0, height = 0, channels = 0;
    const std::string& third = set.bytes("x3.png");
    ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(third.data()), static_cast<int>(third.size()),
                                      &width, &height, &channels));
    EXPECT_EQ(width, 14);
    EXPECT_EQ(height, 12);
}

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
        {R"({"skeletons": [{"data": "s", "size": [10, 10], "animations": {"aniIdle": 0}}]})",
         "the duration must lie above 0"},
        {R"({"skeletons": [{"data": "s", "size": [10, 10], "animations": {"a": {"duration": 1, "events": [
            {"time": 2, "name": "e"}]}}}]})", "an event's \"time\" must lie within the animation"},
        {R"({"particles": [{"file": "particles/p.plist", "texture": "other/star.png"}]})",
         "the texture must lie in the description's folder"},
        {R"({"sounds": ["sound/a.ogg"]})", "sounds are .mp3 or .wav files"},
        {"{\"images\": [", "scene.json: not valid JSON near line 1"},
    };
    for (const auto& c : cases) EXPECT_NE(errorOf(c.manifest).find(c.expected), std::string::npos)
        << "manifest " << c.manifest << "\ngave: " << errorOf(c.manifest);
}

}  // namespace
