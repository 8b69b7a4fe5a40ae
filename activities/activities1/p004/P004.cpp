// The clearing scene's frame (see P004.h): set-up, the check of the layout,
// the hint slots, the idle pulse and the ticks. Registers the scene with the
// scene manager for the room's dirty plates ("P004").
#include "activities/activities1/p004/P004.h"

#include <map>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/hints/TZTips.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Builds the clearing scene and holds the pieces its steps share. The scene manager gets the
// factory at program start; init then loads the layout, refuses to go on unless the nodes and the
// tableware counts are right, and only then enters the first step. From there the steps use the
// helpers here for hint pulses, retiring tools, sparkles, ticks and sounds limited in time. The
// step number decides which node the idle pulse looks at.
constexpr const char* kTag = "P004";
constexpr float kVoiceDelay = 3.0f;

// Registration is a side effect of initialising this constant, so it happens while the program
// loads, without a call from elsewhere.
const bool kRegistered = SceneManager::registerScene(SceneId::kClearing, P004::scene);

}  // namespace

eng::Scene* P004::scene() { return sceneWithLayer<P004>(); }

bool P004::init() {
    // The check runs only on a loaded layout, and a failure of either ends init before a step or
    // timer starts.
    if (!initWithJsonLayerPath(kLayout) || !checkLayout()) return false;
    toStepOne();
    callAfter(kVoiceDelay, ENG_CALLFUNC(P004::inToMiniGameSounds), kVoiceCall);
    return true;
}

void P004::initSkAnimation() {
    createSkeletonAnimation("game/skeleton/P004/perfume.json", "game/skeleton/P004/perfume.atlas", "perfume", nullptr);
}

void P004::loadSounds() { Common::sound.preload("P004"); }

void P004::inToMiniGameSounds() { Common::sound.play("P004:0013"); }

bool P004::checkLayout() const {
    if (!jsonLayer) return false;
    bool whole = true;
    for (int set = 0; set < kSetCount; ++set) {
        // The lookup stands left of && so that it runs even after an earlier failure; the other
        // way round, the first missing node would hide the rest.
        whole = layoutLayer(HXUtils::stringAddInt("tableware", set, 1)) && whole;
        whole = layoutSprite(HXUtils::stringAddInt("plate_tableware", set, 1)) && whole;
    }
    for (const char* name : {"anrrow0", "anrrow1", "hand_pos", "dustbin", "dustbin_pos", "finger", "plateClean", "foam",
                             "foam_pos", "foam_pos_2", "foam_shadow", "rag", "perfume", "perfume_pos", "hand"}) {
        whole = layoutSprite(name) && whole;
    }
    whole = layoutLayer("rubbish") && whole;
    whole = layoutSkeleton("scour") && whole;
    whole = layoutHas({"checkRight0", "checkRight1", "checkRight2", "dirty", "bounder_pos0", "bounder_pos2"}) && whole;
    // Here the loop does stop at the first failure: checkSetMatchesRack uses the set and its rack
    // without a null check, so it may run only once all lookups have succeeded.
    for (int set = 0; whole && set < kSetCount; ++set) whole = checkSetMatchesRack(set) && whole;
    return whole;
}

// Every item must have a slot of its tag and every slot an item, or the
// rack could never be filled.
bool P004::checkSetMatchesRack(int set) const {
    const HXLayer* items = layoutLayer(HXUtils::stringAddInt("tableware", set, 1));
    const HXSprite* rack = layoutSprite(HXUtils::stringAddInt("plate_tableware", set, 1));
    // For each tag, the items minus the slots. Two items and one slot of tag 5 leave 1, an item
    // without a place; one item and two slots leave -1.
    std::map<int, int> balance;
    for (eng::Node* item : items->getChildren()) {
        if (!dynamic_cast<HXSprite*>(item)) {
            eng::logPrint(eng::LogPriority::Error, kTag, "tableware%d holds a node that is no picture", set);
            return false;
        }
        ++balance[item->getTag()];
    }
    // The rack is two levels deep, pages and then slots, and the count runs over all pages
    // together, so it does not matter which page holds a slot.
    for (eng::Node* page : rack->getChildren()) {
        for (eng::Node* slot : page->getChildren()) {
            if (!dynamic_cast<HXSprite*>(slot)) {
                eng::logPrint(eng::LogPriority::Error, kTag, "plate_tableware%d holds a slot that is no picture", set);
                return false;
            }
            --balance[slot->getTag()];
        }
    }
    // The map is sorted by tag, so the lowest tag out of balance is the one reported, and the
    // check ends there.
    for (const auto& [tag, surplus] : balance) {
        if (surplus > 0) {
            eng::logPrint(eng::LogPriority::Error, kTag,
                          "tableware%d has %d item(s) of tag %d without a slot in plate_tableware%d", set, surplus, tag,
                          set);
            return false;
        }
        if (surplus < 0) {
            // The surplus is negative here and is negated for the message, so -1 reads as 1 slot.
            eng::logPrint(eng::LogPriority::Error, kTag,
                          "plate_tableware%d has %d slot(s) of tag %d without an item in tableware%d", set, -surplus,
                          tag, set);
            return false;
        }
    }
    return true;
}

// ---- hints

void P004::putTip(int slot, eng::Node* target, float delay, float interval) {
    TZTips* tip = TZTips::createWithTipTarget(target);
    // The slot is set even when no pulse could be made; a null then empties it, just as stopTip
    // does.
    setTipSlot(slot, tip);
    if (tip) tip->scheduleTipsInDelay(delay, interval);
}

void P004::scheduleIdleTip() { schedule(ENG_SCHEDULE(P004::tipLastOne), kIdleTipSeconds); }

void P004::tipLastOne(float) {
    eng::Node* node = layoutSprite("hand_pos");
    // The set is a weak handle, so it can be null; the test below then skips this round and the
    // timer tries again later.
    if (step == kStepRack) node = tablewareSet.get();
    if (step == kStepWashing) node = layoutLayer("rubbish");
    if (!node) return;
    for (eng::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        // The interval 0 asks for a single pulse, as the idle timer itself brings the next one.
        // Only the first visible child gets it, so hidden ones are passed over, and with none
        // visible the hint slot is left as it was.
        putTip(kGeneralTip, child, 0.1f, 0);
        return;
    }
}

// ---- shared pieces of the steps

void P004::retireTool(eng::Node* node) {
    HXBase* tool = HXBase::convertToHXBase(node);
    if (!tool) return;
    // Both the flags and the callbacks are cleared: the flags stop dragging and clicking, and
    // without callbacks no handler of a finished step can be started by this node.
    tool->moveAble = false;
    tool->clickAble = false;
    tool->setOnTouchAble(nullptr, nullptr);
    tool->setOnWillMoveTo(nullptr, nullptr);
    tool->setOnMoving(nullptr, nullptr);
    tool->setOnTouchEnded(nullptr, nullptr);
    tool->setOnClick(nullptr, nullptr);
}

void P004::addSparkles(eng::Node* parent, const char* file, const eng::Point& at, int zOrder) {
    // A null parent is caught before the effect is created, so callers may pass a node that was
    // not found.
    eng::ParticleSystem* sparkles = parent ? eng::ParticleSystem::create(file) : nullptr;
    if (!sparkles) return;
    // The effect removes itself when it has played out, so callers keep no handle to it.
    sparkles->setAutoRemoveOnFinish(true);
    sparkles->setPosition(at);
    parent->addChild(sparkles, zOrder);
}

void P004::playLimited(const char* key, int64_t* last) {
    const int64_t now = HXUtils::millisecond();
    // The stored time moves only when a sound plays, so steady calls still give a sound about once
    // a second. After one at 5000 ms, calls at 5400 and 6000 stay silent and one at 6001 plays.
    if (now - *last <= kSoundGapMs) return;
    Common::sound.play(key);
    *last = now;
}

void P004::checkRight(eng::Node* slot) {
    HXSprite* tick = HXSprite::create("game/03_minigame/P004/right.png");
    if (tick) {
        // The tick becomes a child of the slot and turns with it, so the slot's rotation is
        // cancelled to keep it upright: a slot at 30 degrees gives 330, together a full turn.
        tick->setRotation(360 - slot->getRotation());
        tick->setScale(0.6f);
        // In the slot's own space, so x is its right edge. The sparkles share this parent and can
        // take the tick's position as it is.
        tick->setPosition(slot->getContentSize().width, tick->getContentScaleSize().height / 2);
        slot->addChild(tick);
        addSparkles(slot, "particles/magic.plist", tick->getPosition(), 0);
    }
    // Outside the test, so the sound comes even when the tick's picture cannot be made.
    Common::sound.play("Common:0008");
}

void P004::somethingDoneToCheckRight(std::string_view name) {
    eng::Node* tick = layoutNode(name);
    // Unlike checkRight, a missing tick here means no sparkles and no sound either.
    if (!tick) return;
    tick->setVisible(true);
    // The tick may lie deeper in the layout, while the sparkles are added to the scene itself, so
    // its place is converted through world space.
    addSparkles(this, "particles/magic.plist", convertToNodeSpace(eng::worldPositionOf(tick)), kTipZOrder);
    Common::sound.play("Common:0008");
}
