#pragma once

#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXSprite;

// The oven, the last stage of the scone activity (scene id 8): the scones
// stand in the closed oven and a finger shows the start button, 3 s after
// the fade-in and 3 s after each showing. The two other buttons only click
// and show the finger at once. The start button lights the oven and turns
// the dial half a turn twice, each half turn browning the scones one step
// (a picture fading in by 4 every 0.02 s); 2 s later the door opens with
// steam, and 2 s after that the activity is complete, with no result node
// (the scene base records the scones for the guest or the cake rack).
//
// `started` is the stage's one state: before it the finger comes back, after
// it no tip shows and the start button takes no more clicks. Stands on the
// scene base, its layout layer and the keyed sound controller; built by the
// dough stage's hand-over.
class P008_003 : public PBase {
public:
    static constexpr const char* kLayout = "game/json/p008_004.json";
    static constexpr const char* kSteam = "particles/08 oven_stream.plist";
    static constexpr int kStartButton = 2;
    static constexpr float kTipDelay = 3;
    static constexpr float kHalfTurnSeconds = 1.5f;
    // After the second half turn, until the door opens.
    static constexpr float kBakedWait = 2;
    static constexpr float kDoorSoundDelay = 0.5f;
    static constexpr float kCompletionDelay = 1.5f;
    static constexpr float kBrowningTick = 0.02f;
    static constexpr int kBrowningStep = 4;
    // From the start button to the completion.
    static constexpr float kBakingSeconds = 2 * kHalfTurnSeconds + kBakedWait + kDoorSoundDelay + kCompletionDelay;

    // The stage in a scene of its own, as the dough stage hands over to it.
    static eng::Scene* scene();

    bool init() override;
    void initClock();
    void initEvent(HXSprite* button, int tag);
    // The banner is hidden here and again once the fade-in has ended.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // ---- the finger on the start button
    // The next tip 3 s from now, replacing a pending one.
    void onBeginStartTipsTimer();
    void onShowTipsTimer();

    // ---- the buttons and the baking
    void onClickButton(eng::Node* node, eng::Touch* touch);
    void onTimeSpriteHalf();
    void onTimeSpriteHalfTimer(float dt);
    void onTimeSpriteHalfEnded();
    void onTimeSpriteHalfEndedTimer(float dt);
    void onTimeSpriteEnded();
    void onDoorOpenEnd();
    void setGameCompleted();

    bool isStarted() const { return started; }
    HXSprite* getFinger() const { return finger.get(); }
    HXSprite* getDial() const { return dial.get(); }

private:
    // Raises the picture's opacity by one browning step; false once it is full.
    bool brown(const char* picture);

    bool started = false;
    eng::WeakRef<HXSprite> dial;
    eng::WeakRef<HXSprite> finger;
};
