// The princess over the save data's outfit, the outfit table, the item
// utilities, the keyed sound controller and the scene jump.
#include "engine/node/NodeWorld.h"
#include "room/RoomNotifications.h"
#include "room/models/PrincessModel.h"

#include <array>

#include "config/ClothTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "engine/base/Log.h"
#include "engine/platform/NotificationCenter.h"
#include "room/makeup/MakeupUtils.h"
#include "room/tip/RoomSceneJump.h"
#include "shell/common/Common.h"
#include "shell/save/DataPortal.h"
#include "shell/state/GameManager.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kEmptySlotImage = "base/none.png";
constexpr const char* kSlotFormat = "RGBA8888";
// The idle loop runs on track 0, so one-shot actions on this track play without replacing it. The
// random timer and onSkeletonCompleted both look at this track alone.
constexpr int kActionTrack = 1;
constexpr float kNormalAniSeconds = 5;
constexpr int kLastFirstSlotGloves = 4;

// A random animation and its voice.
struct NormalAni {
    const char* animation;
    const char* voice;
};
// Needs at least two entries, because startPlayNormalSkeletonTimer redraws until the index differs
// from the last one. "aniIdle2" is a special case: it pauses the timer while it plays.
constexpr std::array<NormalAni, 9> kNormalAnis = {{
    {"aniCoversmile", "Brewlynn:0059"},
    {"aniHair", "Brewlynn:0060"},
    {"aniLookdown", "Brewlynn:0061"},
    {"aniLookup", "Brewlynn:0062"},
    {"aniSalute", "Brewlynn:0063"},
    {"aniSmile", "Brewlynn:0064"},
    {"aniWave", "Brewlynn:0065"},
    {"aniWow", "Brewlynn:0066"},
    {"aniIdle2", "Brewlynn:0078"},
}};

// One piece of the outfit: its layers of the outfit table (first, last + 1)
// and its two animations of even odds.
struct Piece {
    makeup_type type;
    size_t firstLayer;
    size_t endLayer;
    const char* animation;
    const char* otherAnimation;
};
constexpr Piece kAccessory{makeup_accessory, 0, 1, "aniLookdown", "aniLookdown"};
constexpr Piece kCrown{makeup_crown, 1, 2, "aniLookup", "aniLookup"};
// The end is exclusive, so a dress covers layers 2 to 9. The five ranges adjoin without
// overlapping, so changing one piece leaves the layers of the others alone.
constexpr Piece kDress{makeup_dress, 2, 10, "aniWave", "aniSalute"};
constexpr Piece kFirstGloves{makeup_gloves, 10, 14, "aniCoversmile", "aniSalute"};
constexpr Piece kSecondGloves{makeup_gloves, 14, 16, "aniWow", "aniLookdown"};

// The index matters for gloves alone: 4 gives kFirstGloves, 5 gives kSecondGloves. A type that is
// none of the three named cases is treated as gloves.
const Piece& pieceOf(int type, int index) {
    switch (type) {
        case makeup_accessory: return kAccessory;
        case makeup_crown: return kCrown;
        case makeup_dress: return kDress;
        default: return index > kLastFirstSlotGloves ? kSecondGloves : kFirstGloves;
    }
}

}  // namespace

PrincessModel* PrincessModel::create() {
    auto* princess = new PrincessModel();
    return eng::autoreleasedIfInit(princess, princess->init());
}

bool PrincessModel::init() {
    HXUtils::randomize();
    if (!ModelBase::init()) return false;
    // Needs the base init first, since the outfit goes straight onto m_skeleton.
    restoreStatusFromDB(false);
    m_skeleton->setCustomizeTouchRect({-110, 100, 220, 600}, true);
    m_skeleton->setOnSkeletonEventsTrigger(this, HX_SKELETON_EVENT(PrincessModel::onSkeletonHandEvent));
    return true;
}

void PrincessModel::onEnter() {
    ModelBase::onEnter();
    eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(PrincessModel::guestComeInNotification),
                                                  RoomNotification::kGuestMoveIn);
}

void PrincessModel::onEnterTransitionDidFinish() {
    ModelBase::onEnterTransitionDidFinish();
    playPrincessIdleAni();
}

void PrincessModel::onExit() {
    ModelBase::onExit();
    eng::NotificationCenter::shared().removeObserver(this, RoomNotification::kGuestMoveIn);
}

void PrincessModel::playPrincessIdleAni() { m_skeleton->playAnimation("aniIdle", true, 0); }

// ---- the outfit

void PrincessModel::restoreStatusFromDB(bool animateHair) {
    // A negative index means nothing is chosen and leaves that piece's slots untouched; 0 is a
    // real item.
    if (int index = MakeupUtils::getSelectedItem(makeup_accessory); index >= 0) changeAccessoryOnSkeleton(index, false);
    if (int index = MakeupUtils::getSelectedItem(makeup_crown); index >= 0) changeCrownOnSkeleton(index, false);
    if (int index = MakeupUtils::getSelectedItem(makeup_dress); index >= 0) changeDressOnSkeleton(index, false);
    // The two gloves selections fill separate layers and can be worn together: saved values 2 and
    // 6 dress both. A value on the wrong side of the limit is skipped.
    if (int index = MakeupUtils::getSelectedItem(makeup_gloves); index >= 0 && index <= kLastFirstSlotGloves) {
        changeGlovesOnSkeleton(index, false);
    }
    if (int index = MakeupUtils::getSecondSelectedItem(makeup_gloves); index > kLastFirstSlotGloves) {
        changeGlovesOnSkeleton(index, false);
    }
    // Passing false for `restore` matters: true would call back into this method without end.
    if (int index = MakeupUtils::getSelectedItem(makeup_hair); index >= 0) changeHairOnSkeleton(index, animateHair, false);
}

void PrincessModel::changeAccessoryOnSkeleton(int index, bool animate) {
    changePieceOnSkeleton(makeup_accessory, index, animate);
}

void PrincessModel::changeCrownOnSkeleton(int index, bool animate) { changePieceOnSkeleton(makeup_crown, index, animate); }

void PrincessModel::changeDressOnSkeleton(int index, bool animate) { changePieceOnSkeleton(makeup_dress, index, animate); }

void PrincessModel::changeGlovesOnSkeleton(int index, bool animate) {
    changePieceOnSkeleton(makeup_gloves, index, animate);
}

void PrincessModel::changePieceOnSkeleton(int type, int index, bool animate) {
    const Piece& piece = pieceOf(type, index);
    const std::string key = MakeupUtils::getMakeupItemKeyFromIndex(piece.type, index);
    // An unknown key leaves the worn piece as it is and plays no animation.
    const ClothTemplate* cloth = ConfigDataTemplate<ClothTemplate>::find(key);
    if (!cloth) {
        eng::logPrint(eng::LogPriority::Error, "PrincessModel", "no outfit record \"%s\"", key.c_str());
        return;
    }
    // Writes every layer of the piece, including those without an image, so nothing of the
    // previous item remains when the new one uses fewer layers.
    for (size_t layer = piece.firstLayer; layer < piece.endLayer; ++layer) {
        setSlotTexture(ClothTemplate::kLayerNames[layer], cloth->layerImages[layer]);
    }
    if (animate) {
        m_skeleton->playAnimation(HXUtils::randomInt(2) == 0 ? piece.animation : piece.otherAnimation, false,
                                  kActionTrack);
    }
}

void PrincessModel::changeHairOnSkeleton(int index, bool animate, bool restore) {
    // With `restore` the index is ignored, and the hair comes from the save data like the other
    // pieces. The animation below can follow either branch.
    if (restore) {
        m_skeleton->setToSetupPose();
        restoreStatusFromDB(false);
    } else {
        m_skeleton->setSkin(MakeupUtils::getHairSkinName(index));
    }
    // Draws 0 and 1 give "aniHair" and 2 gives "aniWow", so the hair animation comes up two times
    // in three.
    if (animate) m_skeleton->playAnimation(HXUtils::randomInt(3) < 2 ? "aniHair" : "aniWow", false, kActionTrack);
}

void PrincessModel::removeGlovesOnSkeleton(int index) {
    if (index > kLastFirstSlotGloves) {
        for (const char* slot : {"glove05", "glove06"}) m_skeleton->clearSlotTexture(slot);
        return;
    }
    // Covers more slots than the four layers of the piece, because onSkeletonHandEvent may have
    // put an image on one of the pose slots.
    for (const char* slot : {"glove01", "glove02", "glove03", "glove04", "glove07", "glove08", "glove09", "glove010"}) {
        m_skeleton->clearSlotTexture(slot);
    }
}

void PrincessModel::setSlotTexture(const std::string& slotName, const std::string& image) {
    m_skeleton->setSlotTexture(slotName, image.empty() ? kEmptySlotImage : image, kSlotFormat);
}

void PrincessModel::onSkeletonHandEvent(HXSkeletonAnimation*, const std::string&, float, int intValue,
                                        const std::string& slot, int) {
    if (intValue != 1 || slot.empty()) return;
    const int gloves = MakeupUtils::getSelectedItem(makeup_gloves);
    // Without first-slot gloves there is nothing to follow the hands.
    if (gloves < 0 || gloves > kLastFirstSlotGloves) return;
    // Clears all five pose slots before filling one, so that the glove of the previous hand pose
    // does not stay visible beside the new one.
    for (const char* pose : {"glove03", "glove07", "glove08", "glove09", "glove010"}) m_skeleton->clearSlotTexture(pose);
    // The item number is one above the index: gloves 2 on slot "glove07" load
    // "game/02_main/makeup/clothes/glove07/003.png".
    setSlotTexture(slot, "game/02_main/makeup/clothes/" + slot + "/" + HXUtils::stringAddInt("", gloves + 1, 3) + ".png");
}

// ---- the random animations

void PrincessModel::playNormalSkeletonAniTimer() {
    m_normalAniOn = true;
    schedule(ENG_SCHEDULE(PrincessModel::startPlayNormalSkeletonTimer), kNormalAniSeconds);
}

void PrincessModel::stopPlayNormalSkeletonAni() {
    // Without clearing the flag, a salute that ends later would start the timer again.
    m_normalAniOn = false;
    unschedule(ENG_SCHEDULE(PrincessModel::startPlayNormalSkeletonTimer));
}

void PrincessModel::startPlayNormalSkeletonTimer(float) {
    // A busy action track only skips this tick; the timer keeps running and tries again 5 s later.
    if (!m_skeleton->getPlayingAnimationName(kActionTrack).empty()) return;
    const float x = eng::worldPositionOf(this).x;
    // Stays quiet unless her centre is at least 5 points inside the visible area: for a width of
    // 1000, x from 5 to just below 995.
    if (x < 5 || x >= visibleWidth() - 5) return;
    // Starts from the last index so that the loop draws at least once and never repeats an
    // animation back to back. The initial -1 accepts any first draw.
    int index = m_lastNormalIndex;
    while (index == m_lastNormalIndex) index = HXUtils::randomInt(static_cast<int>(kNormalAnis.size()));
    m_lastNormalIndex = index;
    playNormalAniAndSound(kNormalAnis[static_cast<size_t>(index)].animation, false, kActionTrack);
}

void PrincessModel::playNormalAniAndSound(const std::string& name, bool loop, int track) {
    m_skeleton->playAnimation(name, loop, track);
    // A name outside the table still plays, but without a voice, and m_normalVoice keeps its
    // earlier value.
    for (const NormalAni& normal : kNormalAnis) {
        if (name != normal.animation) continue;
        Common::sound.play(normal.voice);
        m_normalVoice = normal.voice;
    }
    // onSkeletonCompleted starts the timer again, which requires this animation to run on
    // kActionTrack.
    if (name == "aniIdle2") unschedule(ENG_SCHEDULE(PrincessModel::startPlayNormalSkeletonTimer));
}

void PrincessModel::stopPlayNormalSkeletonSound() {
    // The controller knows only timed sounds as playing; the voice started
    // last is the one a salute may cut.
    if (m_normalVoice.empty()) return;
    Common::sound.stop(m_normalVoice);
    m_normalVoice.clear();
}

void PrincessModel::guestComeInNotification(eng::Ref*) {
    // m_normalAniOn stays as it was, so the end of the salute can bring the timer back.
    unschedule(ENG_SCHEDULE(PrincessModel::startPlayNormalSkeletonTimer));
    stopPlayNormalSkeletonSound();
    m_skeleton->playAnimation("aniSalute", false, kActionTrack);
}

void PrincessModel::onSkeletonCompleted(HXSkeletonAnimation* node, int track) {
    if (track != kActionTrack) return;
    const std::string name = node->getAnimationName(track);
    // Only while the owner has the random animations switched on.
    if ((name == "aniSalute" || name == "aniIdle2") && m_normalAniOn) {
        // These two animations are the ones that stop the timer when they start; after the others
        // it is still running.
        schedule(ENG_SCHEDULE(PrincessModel::startPlayNormalSkeletonTimer), kNormalAniSeconds);
    }
}

// ---- taps

void PrincessModel::onClickSkeleton(eng::Node* node, eng::Touch*) {
    if (HXBase* tapped = HXBase::convertToHXBase(node)) tapped->setEnabled(false, true);
    // The jump is prepared before the notification and the callback go out, so that their
    // receivers find it in place.
    prepareJumpFromRoom(kDressUpSceneId);
    GameManager::sharedGameManager()->intoClickModel(m_uniqueId.c_str());
    eng::NotificationCenter::shared().postNotification(RoomNotification::kGotoMinGame);
    doEventTipsCallBack();
}

// Passing the skeleton makes a bubble tap disable it just as a direct tap does. The touch may be
// null because onClickSkeleton does not use it.
void PrincessModel::onClickModelTips() { onClickSkeleton(m_skeleton, nullptr); }
