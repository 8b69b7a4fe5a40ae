#pragma once

#include "shell/dialogs/TipDialog.h"

// The question an activity asks when the player leaves it while making a
// guest's treat, laid out from "game/json/back.json": "close" stays in the
// activity (the close callback runs 0.5 s later), "001" leaves with the
// guest still waiting and "002" leaves with the guest going away sadly
// (the OK callback runs 1 s later, once). From 0.5 s after show() the back
// key acts as "close". The first answer disables the whole dialog.
class BackBtnTipDialog : public TipDialog {
public:
    static constexpr const char* kLayout = "game/json/back.json";
    static constexpr float kOkCallbackDelay = 1.0f;

    // Null when the layout cannot be loaded.
    static BackBtnTipDialog* create();
    void initButtonEvent() override;
    void show(eng::Node* parent, int zOrder) override;

    void onPushCallBackIntoStack();
    void onClickTipBackWithGooglePlay();
    void onClickOk(eng::Node* node, eng::Touch* touch);

private:
    BackBtnTipDialog() = default;
};
