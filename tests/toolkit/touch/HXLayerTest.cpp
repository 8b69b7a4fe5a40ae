/*
 * Checks how HXLayer treats a mixed subtree: toolkit children added with addChild2 take part in
 * its hit area, opacity, colour, enabling and texture loading, while plain engine children mostly
 * stay out. The tests build small trees of layers and box sprites, call one operation on the top
 * layer and inspect the nodes below it. Fades are checked by stepping frames of a sixtieth of a
 * second, one or more past the end so that the final state is reached. The last tests cover
 * cloning, clipping in frame pixels and the order in which layers are offered touches.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using eng::Color3B;
using eng::Point;
using eng::Rect;
using hxtest::HXImageTest;

class HXLayerTest : public HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        image("box.png", 100, 50);
        image("box_d.png", 10, 10);
    }
    // With the anchor at (0, 0) the position is the lower left corner, so expected rectangles
    // follow directly from it and the 100 by 50 image.
    static HXSprite* box(const Point& at) {
        HXSprite* sprite = HXSprite::create("box.png");
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(at);
        return sprite;
    }
    // A zero size of its own means that any area a test measures comes from the children.
    static HXLayer* emptyLayer() {
        HXLayer* layer = HXLayer::create();
        layer->setContentSize({0, 0});
        return layer;
    }
};

TEST_F(HXLayerTest, HitAreaIsTheUnionOfTheHXChildren) {
    HXLayer* layer = emptyLayer();
    layer->setPosition(200, 100);
    layer->clickAble = true;
    recorder->listenTo(layer, "L");
    layer->addChild2(box({0, 0}));
    eng::Sprite* plain = eng::Sprite::create("box.png");
    plain->setPosition(500, 500);  // plain children do not count
    layer->addChild(plain);
    scene->addChild(layer);

    // The child's corner at (0, 0) lands on the layer's position (200, 100). The same box without
    // the layer's transform starts at (0, 0).
    EXPECT_EQ(layer->getContentRectInWorld(), Rect(200, 100, 100, 50));
    EXPECT_EQ(layer->getContentRectNotTransform(), Rect(0, 0, 100, 50));
    EXPECT_EQ(layer->getContentScaleSize(), eng::Size(100, 50));
    struct Case {
        Point at;
        bool clicks;
    };
    // The box spans x 200 to 300 and y 100 to 150. Its far corner (300, 150) still counts as
    // inside, while one unit beyond either side does not.
    for (const Case& c : {Case{{250, 125}, true}, Case{{300, 150}, true}, Case{{301, 125}, false},
                          Case{{199, 125}, false}}) {
        recorder->events.clear();
        stroke(1, c.at);
        waitMs(1000);
        EXPECT_EQ(recorder->count("click"), c.clicks ? 1u : 0u) << c.at.x << "," << c.at.y;
    }

    // Placed at x -100, it widens the union to -100..100 in the layer's space, which is 100..300
    // in the world: a width of 200.
    HXSprite* hidden = box({-100, 0});
    hidden->setVisible(false);
    layer->addChild2(hidden);
    EXPECT_EQ(layer->getContentRectInWorld(), Rect(100, 100, 200, 50)) << "hidden or not, every HX child counts";

    HXLayer* bare = HXLayer::create();
    bare->setContentSize({30, 40});
    bare->setPosition(5, 6);
    scene->addChild(bare);
    EXPECT_EQ(bare->getContentRectInWorld(), Rect(5, 6, 30, 40)) << "no HX children: its own content size";
}

TEST_F(HXLayerTest, OpacityAndColourReachHXDescendantsOnly) {
    HXLayer* layer = emptyLayer();
    EXPECT_EQ(layer->getColor2(), Color3B::white()) << "an empty layer is white";
    HXSprite* child = box({0, 0});
    HXLayer* inner = emptyLayer();
    HXSprite* grandchild = box({0, 0});
    inner->addChild2(grandchild);
    eng::Sprite* plain = eng::Sprite::create("box.png");
    // The plain sprite goes in first, so getColor2 has to pass over it to find the first HX child.
    // Taking the first child of any kind would give white.
    layer->addChild(plain);
    layer->addChild2(child);
    layer->addChild2(inner);

    layer->setOpacity2(128);
    layer->setColor2({1, 2, 3});
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(grandchild->getOpacity(), 128);
    EXPECT_EQ(grandchild->getColor(), (Color3B{1, 2, 3}));
    EXPECT_EQ(plain->getOpacity(), 255);
    EXPECT_EQ(plain->getColor(), Color3B::white());
    EXPECT_EQ(layer->getOpacity(), 255) << "the layer itself stays";
    EXPECT_EQ(layer->getColor2(), (Color3B{1, 2, 3})) << "the first HX child's colour";
}

TEST_F(HXLayerTest, EnablingSuffixesAndLoadingFollowTheSubtree) {
    HXLayer* layer = emptyLayer();
    HXLayer* inner = emptyLayer();
    HXSprite* deep = box({0, 0});
    // The suffix goes before the extension: box.png becomes box_d.png while the sprite is
    // disabled.
    deep->setDisabledSpriteSuffix("_d", nullptr);
    inner->addChild2(deep);
    layer->addChild2(inner);

    // The call is made on the outer layer only; the sprite two levels down must follow, both in
    // its state and in the image it shows.
    layer->setEnabled(false, true);
    EXPECT_FALSE(inner->isEnabled());
    EXPECT_FALSE(deep->isEnabled());
    EXPECT_TRUE(shows(deep, "box_d.png"));
    layer->setEnabled(true, true);
    EXPECT_TRUE(shows(deep, "box.png"));

    layer->loadSpriteTextureAddSuffix("_d", "", false);
    EXPECT_TRUE(shows(deep, "box_d.png"));
    layer->loadSpriteTextureRemoveSuffix("_d", false);
    EXPECT_TRUE(shows(deep, "box.png"));

    // Unloading also hides the layer, and loading shows it again, so visibility changes together
    // with the textures.
    layer->unloadSpriteTexture();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(deep->isSpriteLoaded());
    layer->loadSpriteTexture(false);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(shows(deep, "box.png"));
}

TEST_F(HXLayerTest, FadeInShowsHiddenChildrenDownToTheDepth) {
    struct Case {
        int depth;
        bool childShown, grandchildShown;
    };
    // Depth counts the levels of HX children that are made visible: 0 shows the layer alone, 1
    // adds its child, 2 adds the grandchild too.
    for (const Case& c : {Case{1, true, false}, Case{0, false, false}, Case{2, true, true}}) {
        HXLayer* layer = emptyLayer();
        HXLayer* child = emptyLayer();
        HXSprite* grandchild = box({0, 0});
        eng::Sprite* plain = eng::Sprite::create("box.png");
        child->addChild2(grandchild);
        layer->addChild2(child);
        layer->addChild(plain);
        scene->addChild(layer);
        // The list type is spelled out because the pointers differ in type and the loop could not
        // deduce one from bare braces. The plain sprite is left visible on purpose.
        for (eng::Node* n : std::initializer_list<eng::Node*>{layer, child, grandchild}) n->setVisible(false);

        layer->runActionFadeIn(0.5f, 0, true, c.depth, false);
        // The fade takes 0.5 s, or 30 frames; one more lets it finish.
        stepFrames(31);
        EXPECT_TRUE(layer->isVisible()) << "depth " << c.depth;
        EXPECT_EQ(child->isVisible(), c.childShown) << "depth " << c.depth;
        EXPECT_EQ(grandchild->isVisible(), c.grandchildShown) << "depth " << c.depth;
        EXPECT_EQ(plain->getOpacity(), 255) << "the visible plain child faded in";
        layer->removeFromParent();
    }
}

TEST_F(HXLayerTest, FadeOutHidesPlainChildrenAndKeepsToolkitChildren) {
    HXLayer* layer = emptyLayer();
    HXSprite* hx = box({0, 0});
    eng::Sprite* plain = eng::Sprite::create("box.png");
    layer->addChild2(hx);
    layer->addChild(plain);
    scene->addChild(layer);

    // A 0.2 s delay and a 0.5 s fade end at frame 42. The first check at frame 36 falls inside the
    // fade, the second at frame 43 just after it.
    layer->runActionFadeOut(0.5f, 0.2f, true, 0, false);
    stepFrames(36);  // 0.6 s
    EXPECT_TRUE(layer->isVisible()) << "hidden only after 0.7 s";
    stepFrames(7);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(hx->isVisible()) << "depth 0: the HX child fades but stays shown";
    EXPECT_EQ(hx->getOpacity(), 0);
    EXPECT_FALSE(plain->isVisible());
    EXPECT_EQ(plain->getOpacity(), 0);

    layer->runActionFadeOut(0.5f, 0, true, 0, false);
    stepFrames(40);
    EXPECT_FALSE(layer->isVisible()) << "a hidden layer does not fade";

    // The layer is shown again first, since a hidden one does not fade. The HX child then rises
    // from 0 to 40 within 12 frames.
    layer->setVisible(true);
    layer->runActionFadeTo(0.2f, 40, 0, false);
    stepFrames(13);
    EXPECT_EQ(hx->getOpacity(), 40);
    EXPECT_EQ(plain->getOpacity(), 0) << "fade-to leaves plain children";
}

TEST_F(HXLayerTest, CloneCopiesHXChildrenAndPlainSpritesOnRequest) {
    HXLayer* layer = emptyLayer();
    layer->setPosition(10, 20);
    HXSprite* hx = box({5, 5});
    hx->setOnClick(recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onClick));
    eng::Sprite* plain = eng::Sprite::create("box.png");
    plain->setRotation(45);
    // The tags 77 and 88 are how the copies are found again, as a clone's children are new
    // objects.
    layer->addChild2(hx, 3, 77);
    layer->addChild(plain, 1, 88);
    eng::Node* other = eng::Node::create();
    layer->addChild(other);

    // The first flag carries the event target over to the copied children, the second includes
    // plain sprites. With only the first set, one of the three children is copied.
    auto* copy = dynamic_cast<HXLayer*>(layer->clone(true, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPosition(), Point(10, 20));
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    auto* hxCopy = dynamic_cast<HXSprite*>(copy->getChildByTag(77));
    ASSERT_NE(hxCopy, nullptr);
    EXPECT_NE(hxCopy, hx);
    EXPECT_EQ(hxCopy->getZOrder(), 3);
    EXPECT_EQ(hxCopy->getEventTarget(), recorder);
    EXPECT_TRUE(hxCopy->clickAble);

    copy = dynamic_cast<HXLayer*>(layer->clone(false, true));
    // The HX sprite and the plain sprite are copied; the bare node is not, even with plain sprites
    // requested.
    ASSERT_EQ(copy->getChildrenCount(), 2u);
    auto* plainCopy = dynamic_cast<eng::Sprite*>(copy->getChildByTag(88));
    ASSERT_NE(plainCopy, nullptr);
    EXPECT_EQ(plainCopy->getTexture(), plain->getTexture());
    EXPECT_EQ(plainCopy->getRotation(), 45);
    EXPECT_EQ(dynamic_cast<HXSprite*>(copy->getChildByTag(77))->getEventTarget(), nullptr);
}

TEST_F(HXLayerTest, ClipAreaInTheParentsSpaceOrTheLayersOwn) {
    // A frame twice the design size: scale 2, no viewport offset.
    eng::GLView* view = eng::Director::shared()->getOpenGLView();
    view->setFrameSize(2726, 1536);
    // The height fixes the scale: 1536 / 768 = 2.
    view->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 0);
    scene->addChild(parent);
    struct Case {
        bool inParent;
        Rect afterMove;
    };
    // The parent at x 100 moves the clip area (10, 20, 50, 30) to (110, 20), and scale 2 makes
    // that (220, 40, 100, 60). After the layer moves by (50, 20), an area in the parent's space
    // stays put, while one in the layer's own space goes to (160, 40), or (320, 80) in pixels.
    for (const Case& c : {Case{true, {220, 40, 100, 60}}, Case{false, {320, 80, 100, 60}}}) {
        HXLayer* layer = emptyLayer();
        layer->setPosition(0, 0);
        layer->setClipArea({10, 20, 50, 30}, c.inParent);
        EXPECT_TRUE(layer->isClipAreaEnabled());
        parent->addChild(layer);
        stepFrames(1);
        EXPECT_EQ(layer->getScissorRect(), Rect(220, 40, 100, 60)) << "in parent " << c.inParent;
        layer->setPosition(50, 20);
        stepFrames(1);
        EXPECT_EQ(layer->getScissorRect(), c.afterMove) << "in parent " << c.inParent;
        layer->setClipEnabled(false);
        layer->removeFromParent();
    }
}

// The activities' touch cover: a layer of the window's size holding a clear
// colour layer, clickable, at priority -2000, swallowing. Put up from the
// touch callback of an item the finger carries, it leaves that finger to the
// item and takes every later touch anywhere on the window for itself.
TEST_F(HXLayerTest, ATouchCoverLeavesTheCarriedItemItsFingerAndTakesEveryLaterTouch) {
    HXLayer* item = addLayer("item", {100, 100, 100, 100}, {false, true});
    HXLayer* below = addLayer("below", {400, 100, 100, 100}, {true, false});
    // The reference keeps the cover alive until the callback gives it a parent.
    eng::RefPtr<HXLayer> cover(HXLayer::create());
    cover->addChild(eng::LayerColor::create({255, 255, 255, 0}));
    cover->touchPriority = -2000;
    cover->swallowsTouches = true;
    recorder->listenTo(cover.get(), "cover");
    cover->setOnClick(recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onClick));
    recorder->willMoveTo = [&](eng::Node* node, HXMoveEvent*) {
        // The callback runs for later moves too, so the parent check keeps the cover from being
        // added twice.
        if (node == item && !cover->getParent()) scene->addChild(cover.get(), 100);
        return true;
    };

    touchBegin(1, {150, 150});
    touchMove(1, {170, 150});
    touchMove(1, {190, 150});
    touchEnd(1, {190, 150});
    // The finger went from x 150 to 190, and the item moved the same 40 from x 100, although the
    // cover was added on the way.
    EXPECT_EQ(item->getPosition(), Point(140, 100)) << "the carried item keeps its finger";
    // The three points lie over the lower layer, over the moved item and over neither. In each
    // case the log names only the cover, so nothing beneath it was even asked.
    for (const Point& at : {Point(450, 150), Point(180, 150), Point(1300, 700)}) stroke(2, at);
    EXPECT_EQ(recorder->only({"touchable", "click"}),
              (std::vector<std::string>{"touchable item", "touchable cover", "click cover", "touchable cover",
                                        "click cover", "touchable cover", "click cover"}));
    (void)below;
}

}  // namespace
