// The bezier sprite: its reading of the curves, the flight along one and the
// stop notification.
#include <gtest/gtest.h>

#include <vector>

#include "engine/containers/Array.h"
#include "engine/node/Scene.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/Image.h"
#include "shell/effects/SpriteParticle.h"
#include "tests/toolkit/support/HXBezierTest.h"

namespace {

using eng::Point;
using hxtest::Step;

class SpriteParticleTest : public hxtest::HXBezierTest {
protected:
    void SetUp() override {
        HXBezierTest::SetUp();
        std::vector<uint8_t> rgba(10 * 10 * 4, 255);
        auto picture = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        picture->initWithRawData(rgba.data(), 10, 10);
        ASSERT_TRUE(picture->saveToFile(m_dir.file("jam.png")));
        // Point k: anchor (100 k, 30), handles 50 above and below, before the shift down by 30.
        file = plist(strings("points", {"{100,200}|{110,230}|{90,170}", "{0,30}|{0,80}|{0,-20}",
                                        "{100,30}|{100,80}|{100,-20}"}) +
                     strings("curves", {"1,2", "2", "0,9", "1,0"}));
    }
    std::string file;
};

TEST_F(SpriteParticleTest, CurvesAreReadMovedDownBy30AndCheckedAgainstThePoints) {
    eng::Array* curves = SpriteParticle::readBezierActionPlist(file.c_str(), 0.7f);
    ASSERT_EQ(curves->count(), 4u);
    const std::vector<std::vector<Step>> expected = {
        {{true, {0, 0}, {}, {}}, {false, {100, 0}, {0, -50}, {100, 50}}},
        {{true, {100, 0}, {}, {}}},  // one index: a placement, no movement
        {},                           // no point 9
        // index 0 after the first comes from the last point's out-handle
        {{true, {0, 0}, {}, {}}, {false, {100, 170}, {100, -50}, {110, 200}}},
    };
    for (unsigned i = 0; i < expected.size(); ++i) EXPECT_EQ(steps(curves->objectAtIndex(i), 0.7f), expected[i]) << i;
}

TEST_F(SpriteParticleTest, ItFliesAlongOneCurveAndStopsWhereItIsOnTheNotification) {
    eng::Scene* scene = runScene();
    SpriteParticle* jam = SpriteParticle::create(m_dir.file("jam.png").c_str());
    ASSERT_NE(jam, nullptr);
    EXPECT_EQ(SpriteParticle::create(m_dir.file("none.png").c_str()), nullptr);
    scene->addChild(jam);

    jam->beginBezierAction(file.c_str(), 7);
    jam->beginBezierAction(file.c_str(), -1);
    jam->beginBezierAction(file.c_str(), 2);
    EXPECT_EQ(jam->numberOfRunningActions(), 0u) << "missing and empty curves move nothing";

    jam->beginBezierAction(file.c_str(), 0);
    stepFrames(45);  // 0.75 s: the 0.7 s segment is done
    EXPECT_TRUE(jam->getPosition().fuzzyEquals(Point(100, 0), 0.01f));

    jam->setPosition(0, 0);
    jam->beginBezierAction(file.c_str(), 0);
    stepFrames(20);
    const Point midway = jam->getPosition();
    eng::NotificationCenter::shared().postNotification("stopJamAction");
    stepFrames(30);
    EXPECT_EQ(jam->getPosition(), midway);
    EXPECT_EQ(jam->numberOfRunningActions(), 0u);
}

}  // namespace
