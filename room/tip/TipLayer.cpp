// The idea bubble over the scene table, the scene manager and the toolkit's
// touchable sprites.
#include "room/tip/TipLayer.h"

#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/SceneTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "room/tip/RoomSceneJump.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Turns one scene record into a tappable bubble and a tap into a prepared jump. init looks up the
// record, keeps its scene id and stacks the wish picture over the bubble; the pop and the wobble
// run on the layer itself, so both pictures move together. The tap reads the stored id, sets the
// scene manager's ids and only then calls the handler given to setOnTipsTouchAble.
constexpr int kBubbleTouchPriority = -60;
// Each turn of the wobble, in degrees; they add up to nothing.
constexpr float kWobbleTurns[] = {-5, 5, 5, -5, -5, 5, 5, -5};

}  // namespace

TipLayer* TipLayer::create(const std::string& key) {
    auto* tip = new TipLayer();
    return eng::autoreleasedIfInit(tip, tip->init(key));
}

bool TipLayer::init(const std::string& key) {
    if (!HXLayer::init()) return false;
    const SceneTemplate* scene = ConfigDataTemplate<SceneTemplate>::find(key);
    if (!scene) eng::logPrint(eng::LogPriority::Error, "TipLayer", "no scene record \"%s\"", key.c_str());
    // -1 marks a bubble without a destination; onClickItem tests for it before it touches the
    // scene manager.
    m_sceneId = scene ? scene->sceneId : -1;

    HXSprite* bubble = HXSprite::create(kBubbleImage);
    if (!bubble) {
        eng::logPrint(eng::LogPriority::Error, "TipLayer", "no bubble picture %s", kBubbleImage);
        return true;
    }
    const eng::Size size = bubble->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.648f, 0});
    setIgnoreAnchorPointForPosition(false);
    saveCurrentRotate();
    const eng::Point centre(size.width * 0.5f, size.height * 0.5f);

    bubble->setPosition(centre);
    bubble->clickAble = true;
    bubble->touchPriority = kBubbleTouchPriority;
    bubble->swallowsTouches = true;
    bubble->setOnClick(this, HX_TOUCH_HANDLER(TipLayer::onClickItem));
    addChild(bubble, 1);

    // A record without a wish picture is accepted silently; only a named picture that fails to
    // load is logged.
    if (!scene || scene->tipImage.empty()) return true;
    if (HXSprite* picture = HXSprite::create(scene->tipImage)) {
        picture->setPosition(centre);
        addChild(picture, 2);
    } else {
        eng::logPrint(eng::LogPriority::Error, "TipLayer", "no wish picture %s", scene->tipImage.c_str());
    }
    return true;
}

void TipLayer::setOnTipsTouchAble(eng::Ref* target, eng::SelCallFunc callback) {
    m_target = target;
    m_callback = callback;
}

void TipLayer::beginPlayAniAction(float delay) {
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::CallFunc::create(this, ENG_CALLFUNC(TipLayer::onPlayAniAction))}));
}

void TipLayer::onPlayAniAction() {
    // Drawn once, so each bubble keeps a wait of its own.
    std::vector<eng::FiniteTimeAction*> steps{eng::DelayTime::create(1.2f + HXUtils::randomInt(200) * 0.01f)};
    for (float turn : kWobbleTurns) steps.push_back(eng::RotateBy::create(0.1f, turn));
    steps.push_back(eng::DelayTime::create(2.0f));
    runAction(eng::RepeatForever::create(eng::Sequence::create(steps)));
}

void TipLayer::onShowTipsAni() {
    // The scales are absolute, so the pop ends at 1.0 whatever scale it starts from.
    runAction(eng::Sequence::create({eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(0.3f, 1.0f)}));
}

void TipLayer::onClickItem(eng::Node* node, eng::Touch*) {
    // Disabled before the id check, so a second tap cannot repeat the jump.
    if (HXBase* tapped = convertToHXBase(node)) tapped->setEnabled(false, true);
    if (m_sceneId == -1) return;
    prepareJumpFromRoom(m_sceneId);
    eng::Ref* target = m_target.get();
    if (target && m_callback) (target->*m_callback)();
}
