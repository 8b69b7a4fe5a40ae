// The dress-up scene's set-up, entry and exit, the princess's idle voice and
// voice block, the wardrobe and its arrow, the snapshot and the banner room
// (see MakeupLayer.h); registers the scene's entry with the scene manager.
#include "room/makeup/MakeupLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/NotificationCenter.h"
#include "room/heart/Heart.h"
#include "room/makeup/MakeupItemDrag.h"
#include "room/makeup/MakeupMenuLayer.h"
#include "room/makeup/MakeupUtils.h"
#include "room/models/PrincessModel.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "MakeupLayer";
constexpr int kLayoutZ = 3;
constexpr int kFrontWardrobeZ = 3;
constexpr int kMusic = 2;
constexpr const char* kWardrobeSound = "Makeup:0004";
constexpr const char* kIdleVoice = "Makeup:0003";
constexpr const char* kTipsSound = "Common:0006";
// The menu's open place is this far below the window's middle; the layout
// is 1363 points wide and the menu keeps to the window's right edge.
constexpr float kMenuDrop = 30;
constexpr float kLayoutWidth = 1363;
// The y is the one that resetTopUiPosition() gives without a banner (-kTopMargin); that method
// replaces it later, while the x stays.
const eng::Point kHeartAt(160, -20);
// Where the arrow points at wardrobe part 2, as parts of its size.
const eng::Point kTipsArrowPlace(0.55f, 0.45f);
constexpr float kTipsArrowRotation = 45;
constexpr float kTipsPulseSeconds = 0.2f;
constexpr float kTipsPulseScale = 0.8f;
// Top-bar offsets without a banner, below a banner, below a low-end device's banner.
constexpr float kTopMargin = 20;
constexpr float kBannerMargin = 120;
constexpr float kLowEndBannerMargin = 140;

eng::Size winSize() { return eng::Director::shared()->getWinSize(); }

// The dress-up scene is scene 15 of the scene manager.
const bool kRegistered = SceneManager::registerScene(kDressUpSceneId, MakeupLayer::scene);

}  // namespace

MakeupLayer::MakeupLayer() = default;

MakeupLayer::~MakeupLayer() = default;

eng::Scene* MakeupLayer::scene() { return sceneWithLayer<MakeupLayer>(); }

// ---- set-up

bool MakeupLayer::init() {
    if (!PBase::init()) return false;
    // The layout comes first: the princess and the wardrobe parts are looked up in it.
    if (!loadLayout(kLayout, kLayoutZ)) return false;
    if (!initPrincess()) return false;
    // The scene passes itself twice, as the layer that carries the copies and as the owner that is
    // told of the result.
    drag = eng::RefPtr<MakeupItemDrag>::adopt(new MakeupItemDrag(this, this));
    initMenu();
    // The scene does not start without its menu, because slideMenuIn() and setScreenShotNode() use
    // it without a test. The heart counter below may be missing; its users test for it.
    if (!menuLayer) return false;

    heartCounter = Heart::create();
    if (heartCounter) {
        heartCounter->setPosition(kHeartAt);
        addChild(heartCounter.get(), kHeartZ);
    } else {
        eng::logPrint(eng::LogPriority::Error, kTag, "no heart counter");
    }
    // Fills the array that the next two calls read: the arrow is placed on part 2, and each part
    // found gets its click handler.
    initWardrobe();
    initTipsArrow();
    initItemEvents();
    return true;
}

bool MakeupLayer::initPrincess() {
    princess = PrincessModel::create();
    if (!princess) {
        eng::logPrint(eng::LogPriority::Error, kTag, "the princess cannot be made");
        return false;
    }
    eng::Node* place = jsonLayer->getSubNodeByKey("princess");
    if (place && place->getParent()) {
        place->setVisible(false);
        // Half the placeholder's height below its position: at y = 400 with a height of 600 she is
        // placed at y = 100.
        princess->setPosition(place->getPosition() - eng::Point(0, place->getContentSize().height / 2));
        place->getParent()->addChild(princess.get(), place->getZOrder());
    } else {
        // She stands at the layout's middle, on its floor.
        eng::logPrint(eng::LogPriority::Error, kTag, "%s has no \"princess\"", kLayout);
        princess->setPosition(jsonLayer->getContentSize().width / 2, 0);
        jsonLayer->addChild(princess.get());
    }
    princess->setVisible(true);
    princess->setEnabled(false, true);
    return true;
}

void MakeupLayer::initMenu() {
    menuLayer = MakeupMenuLayer::create();
    if (!menuLayer) return;
    const eng::Size win = winSize();
    menuLayer->setAnchorPoint({0.5f, 0.5f});
    menuLayer->setIgnoreAnchorPointForPosition(false);
    // Works out as the window's width minus 681.5, half of the layout's width. A window 1136 wide
    // gives 568 - 113.5 = 454.5, so a menu 1363 wide and anchored at its centre ends at the right
    // edge; a window 1363 wide gives the middle.
    menuLayer->setPosition(win.width / 2 - (kLayoutWidth - win.width) / 2, win.height / 2 - kMenuDrop);
    menuLayer->setVisible(true);
    addChild(menuLayer.get(), kMenuZ);
    menuLayer->handleCategorySpriteClick(makeup_hair, false);
    // Open where it is now; it waits closed off to the right.
    menuLayer->saveCurrentPosition();
    // Must come after the save. slideMenuIn() moves to the saved position, and setScreenShotNode()
    // compares with it to tell whether the menu is open; saved after the shift, the menu would
    // never come in.
    menuLayer->setPositionX(menuLayer->getPositionX() + menuLayer->getFrameSize().width);
}

void MakeupLayer::initWardrobe() {
    for (int n = 1; n <= kWardrobeParts; ++n) {
        HXSprite* part = jsonLayer->getSubSpriteByKey(HXUtils::stringAddInt("cloth", n, 3));
        // A part that the layout lacks leaves a null slot, so each user of the array has to test
        // for it; the other parts work on.
        wardrobe[static_cast<size_t>(n - 1)] = part;
        if (!part) {
            eng::logPrint(eng::LogPriority::Error, kTag, "%s has no wardrobe part %d", kLayout, n);
            continue;
        }
        // Hung from its top centre, so that it swings from there.
        const eng::Size size = part->getContentSize();
        // Taken before the anchor changes, since the transform depends on the anchor. An unscaled
        // part of 100 x 200 centred at (300, 400) has its top at (300, 500); anchored and placed
        // there, it looks unmoved.
        const eng::Point top = part->nodeToParentTransform().apply({size.width / 2, size.height});
        part->setAnchorPoint({0.5f, 1});
        part->setIgnoreAnchorPointForPosition(false);
        part->setPosition(top);
        // Parts from number 4 on are raised to the front order within their own parent.
        if (n >= 4 && part->getParent()) part->getParent()->reorderChild(part, kFrontWardrobeZ);
    }
}

void MakeupLayer::initTipsArrow() {
    const HXSprite* door = getWardrobePart(2);
    tipsArrow = door ? HXSprite::create(kTipsArrowImage) : nullptr;
    if (!tipsArrow) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no arrow to the wardrobe");
        return;
    }
    const eng::Size size = door->getContentSize();
    const eng::Point at(size.width * kTipsArrowPlace.x, size.height * kTipsArrowPlace.y);
    // The arrow hangs on this layer and not on the door, so it does not swing with it. On a door
    // of 200 x 400 the point is (110, 180), taken through world space into the layer's.
    tipsArrow->setPosition(convertToNodeSpace(door->convertToWorldSpace(at)));
    addChild(tipsArrow.get(), kTipsArrowZ);
    tipsArrow->setVisible(false);
    tipsArrow->setRotation(kTipsArrowRotation);
    // The pulse in showTips() returns to this scale and hideTips() restores it.
    tipsArrow->saveCurrentScale();
}

void MakeupLayer::initItemEvents() {
    for (const eng::WeakRef<HXSprite>& kept : wardrobe) {
        HXSprite* part = kept.get();
        if (!part) continue;
        part->clickAble = true;
        part->moveAble = false;
        part->swallowsTouches = true;
        part->setOnClick(this, HX_TOUCH_HANDLER(MakeupLayer::onWardrobeClick));
        // The wardrobe takes no taps until menuCloseNotification() enables it.
        part->setEnabled(false, false);
    }
}

// Numbers start at 1. A number out of range and a part missing from the layout both give null.
HXSprite* MakeupLayer::getWardrobePart(int n) const {
    return n >= 1 && n <= kWardrobeParts ? wardrobe[static_cast<size_t>(n - 1)].get() : nullptr;
}

// ---- entry and exit

std::array<int, 6> MakeupLayer::savedOutfit() {
    // Gloves count twice because two pairs can be selected, so a change of either one shows up
    // when the arrays are compared.
    return {MakeupUtils::getSelectedItem(makeup_accessory), MakeupUtils::getSelectedItem(makeup_crown),
            MakeupUtils::getSelectedItem(makeup_dress),     MakeupUtils::getSelectedItem(makeup_gloves),
            MakeupUtils::getSecondSelectedItem(makeup_gloves), MakeupUtils::getSelectedItem(makeup_hair)};
}

void MakeupLayer::onEnter() {
    Common::playBgMusic(kMusic);
    PBase::onEnter();
    eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(MakeupLayer::menuCloseNotification),
                                                  MakeupMenuLayer::kCloseNotification);
    // Cleared on entry and set by onExit() only when the saved outfit differs from the one kept
    // here. An item put on and changed back counts as no change.
    GameManager::sharedGameManager()->m_clothesChanged = false;
    outfitOnEnter = savedOutfit();
}

void MakeupLayer::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // The idle voice starts counting only when the menu has arrived.
    slideMenuIn(kMenuSlideDelay, true);
    scheduleUpdate();
    GameManager* game = GameManager::sharedGameManager();
    // The entry is counted before the test, so the first one is number 1, and each multiple of
    // kInterstitialEvery shows the interstitial.
    if (++game->m_makeupEnterCount % kInterstitialEvery == 0) Common::showChartBoost(false, false);
}

void MakeupLayer::onExit() {
    if (savedOutfit() != outfitOnEnter) GameManager::sharedGameManager()->m_clothesChanged = true;
    eng::NotificationCenter::shared().removeObserver(this, MakeupMenuLayer::kCloseNotification);
    unscheduleUpdate();
    PBase::onExit();
}

// The goal is the saved open place and not a distance, so the menu ends there from wherever it
// stands.
void MakeupLayer::slideMenuIn(float delay, bool thenIdle) {
    std::vector<eng::FiniteTimeAction*> steps = {eng::DelayTime::create(delay),
                                                 eng::MoveTo::create(kMenuSlideSeconds, menuLayer->getSavedPosition())};
    if (thenIdle) steps.push_back(eng::CallFunc::create(this, ENG_CALLFUNC(MakeupLayer::resetIdleSoundTiming)));
    menuLayer->runAction(eng::Sequence::create(steps));
}

// ---- voices

void MakeupLayer::update(float dt) {
    // The count returns to zero after playing, so the voice repeats until something restarts the
    // wait. It plays directly, without asking for or starting the voice block.
    if (idleSoundOn) {
        idleSoundTime += dt;
        if (idleSoundTime >= kIdleVoiceSeconds) {
            Common::sound.play(kIdleVoice);
            idleSoundTime = 0;
        }
    }
    if (voiceBlocked) {
        voiceBlockTime += dt;
        if (voiceBlockTime > kVoiceBlockSeconds) {
            voiceBlocked = false;
            // Zeroed when the block ends, so that the next one runs its full length.
            voiceBlockTime = 0;
        }
    }
}

void MakeupLayer::resetIdleSoundTiming() {
    idleSoundOn = true;
    idleSoundTime = 0;
}

void MakeupLayer::playPrincessSound(const char* key) {
    // A voice that comes during the block is dropped, not queued. One that gets through starts the
    // block for those after it.
    if (voiceBlocked) return;
    Common::sound.play(key);
    voiceBlocked = true;
}

// ---- the wardrobe and its arrow

void MakeupLayer::menuCloseNotification(eng::Ref*) {
    for (const eng::WeakRef<HXSprite>& kept : wardrobe) {
        HXSprite* part = kept.get();
        if (part) part->setEnabled(true, false);
    }
    // The arrow is only a reminder: a tap on the wardrobe before the delay is over cancels it in
    // onWardrobeClick().
    scheduleOnce(ENG_SCHEDULE(MakeupLayer::showTips), kTipsDelay);
}

void MakeupLayer::showTips(float) {
    if (!tipsArrow) return;
    tipsArrow->setVisible(true);
    // Without this a second call would run two pulses on the arrow at once.
    tipsArrow->stopAllActions();
    // From a saved scale of 1 it goes to 0.8 and back to 1, one round in 0.4 s. The way back names
    // the saved scale itself, so rounding cannot make the size drift.
    tipsArrow->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleBy::create(kTipsPulseSeconds, kTipsPulseScale),
                               eng::ScaleTo::create(kTipsPulseSeconds, tipsArrow->getSavedScale())})));
    Common::sound.play(kTipsSound);
}

void MakeupLayer::hideTips() {
    if (!tipsArrow) return;
    tipsArrow->stopAllActions();
    // The pulse may have been stopped halfway, for instance at 0.9, so the size is set back for
    // the next time.
    tipsArrow->setScale(tipsArrow->getSavedScale());
    tipsArrow->setVisible(false);
}

void MakeupLayer::onWardrobeClick(eng::Node*, eng::Touch*) {
    hideTips();
    // hideTips() deals with an arrow already showing, this with one still waiting for its delay.
    unschedule(ENG_SCHEDULE(MakeupLayer::showTips));
    for (const eng::WeakRef<HXSprite>& kept : wardrobe) {
        HXSprite* part = kept.get();
        if (!part) continue;
        // Disabled until the menu closes again, so a second tap cannot start another swing or
        // slide on top of this one.
        part->setEnabled(false, false);
        // Whichever part was tapped, they all swing. The turns add up to zero: 15, -15, 15 and
        // back to 0 degrees in 1.5 s, so each part ends at the angle it had.
        part->runAction(eng::Sequence::create({eng::RotateBy::create(0.25f, 15), eng::RotateBy::create(0.5f, -30),
                                               eng::RotateBy::create(0.5f, 30), eng::RotateBy::create(0.25f, -15)}));
    }
    slideMenuIn(kWardrobeMenuDelay, false);
    Common::sound.play(kWardrobeSound);
    // Keeps the princess's voices from talking over the wardrobe's sound.
    voiceBlocked = true;
    resetIdleSoundTiming();
}

// ---- snapshot and banner

void MakeupLayer::setScreenShotNode(bool visible) {
    PBase::setScreenShotNode(visible);
    if (heartCounter) heartCounter->setVisible(visible);
    menuLayer->setVisible(visible);
    if (!tipsArrow) return;
    // After the snapshot the arrow may return only while the menu is away from its open place;
    // with the menu open it stays hidden.
    if (!visible) {
        tipsArrow->setVisible(false);
    } else if (menuLayer->getPositionX() != menuLayer->getSavedPosition().x) {
        tipsArrow->setVisible(true);
    }
}

void MakeupLayer::resetTopUiPosition() {
    PBase::resetTopUiPosition();
    float margin = kTopMargin;
    // The margin is 20 without a banner, 120 below one and 140 below one on a low-end device.
    if (HXUtils::isAdsReallyVisible()) margin = HXUtils::isLowPerformanceDevice() ? kLowEndBannerMargin : kBannerMargin;
    // The counter is measured down from 0 and the camera button down from the window's height:
    // with a margin of 120 and a window 768 high they get -120 and 648.
    if (heartCounter) heartCounter->setPositionY(-margin);
    if (cameraButton) cameraButton->setPositionY(winSize().height - margin);
}
