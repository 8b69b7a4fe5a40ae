#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"
#include "toolkit/touch/HXLayer.h"

class GuestModel;
class HXSkeletonAnimation;
class HXSprite;

// The carriage that brings one guest into the room: design 1 to 3 (the
// layout "game/json/carriage00N.json"), with the passenger's picture. It
// rolls in to x 400 in 4 s, creates its hidden guest, stops, and releases
// the guest to its owner 2.5 s later or at once when tapped (the arrival
// callback, called once). Then the owner takes the guest out and sends the
// carriage back to its saved position, from where it removes itself.
//
// What the owner gives it: a position, its saved position (where back()
// returns), the reserved chair and the arrival callback.
class Carriage : public HXLayer {
public:
    // A carriage, or null when the layer cannot be made. A missing layout is
    // logged and leaves a carriage without pictures that still brings its
    // guest.
    static Carriage* create(int carriageNo, int modelNo);
    virtual bool init(int carriageNo, int modelNo);
    void onEnterTransitionDidFinish() override;

    // Called with the carriage when its guest may leave; the target is held
    // weakly.
    void setMoveEndedCallBack(eng::Ref* target, eng::SelCallFuncN callback);
    void setChairNo(int chairNo) { m_chairNo = chairNo; }
    int getChairNo() const { return m_chairNo; }
    // The guest, from its creation on arrival; null before, or when it could
    // not be made.
    GuestModel* getGuestModel() const { return m_guest.get(); }
    int getCarriageNo() const { return m_carriageNo; }

    // Rolls in.
    void move();
    // The passenger picture goes; the guest has left.
    bool setModelMoveOut();
    // Rolls back to the saved position and removes itself.
    void back();

private:
    Carriage() = default;
    void playWheelAni(HXSkeletonAnimation* wheel);
    void onCreatModel();
    void onCarriageMoveEnded();
    void doEventMoveEndedCallBack();
    void onClickCarSprite(eng::Node* node, eng::Touch* touch);

    eng::WeakRef<eng::Ref> m_target;
    eng::SelCallFuncN m_moveEndedCallback = nullptr;
    int m_carriageNo = 1;
    eng::RefPtr<GuestModel> m_guest;
    int m_chairNo = -1;
    int m_modelNo = 0;
    bool m_movedOut = false;
    bool m_arrived = false;
    // The guest has been handed to the owner; it is handed over once.
    bool m_released = false;
    HXSprite* m_passenger = nullptr;
    HXSkeletonAnimation* m_wheels[2] = {nullptr, nullptr};
};
