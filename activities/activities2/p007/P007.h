#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class Scene;
}  // namespace eng
class HandleLayer;
class HXSprite;

// The first stage of the macaron activity (scene id 7), reached from a
// guest's wish or from a cake rack: six baked shells lie on a tray and the
// player lifts them into the bowl with the turner (HandleLayer), whose
// panel slides into view 1.5 s after the stage is entered. When all six are
// in the bowl the step-end effect plays and the piping stage P007001 fades
// in over 1 s. The activity's result is recorded by its last stage only.
// Stands on the scene base and its layout layer; the turner calls it back
// for the hints, the sounds and the end.
class P007 : public PBase {
public:
    static constexpr int kShellCount = 6;
    static constexpr float kPanelDelay = 1.5f;
    static constexpr float kPanelSlideSeconds = 0.3f;
    static constexpr float kNextStageFade = 1.0f;
    static constexpr float kTipSpeed = 300;
    static constexpr int kLayoutZOrder = 3;

    // The stage in a scene of its own, as the scene manager builds it for id 7.
    static eng::Scene* scene();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool isSetToShowAds() override { return true; }
    void gotoNextGameScene() override;

    void onPushMacaronVector();
    void onReplaceTool();
    void onPlayStartGameSound();
    void onReplaceScene();

    // ---- the turner's callbacks
    void onGotoNextScene();
    void doRunTipsCallBack(eng::Node* finger, const eng::Point& from, const eng::Point& to);
    void doHideTipsCallBack(eng::Node* finger);

    // "macaron01" .. "macaron03", then "macaron01_u" .. "macaron03_u": the
    // layout name of shell `index` (0 to 5).
    static std::string shellName(int index);
    const std::vector<eng::WeakRef<HXSprite>>& getShells() const { return shells; }
    HandleLayer* getHandleLayer() const { return m_handle.get(); }

private:
    std::vector<eng::WeakRef<HXSprite>> shells;
    eng::WeakRef<HandleLayer> m_handle;
};
