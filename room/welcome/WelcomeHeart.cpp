// The heart a finished activity earns: over the served guest (shown once it
// has eaten) or over the room good, it pulses, flies to the heart counter
// and is credited to the account, which owed it since the completion. It is
// credited exactly once whichever way it ends: landing, a tap during the
// pulses, or the room leaving first.
// Stands on the heart account and counter and the game state.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "room/heart/Heart.h"
#include "room/models/GuestModel.h"
#include "room/welcome/RoomImages.h"
#include "room/welcome/Welcome.h"
#include "shell/common/Common.h"
#include "shell/goods/ActivityGoods.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "Welcome";
constexpr const char* kHeartImage = "game/04_UI/heartBig.png";
constexpr const char* kHeartParticles = "particles/heart.plist";
constexpr const char* kLandedSound = "Homepage:0050";
constexpr int kHeartPulseTag = 7303;
// One pulse is two steps of 0.25 seconds, so an untouched heart pulses for 6 * 0.5 = 3 seconds
// before it flies.
constexpr int kPulses = 6;
constexpr float kPulseStepSeconds = 0.25f;
constexpr float kPulseScale = 1.2f;
constexpr float kFlightSeconds = 0.5f;
}  // namespace

// Picks the spot for the heart by play mode; without a completed scene, or in another mode,
// nothing is placed.
void Welcome::addHeartIntoScene(const Completion& completion) {
    if (completion.sceneId <= 0) return;
    HXLayerJson* room = m_sceneJson.get();

    if (completion.playMode == PlayMode::kGuest) {
        // Relies on restoreGuest having tagged the served guest. A missing room, guest or chair
        // all end in a null chair, and so in an immediate credit.
        auto* guest = room ? dynamic_cast<GuestModel*>(room->getChildByTag(kServedGuestTag)) : nullptr;
        HXSprite* chair = guest ? numberedSprite("chair", guest->getChairNo()) : nullptr;
        if (!chair) {
            // No guest to show it over: the heart is the player's at once.
            Heart::creditOwedHeart();
            return;
        }
        const eng::Size& size = chair->getContentSize();
        // The point is just below the chair's middle: for a chair of 200 by 300 it is (100, 138).
        // False keeps the heart hidden until onPlayGuestEatAniEnded starts it.
        placePendingHeart(room->convertToNodeSpace(chair->convertToWorldSpace({size.width * 0.5f, size.height * 0.46f})),
                          false);
    } else if (completion.playMode == PlayMode::kGood) {
        const GameManager* game = GameManager::sharedGameManager();
        const std::string name = roomGoodName(completion.sceneId, game->m_clickedPlate, game->m_clickedShelf);
        if (name.empty()) return;
        eng::Node* good = room ? room->getSubNodeByKey(name) : nullptr;
        if (!good) {
            eng::logPrint(eng::LogPriority::Warn, kTag, "no \"%s\" to show the heart over", name.c_str());
            Heart::creditOwedHeart();
            return;
        }
        const eng::Size& size = good->getContentSize();
        // Nobody has to eat first here, so the heart starts pulsing at once.
        placePendingHeart(room->convertToNodeSpace(good->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f})),
                          true);
    }
}

// Needs a loaded room, as m_sceneJson is used unchecked; both calls come after the room was used
// to find the chair or the good.
void Welcome::placePendingHeart(const eng::Point& at, bool pulseNow) {
    HXSprite* heart = createSpriteOrPlaceholder(kHeartImage, {80, 72});
    heart->setAnchorPoint({0.5f, 0.5f});
    heart->setIgnoreAnchorPointForPosition(false);
    heart->setPosition(at);
    heart->swallowsTouches = true;
    heart->touchPriority = kHeartTouchPriority;
    heart->moveAble = false;
    heart->setOnClick(this, HX_TOUCH_HANDLER(Welcome::onHeartClick));
    m_sceneJson->addChild(heart, kHeartZ);
    m_pendingHeart = heart;
    // Set even when the pulses start right away, because startHeartPulses accepts a heart in no
    // other state.
    m_heartState = kHeartWaiting;
    if (pulseNow) {
        startHeartPulses();
    } else {
        heart->setVisible(false);
    }
}

// The state check makes a repeated call harmless: once the heart pulses or flies, it is not
// started again.
void Welcome::startHeartPulses() {
    HXSprite* heart = m_pendingHeart.get();
    if (!heart || m_heartState != kHeartWaiting) return;
    m_heartState = kHeartPulsing;
    heart->setVisible(true);
    // Saved before the first pulse so that a tap can return to it. At a saved scale of 1 the heart
    // swings between 1.2 and 1.
    heart->saveCurrentScale();
    const float scale = heart->getSavedScale();
    eng::Action* pulses = eng::Sequence::create({
        eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(kPulseStepSeconds, scale * kPulseScale),
                                                   eng::ScaleTo::create(kPulseStepSeconds, scale)}),
                            kPulses),
        eng::CallFunc::create(this, ENG_CALLFUNC(Welcome::flyPendingHeart)),
    });
    pulses->setTag(kHeartPulseTag);
    heart->runAction(pulses);
}

// A tap cuts the pulses short. Stopping their action also cancels the flight call at its end, and
// the scale is restored because the tap may catch the heart half enlarged.
void Welcome::onHeartClick(eng::Node*, eng::Touch*) {
    HXSprite* heart = m_pendingHeart.get();
    if (!heart || m_heartState != kHeartPulsing) return;
    heart->stopActionByTag(kHeartPulseTag);
    heart->restoreSavedScale(0);
    flyPendingHeart();
}

// Reached from the end of the pulses or from a tap. The move to the flying state means that
// whichever comes first starts the flight and the other is ignored.
void Welcome::flyPendingHeart() {
    const eng::RefPtr<HXSprite> heart = m_pendingHeart;
    if (!heart || m_heartState != kHeartPulsing) return;
    m_heartState = kHeartFlying;
    heart->setEnabled(false, false);
    // The heart moves from the room to this layer, where the target is measured, so a shift of the
    // room does not bend its path. Its old actions are dropped.
    eng::moveIntoParentKeepingPlace(heart.get(), this, kControlsZ, eng::KeepActions::No);

    // Fallback near the top left when the counter or its "bigheart" node is missing: with a window
    // height of 640 it is (60, 590).
    eng::Point target(60, eng::winSize().height - 50);
    Heart* counter = m_heartCounter.get();
    if (eng::Node* landing = counter ? counter->getSubNodeByKey("bigheart") : nullptr; landing && landing->getParent())
        target = convertToNodeSpace(eng::worldPositionOf(landing));
    heart->runAction(eng::Sequence::create({
        eng::MoveTo::create(kFlightSeconds, target),
        eng::Hide::create(),
        eng::CallFunc::create(this, ENG_CALLFUNC(Welcome::onHeartLanded)),
    }));
}

void Welcome::onHeartLanded() {
    // creditPendingHeart releases the member reference, so this local one keeps the heart valid
    // for its removal below. If the heart was already credited, the landing does nothing.
    const eng::RefPtr<HXSprite> heart = m_pendingHeart;
    if (!heart) return;
    Common::sound.play(kLandedSound);
    if (eng::ParticleSystem* burst = heart->getParent() ? eng::ParticleSystem::create(kHeartParticles) : nullptr) {
        burst->setPosition(heart->getPosition());
        heart->getParent()->addChild(burst, heart->getZOrder());
    }
    creditPendingHeart();
    heart->removeFromParentAndCleanup(true);
}

// Clears the pending heart before crediting, so a second call returns at the check and the account
// is credited once. The sprite itself is left in the scene for the caller to remove.
void Welcome::creditPendingHeart() {
    if (!m_pendingHeart) return;
    m_pendingHeart.reset();
    m_heartState = kHeartNone;
    Heart::creditOwedHeart();
}
