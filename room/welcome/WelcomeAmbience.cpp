// The room's small touches of life: the fountain whose jets splash when it
// is tapped, the radio that wobbles and sends notes floating up, and the
// bird that crosses the room once per build. None of them changes the game.
// Stands on the skeleton node, bezier moves and the keyed sound controller.
#include <array>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "room/carriage/Carriage.h"
#include "room/welcome/Welcome.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "Welcome";
constexpr const char* kJetJson = "game/skeleton/fountain2/fountain2.json";
constexpr const char* kJetAtlas = "game/skeleton/fountain2/fountain2.atlas";
constexpr const char* kBirdJson = "game/skeleton/bird/bird.json";
constexpr const char* kBirdAtlas = "game/skeleton/bird/bird.atlas";
constexpr std::array<const char*, 5> kNotes = {"game/02_main/03_a.png", "game/02_main/03_b.png",
                                               "game/02_main/03_c.png", "game/02_main/03_d.png",
                                               "game/02_main/03_e.png"};
constexpr const char* kJetSound = "Common:0049";
constexpr const char* kRadioSound = "Brewlynn:0008";
// Lower numbers are asked first, so the fountain comes before the room layout at -20.
constexpr int kFountainTouchPriority = -110;
constexpr int kJets = 5;
constexpr int kRadioIdle = 0;
constexpr int kRadioPlaying = 1;
constexpr float kWobbleSeconds = 1.2f;
constexpr float kNoteSeconds = 4.5f;
constexpr float kNoteScale = 0.8f;

// A note's curve from `start`: up and to the right, bent at random.
eng::BezierConfig noteCurve(const eng::Point& start) {
    eng::BezierConfig curve;
    // With random parts of 20 and 10, a start of (200, 400) gives an end of (520, 510).
    curve.endPosition = {start.x + 300 + static_cast<float>(HXUtils::randomInt(50)),
                         start.y + 100 + static_cast<float>(HXUtils::randomInt(50))};
    // With the first control point on the start, the note sets off slowly and straight towards the
    // second one.
    curve.controlPoint1 = start;
    // Reads the end, so the end must be set first. The second control point falls between start
    // and end on both axes, which keeps the whole curve inside their rectangle.
    curve.controlPoint2 = {start.x + static_cast<float>(HXUtils::randomInt(static_cast<int>(curve.endPosition.x - start.x))),
                           start.y + static_cast<float>(HXUtils::randomInt(static_cast<int>(curve.endPosition.y - start.y)))};
    return curve;
}

// The bird's arc from `start` to `end`, bulging above the way.
eng::BezierConfig birdCurve(const eng::Point& start, const eng::Point& end) {
    // Halfway between the two only when the start lies to the right of the end, as initBird has
    // it: from 1000 to 0 this is 500. A start on the left would put it beyond the end. Both
    // control points share this x, so the path leaves and arrives level.
    const float x = end.x + std::fabs(start.x - end.x) * 0.5f;
    return {end, {x, start.y}, {x, end.y}};
}

const char* noteImage() {
    // Any pick outside 1 to 4 falls back to the first picture, which keeps the index inside the
    // table.
    const int pick = HXUtils::randomInt(5);
    return kNotes[static_cast<size_t>(pick >= 1 && pick <= 4 ? pick : 0)];
}

}  // namespace

// ---- the fountain

void Welcome::initFountainEvent() {
    HXLayerJson* room = m_sceneJson.get();
    HXSkeletonAnimation* fountain = room ? room->getSubSkeletonByKey("fountain") : nullptr;
    if (!fountain) return;
    fountain->touchAble = true;
    fountain->touchPriority = kFountainTouchPriority;
    fountain->setOnClick(this, HX_TOUCH_HANDLER(Welcome::onFountainClickEvent));
}

// Splashes one random jet of the first five children of "water". The layout's node there serves as
// a marker until its first turn, when a skeleton takes its place; later turns replay that
// skeleton.
void Welcome::onFountainClickEvent(eng::Node* node, eng::Touch*) {
    HXLayerJson* room = m_sceneJson.get();
    eng::Node* water = room ? room->getSubNodeByKey("water") : nullptr;
    // Guards the index below: with fewer than five children the pick could run past the end.
    if (!water || !node || water->getChildrenCount() < kJets) return;
    const size_t pick = static_cast<size_t>(HXUtils::randomInt(kJets));
    // Lifts the water one step above the tapped fountain, so that the splash is not drawn behind
    // it.
    if (water->getParent()) water->getParent()->reorderChild(water, node->getZOrder() + 1);
    eng::Node* jet = water->getChildren()[pick];
    if (!dynamic_cast<HXSkeletonAnimation*>(jet)) {
        HXSkeletonAnimation* splash = HXSkeletonAnimation::createWithFile(kJetJson, kJetAtlas, 1.0f);
        if (!splash) {
            eng::logPrint(eng::LogPriority::Warn, kTag, "no water jet %s", kJetJson);
            return;
        }
        // Position and z-order are taken over before the old node is removed, since removal may
        // free it. One child comes in for the one that goes, so the count keeps passing the check
        // above.
        splash->setPosition(jet->getPosition());
        splash->setScale(2);
        water->addChild(splash, jet->getZOrder());
        jet->removeFromParentAndCleanup(true);
        jet = splash;
    }
    onPlayAniFountain2(jet);
}

void Welcome::onPlayAniFountain2(eng::Node* node) {
    if (auto* jet = dynamic_cast<HXSkeletonAnimation*>(node)) jet->playAnimation("aniFountain2", false, 0);
    Common::sound.play(kJetSound);
}

// ---- the radio

void Welcome::initRadioEvent() {
    HXLayerJson* room = m_sceneJson.get();
    HXSprite* radio = room ? room->getSubSpriteByKey("radio") : nullptr;
    if (!radio) return;
    // Asked just before the room layout, which registers before its children
    // and would otherwise take every touch of their priority first.
    radio->touchPriority = kRoomTouchPriority - 1;
    // The touch goes on to the room layout, so a drag may begin on the radio.
    radio->swallowsTouches = false;
    // The tag is the radio's state: onRadioClick sets it to playing and onRunDone back to idle.
    // Other code must not use this tag.
    radio->setTag(kRadioIdle);
    radio->setOnClick(this, HX_TOUCH_HANDLER(Welcome::onRadioClick));
    // Scaling works from the anchor, so with it at the bottom centre the radio wobbles on its foot
    // instead of lifting off.
    HXUtils::setNodeAnchorPoint(radio, {0.5f, 0});
}

// Starts one run of wobbles and notes. Taps during a run are ignored, so that runs cannot overlap
// and fight over the scale.
void Welcome::onRadioClick(eng::Node* radio, eng::Touch*) {
    HXLayerJson* room = m_sceneJson.get();
    if (!radio || !room || radio->getTag() != kRadioIdle) return;
    // The radio stays silent while a carriage is in the room. The type is checked along with the
    // tag, because another node could carry the same number.
    for (eng::Node* child : room->getChildren()) {
        if (child->getTag() == kCarriageTag && dynamic_cast<Carriage*>(child)) return;
    }
    radio->setTag(kRadioPlaying);
    Common::sound.play(kRadioSound);
    // Builds a new action at each call, as one action object cannot stand twice in a sequence. A
    // wobble takes 2.4 s with the notes at its middle, so they rise 1.2 s and 3.6 s after the tap
    // and the radio is idle again after 4.8 s.
    const auto wobble = [this] {
        return eng::Sequence::create({eng::ScaleTo::create(kWobbleSeconds, 0.95f, 1.05f),
                                      eng::CallFuncN::create(this, ENG_CALLFUNC_N(Welcome::onCreateNot)),
                                      eng::ScaleTo::create(kWobbleSeconds, 1, 1)});
    };
    radio->runAction(eng::Sequence::create(
        {wobble(), wobble(), eng::CallFuncN::create(this, ENG_CALLFUNC_N(Welcome::onRunDone))}));
}

void Welcome::onRunDone(eng::Node* radio) { radio->setTag(kRadioIdle); }

void Welcome::onCreateNot(eng::Node* radio) {
    HXLayerJson* room = m_sceneJson.get();
    eng::Node* start = room ? room->getSubNodeByKey("radio_pos") : nullptr;
    if (!start) return;
    const int notes = HXUtils::randomInt(2) + 1;
    for (int i = 0; i < notes; ++i) {
        const char* image = noteImage();
        HXSprite* note = HXSprite::create(image);
        if (!note) {
            eng::logPrint(eng::LogPriority::Warn, kTag, "no note %s", image);
            // A missing picture costs only this note; the others and the wobble go on.
            continue;
        }
        note->setPosition(start->getPosition());
        note->setScale(kNoteScale);
        // As a child of the radio, the note is stretched along with its wobble.
        radio->addChild(note);
        // Both parts of the spawn must end before the note is removed. The flight takes 4.5 s and
        // the three pulses 3 x 1.6 = 4.8 s, so the note rests at its end for the last 0.3 s.
        note->runAction(eng::Sequence::create({
            eng::Spawn::create({eng::BezierTo::create(kNoteSeconds, noteCurve(start->getPosition())),
                                eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(0.8f, 1),
                                                                           eng::ScaleTo::create(0.8f, kNoteScale)}),
                                                    3)}),
            eng::RemoveSelf::create(),
        }));
    }
}

// ---- the bird

void Welcome::initBird() {
    HXLayerJson* room = m_sceneJson.get();
    if (!room) return;
    HXSkeletonAnimation* bird = HXSkeletonAnimation::createWithFile(kBirdJson, kBirdAtlas, 1.0f);
    if (!bird) {
        eng::logPrint(eng::LogPriority::Warn, kTag, "no bird %s", kBirdJson);
        return;
    }
    const eng::Size window = eng::Director::shared()->getWinSize();
    // Both points are chosen in the window, off its edges, and converted at the room's present
    // scroll position. In a window of 1024 x 768 they are (1174, 234) and (-500, 768). The bird is
    // a child of the room, so a later scroll carries its path along.
    const eng::Point start = room->convertToNodeSpace({window.width + 150, window.height * 0.5f - 150});
    const eng::Point end = room->convertToNodeSpace({-500, window.height});
    bird->setPosition(start);
    room->addChild(bird, kBirdZ);
    bird->playAnimation("animation", true, 0);
    // Waits 1 s, flies for 3 s and is then hidden, not removed: the node stays in the room layout
    // until that goes.
    bird->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1), eng::BezierTo::create(3, birdCurve(start, end)), eng::Hide::create()}));
}
