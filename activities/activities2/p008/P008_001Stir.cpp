// The scone dry mix's knife and stirring (see P008_001.h): the knife into
// the bowl, the track and its crediting, the cross-fade of the stirring
// pictures and the end of the stage.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "activities/activities2/p008/P008_001.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Turns drags of the knife into stirring progress. Letting the knife over the bowl switches its
// tag from out to in, and from then on onKnifeWillMoveTo snaps each drag to the nearest point of a
// circular track. setMixLayerRotate turns the mixture and credits track points in visitedPoints; a
// full round clears them and raises stirStage, and the last round sends the knife home and ends
// the stage. initCirclePoint has to run before any stirring, as the centre and the track come from
// it.
constexpr float kHintFade = 0.3f;
// Steps of less than a degree credit no more than the point landed on.
constexpr float kLeastCreditedTurn = 1;

// The track point at `degrees` from the centre: (-r cos a, r sin a),
// exact on the axes, so that the points there lie on the 0-, 90-, 180- and
// 270-degree lines and the last point (360) is the first.
eng::Point trackOffset(int degrees) {
    const float r = P008_001::kTrackRadius;
    switch (degrees % 360) {
        case 0: return {-r, 0};
        case 90: return {0, r};
        case 180: return {r, 0};
        case 270: return {0, -r};
        default: break;
    }
    // At 60 degrees the cosine is 0.5 and the sine about 0.87, giving (-0.5r, 0.87r): the track
    // starts at the left and heads towards positive y.
    const double radians = (degrees % 360) * std::numbers::pi / 180;
    return {static_cast<float>(-r * std::cos(radians)), static_cast<float>(r * std::sin(radians))};
}

}  // namespace

// Points are kept in world space, so this must run again if the centre sprite moves. Both ends of
// the range are included: a step of 10, for instance, would give 37 entries with 36 distinct
// places.
void P008_001::initCirclePoint() {
    m_centre = eng::worldPositionOf(layoutSprite("middle"));
    circlePoints.clear();
    for (int degrees = 0; degrees <= 360; degrees += kTrackStepDegrees) circlePoints.push_back(m_centre + trackOffset(degrees));
}

float P008_001::angleOf(const eng::Point& world) const {
    return HXUtils::radianToDegree(HXUtils::twoPointRadianNormal(&world, &m_centre));
}

// `best` starts at the reach, so a point further away than that is never taken and `nearest` is
// left untouched when false comes back. A point exactly at the reach still counts.
bool P008_001::nearestTrackPoint(const eng::Point& world, eng::Point& nearest) const {
    float best = kTrackReach;
    bool found = false;
    for (const eng::Point& point : circlePoints) {
        const float distance = point.distance(world);
        if (distance > best) continue;
        best = distance;
        nearest = point;
        found = true;
    }
    return found;
}

// Equality is enough here because the points credited while stirring are copies taken from
// circlePoints.
bool P008_001::checkWillPointIsInCircleVector(const eng::Point& p) const {
    return std::find(visitedPoints.begin(), visitedPoints.end(), p) != visitedPoints.end();
}

void P008_001::addPointIntoEachCircleVector(const eng::Point& p) {
    if (!checkWillPointIsInCircleVector(p)) visitedPoints.push_back(p);
}

// One of the two spare points is the 360-degree entry, which equals the first and is never stored
// twice; the other is one point the player may miss. With 37 entries, 35 visited points make a
// round.
bool P008_001::checkWholeCircleEach() const { return visitedPoints.size() + 2 >= circlePoints.size(); }

// ---- the knife into the bowl

void P008_001::intoStirKnifeModel() {
    knife->moveAble = true;
    beginKnifeTips();
}

void P008_001::beginKnifeTips() {
    if (!finger) return;
    const eng::Point from = finger->getSavedPosition();
    showFingerTips(finger.get(), from, from - eng::Point(150, 0), 0, kFingerSpeed);
}

void P008_001::onKnifeTouchAble(eng::Node*, eng::Touch*) {
    knife->getParent()->reorderChild(knife.get(), kHeldZOrder);
    setToolShadowVisible(knife.get(), false, 0);
    if (finger) {
        finger->stopAllActions();
        finger->runAction(eng::FadeOut::create(kHintFade));
    }
    // Running hint actions are stopped first, or the rest of their sequence would go on under the
    // fade-out.
    HXSprite* turning = layoutSprite("rotatetip");
    turning->stopAllActions();
    turning->runAction(eng::FadeOut::create(kHintFade));
    unschedule(ENG_SCHEDULE(P008_001::onKnifeRotationTipTimer));
    if (!knifePlaced) Common::sound.play("Common:0036");
}

bool P008_001::onKnifeWillMoveTo(eng::Node*, HXMoveEvent* event) {
    if (!event) return false;
    if (knife->getTag() == kKnifeOutTag) {
        if (!isOverBowl(knife.get())) return true;
        knifePlaced = true;
        // Until onKnifeMovePosEnded sets the new tag the knife is neither movable nor in the bowl,
        // so letting go during the glide matches no branch of onKnifeTouchEnded.
        knife->moveAble = false;
        knife->loadSpriteTextureAddSuffix("_", "q", false);
        const eng::Point to = knife->getParent()->convertToNodeSpace(eng::worldPositionOf(layoutSprite("knifePos")));
        knife->runAction(eng::Sequence::create({eng::MoveTo::create(kKnifeInSeconds, to),
                                                eng::CallFunc::create(this, ENG_CALLFUNC(P008_001::onKnifeMovePosEnded))}));
        return false;
    }
    // Stirring: the knife goes along the track only, placed here.
    Common::playSoundWithOne("P008:0005");
    eng::Point target;
    if (!nearestTrackPoint(knife->getParent()->convertToWorldSpace({event->x, event->y}), target)) return false;
    // Must come before the knife is moved: the sweep reads the knife's present position as its
    // starting angle, and moving it first would leave nothing in between to credit.
    setMixLayerRotate(target, event);
    // The call above may have finished the last round and started the knife's way home, which a
    // new position would disturb.
    if (!stirDone) knife->setPosition(knife->getParent()->convertToNodeSpace(target));
    return false;
}

void P008_001::onKnifeTouchEnded(eng::Node*, HXMoveEvent*) {
    if (knife->getTag() == kKnifeOutTag && knife->moveAble) {
        // Let go outside the bowl: home, and the finger shows the way again.
        Common::sound.play("Common:0037");
        // Not to be grabbed on the way back; setKnifeMoveAble gives the drag back on arrival.
        knife->moveAble = false;
        knife->runAction(eng::Sequence::create({eng::MoveTo::create(kToolBackSeconds, knife->getSavedPosition()),
                                                eng::CallFunc::create(this, ENG_CALLFUNC(P008_001::setKnifeMoveAble))}));
        knife->restoreSavedZOrder();
        setToolShadowVisible(knife.get(), true, kToolBackSeconds);
        beginKnifeTips();
    } else if (knife->getTag() == kKnifeInTag && !stirDone) {
        onBeginKnifeRotationTip();
    }
}

void P008_001::onKnifeMovePosEnded() {
    Common::sound.play("P008:0004");
    knife->moveAble = true;
    knife->setTag(kKnifeInTag);
    onBeginKnifeRotationTip();
}

void P008_001::setKnifeMoveAble() { knife->moveAble = true; }

void P008_001::onBeginKnifeRotationTip() {
    schedule(ENG_SCHEDULE(P008_001::onKnifeRotationTipTimer), kTurningTipSeconds);
}

// The timer repeats until the knife is touched. Each run starts again from 0 degrees because the
// previous one leaves the picture turned to 40; one showing lasts 2.1 s.
void P008_001::onKnifeRotationTipTimer(float) {
    if (stirDone) return;
    HXSprite* turning = layoutSprite("rotatetip");
    turning->stopAllActions();
    turning->setRotation(0);
    turning->runAction(eng::Sequence::create({eng::Show::create(), eng::FadeIn::create(kHintFade),
                                              eng::RotateTo::create(1.5f, 40), eng::FadeOut::create(kHintFade),
                                              eng::Hide::create()}));
}

// ---- stirring

void P008_001::setMixLayerRotate(const eng::Point& p, const HXMoveEvent* event) {
    if (stirDone) return;
    const float c = angleOf(p);
    for (const char* name : {"mixture", "dough", "mix"}) layoutNode(name)->setRotation(180 - c);
    addPointIntoEachCircleVector(p);
    // Every point between the knife's angle and the new one, as plain
    // numbers in the order the drag's direction says: no wrap at 0 degrees.
    const float f = angleOf(eng::worldPositionOf(knife.get()));
    const float h = c;
    // From 30 to 90 degrees with a drag to the right, the points from 30 to 90 are credited. The
    // same angles with a drag to the left, or with no event, ask for 90 <= o <= 30 and credit
    // nothing beyond the landing point.
    if (std::fabs(f - h) >= kLeastCreditedTurn) {
        const bool rightwards = event && event->deltaX > 0;
        for (const eng::Point& q : circlePoints) {
            const float o = angleOf(q);
            if (rightwards ? (f <= o && o <= h) : (h <= o && o <= f)) addPointIntoEachCircleVector(q);
        }
    }
    if (checkWholeCircleEach()) {
        visitedPoints.clear();
        ++stirStage;
        changeMixLayerAndDough();
        return;
    }
    setSpriteOpacity();
}

// With 37 entries and 10 visited, the next picture gets 10 * 255 / 37 = 68 and the present one
// 186. The incoming one cannot reach 255 here; changeMixLayerAndDough sets that when the round is
// complete.
void P008_001::setSpriteOpacity() {
    const auto total = static_cast<int>(circlePoints.size());
    const auto visited = static_cast<int>(visitedPoints.size());
    const auto incoming = static_cast<uint8_t>(visited * 255 / total);
    const auto outgoing = static_cast<uint8_t>((total - visited) * 255 / total);
    layoutSprite("mix_", stirStage + 1, 3)->setOpacity(incoming);
    if (stirStage == 0) {
        layoutLayer("mixture")->setOpacity2(outgoing);
    } else {
        layoutSprite("mix_", stirStage, 3)->setOpacity(outgoing);
    }
}

// stirStage has already been raised, so it now names the picture that was fading in. Before the
// last stage only the pictures change and the knife stays in use.
void P008_001::changeMixLayerAndDough() {
    layoutLayer("mixture")->setVisible(false);
    layoutSprite("mix_", stirStage, 3)->setOpacity(255);
    if (stirStage < kStirStages) return;
    knife->moveAble = false;
    knife->restoreSavedPosition(kToolBackSeconds);
    knife->loadSpriteTextureRemoveSuffix("_", false);
    stirDone = true;
    gotoNext(kNextStageDelay);
}
