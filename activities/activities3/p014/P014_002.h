#pragma once

#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXSprite;

// The second stage of the coffee activity: the stove under the kettle. The
// switch ("switch_on") turns the heating on; the gauge's needle ("hand")
// then turns by 41, 81 and 35 degrees in 2, 4 and 2 s, through three phases
// of growing fire (particles at the markers under the kettle, "fire") and
// steam (at the markers over it, "stream"). The switch pressed again while
// the needle's turn lies in the good zone (41 up to 122 degrees) ends the
// stage, and the brewing stage P014_003 fades in; pressed earlier or later,
// or left until the needle runs out at 8 s, the kettle resets: fire, steam
// and heating sounds off, the needle back in 0.5 s with the switch inert
// meanwhile, then a pointer pulsing at the switch until it is pressed.
//
// State: heating or not, failed once or not, the idle timer of the pointer
// hint (3 s before the first hint, 5 s after); the needle's turn is its
// rotation less its start rotation. Particles this stage adds carry the tag
// 1000 in their layer. The pointer is the stage's own child; every other
// node belongs to the layout.
class P014_002 : public PBase {
public:
    // The needle's zones by its turn in degrees.
    static constexpr int kTooEarly = 0;
    static constexpr int kGoodZone = 1;
    static constexpr int kTooLate = 2;
    static constexpr float kGoodZoneFrom = 41;
    static constexpr float kGoodZoneTo = 122;

    static constexpr float kNeedleStart = -82;
    static constexpr float kPhase1Turn = 41;
    static constexpr float kPhase1Seconds = 2;
    static constexpr float kPhase2Turn = 81;
    static constexpr float kPhase2Seconds = 4;
    static constexpr float kPhase3Turn = 35;
    static constexpr float kPhase3Seconds = 2;
    static constexpr float kNeedleBackSeconds = 0.5f;

    static constexpr int kLayoutZOrder = 3;
    static constexpr int kArrowZOrder = 5;
    static constexpr int kParticleTag = 1000;
    static constexpr int kParticleZOrder = 100;
    static constexpr float kFirstTipSeconds = 3;
    static constexpr float kTipSeconds = 5;
    static constexpr float kNextStageDelay = 1.5f;
    static constexpr float kNextStageFade = 0.5f;

    // The stage in a scene of its own, as the grinding stage hands over to it.
    static eng::Scene* scene();

    // The zone of a turn of the needle.
    static int checkNeedleProgress(float turn);

    P014_002();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The idle timer of the pointer hint.
    void update(float dt) override;
    bool isSetToShowAds() override { return true; }
    void gotoNextGameScene() override;

    void onStartGame();
    void onSwitchClick(eng::Node* node, eng::Touch* touch);
    void onEnterBoilingPhase1();
    void onEnterBoilingPhase2();
    void onEnterBoilingPhase3();
    // A stop outside the good zone, or the needle run out.
    void onResetGame();
    void onFinishGame();
    // The layer's particles replaced by one of the file at each of its markers.
    void onPlayKettleParticle(eng::Node* layer, const char* particleFile);
    void onRemoveKettleParticle(eng::Node* layer);

    void resetTipTiming();
    void showTips();
    void hideTips();

    // The needle's turn from its start, in degrees.
    float needleTurn() const;
    bool isHeating() const { return m_heating; }
    bool hasFailedOnce() const { return m_failedOnce != 0; }
    bool isTipsOn() const { return m_tipsOn; }
    bool hasShownTip() const { return m_tipShown != 0; }
    HXSprite* getArrow() const { return m_arrow.get(); }

private:
    void initDisplay();
    void initItemEvents();
    void switchOn();
    void switchOff();
    // Every heating sound of the three phases, whichever still plays.
    static void stopHeatingSounds();

    bool m_tipsOn = false;
    float m_idleTime = 0;
    int m_tipShown = 0;
    eng::WeakRef<HXSprite> m_arrow;
    int m_failedOnce = 0;
    bool m_heating = false;
};
