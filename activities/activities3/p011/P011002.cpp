// The freezer stage's set-up: the layout's checks, the plate and the
// button, the cups copied onto the plate with their puddings (see
// P011002.h; the freezer, the turning out and the tips are in
// P011002Freezer.cpp). Stands on the scene base, the layout loader, the
// cup copies of the cup stage and the pudding skeleton.
#include "activities/activities3/p011/P011002.h"

#include <algorithm>

#include "activities/activities3/p011/CentreAnchor.h"
#include "activities/activities3/p011/TrayChildLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {
constexpr const char* kTag = "P011002";
// Stem, kind and ending together give the picture names cupPud001_complete.png to
// cupPud005_complete.png.
constexpr const char* kFillingStem = "cupPud00";
constexpr const char* kFillingEnding = "_complete.png";
constexpr int kPuddingKinds = 5;
}  // namespace

// Returns null when the layer cannot be built, so the caller must be ready for no scene.
eng::Scene* P011002::scene(const std::vector<TrayChildLayer*>& cups) {
    P011002* layer = create(cups);
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

P011002* P011002::create(const std::vector<TrayChildLayer*>& cups) {
    auto* layer = new P011002();
    // The cups are stored before init runs, because init builds the plate from them.
    for (TrayChildLayer* cup : cups) layer->m_cups.emplace_back(cup);
    if (!layer->init()) {
        // What its init set going stops; it goes with the pool.
        layer->cleanup();
        eng::autoreleased(layer);
        return nullptr;
    }
    return eng::autoreleased(layer);
}

P011002::P011002() = default;

P011002::~P011002() = default;

// Compares the bare file name, without its folders, with each kind's picture. A
// cupPud003_complete.png matches kind 3 and yields the turning-out and settling animations
// numbered for 3. Any other name, an empty one included, gives two empty strings, which
// initSkeleton takes as no pudding.
std::pair<std::string, std::string> P011002::getAniname(const std::string& fillingImage) {
    const std::string name = HXUtils::getFileName(fillingImage.c_str());
    for (int kind = 1; kind <= kPuddingKinds; ++kind) {
        if (name == kFillingStem + std::to_string(kind) + kFillingEnding) {
            return {HXUtils::stringAddInt("aniPuddingComal", kind, 3), HXUtils::stringAddInt("aniOver", kind, 1)};
        }
    }
    return {};
}

bool P011002::init() {
    if (!PBase::init()) return false;
    // The check has to pass before the set-up, which uses the layout's sprites without testing
    // them for null.
    if (!loadLayout(kLayout, kLayoutZOrder) || !checkLayout()) return false;
    initFreezerAndPlateAttribute();
    onCreateTips();
    // The cups were the cup stage's: nothing of them is used from here on.
    m_cups.clear();
    // Cups that could not be copied, placed or given a skeleton are merely skipped and logged on
    // the way, so a stage with some puddings still opens. With none there is nothing to play, and
    // create returns null.
    if (m_puddings.empty()) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no cup with a pudding to turn out was handed over");
        return false;
    }
    return true;
}

bool P011002::checkLayout() const {
    return layoutHas({"plate", "plate_spine", "freezer", "freezer_inside", "freezer_open", "freezer_close", "buttom",
                      "timebutton", "frost02"});
}

void P011002::initFreezerAndPlateAttribute() {
    HXSprite* plate = layoutSprite("plate");
    setUpTool(plate, {.touchAble = HX_TOUCH_HANDLER(P011002::onPlateTouchAble),
                      .touchEnded = HX_MOVE_HANDLER(P011002::onPlateTouchEnded)});
    eng::Point below = eng::worldPositionOf(plate);
    // Puts the plate under the screen at its own x: a plate 300 high goes to world y -300. The
    // change is made in world space and then converted, so it holds wherever the plate's parent
    // stands.
    below.y = -plate->getContentScaleSize().height;
    plate->setPosition(plate->getParent()->convertToNodeSpace(below));

    HXSprite* button = layoutSprite("buttom");
    setUpTool(button, {.click = HX_TOUCH_HANDLER(P011002::onSwitchClick), .movable = false});
    button->defaultClickMoveEffect();

    // The cups must be on the plate and their puddings listed before the tap set-up, which goes
    // through the plate's children and looks each one up.
    initPlateContent(plate);
    initPlateChileEvent(plate);
}

// Each cup's copy takes over the place of the plate child with the same tag: its position, its z
// order and its tag. A cup without such a place is skipped.
void P011002::initPlateContent(HXSprite* plate) {
    std::vector<const eng::Node*> placed;
    for (size_t index = 0; index < m_cups.size(); ++index) {
        HXLayer* layer = onNewCreateLayer(index);
        if (!layer) continue;
        eng::Node* placeholder = plate->getChildByTag(layer->getTag());
        // A copy carries the tag of the place it replaced, so a second cup tagged 4 would find the
        // first one's copy here. The list of placed copies tells it from a real placeholder and
        // keeps that copy from being removed.
        if (!placeholder || std::find(placed.begin(), placed.end(), placeholder) != placed.end()) {
            eng::logPrint(eng::LogPriority::Error, kTag, "%s: the plate has no free place tagged %d for a cup", kLayout,
                          layer->getTag());
            continue;
        }
        layer->setPosition(placeholder->getPosition());
        plate->addChild(layer, placeholder->getZOrder(), layer->getTag());
        // Removed only now, after its position and z order have been read. The skeleton follows
        // last, because it is placed from the copy's final position.
        placeholder->removeFromParentAndCleanup(true);
        placed.push_back(layer);
        initSkeleton(layer);
    }
}

// Rebuilds the cup from its pictures instead of moving it over, so the new stage does not depend
// on the old one's nodes. The position and z order set here are provisional: initPlateContent
// replaces them with those of the place.
HXLayer* P011002::onNewCreateLayer(size_t index) {
    const TrayChildLayer* cup = index < m_cups.size() ? m_cups[index].get() : nullptr;
    HXLayer* layer = cup ? HXLayer::create() : nullptr;
    if (!layer) {
        eng::logPrint(eng::LogPriority::Error, kTag, "cup %d cannot be copied onto the plate", static_cast<int>(index));
        return nullptr;
    }
    layer->setContentSize(cup->getContentSize());
    // Placed by its lower-left corner, as the plate's places are.
    layer->setAnchorPoint({0, 0});
    layer->setZOrder(cup->getZOrder());
    layer->setTag(cup->getTag());
    layer->setScale(kCupScale);
    layer->setPosition(cup->getPosition());
    for (eng::Node* child : cup->getChildren()) {
        const auto* picture = dynamic_cast<const HXSprite*>(child);
        // Sprites are made anew from their picture files; other kinds of children are left out.
        // The tags are kept because initSkeleton finds the filling by its tag, and hidden pictures
        // stay hidden.
        HXSprite* copy = picture ? HXSprite::create(picture->getSpriteFileName()) : nullptr;
        if (!copy) continue;
        copy->setPosition(child->getPosition());
        copy->setVisible(child->isVisible());
        layer->addChild(copy, child->getZOrder(), child->getTag());
    }
    return layer;
}

HXSkeletonAnimation* P011002::onCreateSkeleton() {
    return HXSkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, 1.0f);
}

void P011002::initSkeleton(HXLayer* cup) {
    const auto* filling = dynamic_cast<const HXSprite*>(cup->getChildByTag(kFillingTag));
    const auto [turnOut, settle] = getAniname(filling ? filling->getSpriteFileName() : std::string());
    // Such a cup stands on the plate but gets no entry in m_puddings, and so takes no tap later.
    if (turnOut.empty()) {
        eng::logPrint(eng::LogPriority::Error, kTag, "the cup tagged %d holds no pudding: it stays a cup", cup->getTag());
        return;
    }
    HXSkeletonAnimation* skeleton = onCreateSkeleton();
    if (!skeleton) return;
    skeleton->setScale(kCupScale);
    const eng::Size size = cup->getContentScaleSize();
    // The cup is still anchored at its lower-left corner, so half its scaled size leads to its
    // centre: a cup at (100, 50) measuring 80 by 120 gives (140, 110). These are plate coordinates
    // used under plate_spine, so the two nodes have to line up.
    skeleton->setPosition(cup->getPosition() + eng::Point(size.width / 2, size.height / 2));
    skeleton->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P011002::onSkeletonComplate));
    layoutSprite("plate_spine")->addChild(skeleton);
    m_puddings.push_back({cup, skeleton, turnOut, settle});
}

void P011002::initPlateChileEvent(HXSprite* plate) {
    for (eng::Node* child : plate->getChildren()) {
        // Must come after the skeletons are placed, since initSkeleton counts on the lower-left
        // anchor.
        centreAnchorInPlace(child);
        // A place without a pudding takes no tap.
        if (!puddingOf(child)) continue;
        // The cast holds without a test: puddingOf matched this very node, and the cups it
        // compares with were stored as HXLayer.
        auto* cup = dynamic_cast<HXLayer*>(child);
        cup->touchAble = true;
        cup->noClickMoveEffect();
        cup->setOnClick(this, HX_TOUCH_HANDLER(P011002::onPlateChildClick));
    }
}

void P011002::onCreateTips() {
    HXSprite* finger = HXSprite::create(kFingerImage);
    if (!finger) return;
    // The finger is placed by its upper-left corner, and stays hidden until a tip shows it. If the
    // picture cannot be created, the stage goes on without a finger.
    finger->setAnchorPoint({0, 1});
    finger->setPosition(0, 0);
    finger->setVisible(false);
    jsonLayer->addChild(finger, kFingerZOrder);
    m_finger = finger;
}

const P011002::Pudding* P011002::puddingOf(const eng::Node* cup) const {
    for (const Pudding& pudding : m_puddings) {
        // The test for null matters: a pudding whose cup is gone also yields null and would
        // otherwise match a null argument.
        if (cup && pudding.cup.get() == cup) return &pudding;
    }
    return nullptr;
}

// Accepts either node of a pair, the cup or its skeleton, and returns the stored entry itself, so
// changes made through the pointer stay in m_puddings.
P011002::Pudding* P011002::findPudding(const eng::Node* node) {
    for (Pudding& pudding : m_puddings) {
        if (node && (pudding.cup.get() == node || pudding.skeleton.get() == node)) return &pudding;
    }
    return nullptr;
}
