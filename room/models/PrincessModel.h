#pragma once

#include <string>

#include "room/models/ModelBase.h"

// The princess (model 1): in the room, where a tap leads to the dress-up
// scene, and in the dress-up scene, where the player dresses her. She wears
// the outfit of the save data, slot by slot from the outfit table, and her
// hair as a skin; the gloves follow her hand poses through the "glove"
// events of her animations. She salutes every guest that arrives
// ("guestmovein"), and while her owner has switched them on
// (playNormalSkeletonAniTimer) she plays a random animation with its voice
// every 5 s when nothing else plays.
//
// A tap posts "gotoMinGame", prepares the jump to the dress-up scene and
// runs the tips callback.
class PrincessModel : public ModelBase {
public:
    static PrincessModel* create();
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Puts the saved outfit on; `animateHair` plays the hair animation.
    void restoreStatusFromDB(bool animateHair);
    // One piece by item index; `animate` plays the piece's animation.
    void changeAccessoryOnSkeleton(int index, bool animate);
    void changeCrownOnSkeleton(int index, bool animate);
    void changeDressOnSkeleton(int index, bool animate);
    // Indexes 0 to 4 dress the first gloves slot, above 4 the second.
    void changeGlovesOnSkeleton(int index, bool animate);
    // `restore`: the set-up pose and the whole saved outfit again.
    void changeHairOnSkeleton(int index, bool animate, bool restore);
    void removeGlovesOnSkeleton(int index);
    // The image on the slot; an empty name shows "base/none.png".
    void setSlotTexture(const std::string& slotName, const std::string& image);

    // Switches the random animations on (every 5 s) and off.
    void playNormalSkeletonAniTimer();
    void stopPlayNormalSkeletonAni();
    void playNormalAniAndSound(const std::string& name, bool loop, int track);

    void onSkeletonCompleted(HXSkeletonAnimation* node, int track) override;
    void onClickSkeleton(eng::Node* node, eng::Touch* touch) override;
    void onClickModelTips() override;

private:
    PrincessModel() : ModelBase(1) {}
    void changePieceOnSkeleton(int type, int index, bool animate);
    void playPrincessIdleAni();
    void startPlayNormalSkeletonTimer(float);
    void stopPlayNormalSkeletonSound();
    void guestComeInNotification(eng::Ref*);
    void onSkeletonHandEvent(HXSkeletonAnimation* node, const std::string& name, float floatValue, int intValue,
                             const std::string& stringValue, int track);

    int m_lastNormalIndex = -1;
    // The owner wants the random animations.
    bool m_normalAniOn = false;
    // The voice of the last random animation.
    std::string m_normalVoice;
};
