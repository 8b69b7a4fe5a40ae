/*
 * Loads the registered layouts through HXLayerJson inside a running scene and checks what the
 * typed look-ups return. The fixture points the shared FileUtils at the generated set, so files
 * resolve by game path. For each layout the test loads it, looks up the expected nodes, compares
 * sprite sizes with the pictures, scans the log and takes the layer out again. LayoutTest covers
 * the same node expectations on the raw file.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "tests/assets/GeneratedSet.h"
#include "tests/assets/manifest/AssetExpectations.h"
#include "tests/assets/manifest/LayoutTree.h"
#include "tests/support/EngineTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/touch/HXSprite.h"

// Every layout of the set through the toolkit's own loader, found by its
// game path the way the scenes ask for it.
namespace {

using assettest::NodeNeed;

class LayoutLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // FileUtils is shared and setSearchPaths replaces the list, so the old paths are kept for
        // TearDown to put back.
        m_savedPaths = eng::FileUtils::shared().getSearchPaths();
        eng::FileUtils::shared().setSearchPaths({assettest::setFolder()});
        m_scene = runScene();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // These caches outlive the fixture, so they are cleared here rather than left to the next
        // test.
        eng::TextureCache::shared()->removeAllTextures();
        HXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        eng::FileUtils::shared().setSearchPaths(m_savedPaths);
    }

    // Only null or not null counts, so a node of the wrong kind and a missing one both give false.
    static bool found(HXLayerJson& layer, const std::string& name, NodeNeed need) {
        switch (need) {
            case NodeNeed::Sprite: return layer.getSubSpriteByKey(name) != nullptr;
            case NodeNeed::Button: return layer.getSubButtonByKey(name) != nullptr;
            case NodeNeed::Layer: return layer.getSubLayerByKey(name) != nullptr;
            case NodeNeed::List: return layer.getSubScrollLayerByKey(name) != nullptr;
            case NodeNeed::Skeleton: return layer.getSubSkeletonByKey(name) != nullptr;
            case NodeNeed::Label: return layer.getSubLabelByKey(name) != nullptr;
            case NodeNeed::BMFont: return layer.getSubLabelBMFontByKey(name) != nullptr;
            case NodeNeed::Any: return layer.getSubNodeByKey(name) != nullptr;
        }
        return false;
    }

    eng::Scene* m_scene = nullptr;
    std::vector<std::string> m_savedPaths;
};

TEST_F(LayoutLoaderTest, EveryLayoutLoadsWithEveryLookedUpNodeOfTheKindItNeeds) {
    for (const assettest::LayoutExpectation& expected : assettest::expectedLayouts()) {
        // Made before the load and renewed for each layout, so the lines read below belong to this
        // layout's load and look-ups.
        eng::LogCapture capture;
        HXLayerJson* layer = HXLayerJson::create(expected.file);
        ASSERT_NE(layer, nullptr) << expected.file;
        m_scene->addChild(layer);
        const assettest::LayoutTree tree = assettest::readLayout(assettest::setPath(expected.file));
        for (const assettest::LookedUpNode& node : expected.nodes) {
            EXPECT_TRUE(found(*layer, node.name, node.need))
                << expected.file << ": \"" << node.name << "\" is not " << assettest::needName(node.need);
            // A sprite shows its picture: it has the picture's size.
            const HXSprite* sprite = node.need == NodeNeed::Sprite ? layer->getSubSpriteByKey(node.name) : nullptr;
            // Skipped without a report: found has already failed for a null sprite, and LayoutTest
            // reports a name absent from the file.
            if (!sprite || !tree.find(node.name)) continue;
            const auto [width, height] = assettest::pngSize(tree.find(node.name)->image);
            EXPECT_EQ(sprite->getContentSize(), eng::Size(static_cast<float>(width), static_cast<float>(height)))
                << expected.file << ": \"" << node.name << "\"";
        }
        // A layout can load and still log a problem, so a warning or anything more severe fails
        // the test under the layout's name.
        for (const auto& line : capture.lines()) {
            if (line.priority >= eng::LogPriority::Warn) ADD_FAILURE() << expected.file << ": " << line.text;
        }
        // Keeps one layout in the scene at a time.
        m_scene->removeChild(layer, true);
    }
}

}  // namespace
