// The cupcake scene's frame (see P010.h): set-up, sounds and skeleton
// queues, the per-frame mixing, the step switch with its layout swaps and
// the two hint slots. Stands on the TZ scene base, its hints and queues, the
// keyed sound controller and the scene manager, which builds the scene for
// the room's wish "P010" and for a cake rack that drew it.
#include "activities/activities2/p010/P010.h"

#include "shell/common/Common.h"
#include "shell/hints/TZFingerTips.h"
#include "shell/hints/TZTips.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kBowlLayout = "game/json/p010.json";
constexpr const char* kStartSound = "P010:0008";
// Played at the oven, from the scones' group.
constexpr const char* kOvenStreamSound = "P008:0016";
constexpr float kStartSoundDelay = 0.1f;
constexpr int kStartSoundCall = 1;
constexpr float kFingerWait = 0.8f;
constexpr float kFingerMove = 0.5f;
constexpr float kPulseSeconds = 5;

// The skeleton queues of step 100: name, files without extension, the layout node.
struct Queue {
    const char* name;
    const char* data;
    const char* node;
};
constexpr Queue kQueues[] = {
    {"egg", "game/skeleton/P009/egg/egg", "stuff0"},
    {"flour", "game/skeleton/P009/flour/flour", "stuff4"},
    {"oil", "game/skeleton/P010/oilcan/oilcan", "stuff5"},
    {"sugar", "game/skeleton/P008/powderandsoda", "stuff6"},
    {"beater", "game/skeleton/P009/beater/beater", "stuff7"},
};

const bool kRegistered = SceneManager::registerScene(SceneId::kCupcake, P010::scene);

}  // namespace

eng::Scene* P010::scene() { return sceneWithLayer<P010>(); }

P010::P010() = default;

bool P010::init() {
    if (!initWithJsonLayerPath(kBowlLayout)) return false;
    if (!jsonLayer || !layoutHas({"bowl01", "stuff0", "stuff1", "stuff2", "stuff3", "stuff4", "stuff5", "stuff6",
                                  "stuff7", "suger_bowl", "beater", "beater_e", "finger", "material100",
                                  "material101", "material102", "material103", "material104"})) {
        return false;
    }
    toStepOne();
    callAfter(kStartSoundDelay, ENG_CALLFUNC(P010::playRandomSoundsWhenMiniGameStart), kStartSoundCall);
    return true;
}

void P010::loadSounds() {
    for (const char* group : {"P010", "P009", "Common"}) Common::sound.preload(group);
    Common::sound.preloadOne(kOvenStreamSound);
}

void P010::initSkAnimation() {
    for (const Queue& queue : kQueues) {
        const std::string data(queue.data);
        createSkeletonAnimation((data + ".json").c_str(), (data + ".atlas").c_str(), queue.name, queue.node);
    }
}

void P010::playRandomSoundsWhenMiniGameStart() { Common::sound.play(kStartSound); }

void P010::update(float) {
    if (HXSprite* beater = mixingBeater.get()) playBeaterAnimation(beater);
}

void P010::gotoNextGameScene() {
    if (step == kStepBowl) toStepTwo();
    else if (step == kStepCups) toStepThr();
}

void P010::onExit() {
    stopBeaterSound();
    stopSound(flourSound);
    stopSound(oilSound);
    TZBase::onExit();
}

bool P010::swapLayout(const char* path, std::initializer_list<std::string_view> names) {
    destroyPulseTips();
    destoryFingerTips();
    if (HXLayerJson* earlier = jsonLayer.get()) earlier->removeFromParentAndCleanup(true);
    initSceneLayerJson(path);
    if (!jsonLayer || !layoutHas(names)) {
        showNextStage(nullptr, 0);
        return false;
    }
    beginStepInScene();
    initButton();
    return true;
}

void P010::stopSound(unsigned& effect) {
    if (effect != HXUtils::kNoEffect) HXUtils::stopEffect(effect);
    effect = HXUtils::kNoEffect;
}

void P010::stopBeaterSound() { stopSound(m_beaterSound); }

void P010::creatFingerTips(const eng::Point& offset, float delay) {
    destoryFingerTips();
    TZFingerTips* tips = TZFingerTips::createWithFinger(layoutNode("finger"));
    if (!tips) return;
    setTipSlot(kFingerSlot, tips);
    tips->setInfoForMoveLine(offset, kFingerWait, kFingerMove);
    tips->scheduleTipsInDelay(delay, 0);
}

void P010::destoryFingerTips() { setTipSlot(kFingerSlot, nullptr); }

void P010::createPulseTips(eng::Node* node) {
    destroyPulseTips();
    TZTips* tips = TZTips::createWithTipTarget(node);
    if (!tips) return;
    setTipSlot(kPulseSlot, tips);
    tips->scheduleTipsInDelay(kPulseSeconds, kPulseSeconds);
}

void P010::destroyPulseTips() { setTipSlot(kPulseSlot, nullptr); }
