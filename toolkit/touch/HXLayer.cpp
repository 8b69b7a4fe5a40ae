/*
 * Runs a container that hands most of its work to the children carrying the touch mix-in: colour,
 * opacity, textures and enabling are passed down, bounds are gathered up. With automatic
 * registration on, entering registers the touch delegates and leaving removes them. Drawing goes
 * through visit, which sets the scissor before the normal drawing and takes it back after. Cloning
 * copies the layer's own properties first, then its children recursively.
 */
#include "toolkit/touch/HXLayer.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "toolkit/utils/HXUtils.h"

const eng::Color3B _colorWHITE = eng::Color3B::white();

HXLayer* HXLayer::create() {
    auto* layer = new HXLayer();
    return eng::autoreleasedIfInit(layer, layer->init());
}

HXLayer::HXLayer() = default;

HXLayer::~HXLayer() = default;

bool HXLayer::init() { return eng::Layer::init(); }

void HXLayer::onEnter() {
    // Runs before registration, so the hook can still change the touch flags that addTouchDelegate
    // reads.
    doOnEnter();
    if (m_autoRegisterTouchDelegate) addTouchDelegate();
    eng::Layer::onEnter();
}

void HXLayer::onExit() {
    doOnExit();
    // The flag should hold the same value as on entering, so that removal matches registration.
    if (m_autoRegisterTouchDelegate) eng::Director::shared()->getTouchDispatcher()->removeDelegate(this);
    eng::Layer::onExit();
}

void HXLayer::addTouchDelegate() {
    eng::TouchDispatcher* dispatcher = eng::Director::shared()->getTouchDispatcher();
    // Both registrations can apply: a layer that can be moved and scaled gets its first finger as
    // a targeted delegate and the touch sets as a standard one.
    if (clickAble || moveAble || touchAble) dispatcher->addTargetedDelegate(this, touchPriority, swallowsTouches);
    if (scaleAble || rotateAble) dispatcher->addStandardDelegate(this, touchPriority);
}

void HXLayer::addChild2(HXBase* child) {
    addChild(child->nodeInstance());
    // A new child can widen the bounds the frame is placed around.
    resetSelectedFramePos();
}

void HXLayer::addChild2(HXBase* child, int zOrder) {
    addChild(child->nodeInstance(), zOrder);
    resetSelectedFramePos();
}

void HXLayer::addChild2(HXBase* child, int zOrder, int tag) {
    addChild(child->nodeInstance(), zOrder, tag);
    resetSelectedFramePos();
}

// ---- passing on to the HX children

void HXLayer::setOpacity2(uint8_t opacity) {
    forEachHXChild([opacity](HXBase* child) { child->setOpacity2(opacity); });
}

void HXLayer::setColor2(const eng::Color3B& color) {
    forEachHXChild([&color](HXBase* child) { child->setColor2(color); });
}

eng::Color3B HXLayer::getColor2() {
    for (eng::Node* child : getChildren()) {
        if (HXBase* hx = convertToHXBase(child)) return hx->getColor2();
    }
    return _colorWHITE;
}

void HXLayer::loadSpriteTextureAddSuffix(const char* suffix, const char* fileName, bool async) {
    forEachHXChild([&](HXBase* child) { child->loadSpriteTextureAddSuffix(suffix, fileName, async); });
}

void HXLayer::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    forEachHXChild([&](HXBase* child) { child->loadSpriteTextureRemoveSuffix(suffix, async); });
}

void HXLayer::loadSpriteTexture(bool async) { spriteTexture(true, async); }

// The async flag has no effect on unloading.
void HXLayer::unloadSpriteTexture() { spriteTexture(false, true); }

void HXLayer::spriteTexture(bool load, bool async) {
    setVisible(load);
    forEachHXChild([load, async](HXBase* child) {
        if (load) {
            child->loadSpriteTexture(async);
        } else {
            child->unloadSpriteTexture();
        }
    });
}

void HXLayer::setEnabled(bool enabled, bool recursive) {
    HXBase::setEnabled(enabled, recursive);
    // Children are called with true, so the setting reaches the whole subtree of HX children.
    if (recursive) forEachHXChild([enabled](HXBase* child) { child->setEnabled(enabled, true); });
}

// ---- measuring

eng::Rect HXLayer::getContentRectInWorld() {
    // The limits start inverted so that the first child replaces them all. Children spanning x 10
    // to 30 and 50 to 80 give a minimum of 10 and a width of 70. Children without the mix-in are
    // not counted.
    float minX = 99999, minY = 99999, maxX = -99999, maxY = -99999;
    bool any = false;
    forEachHXChild([&](HXBase* child) {
        const eng::Rect r = child->getContentRectInWorld();
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
        any = true;
    });
    if (any) return {minX, minY, maxX - minX, maxY - minY};
    return nodeToWorldTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

eng::Rect HXLayer::getContentRectNotTransform() {
    // Goes through world space, so for a rotated layer this is a box around a box and can be
    // larger than the children.
    return worldToNodeTransform().applyToRect(getContentRectInWorld());
}

// Measured in world space, so the scaling of the layer and its ancestors is included.
eng::Size HXLayer::getContentScaleSize() { return getContentRectInWorld().size; }

// ---- clipping

void HXLayer::setClipArea(const eng::Rect& rect, bool inParent) {
    m_clipArea = rect;
    m_clipAreaInParent = inParent;
    m_clipEnabled = true;
}

void HXLayer::visit(eng::Renderer* renderer, const eng::AffineTransform& parentToWorld) {
    if (!m_clipEnabled) {
        eng::Layer::visit(renderer, parentToWorld);
        return;
    }
    // The flag is not read again after drawing, so the scissor is given back even if clipping is
    // switched off meanwhile.
    beforeDraw(renderer, parentToWorld);
    eng::Layer::visit(renderer, parentToWorld);
    afterDraw(renderer);
}

void HXLayer::beforeDraw(eng::Renderer* renderer, const eng::AffineTransform& parentToWorld) {
    // An area in the parent's space stays put when the layer moves; one in the layer's own space
    // moves, scales and turns with it.
    const eng::AffineTransform toWorld =
        m_clipAreaInParent ? parentToWorld : nodeToParentTransform().concat(parentToWorld);
    const eng::Rect world = toWorld.applyToRect(m_clipArea);
    // Without a renderer nothing is clipped; only the stored scissor box is brought up to date.
    if (!renderer) {
        if (!HXUtils::s_isCaptureScreen) {
            m_scissorRect = eng::Director::shared()->getOpenGLView()->convertDesignRectToPixels(world);
        }
        return;
    }
    // In the pixels of the target drawn into, within any clip around it. A
    // capture draws into pixels of its own, and the on-screen box stays as it was.
    const eng::Rect pixels = renderer->pointsToPixels(world);
    if (!HXUtils::s_isCaptureScreen) m_scissorRect = pixels;
    renderer->pushScissorInPixels(pixels);
}

void HXLayer::afterDraw(eng::Renderer* renderer) {
    // The same null test as in beforeDraw, which keeps pushes and pops paired.
    if (renderer) renderer->popScissor();
}

// ---- cloning

HXBase* HXLayer::clone(bool copyEvents, bool clonePlainSprites) {
    // Makes a plain HXLayer, so a subclass that should clone as itself must override this.
    HXLayer* copy = HXLayer::create();
    if (!copy) return nullptr;
    copy->setContentSize(getContentSize());
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyEvents);
    for (eng::Node* child : getChildren()) {
        if (HXBase* hx = convertToHXBase(child)) {
            // A child whose clone is null is left out, and the others are still copied.
            if (HXBase* childCopy = hx->clone(copyEvents, clonePlainSprites))
                copy->addChild2(childCopy, child->getZOrder(), child->getTag());
        } else if (auto* sprite = dynamic_cast<eng::Sprite*>(child); sprite && clonePlainSprites) {
            // Only the properties set below are carried over, and the sprite's own children are
            // not. Plain children that are not sprites are left out of the clone.
            eng::Sprite* spriteCopy = eng::Sprite::createWithTexture(sprite->getTexture());
            if (!spriteCopy) continue;
            spriteCopy->setPosition(sprite->getPosition());
            spriteCopy->setScale(sprite->getScale());
            spriteCopy->setRotation(sprite->getRotation());
            spriteCopy->setVisible(sprite->isVisible());
            spriteCopy->setAnchorPoint(sprite->getAnchorPoint());
            spriteCopy->setBlendFunc(sprite->getBlendFunc());
            copy->addChild(spriteCopy, child->getZOrder(), child->getTag());
        }
    }
    return copy;
}
