// The macaron shells into the bowl (see P007.h). Stands on the scene base,
// the turner and the keyed sound controller; the scene manager builds this
// stage for the room's wish "P007" and the cake racks that drew it.
#include "activities/activities2/p007/P007.h"

#include "activities/activities2/p007/HandleLayer.h"
#include "activities/activities2/p007/P007001.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Runs the stage where six shells are moved into a bowl. init loads the layout, refuses to start
// when a needed node is missing, and keeps weak references to the shells. After the entry
// transition the tool panel slides in, and onReplaceTool puts a live HandleLayer in its place,
// handing it the shells, the bowl and its callbacks. From then on the turner drives the stage
// through those callbacks, the last of which starts the step-end effect; gotoNextGameScene opens
// the piping stage.
constexpr const char* kLayout = "game/json/p007.json";

// The room's wish "P007" and the racks that drew it lead here.
const bool kRegistered = SceneManager::registerScene(SceneId::kMacaron, P007::scene);

}  // namespace

eng::Scene* P007::scene() { return sceneWithLayer<P007>(); }

// Index 4 gives number 4 % 3 + 1 = 2 and, not being below 3, the suffix: "macaron02_u".
std::string P007::shellName(int index) {
    const int number = index % 3 + 1;
    return HXUtils::stringAddInt("macaron", number, 2) + (index < 3 ? "" : "_u");
}

bool P007::init() {
    if (!PBase::init()) return false;
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    bool complete = layoutHas({"tool_panel", "toolPos", "bowl02"});
    // The lookup stands before && so that it runs for each shell even after one was missing.
    for (int index = 0; index < kShellCount; ++index) complete = layoutSprite(shellName(index)) && complete;
    if (!complete) return false;
    onPushMacaronVector();
    return true;
}

// Clearing first keeps a second call from doubling the list. The references are weak, so the list
// does not keep the shells alive.
void P007::onPushMacaronVector() {
    shells.clear();
    for (int index = 0; index < kShellCount; ++index) {
        HXSprite* shell = layoutSprite(shellName(index));
        shell->setUserTag(HandleLayer::kFree);
        shells.emplace_back(shell);
    }
}

void P007::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    eng::Node* panel = layoutNode("tool_panel");
    const eng::Node* place = layoutNode("toolPos");
    if (panel && place) {
        // The callback comes last, so the swap takes place with the panel at rest, 1.5 + 0.3 = 1.8
        // s after the transition ends.
        panel->runAction(eng::Sequence::create({eng::DelayTime::create(kPanelDelay),
                                                eng::MoveTo::create(kPanelSlideSeconds, place->getPosition()),
                                                eng::CallFunc::create(this, ENG_CALLFUNC(P007::onReplaceTool))}));
    }
    onPlayCommon0027();
    onPlayStartGameSound();
}

void P007::onPlayStartGameSound() { Common::sound.play("P007:0006"); }

void P007::onReplaceTool() {
    HXLayer* panel = layoutLayer("tool_panel");
    HandleLayer* handle = HandleLayer::create();
    // The stage has no other tool for moving the shells, so it is left rather than kept open
    // without a turner.
    if (!panel || !handle || !jsonLayer) {
        eng::logPrint(eng::LogPriority::Error, "P007", "the turner cannot be made: back to the room");
        goBackWelcomeScene();
        return;
    }
    handle->setPosition(panel->getPosition());
    handle->setFinishedCallBack(this, ENG_CALLFUNC(P007::onGotoNextScene));
    handle->setRunUserTipsCallBack(this, static_cast<HandleLayer::RunTipsHandler>(&P007::doRunTipsCallBack));
    handle->setHideUserTipsCallBack(this, static_cast<HandleLayer::HideTipsHandler>(&P007::doHideTipsCallBack));
    jsonLayer->addChild(handle, panel->getZOrder());
    handle->setPosLayer(panel);
    std::vector<HXSprite*> copy;
    for (const auto& shell : shells) copy.push_back(shell.get());
    handle->setMacaronVector(copy);
    handle->setBowl(layoutSprite("bowl02"));
    handle->onReplaceTurner();
    handle->setSoundCallBacks(ENG_CALLFUNC(PBase::onPlayCommon0002), ENG_CALLFUNC(PBase::onPlayCommon0003),
                              ENG_CALLFUNC(PBase::onPlayCommon0006), ENG_CALLFUNC(PBase::onPlayCommon0028));
    // The panel goes last because the turner's position, its z order and setPosLayer above are all
    // taken from it.
    panel->removeFromParentAndCleanup(true);
    m_handle = handle;
}

void P007::doRunTipsCallBack(eng::Node* finger, const eng::Point& from, const eng::Point& to) {
    showFingerTips(finger, from, to, 1, kTipSpeed);
}

void P007::doHideTipsCallBack(eng::Node* finger) { hideFingerTips(finger); }

void P007::onGotoNextScene() { runAction(eng::CallFunc::create(this, ENG_CALLFUNC(PBase::onPlayMagicParticle))); }

void P007::gotoNextGameScene() { onReplaceScene(); }

void P007::onReplaceScene() { showNextStage(P007001::scene(), kNextStageFade); }
