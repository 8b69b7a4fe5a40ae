// The water ripple drawn for real on llvmpipe: probe pixels across a colour
// edge show the rows shifted by the two waves, and nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/desktop/EGLHeadlessContext.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/ContextRestore.h"
#include "engine/sprites/Sprite.h"
#include "shell/effects/RippleLayer.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {

using eng::Color4B;

const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
// The layer: 400 x 100 with its lower-left corner at (100, 100); its child
// is red left of x 200 and blue right of it; a green square pokes out of
// its right edge.
constexpr int kX = 100, kY = 100, kW = 400, kH = 100, kEdge = 200;

// Where the rows of the texture are read from: u moves by this many pixels.
double shiftInPixels(int row, double t) {
    const double v = (row + 0.5) / kH;
    return kW * (0.012 * std::sin(45 * (v + 0.07 * t)) + 0.011 * std::sin(35 * (v + 0.1 * t)));
}

// A layer whose fragment program does not compile.
class BrokenRipple : public RippleLayer {
public:
    static BrokenRipple* create() {
        auto* layer = new BrokenRipple();
        return eng::autoreleasedIfInit(layer, layer->initWithSize(kW, kH, DepthStencil::None) && layer->init());
    }

protected:
    const char* fragmentShader() const override { return "void main() { not glsl }"; }
};

class RippleLayerTest : public GLTest {
protected:
    template <class Layer>
    Layer* water(Layer* layer) {
        eng::Scene* scene = eng::Director::shared()->getRunningScene();
        layer->setPosition(kX, kY);
        eng::Sprite* pot = eng::Sprite::create(writePng("water.png", kW, kH, [](int x, int) {
            return x < kEdge ? kRed : kBlue;
        }));
        pot->setPosition(kW / 2.0f, kH / 2.0f);
        layer->addChild(pot);
        eng::Sprite* spill = eng::Sprite::create(writePng("spill.png", 60, 60, [](int, int) { return kGreen; }));
        spill->setPosition(kW, kH / 2.0f);
        layer->addChild(spill);
        scene->addChild(layer);
        return layer;
    }
    // The first column of a layer row, from the left, that is not red.
    int edgeOf(int row) {
        for (int x = 150; x < 250; ++x) {
            if (!colorNear(pixelAt(kX + x, kY + row), kRed, 40)) return x;
        }
        return -1;
    }
    // Every row's edge where the waves put it at time t, within a pixel.
    ::testing::AssertionResult rowsShifted(double t) {
        int moved = 0;
        for (int row = 0; row < kH; ++row) {
            const double expected = kEdge - 0.5 - shiftInPixels(row, t);
            const int edge = edgeOf(row);
            if (std::abs(edge - expected) > 1.5)
                return ::testing::AssertionFailure() << "row " << row << ": edge at " << edge << ", expected " << expected;
            if (edge != kEdge) ++moved;
        }
        if (moved < kH / 2) return ::testing::AssertionFailure() << "only " << moved << " rows moved";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult rowsStill() {
        for (int row = 0; row < kH; ++row) {
            if (edgeOf(row) != kEdge) return ::testing::AssertionFailure() << "row " << row << " moved";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(RippleLayerTest, StillItShowsItsChildrenAsTheyAreCutToItsSize) {
    runScene();
    RippleLayer* layer = water(RippleLayer::create(kW, kH));
    ASSERT_NE(layer, nullptr);
    drawFrame();
    EXPECT_TRUE(rowsStill());
    EXPECT_TRUE(colorNear(pixelAt(kX + kW - 5, kY + 50), kGreen, 1));
    EXPECT_TRUE(colorNear(pixelAt(kX + kW + 5, kY + 50), kBlack)) << "nothing beyond the layer";
    stepFrames(30);
    EXPECT_FLOAT_EQ(layer->getTime(), 0) << "the clock waits for play";
    EXPECT_TRUE(rowsStill());
}

TEST_F(RippleLayerTest, PlayingItShiftsEachRowByTheTwoWavesAndStopBringsItBack) {
    runScene();
    RippleLayer* layer = water(RippleLayer::create(kW, kH));
    layer->play();
    for (int frames : {20, 70}) {
        stepFrames(frames);
        drawFrame();
        EXPECT_TRUE(rowsShifted(layer->getTime())) << "at " << layer->getTime() << " s";
    }
    EXPECT_NEAR(layer->getTime(), 1.5, 1e-3);
    layer->stop();
    stepFrames(1);
    drawFrame();
    EXPECT_FLOAT_EQ(layer->getTime(), 0);
    EXPECT_TRUE(rowsStill());
}

TEST_F(RippleLayerTest, ItRipplesOnAfterALostContext) {
    runScene();
    RippleLayer* layer = water(RippleLayer::create(kW, kH));
    layer->play();
    stepFrames(40);
    drawFrame();
    ASSERT_TRUE(rowsShifted(layer->getTime()));
    ASSERT_TRUE(context()->recreate());
    eng::restoreGLContext();
    stepFrames(1);
    drawFrame();
    EXPECT_TRUE(rowsShifted(layer->getTime()));
}

TEST_F(RippleLayerTest, WithoutItsProgramTheChildrenAreDrawnPlainly) {
    runScene();
    BrokenRipple* layer = water(BrokenRipple::create());
    ASSERT_NE(layer, nullptr);
    layer->play();
    stepFrames(40);
    drawFrame();
    EXPECT_EQ(layer->getRippleProgram(), nullptr);
    EXPECT_TRUE(rowsStill());
    EXPECT_TRUE(colorNear(pixelAt(kX + kW + 5, kY + 50), kBlack));
}

TEST_F(RippleLayerTest, TheEnergyMapIsMadeAtThePixelSizeAndLeftAlone) {
    runScene();
    RippleLayer* layer = water(RippleLayer::create(kW, kH));
    layer->play();
    stepFrames(30);
    const RippleEnergyMap* map = layer->getEnergyMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getSize(), eng::Size(kW, kH));
    EXPECT_NE(map->getTextureId(), 0u);
    const std::vector<int32_t> zeros(kW * kH, 0);
    EXPECT_EQ(map->previous(), zeros);
    EXPECT_EQ(map->current(), zeros);
    EXPECT_EQ(map->output(), zeros);
}

TEST(RippleEnergyMap, ADropSpreadsToItsNeighboursAndDamps) {
    RippleEnergyMap map;
    map.generate(8, 8);
    map.dropCube(4, 3, 1, 1, 64);  // y from the top: row 8 - 1 - 3 = 4
    EXPECT_EQ(map.current()[4 * 8 + 4], 64);
    map.update();
    // The neighbours get (64 >> 1) less 1/32 of it; the cell itself nothing yet.
    for (int cell : {3 * 8 + 4, 5 * 8 + 4, 4 * 8 + 3, 4 * 8 + 5}) EXPECT_EQ(map.current()[cell], 31) << cell;
    EXPECT_EQ(map.current()[4 * 8 + 4], 0);
    EXPECT_EQ(map.output()[3 * 8 + 4], 31 + 32767);
    map.setEnergyDamping(1);
    map.dropSphere(4, 3, 2, 10);
    map.clear();
    map.update();  // nothing to step once cleared
    EXPECT_TRUE(map.output().empty());
}

}  // namespace
}  // namespace rendertest
