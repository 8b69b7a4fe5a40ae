// The room's drag, flick and requested pans, kept inside the room's width;
// the first-entry form with its title, play button and the princess's room
// timers; the return after a new outfit. Stands on the touch mix-in of the
// room layout, the user defaults and the keyed sound controller.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/containers/Boxed.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/scheduler/Scheduler.h"
#include "room/RoomNotifications.h"
#include "room/heart/Heart.h"
#include "room/models/PrincessModel.h"
#include "room/store/GameStore.h"
#include "room/welcome/RoomImages.h"
#include "room/welcome/Welcome.h"
#include "shell/common/Common.h"
#include "shell/common/GameSettings.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// The key is stored in the user defaults and read with a default of true, so renaming it makes the
// next press of play count as the first one again.
constexpr const char* kFirstClickPlayKey = "66FirstClickPlay";
constexpr const char* kNoParentsStore = "China_Telecom";
constexpr const char* kTitleOpeningParticles = "particles/opennning.plist";
constexpr const char* kPlayParticles = "particles/play.plist";
constexpr const char* kSnowParticles = "particles/change_snow.plist";
constexpr const char* kUnsupportedDevice =
    "We're sorry that your device is not supported. For better experience, please enjoy the game on iPhone 5, "
    "iPad 2 or later devices.";

// A flick: at most this long, and further than this either way.
constexpr int64_t kFlickMaxMs = 300;
// The comparison is strict, so a move of exactly 30 either way is no flick.
constexpr float kFlickMinDistance = 30;
// A flick that would pass an edge stops this far inside it.
constexpr float kFlickEdgeInset = 100;
constexpr float kPanSeconds = 0.5f;
// The rest after a pan or a glide before kSceneMoveEnded is posted, so listeners hear of it 0.5 +
// 0.5 = 1 second after the start.
constexpr float kSettleSeconds = 0.5f;

constexpr float kPrincessFirstSeconds = 5;
constexpr float kPrincessEverySeconds = 6;
constexpr float kTitleIdleEverySeconds = 5;
constexpr float kGuestsAfterPlaySeconds = 1.8f;
// The princess's waves, smiles and idles from here run on this track, leaving track 0 alone.
constexpr int kPrincessActionTrack = 1;
// Where the room pans to show the princess in a new outfit, and how fast.
constexpr float kPrincessViewX = -425;
// Points per second; playClothesChangedReturn divides the distance by it to get the duration.
constexpr float kPrincessViewSpeed = 600;

void play(const char* key) { Common::sound.play(key); }

}  // namespace

// ---- bounds and pans

float Welcome::getRoomLeftEdge() const {
    // The lowest x the room may take, where its right end meets the right side of the screen. The
    // result is 0 or less even on a screen wider than the room, which keeps the range from this
    // edge to 0 valid for the std::clamp calls below.
    return std::min(0.0f, eng::Director::shared()->getVisibleSize().width - kRoomWidth);
}

void Welcome::postSceneMoveEnded() { eng::NotificationCenter::shared().postNotification(RoomNotification::kSceneMoveEnded); }

void Welcome::onScnenJsonTouchAble(eng::Node*, eng::Touch*) {
    // Until play is pressed a touch changes nothing. Afterwards it stops a requested pan by its
    // tag; a pan cut short here never reaches its last step and posts no kSceneMoveEnded.
    if (m_isFirstInto) return;
    if (HXLayerJson* room = m_sceneJson.get()) room->stopActionByTag(kPanTag);
    if (GameStore* store = m_gameStore.get()) store->hide();
}

bool Welcome::onSceneWillMoveTo(eng::Node*, HXMoveEvent* event) {
    HXLayerJson* room = m_sceneJson.get();
    if (!room || !event || m_isFirstInto || event->x > 0) return false;
    // A pan or glide still running would write its own position on the next frame and pull the
    // room away from the finger, so every action goes first.
    room->stopAllActions();
    room->setPosition(event->x, event->y);
    // The room has moved itself; the toolkit moves nothing.
    return false;
}

// Extends a quick drag by a whole-number factor that grows as the touch gets shorter. With x -300,
// a move of -80 in 50 ms gives factor 4 and target -620; with the left edge at -600 that becomes
// -500. A move of +80 gives 20, which becomes -100. When it returns false, the target is left
// untouched.
bool Welcome::flingTargetX(float x, float worldDeltaX, int64_t elapsedMs, float leftEdge, float& target) {
    if (elapsedMs >= kFlickMaxMs || elapsedMs <= 0 || std::fabs(worldDeltaX) <= kFlickMinDistance) return false;
    // Integer division: 120 ms gives 1, and from 201 ms the factor is 0, so the target is x itself
    // before the edge checks. The test above has already ruled out an elapsed time of 0.
    const int factor = static_cast<int>(200 / elapsedMs);
    target = x + worldDeltaX * static_cast<float>(factor);
    if (target <= leftEdge) {
        target = leftEdge + kFlickEdgeInset;
    } else if (target > 0) {
        target = -kFlickEdgeInset;
    }
    return true;
}

void Welcome::onSceneJsonTouchEnded(eng::Node*, HXMoveEvent* event) {
    HXLayerJson* room = m_sceneJson.get();
    float target = 0;
    if (!room || !event || m_isFirstInto ||
        !flingTargetX(room->getPositionX(), event->worldDeltaX, event->elapsed, getRoomLeftEdge(), target))
        return;
    // The glide replaces whatever the room was running. It carries no kPanTag, so a bare touch
    // does not stop it, while a drag step does through onSceneWillMoveTo.
    room->stopAllActions();
    room->runAction(eng::Sequence::create({
        eng::EaseSineOut::create(eng::MoveTo::create(kPanSeconds, {target, room->getPositionY()})),
        eng::DelayTime::create(kSettleSeconds),
        eng::CallFunc::create(this, ENG_CALLFUNC(Welcome::postSceneMoveEnded)),
    }));
}

// Moves the room to a requested x and to y 0. A newer request replaces the one under way, so only
// the last one reports its end.
void Welcome::panRoomTo(float x) {
    HXLayerJson* room = m_sceneJson.get();
    if (!room) return;
    room->stopActionByTag(kPanTag);
    // A pan never shows past the room's edges, whatever was asked.
    const float clamped = std::clamp(x, getRoomLeftEdge(), 0.0f);
    eng::Action* pan = eng::Sequence::create({
        eng::MoveTo::create(kPanSeconds, {clamped, 0}),
        eng::DelayTime::create(kSettleSeconds),
        eng::CallFunc::create(this, ENG_CALLFUNC(Welcome::postSceneMoveEnded)),
    });
    // The tag is how the next request and onScnenJsonTouchAble find this pan; without it two pans
    // could run on the room at once.
    pan->setTag(kPanTag);
    room->runAction(pan);
}

void Welcome::moveNotification(eng::Ref* value) {
    // The payload is a scroll distance from the room's left end, so its sign is turned: 425 asks
    // for x -425. A payload that does not yield an integer is ignored.
    if (const auto* scroll = eng::payloadAs<const eng::Integer>(value, "Welcome", RoomNotification::kMove)) panRoomTo(-static_cast<float>(scroll->getValue()));
}

// ---- the first-entry form

float Welcome::firstEntryStartX(float windowWidth) {
    // A width of 1024 is a case of its own, as the formula would give -210 there instead of -300.
    // A width of 1280 gives 1.25 * 290 - 500 = -137.5, and 2048 would give 80, which is cut to 0
    // so that no gap opens left of the room.
    const float s = windowWidth / 1024;
    if (s == 1) return -300;
    return std::min(0.0f, s * 290 - 500);
}

// Sets the room up in one of two forms, chosen by m_isFirstInto. The plain form drops the title
// and play button and starts the princess's timers at once; the first-entry form holds the
// controls back until onClickPlayGame turns it into the plain one.
void Welcome::initFirstIntoState() {
    HXLayerJson* room = m_sceneJson.get();
    if (!m_isFirstInto) {
        resetShowAds();
        if (room) {
            if (room->getSubNodeByKey("title")) room->removeSubNode("title", true);
            if (room->getSubNodeByKey("start")) room->removeSubNode("start", true);
        }
        // A null title is what sends playTitleAni down its branch without the opening animation.
        m_title.reset(nullptr);
        beginPrincessTipsTimer(10);
        if (PrincessModel* princess = m_princess.get()) princess->playNormalSkeletonAniTimer();
        return;
    }

    const eng::Size window = eng::Director::shared()->getWinSize();
    m_title = room ? room->getSubSkeletonByKey("title") : nullptr;
    // The wanted start is held to the room's left edge: -300 becomes -200 where the edge is -200.
    if (room) room->setPosition(std::max(firstEntryStartX(window.width), getRoomLeftEdge()), 0);
    // These controls and the heart counter fade out almost at once; onClickPlayGame fades them
    // back in. The casts give the two pointers one type for the list.
    for (HXSprite* control : {static_cast<HXSprite*>(m_decorButton.get()), static_cast<HXSprite*>(m_cameraButton.get())}) {
        if (control) control->runActionFadeOut(0.01f, 0, false, 1, false);
    }
    if (Heart* counter = m_heartCounter.get()) counter->runActionFadeOut(0.01f, 0, false, 1, false);

    if (HXSprite* start = room ? room->getSubSpriteByKey("start") : nullptr) {
        start->touchAble = true;
        start->setOnClick(this, HX_TOUCH_HANDLER(Welcome::onClickPlayGame));
        // The full scale has to be saved before the button is shrunk to 0.01, because
        // onTitleSkeletonCompleted grows it back to the saved value and breathePlayButton swings
        // around it.
        start->saveCurrentScale();
        start->touchPriority = -127;
        start->swallowsTouches = true;
        start->setScale(0.01f);
        // The button stays off until its entrance has ended and enablePlayButton runs.
        start->setEnabled(false, true);
        m_playButton = start;
    }
    if (PrincessModel* princess = m_princess.get()) {
        if (HXSkeletonAnimation* skeleton = princess->getSkeleton()) skeleton->setEnabled(false, false);
    }
    if (HXSkeletonAnimation* title = m_title.get()) {
        // The completion callback drives the whole title sequence and also brings in the play
        // button. The title stays hidden until playTitleAni starts it.
        title->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(Welcome::onTitleSkeletonCompleted));
        title->setVisible(false);
    }
    // Fires after 5 seconds and then every 6, so at 5, 11, 17 and so on, until onClickPlayGame
    // unschedules it.
    schedule(ENG_SCHEDULE(Welcome::onPrincessRoomTimer), kPrincessEverySeconds, eng::Scheduler::kRepeatForever,
             kPrincessFirstSeconds);

    if (HXUtils::getPlatformStoreName() != kNoParentsStore) {
        HXSprite* parents = createSpriteOrPlaceholder("button/forparents.png", {200, 70});
        parents->setAnchorPoint({0, 1});
        parents->setPosition(20, window.height - 10);
        parents->touchPriority = -127;
        parents->swallowsTouches = true;
        parents->setOnClick(this, HX_TOUCH_HANDLER(Welcome::onClickForParents));
        addChild(parents, kControlsZ);
        m_forParentsButton = parents;
    }
    HXSprite* privacy = createSpriteOrPlaceholder("button/privacypolicy.png", {190, 60});
    privacy->setAnchorPoint({0, 1});
    privacy->setPosition(247, window.height - 6);
    privacy->touchPriority = -127;
    privacy->swallowsTouches = true;
    privacy->setOnClick(this, HX_TOUCH_HANDLER(Welcome::onClickPrivacy));
    addChild(privacy, kControlsZ);
    m_privacyButton = privacy;

    if (HXUtils::isIosLowPerformanceDevice()) {
        if (HXSprite* start = m_playButton.get()) start->setVisible(false);
        // The message is the platform's to close, and the game with it: the
        // native side never ends the process.
        HXUtils::callaction_void_callback(HXAction::Message, 1, kUnsupportedDevice, nullptr, nullptr);
    }
}

void Welcome::onPlayTitleTimer(float) { playTitleAni(); }

// Opens the room in either form. With a title it starts the chain that onTitleSkeletonCompleted
// carries on; without one it plays a greeting sound unless a guest is speaking. The princess waves
// in both cases, and a pending change of clothes is shown last.
void Welcome::playTitleAni() {
    if (HXSkeletonAnimation* title = m_title.get()) {
        play("Brewlynn:0058");
        play("Homepage:0001");
        title->setVisible(true);
        title->playAnimation("aniStart", false, 0);
    } else if (!m_guestSpeaks) {
        play("Homepage:0002");
    }
    if (PrincessModel* princess = m_princess.get()) princess->playAnimation("aniWave", false, kPrincessActionTrack);
    if (GameManager::sharedGameManager()->m_clothesChanged) playClothesChangedReturn();
}

void Welcome::playClothesChangedReturn() {
    play("Common:0050");
    // Clearing the flag makes the return play once for each change of outfit.
    GameManager::sharedGameManager()->m_clothesChanged = false;
    if (HXLayerJson* room = m_sceneJson.get()) {
        const float x = std::clamp(kPrincessViewX, getRoomLeftEdge(), 0.0f);
        // The duration follows the distance, so the speed stays the same: from -1000 to -425 is
        // 575 points, about 0.96 seconds.
        room->runAction(eng::MoveTo::create(std::fabs(room->getPositionX() - x) / kPrincessViewSpeed, {x, 0}));
    }
    PrincessModel* princess = m_princess.get();
    // The effect is created only when the princess has a parent to hold it. It becomes her
    // sibling, so her own position, raised by 375, can be used directly.
    eng::ParticleSystem* snow = princess && princess->getParent() ? eng::ParticleSystem::create(kSnowParticles) : nullptr;
    if (!snow) return;
    snow->setPosition(princess->getPosition() + eng::Point(0, 375));
    snow->setPositionType(eng::ParticleSystem::PositionType::Relative);
    princess->getParent()->addChild(snow, princess->getZOrder() + 2);
}

// Steps the title through aniStart, aniIdle03, aniIdle02 and aniIdle01, each started by the end of
// the one before, and finally loops aniIdle01. Only track 0 counts, since onTitleTimer plays its
// extra animation on track 1 and its end must not move the chain on.
void Welcome::onTitleSkeletonCompleted(HXSkeletonAnimation* title, int track) {
    if (track != 0 || !title) return;
    const std::string ended = title->getAnimationName(0);
    if (ended == "aniStart") {
        title->playAnimation("aniIdle03", false, 0);
        play("Brewlynn:0054");
        if (eng::ParticleSystem* particles = title->getParent() ? eng::ParticleSystem::create(kTitleOpeningParticles)
                                                                : nullptr) {
            particles->setPosition(title->getPosition());
            particles->setPositionType(eng::ParticleSystem::PositionType::Relative);
            title->getParent()->addChild(particles, title->getZOrder() - 1);
            // Kept so that onClickPlayGame can stop the effect when the title goes.
            m_titleParticle = particles;
        }
        if (HXSprite* start = m_playButton.get()) {
            const float scale = start->getSavedScale();
            // The 25 turns of 0.05 seconds last 1.25 seconds and outlast the 1 second of growth,
            // so the button takes clicks at 1.25 seconds and starts to breathe at 1.4.
            start->runAction(eng::Sequence::create({
                eng::Spawn::create({eng::ScaleTo::create(1, scale),
                                    eng::Repeat::create(eng::RotateBy::create(0.05f, 30), 25)}),
                eng::CallFuncN::create(this, ENG_CALLFUNC_N(Welcome::enablePlayButton)),
                eng::DelayTime::create(0.15f),
                eng::CallFuncN::create(this, ENG_CALLFUNC_N(Welcome::breathePlayButton)),
            }));
        }
    } else if (ended == "aniIdle03") {
        title->playAnimation("aniIdle02", false, 0);
    } else if (ended == "aniIdle02") {
        title->playAnimation("aniIdle01", false, 0);
    } else if (ended == "aniIdle01" && !title->isAnimationLoop(0)) {
        // A loop reports every pass; the loop and its timer start once.
        title->playAnimation("aniIdle01", true, 0);
        schedule(ENG_SCHEDULE(Welcome::onTitleTimer), kTitleIdleEverySeconds);
    }
}

void Welcome::onTitleTimer(float) {
    // Track 1 lays this over the looping track 0 without ending the loop.
    if (HXSkeletonAnimation* title = m_title.get()) title->playAnimation("aniIdle02", false, 1);
}

void Welcome::enablePlayButton(eng::Node* button) {
    if (HXBase* start = HXBase::convertToHXBase(button)) start->setEnabled(true, true);
}

void Welcome::breathePlayButton(eng::Node* button) {
    HXBase* start = HXBase::convertToHXBase(button);
    if (!start) return;
    // The swing is taken from the saved scale, not the current one, so it cannot drift: a saved
    // scale of 1 goes between 1.1 and 0.9, one cycle in 3 seconds. It has no end of its own;
    // onClickPlayGame stops it.
    const float scale = start->getSavedScale();
    button->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(1.5f, scale * 1.1f), eng::ScaleTo::create(1.5f, scale * 0.9f)})));
}

void Welcome::onPrincessRoomTimer(float) {
    PrincessModel* princess = m_princess.get();
    if (!princess) return;
    // One draw picks both the animation and the sound, so the two always match.
    const bool idle = HXUtils::randomInt(10) < 5;
    princess->playAnimation(idle ? "aniIdle2" : "aniSmile", false, kPrincessActionTrack);
    play(idle ? "Homepage:0003" : "Brewlynn:0064");
}

void Welcome::beginPrincessTipsTimer(float seconds) {
    scheduleOnce(ENG_SCHEDULE(Welcome::onPrincessTipsTimer), seconds);
}

void Welcome::onPrincessTipsTimer(float) {
    if (PrincessModel* princess = m_princess.get()) princess->showGuestIdeaTip("P015");
}

// ---- the play button

void Welcome::onClickPlayGame(eng::Node*, eng::Touch*) {
    HXSprite* start = m_playButton.get();
    HXLayerJson* room = m_sceneJson.get();
    // The flag is cleared further down, so a second click finds nothing to do.
    if (!m_isFirstInto || !start || !room) return;
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    // A missing key reads as true. The first press ever only records itself, and later ones call
    // showChartBoost.
    if (defaults.getBoolForKey(kFirstClickPlayKey, true)) {
        defaults.setBoolForKey(kFirstClickPlayKey, false);
        defaults.flush();
    } else {
        Common::showChartBoost(false, false);
    }
    play("Common:0041");
    if (HXSprite* more = m_moreButton.get()) {
        more->setEnabled(false, false);
        more->setVisible(false);
    }

    start->setEnabled(false, true);
    // The endless breathing has to stop first, or its scaling would work against the shrinking
    // below.
    start->stopAllActions();
    // Scaling, fading and the 20 turns of 0.05 seconds each take 1 second, so they end together
    // before the button is hidden and onPlayButtonClickEnded runs.
    start->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::ScaleTo::create(1, 0), eng::FadeOut::create(1),
                            eng::Repeat::create(eng::RotateBy::create(0.05f, -30), 20)}),
        eng::Hide::create(),
        eng::CallFunc::create(this, ENG_CALLFUNC(Welcome::onPlayButtonClickEnded)),
    }));

    // Once across the room to its right end, and back to 50 points right of
    // where it was (never past its left edge).
    const float x0 = room->getPositionX();
    const float leftEdge = getRoomLeftEdge();
    // The room takes no touches during the tour of 4.75 + 1.5 + 1 seconds; enableItem, the tour's
    // last step, turns it on again.
    room->setEnabled(false, true);
    room->runAction(eng::Sequence::create({
        eng::MoveTo::create(4.75f, {leftEdge, room->getPositionY()}),
        eng::DelayTime::create(1.5f),
        eng::MoveTo::create(1, {std::min(x0 + 50, 0.0f), room->getPositionY()}),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(Welcome::enableItem)),
    }));

    for (HXSprite* button : {m_forParentsButton.get(), m_privacyButton.get()}) {
        if (!button) continue;
        button->setEnabled(false, false);
        button->setVisible(false);
    }
    for (HXSprite* control : {static_cast<HXSprite*>(m_decorButton.get()), static_cast<HXSprite*>(m_cameraButton.get())}) {
        if (!control) continue;
        // The two buttons fade in switched off and stay so until enableItem runs at the end of the
        // tour.
        control->setEnabled(false, false);
        control->runActionFadeIn(0.6f, 0, true, 1, false);
    }
    if (PrincessModel* princess = m_princess.get()) {
        if (HXSkeletonAnimation* skeleton = princess->getSkeleton()) skeleton->setEnabled(true, false);
        princess->playNormalSkeletonAniTimer();
    }
    if (Heart* counter = m_heartCounter.get()) counter->runActionFadeIn(0.6f, 0, true, 1, false);

    Common::sound.stop("Brewlynn:0054");
    if (eng::ParticleSystem* particles = m_titleParticle.get()) particles->stopSystem();
    if (HXSkeletonAnimation* title = m_title.get()) {
        // A title that the layout still lists under its key is removed through the layout;
        // otherwise it is detached directly.
        if (room->getSubNodeByKey("title") == title) {
            room->removeSubNode("title", true);
        } else {
            title->removeFromParentAndCleanup(true);
        }
    }
    m_title.reset(nullptr);
    unschedule(ENG_SCHEDULE(Welcome::onTitleTimer));
    unschedule(ENG_SCHEDULE(Welcome::onPrincessRoomTimer));

    // From here on the touch, drag and flick handlers stop turning the player away.
    m_isFirstInto = false;
    scheduleOnce(ENG_SCHEDULE(Welcome::onStartGuestsAfterPlay), kGuestsAfterPlaySeconds);

    if (eng::ParticleSystem* burst = eng::ParticleSystem::create(kPlayParticles)) {
        burst->setPosition(start->getPosition());
        burst->setPositionType(eng::ParticleSystem::PositionType::Relative);
        if (eng::Node* parent = start->getParent()) parent->addChild(burst, start->getZOrder() - 1);
    }
}

void Welcome::onStartGuestsAfterPlay(float elapsed) { beginCreatGuestIntoScene(elapsed); }

void Welcome::onPlayButtonClickEnded() {
    // Dragging is allowed again after about 1 second, but the room itself stays disabled until
    // enableItem.
    if (HXLayerJson* room = m_sceneJson.get()) room->moveAble = true;
    resetShowAds();
}

void Welcome::enableItem(eng::Node* node) {
    // The node is the room, which ran the tour and is handed over by the callback. The decor and
    // camera buttons are switched on with it.
    if (HXBase* item = HXBase::convertToHXBase(node)) item->setEnabled(true, true);
    if (HXButton* button = m_decorButton.get()) button->setEnabled(true, false);
    if (HXButton* button = m_cameraButton.get()) button->setEnabled(true, false);
}

void Welcome::onClickForParents(eng::Node*, eng::Touch*) {
    if (!HXUtils::canClick(1500)) return;
    play("Common:0040");
    HXUtils::showForParentDialog(GameSettings::appKey(), GameSettings::parentsPage());
}

void Welcome::onClickPrivacy(eng::Node*, eng::Touch*) {
    if (!HXUtils::canClick(1500)) return;
    play("Common:0040");
    HXUtils::openURL(GameSettings::privacyPage());
}
