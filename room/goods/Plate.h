#pragma once

#include <string>

#include "room/goods/GoodsBase.h"
#include "shell/save/PlateState.h"

// One of the six places of the tea table, in front of the chair of the same
// number. Its saved state (the save data's plate value) says what it shows
// and where a tap leads: 0 hidden, a transparent but tappable place (the
// table setting "P003"); 1 a clean plate (a tap does nothing); 2 a dirty
// plate (the washing-up "P004"). A shown plate may carry a served guest's
// treat: the player pushes it up to the guest (an upward drag of more than
// 15 points), or it goes by itself 10 s after its finger hint starts, and it
// posts "modelEatFood" with itself when it arrives.
//
// What the owner gives it: its saved position (its place on the table), the
// treat (tag 3232, a child of the plate) and the dish beside it (tag 3233, a
// child of the plate's parent).
class Plate : public GoodsBase {
public:
    static constexpr int kServedItemTag = 3232;
    static constexpr int kDishTag = 3233;
    static constexpr int kHidden = PlateState::kHidden, kShown = PlateState::kShown, kDirty = PlateState::kDirty;

    // A plate from the placeholder's image; null when the image cannot be
    // loaded.
    static Plate* create(const std::string& file, int plateNo);
    Plate() = default;
    // Whether the save data holds the plate as dirty; a value that cannot be
    // read counts as not dirty.
    static bool isDirtyInSave(int plateNo);

    // Reads the saved state and takes its look and activity; a failed read
    // leaves the look and counts as hidden.
    void resetPlate();
    // Writes the state, then resetPlate().
    void changeState(int state);
    // Shown; `pushable`: the plate may be pushed to its guest.
    void gotoShowState(bool pushable);
    void gotoDirtyState();
    void gotoHideState();
    int getPlateNo() const { return m_plateNo; }
    int getPlateState() const { return m_plateState; }
    // The plate carries the treat of the guest of that model number.
    void setHaveFoodModelNo(int modelNo);
    // Starts serving the treat: the plate waits 300 points below its place,
    // the finger hint starts after 4 s, and the plate goes by itself after
    // 10 s.
    void showFingerTip();
    // The push to the guest; once.
    void doMovePlateToModel();

    void onClickGoodsItem(eng::Node* node, eng::Touch* touch) override;

private:
    void initEvent(int plateNo);
    void playFingerAction(eng::Node* finger);
    bool onPlateWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onMoveFoodIntoModelTimer(float);
    void playMoveHaveFoodPlateSound();
    void onMoveSavePosCallBack(eng::Node* node);

    int m_plateNo = -1;
    int m_plateState = kHidden;
    int m_foodModelNo = -1;
    eng::WeakRef<HXSprite> m_finger;
};
