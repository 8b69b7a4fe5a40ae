/*
 * Builds the sample scene from a single layer. init() sets up everything at once, placing several
 * items by their distance from the right edge of the visible area, and starts animations that then
 * run by themselves. A picture, particle system, skeleton or label that cannot be made is skipped
 * and the rest still shows. Afterwards the key handlers act on the caption and the Java side.
 */
#include "host/sample/SampleScene.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/JavaSide.h"
#include "engine/skeleton/SkeletonAnimationNode.h"
#include "engine/sprites/Sprite.h"
#include "host/sample/DraggableSprite.h"

namespace host {
namespace {

// The Java side's action for quitting.
constexpr int kActionQuit = 16;

eng::Sprite* addSprite(eng::Node* parent, const char* picture, float x, float y) {
    eng::Sprite* sprite = eng::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

eng::Scene* SampleScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    // When the layer cannot be built the caller still gets a scene, only an empty one.
    if (SampleScene* layer = SampleScene::create()) scene->addChild(layer);
    return scene;
}

SampleScene* SampleScene::create() {
    auto* layer = new SampleScene();
    if (!layer->init()) {
        // Not yet autoreleased, so a failed layer is deleted directly. On success the caller must
        // add the layer to a parent to keep it.
        delete layer;
        return nullptr;
    }
    return static_cast<SampleScene*>(layer->autorelease());
}

bool SampleScene::init() {
    if (!Layer::init()) return false;
    const eng::Size size = eng::Director::shared()->getVisibleSize();
    addChild(eng::LayerColor::create({120, 190, 235, 255}, size.width, size.height), -10);
    addChild(eng::LayerColor::create({235, 225, 200, 255}, size.width, 160), -9);

    if (eng::Sprite* star = addSprite(this, "sample/star.png", size.width - 160, 620)) {
        star->runAction(eng::RepeatForever::create(eng::RotateBy::create(4, 360)));
    }
    if (eng::Sprite* heart = addSprite(this, "sample/heart.png", size.width - 320, 620)) {
        // Ending at scale 1.0 lets each 1.2 s beat begin where the last one stopped.
        heart->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(0.6f, 1.2f), eng::ScaleTo::create(0.6f, 1.0f)})));
    }
    addSprite(this, "sample/cup.png", size.width - 240, 140);
    if (eng::ParticleSystem* steam = eng::ParticleSystem::create("sample/steam.plist")) {
        // 10 points left of the cup and 45 above it, so the two have to be moved together.
        steam->setPosition(size.width - 250, 185);
        addChild(steam);
    }

    if (eng::SkeletonAnimationNode* flag =
            eng::SkeletonAnimationNode::createWithFile("sample/flag.json", "sample/flag.atlas")) {
        flag->setPosition(90, 160);
        flag->setScale(2);
        flag->setAnimation(0, "wave", true);
        addChild(flag);
    }

    if (eng::LabelTTF* caption = eng::LabelTTF::create("Drag the cupcake", "Arial", 36)) {
        caption->setPosition(size.width / 2, size.height - 60);
        caption->setColor({60, 60, 120});
        addChild(caption);
        // A plain pointer: the child list keeps the caption alive. It stays null without a
        // caption, which keyMenuClicked() checks.
        m_caption = caption;
    }

    if (DraggableSprite* cupcake = DraggableSprite::create("sample/cupcake.png", "sample/drop.wav")) {
        cupcake->setPosition(kDraggableX, kDraggableY);
        addChild(cupcake, 10);
    }
    // Without this the two key handlers below would not be called.
    setKeypadEnabled(true);
    return true;
}

void SampleScene::keyBackClicked() { eng::JavaSide::current().cpp_actionvoid(kActionQuit, ""); }

void SampleScene::keyMenuClicked() {
    if (m_caption) m_caption->setVisible(!m_caption->isVisible());
}

}  // namespace host
