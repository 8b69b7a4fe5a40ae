/*
 * Exercises a sprite that can drop and reload its image, swap it on press or disable, fade, clone
 * itself and draw a selection frame. The fixture writes images of different sizes, and the tests
 * ask shows() or the content size which one is on display. Much of the checking concerns what must
 * survive an image change: anchor, position, opacity and tint. Touch tests go through the scene,
 * so a sprite has to be placed there before touchBegin can reach it. Time-based tests count steps
 * of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/sprites/SpriteFrame.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using eng::Color3B;
using eng::Point;
using hxtest::HXImageTest;

class HXSpriteTest : public HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        image("ok.png", 10, 10);
        image("ok_s.png", 12, 12);
        image("ok_d.png", 14, 14);
        image("pressed.png", 16, 16);
    }
    // Puts the lower left corner at (100, 100), so the 10 by 10 image spans 100 to 110 on both
    // axes and the touches at (105, 105) land in its middle. The corner anchor also differs from a
    // centred one, which lets tests notice an anchor reset by an image swap.
    HXSprite* placed(HXSprite* sprite) {
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(HXSpriteTest, LazySpriteTakesItsLookOnLoad) {
    HXSprite* sprite = HXSprite::spriteWithoutLoad("ok.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_TRUE(shows(sprite, kPlaceholder));
    // While unloaded, setOpacity2 and setColor2 only remember the values: the getters still report
    // 255 and white, and loadSpriteTexture applies 100 and the tint afterwards.
    sprite->setOpacity2(100);
    sprite->setColor2({10, 20, 30});
    EXPECT_EQ(sprite->getOpacity(), 255) << "a lazy sprite keeps the look for later";
    EXPECT_EQ(sprite->getColor(), Color3B::white());

    sprite->loadSpriteTexture(false);
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_TRUE(shows(sprite, "ok.png"));
    EXPECT_EQ(sprite->getOpacity(), 100);
    EXPECT_EQ(sprite->getColor(), (Color3B{10, 20, 30}));
}

TEST_F(HXSpriteTest, UnloadAndReloadKeepAnchorOpacityAndTint) {
    HXSprite* sprite = HXSprite::create("ok.png");
    // An off-centre anchor is used because a reload that re-initialised the sprite would lose it,
    // and the image would then jump although the position stayed the same.
    sprite->setAnchorPoint({0, 1});
    sprite->setPosition(40, 50);
    sprite->setOpacity2(90);
    sprite->setColor2({200, 0, 0});

    sprite->unloadSpriteTexture();
    EXPECT_TRUE(shows(sprite, kPlaceholder));
    // The file name has to outlive the unload, since loadSpriteTexture(false) is given no name and
    // relies on the remembered one.
    EXPECT_EQ(sprite->getSpriteFileName(), "ok.png");
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0, 1));

    sprite->loadSpriteTexture(false);
    EXPECT_TRUE(shows(sprite, "ok.png"));
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0, 1));
    EXPECT_EQ(sprite->getPosition(), Point(40, 50));
    EXPECT_EQ(sprite->getOpacity(), 90);
    EXPECT_EQ(sprite->getColor(), (Color3B{200, 0, 0}));
}

TEST_F(HXSpriteTest, UnloadableImages) {
    EXPECT_EQ(HXSprite::create("missing.png"), nullptr);
    HXSprite* sprite = HXSprite::create("ok.png");
    // A failed create gives null, but a failed reload must leave an existing sprite usable with
    // its old image.
    sprite->loadSpriteTexture("missing.png", false);
    EXPECT_TRUE(shows(sprite, "ok.png")) << "a reload from a broken file keeps the previous image";

    // Without the placeholder file a lazy sprite shows nothing rather than failing.
    std::remove(m_dir.file(kPlaceholder).c_str());
    // Deleting the file is not enough: a placeholder texture still held in the cache would be
    // served from memory, and the case without a placeholder would not be reached.
    eng::TextureCache::shared()->removeAllTextures();
    HXSprite* lazy = HXSprite::spriteWithoutLoad("ok.png");
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(lazy->getTexture(), nullptr);
    lazy->loadSpriteTexture(false);
    EXPECT_TRUE(shows(lazy, "ok.png"));
}

TEST_F(HXSpriteTest, PressSwapsToTheSuffixedImageAndBack) {
    struct Case {
        const char* what;
        const char* suffix;
        const char* second;
        const char* normal;
        const char* pressedImage;
    };
    // An ordinary suffix goes in front of the extension, so ok.png with _s becomes ok_s.png. A
    // suffix of a single bar makes the second text the complete name of the pressed image. That
    // name cannot be turned back into ok.png by cutting a suffix, so this row also sets the normal
    // file name.
    const Case cases[] = {
        {"inserted suffix", "_s", "", nullptr, "ok_s.png"},
        {"bar: a whole file name", "|", "pressed.png", "ok.png", "pressed.png"},
    };
    for (const Case& c : cases) {
        HXSprite* sprite = placed(HXSprite::create("ok.png"));
        sprite->clickAble = true;
        sprite->setSelectedSpriteSuffix(c.suffix, c.second, false);
        if (c.normal) sprite->setNormalFileName(c.normal);
        // placed() added the sprite before clickAble was set, so it is taken out and put back to
        // enter the scene with the flag and the suffix already in place.
        scene->removeChild(sprite, false);
        scene->addChild(sprite);

        touchBegin(1, {105, 105});
        EXPECT_TRUE(shows(sprite, c.pressedImage)) << c.what;
        // The pressed image is larger (12 or 16 points instead of 10), so a changed anchor would
        // make the sprite jump under the finger.
        EXPECT_EQ(sprite->getAnchorPoint(), Point(0, 0)) << c.what;
        touchEnd(1, {105, 105});
        EXPECT_TRUE(shows(sprite, "ok.png")) << c.what;
        // Each round uses the same spot, so the old sprite has to go before the next one can be
        // the one that is touched.
        sprite->removeFromParent();
    }
}

TEST_F(HXSpriteTest, PressEffectTintsAndFadesThenGoesWhite) {
    HXSprite* sprite = placed(HXSprite::create("ok.png"));
    sprite->clickAble = true;
    scene->removeChild(sprite, false);
    scene->addChild(sprite);
    // Green at opacity 50 matches neither the pressed nor the released look. The checks therefore
    // show that the press replaces the sprite's own look with grey 166 at opacity 200, and that
    // the release does not bring the old look back.
    sprite->setColor2({10, 200, 10});
    sprite->setOpacity2(50);

    touchBegin(1, {105, 105});
    EXPECT_EQ(sprite->getOpacity(), 200);
    EXPECT_EQ(sprite->getColor(), (Color3B{166, 166, 166}));
    touchEnd(1, {105, 105});
    EXPECT_EQ(sprite->getOpacity(), 255) << "the off state is always opaque";
    EXPECT_EQ(sprite->getColor(), Color3B::white());

    // This call selects another press look, with opacity 180 instead of the 200 seen before it.
    sprite->defaultClickMoveEffect();
    touchBegin(1, {105, 105});
    EXPECT_EQ(sprite->getOpacity(), 180);
    touchEnd(1, {105, 105});

    sprite->noClickMoveEffect();
    // The release above left the sprite white, so a fresh tint is needed to see that a press
    // without an effect leaves the colour alone.
    sprite->setColor2({1, 2, 3});
    touchBegin(1, {105, 105});
    EXPECT_EQ(sprite->getColor(), (Color3B{1, 2, 3})) << "no effect: the look stays";
    touchEnd(1, {105, 105});
}

TEST_F(HXSpriteTest, SpriteFrameNamesStayFramesAcrossReloadsAndSwaps) {
    // The frames wrap the textures of ok.png and ok_s.png under names for which the fixture writes
    // no file. A reload that treated f.png or f_s.png as a file on disk would find nothing.
    eng::SpriteFrameCache::shared().addSpriteFrame(eng::SpriteFrame::createWithTexture(texture("ok.png")), "f.png");
    eng::SpriteFrameCache::shared().addSpriteFrame(eng::SpriteFrame::createWithTexture(texture("ok_s.png")),
                                                   "f_s.png");
    HXSprite* sprite = placed(HXSprite::createWithSpriteFrameName("f.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFileName(), "f.png");
    // The suffix is applied to the frame name, f.png becoming f_s.png, and the result is looked up
    // among the frames again. Removing the suffix later goes the same way back.
    sprite->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_EQ(sprite->getSpriteFileName(), "f_s.png");
    EXPECT_TRUE(shows(sprite, "ok_s.png"));
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0, 0));
    sprite->unloadSpriteTexture();
    sprite->loadSpriteTexture(false);
    EXPECT_TRUE(shows(sprite, "ok_s.png")) << "the frame of the name, not a file of that name";
    sprite->loadSpriteTextureRemoveSuffix("_s", false);
    EXPECT_TRUE(shows(sprite, "ok.png"));
}

TEST_F(HXSpriteTest, DisabledLookAndRecursion) {
    HXSprite* parent = placed(HXSprite::create("ok.png"));
    HXSprite* child = HXSprite::create("ok.png");
    parent->addChild(child);
    // Parent and child both need their own disabled suffix, because each one swaps its own image
    // when the recursive call reaches it.
    for (HXSprite* s : {parent, child}) s->setDisabledSpriteSuffix("_d", nullptr);

    parent->setEnabled(false, true);
    EXPECT_FALSE(parent->isEnabled());
    EXPECT_FALSE(child->isEnabled());
    EXPECT_TRUE(shows(parent, "ok_d.png"));
    EXPECT_TRUE(shows(child, "ok_d.png"));
    // The second argument is the recursion: with false only the parent is enabled again, which
    // leaves the child disabled for the save below.
    parent->setEnabled(true, false);
    EXPECT_TRUE(shows(parent, "ok.png"));
    EXPECT_TRUE(shows(child, "ok_d.png")) << "without recursion the child stays";

    // At this point the parent is enabled and the child is not. Both flags are saved, then both
    // are switched off, and the restore brings back true for the parent and false for the child.
    // Only the flags return, so the parent is enabled while still showing ok_d.png; a caller who
    // wants the normal image has to go through setEnabled.
    parent->saveCurrentEnabled(true);
    parent->setEnabled(false, true);
    parent->restoreSavedEnabled(true);
    EXPECT_TRUE(parent->isEnabled());
    EXPECT_FALSE(child->isEnabled());
    EXPECT_TRUE(shows(parent, "ok_d.png")) << "restoring the saved flag swaps no image";
}

TEST_F(HXSpriteTest, BackgroundLoadsArriveLaterAndNeverOverrideANewerImage) {
    image("big.png", 30, 30);
    image("other.png", 40, 40);
    HXSprite* sprite = placed(HXSprite::create("ok.png"));
    sprite->setOpacity2(70);
    sprite->loadSpriteTexture("big.png", true);
    EXPECT_TRUE(sprite->isSpriteLoaded()) << "counts as loaded before the texture arrives";
    // Until the new texture arrives the old image stays on display, so isSpriteLoaded does not
    // tell whether big.png is visible yet.
    EXPECT_TRUE(shows(sprite, "ok.png"));
    finishBackgroundLoads();
    EXPECT_EQ(sprite->getContentSize(), eng::Size(30, 30));
    // The texture arrives long after the call, yet it must still keep the opacity and anchor the
    // sprite had.
    EXPECT_EQ(sprite->getOpacity(), 70);
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0, 0));

    eng::TextureCache::shared()->removeAllTextures();
    sprite->loadSpriteTexture("other.png", true);
    // The direct load finishes first while other.png is still on its way. When that one arrives it
    // must be dropped, so the size stays 10 and does not become 40.
    sprite->loadSpriteTexture("ok.png", false);
    finishBackgroundLoads();
    EXPECT_EQ(sprite->getContentSize(), eng::Size(10, 10)) << "the late image must not replace the newer one";

    // big.png was loaded earlier in this test, so the cache is emptied to make the request really
    // load again.
    eng::TextureCache::shared()->removeAllTextures();
    sprite->loadSpriteTexture("big.png", true);
    // Removing the sprite gives up the scene's reference and draining the pool gives up the
    // pool's. No expectation follows: the check is that the late texture finds no destroyed sprite
    // to write to.
    sprite->removeFromParent();
    eng::AutoreleasePool::shared().drain();  // the sprite is gone before its image arrives
    finishBackgroundLoads();
}

TEST_F(HXSpriteTest, FadesRespectVisibilityAndLoading) {
    HXSprite* sprite = placed(HXSprite::create("ok.png"));
    sprite->setOpacity2(120);
    // The arguments are a fade of 0.5 s and a delay of 0.25 s, followed by whether a hidden sprite
    // should be shown.
    sprite->runActionFadeIn(0.5f, 0.25f, false, 0, false);
    EXPECT_EQ(sprite->getOpacity(), 0) << "with a delay it turns transparent at once";
    stepFrames(15);  // 0.25 s
    EXPECT_EQ(sprite->getOpacity(), 0);
    // These 15 steps are half of the fade. A straight climb to 120 would be near 60 here, so the
    // value above 100 shows that only the end of the fade is tied to the sprite's own opacity.
    stepFrames(15);
    EXPECT_GT(sprite->getOpacity(), 100);
    stepFrames(20);
    EXPECT_EQ(sprite->getOpacity(), 120) << "the fade ends at the sprite's own opacity";

    sprite->runActionFadeOut(0.5f, 0, true, 0, false);
    // 0.5 s are 30 steps, and one extra step starts the action. The third argument asks for the
    // sprite to be hidden at the end.
    stepFrames(31);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getOpacity(), 0);

    sprite->runActionFadeIn(0.5f, 0, false, 0, false);
    stepFrames(31);
    EXPECT_FALSE(sprite->isVisible()) << "hidden and not asked to show: nothing";
    sprite->runActionFadeIn(0.5f, 0, true, 0, false);
    stepFrames(31);
    EXPECT_TRUE(sprite->isVisible());

    // The previous fade left the sprite visible, so finding it still visible after the refused
    // fade-out means something.
    sprite->unloadSpriteTexture();
    sprite->runActionFadeOut(0.5f, 0, true, 0, false);
    stepFrames(31);
    EXPECT_TRUE(sprite->isVisible()) << "a lazy sprite does not fade out";
    sprite->runActionFadeTo(0.2f, 60, 0, false);
    // 0.2 s are 12 steps, plus the one that starts the action.
    stepFrames(13);
    EXPECT_EQ(sprite->getOpacity(), 60) << "but it does fade to";
}

TEST_F(HXSpriteTest, CloneCopiesImageLookAndOptionallyEvents) {
    HXSprite* source = placed(HXSprite::create("ok.png"));
    recorder->listenTo(source, "S");
    source->clickAble = true;
    source->moveAble = true;
    // From here on the source gets values unlike those of a fresh sprite, so that a property the
    // clone forgets shows up as a difference.
    source->setOnClick(recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onClick));
    source->setScale(2);
    source->setRotation(30);
    source->setColor2({9, 8, 7});
    source->setOpacity(77);
    source->setBlendFunc(eng::BlendFunc::additive());
    source->setCustomizeTouchRect({1, 2, 3, 4}, true);
    source->setUserTag(5);
    source->toggleSelectAble = true;

    // The first argument decides whether the event target and the capability flags such as
    // clickAble and moveAble are copied. The look and the selection settings are copied either
    // way.
    auto* withEvents = dynamic_cast<HXSprite*>(source->clone(true, false));
    ASSERT_NE(withEvents, nullptr);
    EXPECT_TRUE(shows(withEvents, "ok.png"));
    EXPECT_EQ(withEvents->getEventTarget(), recorder);
    EXPECT_TRUE(withEvents->clickAble && withEvents->moveAble);
    EXPECT_EQ(withEvents->getScale(), 2);
    EXPECT_EQ(withEvents->getRotation(), 30);
    EXPECT_EQ(withEvents->getPosition(), Point(100, 100));
    EXPECT_EQ(withEvents->getColor2(), (Color3B{9, 8, 7}));
    EXPECT_EQ(withEvents->getOpacity(), 77);
    EXPECT_EQ(withEvents->getBlendFunc(), eng::BlendFunc::additive());
    EXPECT_EQ(withEvents->getUserTag(), 5);

    auto* plain = dynamic_cast<HXSprite*>(source->clone(false, false));
    EXPECT_EQ(plain->getEventTarget(), nullptr);
    EXPECT_FALSE(plain->clickAble) << "keeps its own capability flags";
    EXPECT_TRUE(plain->toggleSelectAble) << "but copies the selection settings";
    EXPECT_EQ(plain->getCustomizeTouchRect(), eng::Rect(1, 2, 3, 4));
    EXPECT_EQ(plain->getScale(), 2);

    // Cloning does not force a load: the copy of an unloaded sprite is unloaded too, but it knows
    // the file name and can load later.
    source->unloadSpriteTexture();
    auto* lazy = dynamic_cast<HXSprite*>(source->clone(false, false));
    EXPECT_FALSE(lazy->isSpriteLoaded());
    EXPECT_EQ(lazy->getSpriteFileName(), "ok.png");
}

TEST_F(HXSpriteTest, SelectionFrameSitsOnTheCorners) {
    // One small image serves all four corners, which is why the pieces have to be flipped.
    image("base/frameleft.png", 4, 4);
    HXSprite* sprite = placed(HXSprite::create("ok.png"));
    sprite->selectedFrameEnabled = true;
    sprite->setIsSelected(true);
    ASSERT_EQ(sprite->getChildrenCount(), 4u);
    std::vector<Point> corners;
    for (eng::Node* piece : sprite->getChildren()) {
        EXPECT_TRUE(piece->isVisible());
        corners.push_back(piece->getPosition());
    }
    // The order runs clockwise from the top left in a system where y points up: (0, 10), (10, 10),
    // (10, 0), (0, 0). Child 1 is therefore the top right piece, mirrored from left to right only.
    EXPECT_EQ(corners, (std::vector<Point>{{0, 10}, {10, 10}, {10, 0}, {0, 0}}));
    auto* topRight = static_cast<eng::Sprite*>(sprite->getChildren()[1]);
    EXPECT_TRUE(topRight->isFlipX());
    EXPECT_FALSE(topRight->isFlipY());
    sprite->setIsSelected(false);
    for (eng::Node* piece : sprite->getChildren()) EXPECT_FALSE(piece->isVisible());
}

}  // namespace
