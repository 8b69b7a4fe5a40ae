// The toast-sandwich scene, step 102: the tools in, the knife's stroke along
// the hint line, the sandwich split into halves and lower quarters through a
// render texture, the two sticks and the completion (see P006.h).
#include <climits>

#include "activities/activities1/p006/P006.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "engine/node/NodeWorld.h"
#include "engine/sprites/Sprite.h"
#include "shell/common/Common.h"
#include "shell/partner/TZPartner.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kMarkImage = "game/03_minigame/P006/point.png";
constexpr const char* kLeftCrumbImage = "game/03_minigame/P006/toast001_c.png";
constexpr const char* kRightCrumbImage = "game/03_minigame/P006/toast001_d.png";
// The sandwich moves aside for the cut, and the hint line with it.
const eng::Point kSandwichAside(-200, -180);
// The halves stand this far apart, either side of the cut.
constexpr float kHalfGap = 40;
// A mark stands this far in from the middle of its half.
constexpr float kMarkInset = 100;
constexpr int kHalfZOrder = 2;
// Lower quarters and placed sticks are both children of the layout, so 999899 under 999998 lets a
// sinking stick pass behind the quarter. The held stick's order counts among its siblings in the
// tray instead; readyStick raises the tray itself.
constexpr int kLowerQuarterZOrder = 999998;
constexpr int kHeldStickZOrder = 999999;
constexpr int kPlacedStickZOrder = 999899;
const eng::Point kStickSink(0, -120);
// Two halves, two lower quarters and two sticks. A sandwich that stayed whole gives three pieces:
// itself and the two sticks.
constexpr size_t kPiecesToCentre = 6;
const eng::Point kToCentre(200, 0);
const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kSpentGrey{166, 166, 166};

// A null list, a list too short and an entry of another type all give null, so splitSandwich can
// chain its splits and test the results once.
eng::Sprite* halfAt(eng::Array* halves, unsigned index) {
    return halves && halves->count() > index ? dynamic_cast<eng::Sprite*>(halves->objectAtIndex(index)) : nullptr;
}

}  // namespace

HXSprite* P006::stickMark(size_t index) const { return index < stickMarks.size() ? stickMarks[index].get() : nullptr; }

std::vector<eng::Node*> P006::getSandwichPieces() const {
    std::vector<eng::Node*> pieces;
    // A piece that is gone stays in the list as null, so the positions of the others do not shift.
    for (const auto& piece : sandwichPieces) pieces.push_back(piece.get());
    return pieces;
}

// The opening runs as a chain, each part started by the end of the one before: the sandwich moves
// aside, the tray slides in, then the hint line shows and the knife becomes usable.
void P006::toStepThree() {
    stickCount = 0;
    step = kCuttingStep;
    moveSandwich();
}

void P006::moveSandwich() {
    layoutSprite("toast")->runAction(eng::Sequence::create(
        {eng::MoveBy::create(0.2f, kSandwichAside), eng::CallFunc::create(this, ENG_CALLFUNC(P006::cutToolsMoveIn))}));
}

void P006::cutToolsMoveIn() {
    Common::sound.play("Common:0011");
    HXLayer* tools = layoutLayer("tools");
    // The tray moves by 40 less its width: one 300 wide goes 260 to the left.
    tools->runAction(eng::Sequence::create({eng::MoveBy::create(0.3f, {40 - tools->getContentSize().width, 0}),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(P006::showHintLine)),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(P006::readyKnife))}));
}

void P006::showHintLine() {
    // No row in the sound table: the line shows in silence.
    Common::sound.play("P006:0008");
    HXLayer* line = layoutLayer("hintLine");
    // knifeInCutZone measures against this same node, so the shift also carries the cutting area
    // to where the sandwich now lies. It does not ask whether the line is visible, so a stroke
    // made during the blink counts.
    line->setPosition(line->getPosition() + kSandwichAside);
    line->setVisible(true);
    line->runAction(eng::Blink::create(1, 3));
}

void P006::readyKnife() {
    HXSprite* knife = layoutSprite("knife");
    knife->setScale(0.9f);
    knife->setColor2(kWhite);
    setUpTool(knife, {.touchAble = HX_TOUCH_HANDLER(P006::onTouchknife),
                      .moving = HX_MOVE_HANDLER(P006::onMovingknife),
                      .touchEnded = HX_MOVE_HANDLER(P006::onTouchEndedknife)});
    pulseHint(kMainTipSlot, knife, kHintDelay, 3);
}

// ---- the knife

void P006::onTouchknife(eng::Node* node, eng::Touch*) {
    Common::sound.play("Common:0036");
    cancelHint(kMainTipSlot);
    // The changed texture lasts while the knife is held. Both ways out, the release and the
    // finished cut, remove the suffix again.
    if (auto* knife = dynamic_cast<HXSprite*>(node)) knife->loadSpriteTextureAddSuffix("_", "q", false);
}

void P006::onMovingknife(eng::Node* node, HXMoveEvent*) {
    if (auto* knife = dynamic_cast<HXSprite*>(node)) cutSandwich(knife);
}

void P006::onTouchEndedknife(eng::Node* node, HXMoveEvent*) {
    auto* knife = dynamic_cast<HXSprite*>(node);
    if (!knife) return;
    // A cut is one stroke: the next touch measures afresh.
    isCutting = false;
    knife->loadSpriteTextureRemoveSuffix("_", false);
    restoreSpriteState(knife, 0.2f, eng::CallFunc::create(this, ENG_CALLFUNC(P006::playKnifeSounds)));
}

void P006::playKnifeSounds() { Common::sound.play("Common:0037"); }

// The blade's position is in the knife's own space, so it goes through world space into the line's
// space before it is compared with the line's rectangle. Without a line, or with a knife that has
// no child, the answer is no and the cut cannot start.
bool P006::knifeInCutZone(HXSprite* knife) const {
    const eng::Node* line = jsonLayer ? jsonLayer->getSubNodeByKey("hintLine") : nullptr;
    if (!line || knife->getChildren().empty()) return false;
    const eng::Node* blade = knife->getChildren().front();
    const eng::Point at = line->convertToNodeSpace(knife->convertToWorldSpace(blade->getPosition()));
    return eng::Rect(eng::Point(), line->getContentSize()).containsPoint(at);
}

// Runs on each knife move. The knife's position at the first move with the blade inside the zone
// becomes the start, and leaving the zone drops it. What counts is the straight distance from that
// start, not the path: entering at (300, 200), a knife at (300, 60) has gone 140 and does not cut,
// at (300, 40) it has gone 160 and does. Sawing to and fro adds nothing.
void P006::cutSandwich(HXSprite* knife) {
    if (!knifeInCutZone(knife)) {
        isCutting = false;
        return;
    }
    if (!isCutting) {
        isCutting = true;
        cutStart = knife->getPosition();
        Common::sound.play("P006:0013");
    }
    if (cutStart.distance(knife->getPosition()) <= kCutLength) return;
    Common::sound.play("P006:0009");
    changeHintLineColor();
    cutSandwichDone(knife);
}

// Flips each dash, so those hidden in the layout appear and the others vanish. A second call would
// turn the line back, so it belongs to the one moment of the cut.
void P006::changeHintLineColor() {
    for (eng::Node* child : layoutLayer("hintLine")->getChildren()) {
        for (eng::Node* dash : child->getChildren()) dash->setVisible(!dash->isVisible());
    }
}

void P006::cutSandwichDone(HXSprite* knife) {
    isCutting = false;
    // Retired first, so that the rest of the same stroke does not cut again while the knife goes
    // home.
    retireTool(knife);
    knife->loadSpriteTextureRemoveSuffix("_", false);
    knife->restoreSavedPosition(0.3f);
    knife->restoreSavedScale(0.3f);
    knife->setColor2(kSpentGrey);
    // The short wait keeps the flipped line in view. The split has to come before readyStick,
    // because it creates the marks that the sticks are measured against.
    runAction(eng::Sequence::create({eng::DelayTime::create(0.2f),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P006::hideHintLine)),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P006::splitSandwich)),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P006::readyStick))}));
}

void P006::hideHintLine() {
    HXLayer* line = layoutLayer("hintLine");
    // A blink still running would give the line back its visibility when it ends.
    line->stopAllActions();
    line->setVisible(false);
}

// ---- the split

void P006::splitSandwich() {
    HXSprite* toast = layoutSprite("toast");
    eng::Node* parent = toast->getParent();
    HXLayerJson* layout = jsonLayer.get();
    // The first split gives left and right; each half is then split into rows, of which the second
    // is used as the lower quarter. The upper rows are not needed, since the whole half stays
    // behind its quarter.
    eng::Array* halves = TZPartner::SplitSprite(toast, true);
    eng::Sprite* left = halfAt(halves, 0);
    eng::Sprite* right = halfAt(halves, 1);
    eng::Array* leftRows = left ? TZPartner::SplitSprite(left, false) : nullptr;
    eng::Array* rightRows = right ? TZPartner::SplitSprite(right, false) : nullptr;
    eng::Sprite* leftLower = halfAt(leftRows, 1);
    eng::Sprite* rightLower = halfAt(rightRows, 1);
    HXSprite* leftMark = HXSprite::create(kMarkImage);
    HXSprite* rightMark = HXSprite::create(kMarkImage);
    // All parts are tested before the sandwich is hidden or a piece attached, so a failed split or
    // mark image leaves the scene as it was, ready for the fallback.
    if (!leftLower || !rightLower || !leftMark || !rightMark) {
        eng::logPrint(eng::LogPriority::Error, kLogTag, "the sandwich cannot be cut: it stays whole");
        markWholeSandwich(toast);
        return;
    }
    toast->setVisible(false);
    const struct {
        eng::Sprite* half;
        eng::Sprite* lower;
        HXSprite* mark;
        float side;  // -1 left, 1 right
        const char* crumb;
    } sides[] = {{left, leftLower, leftMark, -1, kLeftCrumbImage}, {right, rightLower, rightMark, 1, kRightCrumbImage}};
    // The halves have a loop of their own for two reasons: sandwichPieces must list both halves
    // before the quarters, and a quarter is placed from the world position of a half that already
    // has its parent.
    for (const auto& s : sides) {
        const eng::Size size = s.half->getContentSize();
        sandwichPieces.emplace_back(s.half);
        // Each half is anchored at its cut edge, so the gap is measured from the cut. With the
        // sandwich at x 500, the left half ends at 460 and the right one begins at 540.
        s.half->setAnchorPoint({s.side < 0 ? 1.0f : 0.0f, 0.5f});
        s.half->setPosition(toast->getPosition() + eng::Point(s.side * kHalfGap, 0));
        parent->addChild(s.half, kHalfZOrder);
        // The inset goes towards the cut on both sides: in halves 300 wide, the left mark is at x
        // 250 and the right one at 50. The height is half that of the half, though the mark
        // becomes a child of the quarter; for a half 200 high that is 100, the top edge of a
        // quarter 100 high.
        s.mark->setPosition(size.width / 2 - s.side * kMarkInset, size.height / 2);
        s.mark->setVisible(false);
        stickMarks.emplace_back(s.mark);
    }
    for (const auto& s : sides) {
        // The lower quarter lies over its half, in front of the sticks that go in.
        sandwichPieces.emplace_back(s.lower);
        // The half's position is at its middle height, so a quarter hung there by its top edge
        // covers exactly the lower part. Its parent is the layout and not the sandwich's, hence
        // the way through world space.
        s.lower->setAnchorPoint({s.side < 0 ? 1.0f : 0.0f, 1});
        s.lower->setPosition(layout->convertToNodeSpace(eng::worldPositionOf(s.half)));
        s.lower->addChild(s.mark);
        layout->addChild(s.lower, kLowerQuarterZOrder);
        if (eng::Sprite* crumb = eng::Sprite::create(s.crumb)) {
            const eng::Size size = s.lower->getContentSize();
            // Six points in from the cut edge and 18 above the quarter's top. In a quarter 300
            // wide that is x 294 on the left and 6 on the right.
            crumb->setPosition(s.side < 0 ? size.width - 6 : 6, size.height + 18);
            s.lower->addChild(crumb);
        }
    }
    for (const auto& s : sides) s.mark->setVisible(true);
}

void P006::markWholeSandwich(HXSprite* toast) {
    // Either side of where the cut would have been, on the sandwich itself.
    const eng::Size size = toast->getContentSize();
    // The sandwich is the only piece here, and the marks are its children, so they follow when it
    // moves. In one 600 wide they stand at x 260 and 340.
    sandwichPieces.emplace_back(toast);
    for (const float side : {-1.0f, 1.0f}) {
        HXSprite* mark = HXSprite::create(kMarkImage);
        if (!mark) continue;
        mark->setPosition(size.width / 2 + side * kHalfGap, size.height / 2);
        toast->addChild(mark, INT_MAX);
        stickMarks.emplace_back(mark);
    }
}

// ---- the sticks

void P006::readyStick() {
    HXSprite* last = nullptr;
    for (int i = 0; i < kStickCount; ++i) {
        HXSprite* stick = jsonLayer->getSubSpriteByKey(HXUtils::stringAddInt("stick", i, 1));
        // The first missing number ends the search, so the sticks must be numbered from 0 without
        // a gap.
        if (!stick) break;
        stick->setColor2(kWhite);
        setUpTool(stick, {.touchAble = HX_TOUCH_HANDLER(P006::onStickTouch),
                          .moving = HX_MOVE_HANDLER(P006::onStickMoving),
                          .touchEnded = HX_MOVE_HANDLER(P006::onStickTouchEnded)});
        last = stick;
    }
    if (!last) return;
    // The sticks go over the sandwich while they are carried.
    if (eng::Node* holder = last->getParent(); holder && holder->getParent())
        holder->getParent()->reorderChild(holder, INT_MAX);
    pulseHint(kMainTipSlot, last, kHintDelay, 5);
    // A stick's shadow is looked up by the stick's tag, not by its number in the loop.
    // onStickTouch and showStickShadow use the same key to hide and show it.
    pulseHint(kStickShadowTipSlot, jsonLayer->getSubNodeByKey(HXUtils::stringAddInt("stick", last->getTag(), 1)),
              kHintDelay, 5);
}

void P006::onStickTouch(eng::Node* node, eng::Touch*) {
    Common::sound.play("Common:0002");
    cancelHint(kMainTipSlot);
    cancelHint(kStickShadowTipSlot);
    node->getParent()->reorderChild(node, kHeldStickZOrder);
    if (eng::Node* shadow = jsonLayer->getSubNodeByKey(HXUtils::stringAddInt("stick", node->getTag(), 1)))
        shadow->setVisible(false);
}

void P006::onStickMoving(eng::Node* node, HXMoveEvent*) {
    auto* stick = dynamic_cast<HXSprite*>(node);
    if (!stick) return;
    // The right mark, tested last, wins over the left.
    HXSprite* taken = nullptr;
    // A stick is taken while it is still being dragged, as soon as it is nearer than 50 to a free
    // mark; no release is needed. The tag, not the visibility, is what keeps a second stick off a
    // used mark.
    for (const auto& held : stickMarks) {
        HXSprite* mark = held.get();
        if (mark && mark->getTag() != kTakenMarkTag &&
            TZPartner::GetDistanceBetweenNodeAndAnotherOneIn(mark, stick) < kStickReach) {
            taken = mark;
        }
    }
    if (!taken) return;
    taken->setTag(kTakenMarkTag);
    ++stickCount;
    // The stick must be on the mark before animateStick, which changes its parent but keeps its
    // place and sinks it from there.
    TZPartner::SetNodePositionDependOnAnoterOne(stick, taken, 0, {0, 0});
    animateStick(stick);
    sandwichPieces.emplace_back(stick);
    taken->setVisible(false);
}

void P006::animateStick(HXSprite* stick) {
    retireTool(stick);
    // Out of the tray, the stick stays with the sandwich when the tray leaves, and its order now
    // counts against the lower quarters.
    eng::moveIntoParentKeepingPlace(stick, jsonLayer.get(), kPlacedStickZOrder);
    Common::sound.play("P006:0010");
    stick->runAction(eng::Sequence::create(
        {eng::MoveBy::create(1, kStickSink), eng::CallFunc::create(this, ENG_CALLFUNC(P006::checkStickDone))}));
}

void P006::onStickTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* stick = dynamic_cast<HXSprite*>(node);
    if (!stick) return;
    restoreSpriteState(stick, 0.3f, eng::CallFuncN::create(this, ENG_CALLFUNC_N(P006::showStickShadow)));
    Common::sound.play("Common:0003");
}

void P006::showStickShadow(eng::Node* stick) {
    if (eng::Node* shadow = jsonLayer->getSubNodeByKey(HXUtils::stringAddInt("stick", stick->getTag(), 1)))
        shadow->setVisible(true);
}

// ---- the finish

void P006::checkStickDone() {
    // Both sticks' sinking ends call here; the finish runs once.
    if (stickCount < kSticksToPlace || m_finishing) return;
    m_finishing = true;
    // Covers the stick left over as well, so it cannot be picked up while the tray moves out.
    for (int i = 0; i < kStickCount; ++i) retireTool(jsonLayer->getSubSpriteByKey(HXUtils::stringAddInt("stick", i, 1)));
    // Each half second is longer than the 0.3 second move before it, so the tray is away before
    // the sandwich moves, and the sandwich is at rest before the completion.
    runAction(eng::Sequence::create({eng::CallFunc::create(this, ENG_CALLFUNC(P006::moveToolsOverScreen)),
                                     eng::DelayTime::create(0.5f),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P006::moveBreadCenterScreen)),
                                     eng::DelayTime::create(0.5f),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P006::playFinishAnimation))}));
}

void P006::moveToolsOverScreen() {
    Common::sound.play("Common:0011");
    layoutLayer("tools")->restoreSavedPosition(0.3f);
}

void P006::moveBreadCenterScreen() {
    for (size_t i = 0; i < sandwichPieces.size() && i < kPiecesToCentre; ++i) {
        // Undoes only the sideways part of the earlier move: 200 to the right, while the sandwich
        // stays 180 lower. Marks and crumbs need no move of their own, being children of a piece,
        // and a piece that is gone is passed over.
        if (eng::Node* piece = sandwichPieces[i].get()) piece->runAction(eng::MoveBy::create(0.3f, kToCentre));
    }
}

void P006::playFinishAnimation() {
    hideBackBtn();
    setCompleted(nullptr);
    Common::sound.play("P006:0012");
}
