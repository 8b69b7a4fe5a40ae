/*
 * Checks how the heart counter builds its labels, follows the saved total and copes with a broken
 * layout. Each test writes a total to the user defaults, creates a Heart from its layout file and
 * looks up its labels by the text they show. Changes made through addHeart and subHeart reach the
 * counter by the "heartChanged" notification, which it observes only while it is in the scene.
 * Search paths and user defaults are shared by the whole process, so the fixture points both at a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "room/heart/Heart.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestSupport.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// The first bitmap-font label below the node showing the text, or null.
eng::LabelBMFont* labelShowing(eng::Node* node, const std::string& text) {
    for (eng::Node* child : node->getChildren()) {
        auto* label = dynamic_cast<eng::LabelBMFont*>(child);
        // A label is compared before its own children are searched, so the outer one wins when two
        // show the same text.
        if (label && label->getString() == text) return label;
        if (eng::LabelBMFont* below = labelShowing(child, text)) return below;
    }
    return nullptr;
}

// The counter of the stand-in asset set; files in the test's folder are
// found before it.
class HeartCounter : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The search paths are global, so they are kept here for TearDown to put back; later tests
        // would otherwise look in a folder that is gone.
        m_savedPaths = eng::FileUtils::shared().getSearchPaths();
        eng::FileUtils::shared().setSearchPaths({m_dir.path(), GAME_ASSET_DIR});
        eng::UserDefaults::shared().reload(m_dir.file("UserDefault.xml"));
        scene = runScene();
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::FileUtils::shared().setSearchPaths(m_savedPaths);
    }
    Heart* counterAt(int hearts) {
        // The total must be saved before the counter is created, because the label's text and its
        // offset come from it at set-up.
        eng::UserDefaults::shared().setIntegerForKey("heart", hearts);
        Heart* heart = Heart::create();
        // Creation can fail, and the null is passed on for the caller to assert.
        if (heart) scene->addChild(heart, 100);
        stepFrames(1);
        return heart;
    }

    testsupport::TempDir m_dir;
    std::vector<std::string> m_savedPaths;
    eng::Scene* scene = nullptr;
};

TEST_F(HeartCounter, TheTotalSitsRightOfTheTimesSignByItsWidthAtSetUp) {
    // One digit puts the centre 32 to the right of the sign and two digits put it 39 away. The
    // label is anchored at its centre, so a wider number needs a larger offset.
    for (const auto& [hearts, offset] : {std::pair{9, 32.0f}, std::pair{10, 39.0f}}) {
        Heart* heart = counterAt(hearts);
        ASSERT_TRUE(heart);
        eng::LabelBMFont* times = labelShowing(heart, "X");
        eng::LabelBMFont* total = labelShowing(heart, std::to_string(hearts));
        ASSERT_TRUE(times && total) << hearts;
        EXPECT_EQ(total->getPosition(), times->getPosition() + eng::Point(offset, 0)) << hearts;
        EXPECT_EQ(total->getAnchorPoint(), eng::Point(0.5f, 0.5f));
        EXPECT_EQ(total->getZOrder(), 100);
        EXPECT_FALSE(heart->getSubNodeByKey("mul")) << "the layout's labels go";
        EXPECT_FALSE(heart->getSubNodeByKey("num"));
        EXPECT_TRUE(heart->getSubSpriteByKey("bigheart")) << "where flying hearts land";
        heart->removeFromParent();
    }
}

TEST_F(HeartCounter, ItFollowsTheAccountOnlyWhileInTheScene) {
    Heart* heart = counterAt(9);
    ASSERT_TRUE(heart);
    eng::LabelBMFont* total = labelShowing(heart, "9");
    ASSERT_TRUE(total);
    // Going from 9 to 12 adds a digit, yet the label stays at the one-digit offset of 32: the
    // offset is worked out at set-up and not on a change.
    const eng::Point centre = total->getPosition();
    Heart::addHeart(3);
    EXPECT_EQ(total->getString(), "12") << "updated inside the call";
    EXPECT_EQ(total->getPosition(), centre);

    // Holds the counter while it has no parent, since removal from the scene could otherwise
    // destroy it before the checks below.
    const eng::RefPtr<Heart> kept(heart);
    heart->removeFromParent();
    EXPECT_FALSE(eng::NotificationCenter::shared().hasObserver(heart, "heartChanged"));
    // The account drops from 12 to 7, but the counter out of the scene still reads 12.
    Heart::subHeart(5);
    EXPECT_EQ(total->getString(), "12");
    scene->addChild(heart);
    EXPECT_TRUE(eng::NotificationCenter::shared().hasObserver(heart, "heartChanged"));
}

TEST_F(HeartCounter, ALayoutWithoutItsLabelsStillMakesACounterAndAMissingOneNone) {
    // This file hides the real layout of the same path, because the test's folder is searched
    // first. It parses correctly but has no children, so both labels are missing.
    testsupport::writeFile(m_dir.file("game/json/heart.json"),
                           R"({"widgetTree": {"classname": "Panel", "options": {"width": 200, "height": 80},
                               "children": []}})");
    eng::LogCapture log;
    Heart* heart = counterAt(4);
    ASSERT_TRUE(heart);
    EXPECT_TRUE(log.contains("has no label \"mul\""));
    EXPECT_TRUE(log.contains("has no label \"num\""));
    // With no label to update, the change must still go through: 4 plus 1 is saved as 5.
    Heart::addHeart(1);
    EXPECT_EQ(Heart::getTotalHeart(), 5);

    // With a folder that holds no layout as the only search path, creation yields null and not an
    // empty counter.
    eng::FileUtils::shared().setSearchPaths({m_dir.file("nowhere")});
    EXPECT_EQ(Heart::create(), nullptr);
}

}  // namespace
