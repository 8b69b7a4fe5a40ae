// The pudding base: set-up with the layout's checks, the idle tips, the
// items dragged to the pot and their pours (see P011.h; the stove and the
// ladle are in P011Stove.cpp). Stands on the scene base, the layout loader,
// the keyed sound controller and the scene manager, which builds this stage
// for a guest's "P011" and for a cake rack's pudding.
#include "activities/activities3/p011/P011.h"

#include <initializer_list>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Runs each ingredient through a chain of callbacks, from drag to glide, pour animation, skeleton
// completion and exit to the right. State is kept on the nodes as well as in members: moveAble
// permits a drag, the layer's tag says it was placed, and the skeleton's user tag says it has
// poured. m_proStatus serves the idle tip, while the ladle's entry depends on the four user tags.
// The layout has to be loaded and checked before set-up, since later steps use its nodes directly.
constexpr const char* kTag = "P011";
constexpr const char* kItems[] = {"kettle", "sbowl", "milkBox", "gelatin"};
// The items that wait off the left edge until the stove is on.
constexpr const char* kLaterItems[] = {"sbowl", "milkBox", "gelatin"};
constexpr float kTipScale = 1.2f;
constexpr float kTipUpSeconds = 0.2f;
constexpr float kTipDownSeconds = 0.3f;

// A guest's "P011" and a cake rack's pudding lead here.
const bool kRegistered = SceneManager::registerScene(SceneId::kPudding, P011::scene);

// Chooses between the two pairs of pick-up and put-down sounds.
bool isHeavy(const std::string& item) { return item == "kettle" || item == "sbowl"; }

}  // namespace

eng::Scene* P011::scene() { return sceneWithLayer<P011>(); }

P011::P011() = default;

P011::~P011() = default;

HXLayer* P011::item(const char* name) const { return layoutLayer(name); }

// The cast gives null when the tagged child is missing or is not a skeleton, so callers can test
// one result for both cases.
HXSkeletonAnimation* P011::skeletonOf(const eng::Node* item) {
    return item ? dynamic_cast<HXSkeletonAnimation*>(item->getChildByTag(kSkeletonTag)) : nullptr;
}

// Accepts the layer or its skeleton because touch and action callbacks pass the layer, while
// completion callbacks pass the skeleton. Both have to lead to the same name, from which the
// layout keys such as "kettle_add" are built.
std::string P011::itemNameOf(const eng::Node* node) const {
    for (const char* name : kItems) {
        const HXLayer* layer = jsonLayer ? jsonLayer->getSubLayerByKey(name) : nullptr;
        if (layer && (node == layer || node == skeletonOf(layer))) return name;
    }
    return {};
}

// ---- set-up

bool P011::init() {
    if (!PBase::init()) return false;
    // The order matters: the checks read the loaded layout, and the set-up below dereferences its
    // nodes.
    if (!loadLayout(kLayout, kLayoutZOrder) || !checkLayout()) return false;
    initBurdeningPosition("kettle", false);
    for (const char* name : kLaterItems) initBurdeningPosition(name, true);
    // The kettle alone becomes draggable here. It has to follow initBurdeningPosition, which sets
    // the tool up as not movable.
    initSkeletonLayerEvent("kettle");
    HXSprite* onOff = layoutSprite("onOff");
    onOff->setOnClick(this, HX_TOUCH_HANDLER(P011::onSwithcClick));
    onOff->touchPriority = kToolTouchPriority;
    onOff->swallowsTouches = true;
    setUpTool(layoutSprite("add_ladle"), {.touchAble = HX_TOUCH_HANDLER(P011::onLadleTouchAble),
                                          .willMoveTo = HX_MOVE_CHECK(P011::onLadleWillMoveTo),
                                          .touchEnded = HX_MOVE_HANDLER(P011::onLadleTouchEnded)});
    initLadlePosition();
    return true;
}

bool P011::checkLayout() const {
    // In these checks `ok` stands last in each &&, so a failure does not keep later names from
    // being looked up, and one run can report several gaps.
    bool ok = layoutHas({"pot01", "onOff", "add_ladle", "mixstep_ladle", "mixstep_01"});
    ok = layoutLayer("add") != nullptr && ok;
    ok = layoutSkeleton("fire") != nullptr && ok;
    for (const char* name : kItems) {
        const std::string stem = name;
        const HXLayer* layer = layoutLayer(stem);
        ok = layoutHas({stem + "_anipos", stem + "_add", stem + "_image"}) && layoutSkeleton(stem + "_spine") && ok;
        // Both children are needed: the touch handlers use the shadow without a null test, and the
        // pour plays on the skeleton.
        if (layer && (!skeletonOf(layer) || !layer->getChildByTag(kShadowTag))) {
            eng::logPrint(eng::LogPriority::Error, kTag, "%s: \"%s\" holds no skeleton (tag %d) and shadow (tag %d)",
                          kLayout, name, kSkeletonTag, kShadowTag);
            ok = false;
        }
    }
    return ok;
}

void P011::initBurdeningPosition(const char* name, bool offScreen) {
    HXLayer* layer = item(name);
    setUpTool(layer,
              {.touchAble = HX_TOUCH_HANDLER(P011::onSkeletonLayerTouchAble),
               .willMoveTo = HX_MOVE_CHECK(P011::onSkeletonLayerMoveTo),
               .touchEnded = HX_MOVE_HANDLER(P011::onSkeletonLayerTouchEnded),
               .movable = false});
    if (!offScreen) return;
    eng::Point world = eng::worldPositionOf(layer);
    // Only x changes, so the item keeps its height on the screen. A layer 150 wide goes to world x
    // -300, and the next line turns that into its parent's coordinates.
    world.x = -2 * layer->getContentSize().width;
    layer->setPosition(layer->getParent()->convertToNodeSpace(world));
    layer->getChildByTag(kShadowTag)->setVisible(false);
}

void P011::initSkeletonLayerEvent(const char* name) {
    HXLayer* layer = item(name);
    // moveAble is both the permission to drag and the guard against a second set-up.
    if (!layer || layer->moveAble) return;
    layer->moveAble = true;
    initSkeletonComplate(skeletonOf(layer));
}

void P011::initSkeletonComplate(HXSkeletonAnimation* skeleton) {
    if (!skeleton) return;
    skeleton->setToSetupPose();
    // This callback drives the rest of the pour; without it the item would stay at the pot and
    // never count as poured.
    skeleton->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P011::onSkeleteonComplete));
}

void P011::initLadlePosition() {
    HXSprite* ladle = layoutSprite("add_ladle");
    eng::Point world = eng::worldPositionOf(ladle);
    // Parks the ladle beyond the right edge: in a window 1000 wide, a ladle 100 wide goes to world
    // x 1200.
    world.x = eng::winSize().width + 2 * ladle->getContentSize().width;
    ladle->setPosition(ladle->getParent()->convertToNodeSpace(world));
}

// ---- tips

void P011::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // The idle time starts here. With the initial 0 left in place, the first call of onRunTips
    // would already find 5000 ms gone by.
    m_lastActivityTime = HXUtils::millisecond();
    schedule(ENG_SCHEDULE(P011::onRunTips));
}

void P011::onExit() {
    PBase::onExit();
    unschedule(ENG_SCHEDULE(P011::onRunTips));
}

std::string P011::getKeyByStatus() const {
    switch (m_proStatus) {
        case kP011ProStatusKettle: return "kettle";
        case kP011ProStatusSwitch: return "onOff";
        case kP011ProStatusEggWhite: return "sbowl";
        case kP011ProStatusMilk: return "milkBox";
        case kP011ProStatusGelatin: return "gelatin";
        case kP011ProStatusLadle: return "add_ladle";
    }
    return {};
}

void P011::touched() { m_lastActivityTime = HXUtils::millisecond(); }

void P011::onRunTips(float) {
    // m_isTips is false while an item is held, so no tip starts during a drag.
    if (!m_isTips || HXUtils::millisecond() - m_lastActivityTime < kTipIdleMs) return;
    onPlayCommon0006();
    // Resets the clock before the pulse, or the sound would play again on the next call.
    // onRunTipsDone resets it once more, so the wait counts from the end of the pulse: a tip at
    // 5000 ms ends at about 5500, and the next comes at about 10500.
    touched();
    const std::string key = getKeyByStatus();
    eng::Node* node = key.empty() ? nullptr : layoutNode(key);
    if (!node) return;
    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    node->stopActionByTag(kPulseActionTag);
    // Both targets derive from the node's own scale, axis by axis, so a scaled or mirrored node
    // returns to what it was. A scale of 0.8 rises to 0.96 and goes back to 0.8.
    eng::Action* pulse = eng::Sequence::create({eng::ScaleTo::create(kTipUpSeconds, scaleX * kTipScale, scaleY * kTipScale),
                                                eng::ScaleTo::create(kTipDownSeconds, scaleX, scaleY),
                                                eng::CallFunc::create(this, ENG_CALLFUNC(P011::onRunTipsDone))});
    pulse->setTag(kPulseActionTag);
    node->runAction(pulse);
}

void P011::onRunTipsDone() { touched(); }

// ---- the items

void P011::onSkeletonLayerTouchAble(eng::Node* node, eng::Touch*) {
    const std::string name = itemNameOf(node);
    if (name.empty()) return;
    m_isTips = false;
    node->getChildByTag(kShadowTag)->setVisible(false);
    // Lifts the held item over siblings with a lower order. onSkeletonLayerDone undoes this and
    // the hidden shadow when the item comes home.
    node->getParent()->reorderChild(node, kHeldZOrder);
    touched();
    if (isHeavy(name)) {
        onPlayCommon0042();
    } else {
        onPlayCommon0002();
    }
}

bool P011::onCheckBurdeningAndPotDistance(eng::Node* node) const {
    const HXSprite* pot = layoutSprite("pot01");
    // World positions are compared because item and pot may have different parents. The limit
    // itself is outside: an offset of (120, 150) is about 192 and counts as near, while (120, 160)
    // is exactly 200 and does not.
    return node && pot && eng::worldPositionOf(node).distance(eng::worldPositionOf(pot)) < kNearPot;
}

// The result says whether the drag may move the item. Once it is near the pot the answer is false,
// and the glide takes over.
bool P011::onSkeletonLayerMoveTo(eng::Node* node, HXMoveEvent*) {
    auto* layer = dynamic_cast<HXLayer*>(node);
    if (!layer || !isSkeletonTouch(node)) return false;
    if (!onCheckBurdeningAndPotDistance(layer)) return true;
    // Cleared before the glide starts, so that the drag and the MoveTo do not compete for the
    // position.
    layer->moveAble = false;
    onMoveToAniPos(layer);
    return false;
}

void P011::onMoveToAniPos(HXLayer* layer) {
    const std::string name = itemNameOf(layer);
    const HXSprite* spot = layoutSprite(name + "_anipos");
    if (!spot) return;
    // The pouring spot may hang under another parent, so its world position is converted for the
    // MoveTo, which works in the layer's parent space.
    const eng::Point to = layer->getParent()->convertToNodeSpace(eng::worldPositionOf(spot));
    layer->runAction(eng::Sequence::create({eng::MoveTo::create(kGlideSeconds, to),
                                            eng::CallFuncN::create(this, ENG_CALLFUNC_N(P011::onMoveToAniPosDone))}));
    // Set while the finger is still down, so that onSkeletonLayerTouchEnded does not send the item
    // home in mid-glide. kSkeletonTag has the same value but belongs to the layer's child, not to
    // the layer.
    layer->setTag(kPlacedTag);
}

void P011::onSkeletonLayerTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* layer = dynamic_cast<HXLayer*>(node);
    if (layer && layer->getTag() != kPlacedTag) {
        // No new drag may start during the half second home; onSkeletonLayerDone gives the
        // permission back.
        layer->moveAble = false;
        layer->runAction(eng::Sequence::create({eng::MoveTo::create(kHomeSeconds, layer->getSavedPosition()),
                                                eng::CallFuncN::create(this, ENG_CALLFUNC_N(P011::onSkeletonLayerDone))}));
    }
    // Tips resume for a placed item too, not just for one that goes home.
    m_isTips = true;
}

void P011::onSkeletonLayerDone(eng::Node* node) {
    auto* layer = dynamic_cast<HXLayer*>(node);
    if (!layer) return;
    if (isHeavy(itemNameOf(layer))) {
        onPlayCommon0043();
    } else {
        onPlayCommon0003();
    }
    layer->getChildByTag(kShadowTag)->setVisible(true);
    layer->moveAble = true;
    layer->restoreSavedZOrder();
}

std::string P011::getAniName(const std::string& item) {
    if (item == "kettle") return "aniWater";
    if (item == "sbowl") return "aniBoweggWhite";
    if (item == "milkBox") return "aniMilkbox";
    if (item == "gelatin") return "aniIn2";
    return {};
}

void P011::onMoveToAniPosDone(eng::Node* layer) {
    const std::string name = itemNameOf(layer);
    HXSkeletonAnimation* skeleton = skeletonOf(layer);
    if (name.empty() || !skeleton) return;
    skeleton->setVisible(true);
    // The track number selects the completion handler: track 0 ends in onPlayComplateOne.
    skeleton->playAnimation(getAniName(name), false, 0);
    onPlayAniEx(name);
}

void P011::onPlayAniEx(const std::string& name) {
    HXSprite* added = layoutSprite(name + "_add");
    layoutSprite(name + "_image")->setVisible(false);
    // The egg white's place is the common middle of the mix. It is used unconverted, so the kettle
    // and milk pictures must share the coordinate space of "sbowl_add".
    const eng::Point middle = layoutSprite("sbowl_add")->getPosition();
    if (name == "kettle") {
        // The delays let the skeleton pour first. The water shows after 1.0 s and reaches the
        // middle at 1.5 s.
        added->runAction(eng::Sequence::create(
            {eng::DelayTime::create(1.0f), eng::Show::create(), eng::MoveTo::create(0.5f, middle)}));
        Common::sound.play("P011:0011");
    } else if (name == "sbowl") {
        added->runAction(eng::Sequence::create({eng::DelayTime::create(0.8f), eng::Show::create()}));
        Common::sound.play("P011:0003");
    } else if (name == "milkBox") {
        added->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.3f), eng::Show::create(), eng::MoveTo::create(0.5f, middle)}));
        Common::sound.play("Common:0025");
    } else if (name == "gelatin") {
        added->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.3f), eng::Show::create(), eng::ScaleTo::create(0.5f, 1.0f)}));
        Common::sound.play("Common:0031");
    }
}

// Tracks act as stages of a pour. The gelatin goes through 0, 1 and 2, while the other items
// finish on track 0.
void P011::onSkeleteonComplete(HXSkeletonAnimation* skeleton, int track) {
    switch (track) {
        case 0: onPlayComplateOne(skeleton); break;
        case 1: onPlayComplateTwo(skeleton); break;
        case 2: onPlayComplateTree(skeleton); break;
        default: break;
    }
}

void P011::completeItem(HXSkeletonAnimation* skeleton, kP011ProStatus status) {
    m_proStatus = status;
    // Marks the item as poured. This tag is what the repeat guards and isSkeletonAllComplate read,
    // so it must be set before either is asked.
    skeleton->setUserTag(kDoneTag);
    onMoveOutScreen(skeleton);
}

void P011::onPlayComplateOne(HXSkeletonAnimation* skeleton) {
    const std::string name = itemNameOf(skeleton);
    // A pour ends once: a later pass of the same track changes nothing.
    if (name.empty() || skeleton->getUserTag() == kDoneTag) return;
    // The gelatin is not done yet: its second animation goes on track 1, and onPlayComplateTwo
    // completes it.
    if (name == "gelatin") {
        skeleton->playAnimation("aniLoop2", false, 1);
        return;
    }
    if (name == "kettle") {
        completeItem(skeleton, kP011ProStatusSwitch);
    } else if (name == "sbowl") {
        completeItem(skeleton, kP011ProStatusMilk);
    } else if (name == "milkBox") {
        // The box leaves as its still picture, which onPlayAniEx hid for the pour.
        skeleton->setVisible(false);
        layoutSprite("milkBox_image")->setVisible(true);
        completeItem(skeleton, kP011ProStatusGelatin);
    }
    // The items can finish in different orders, so the test follows each completion. Only the last
    // of the four finds it true, and the guard above keeps a repeated callback from calling the
    // ladle again.
    if (isSkeletonAllComplate()) onMoveInLadle();
}

void P011::onPlayComplateTwo(HXSkeletonAnimation* skeleton) {
    if (itemNameOf(skeleton) != "gelatin" || skeleton->getUserTag() == kDoneTag) return;
    skeleton->playAnimation("aniOut2", false, 2);
    // The still picture replaces the skeleton at once, so the exit animation on track 2 runs
    // unseen and its completion has no effect.
    skeleton->setVisible(false);
    layoutSprite("gelatin_image")->setVisible(true);
    // Ends the sound that onPlayAniEx started for the gelatin, which lasts over two animations.
    Common::sound.stop("Common:0031");
    completeItem(skeleton, kP011ProStatusLadle);
    if (isSkeletonAllComplate()) onMoveInLadle();
}

void P011::onPlayComplateTree(HXSkeletonAnimation*) {}

void P011::onMoveOutScreen(HXSkeletonAnimation* skeleton) {
    // The layer is moved rather than the skeleton, so the still picture and other children leave
    // with it.
    eng::Node* layer = skeleton->getParent();
    eng::Point world = eng::worldPositionOf(layer);
    // A layer 200 wide in a window 1000 wide ends at world x 1200, then is hidden.
    world.x = eng::winSize().width + layer->getContentSize().width;
    layer->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kOutSeconds, layer->getParent()->convertToNodeSpace(world)), eng::Hide::create()}));
    onPlayCommon0029();
}

bool P011::isSkeletonAllComplate() const {
    // These layout names must denote the same nodes that skeletonOf finds by tag, since
    // completeItem marks those. A missing skeleton counts as not poured, which holds the ladle
    // back.
    for (const char* name : {"gelatin_spine", "milkBox_spine", "kettle_spine", "sbowl_spine"}) {
        const HXSkeletonAnimation* skeleton = layoutSkeleton(name);
        if (!skeleton || skeleton->getUserTag() != kDoneTag) return false;
    }
    return true;
}
