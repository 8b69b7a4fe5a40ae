// Touchable sprites laid in a batch of their picture, as a jam stroke lays
// its drops: each keeps its own actions, and the batch draws them all at once.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/node/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "tests/support/GLTestFixture.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using eng::Color4B;

class HXSpriteBatchTest : public rendertest::GLTest {};

TEST_F(HXSpriteBatchTest, TwoThousandDropsWithTheirOwnActionsDrawInOneCall) {
    eng::Scene* scene = runScene();
    const std::string drop = writePng("drop.png", 4, 4, [](int, int) { return Color4B{255, 0, 0, 255}; });
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create(drop, 2000);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 2000u);
    scene->addChild(batch);
    // The drops lie in rows of 200, 5 apart: drop 1999 is in column 199 of row 9, at (10 + 995,
    // 100 + 45) = (1005, 145).
    for (unsigned i = 0; i < batch->getCapacity(); ++i) {
        HXSprite* sprite = HXSprite::create(drop);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(10 + static_cast<float>(i % 200) * 5, 100 + static_cast<float>(i / 200) * 5);
        batch->addChild(sprite);
        // Spawn runs both actions side by side, so size and opacity reach their ends together
        // after 0.25 seconds.
        sprite->runAction(eng::Spawn::create({eng::ScaleBy::create(0.25f, 1.1f), eng::FadeTo::create(0.25f, 192)}));
    }
    EXPECT_EQ(batch->getChildrenCount(), 2000u) << "every drop joined: they share the batch's texture";
    // These frames have to carry the actions past their 0.25 seconds, or the last drop would not
    // yet be at opacity 192 and scale 1.1.
    stepFrames(20);
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u);
    auto* last = static_cast<HXSprite*>(batch->getChildAt(1999));
    EXPECT_EQ(last->getOpacity(), 192);
    EXPECT_FLOAT_EQ(last->getScale(), 1.1f);
    // A red above 0 is enough here, since the drop has faded to 192 and no longer shows at full
    // strength.
    EXPECT_GT(pixelAt(10, 100).r, 0) << "the first drop shows";
}

}  // namespace
