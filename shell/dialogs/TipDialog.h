#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "toolkit/layout/HXLayerJson.h"

class RZModalDialog;

// A modal yes/no dialog laid out from a layout file with the buttons "no"
// and "yes". The game shows it with "game/json/heartframe.json" when the
// player lacks hearts: "no" closes it (the close callback runs 0.5 s later);
// "yes" sends the player to earn hearts with a guest's treat (see
// GuestToServe) through the loading curtain and the intermediate scene, as
// a tap in the room does. From 0.5 s after show() the back key closes it as
// "no" does. The first answer disables the whole dialog: later clicks and
// the back key do nothing. It is the base of the back dialog.
class TipDialog : public HXLayerJson {
public:
    static constexpr const char* kHeartFrameLayout = "game/json/heartframe.json";
    static constexpr int kTouchPriority = -100000;
    static constexpr int kButtonTouchPriority = -100005;
    static constexpr float kBackKeyDelay = 0.5f;
    static constexpr float kCloseCallbackDelay = 0.5f;

    // Null when the layout cannot be loaded.
    static TipDialog* create(const char* layoutFile);
    using HXLayerJson::init;
    virtual bool init(const char* layoutFile);
    bool initFromJsonFile(const std::string& file) override;
    virtual void initButtonEvent();
    // Shows the dialog modally on `parent` at the z-order.
    virtual void show(eng::Node* parent, int zOrder);
    virtual void onClickClose(eng::Node* button, eng::Touch* touch);
    virtual void onClickOkButton(eng::Node* button, eng::Touch* touch);
    // The curtain covers the window: on to the intermediate scene.
    virtual void onLoadingPageShowEnded();

    // Each also sets the target both callbacks run on (held weakly).
    void setOnCloseCallBack(eng::Ref* target, eng::SelCallFunc callback);
    void setOnOkCallBack(eng::Ref* target, eng::SelCallFunc callback);
    // Shown in the room, "yes" puts the room's layout where the chosen
    // guest's chair is on screen; the room hands its layout over here
    // (held weakly). Elsewhere nothing is moved.
    void setRoomLayout(eng::Node* layout);

    void onClickBackWithGooglePlay();
    void onDelayPushCallBackIntoStack();
    void doEventClickClose();
    void doEventClickOk();
    bool isAnswered() const { return m_answered; }
    // Closes the dialog as though never asked: neither callback runs, the
    // back key no longer reaches it, a later click does nothing. Nothing
    // once it is answered.
    void dismiss();

    // The room layout's position that brings chair 1 to 6 on screen.
    static eng::Point getSavePointForChair(int chair);

protected:
    TipDialog() = default;
    // Sound, modal shell, the dialog's priority, and `pushBackHandler` 0.5 s later.
    void showModal(eng::Node* parent, int zOrder, eng::SelCallFunc pushBackHandler);
    // True for the first answer only: it closes the modal shell (removed
    // with it when `remove`) and leaves the whole dialog disabled.
    bool takeAnswer(bool close, bool remove);
    RZModalDialog* modalShell() const;
    // Runs the member function on this dialog after the delay.
    void runAfter(float seconds, eng::SelCallFunc callback);

private:
    eng::WeakRef<eng::Ref> m_target;
    eng::SelCallFunc m_closeCallback = nullptr;
    eng::SelCallFunc m_okCallback = nullptr;
    eng::WeakRef<eng::Node> m_roomLayout;
    bool m_answered = false;
};
