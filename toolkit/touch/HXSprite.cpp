/*
 * Builds image nodes whose picture can be swapped, dropped and loaded again while the sprite keeps
 * its anchor point, opacity and tint. m_spriteFileName says which image belongs to the sprite and
 * m_spriteLoaded whether it counts as shown. The suffix methods and setEnabled() work out a name
 * and end in loadSpriteTexture(), which uses a sprite frame, an immediate load or a background
 * request. A finished load applies the stored opacity and tint through applyStoredLook(). Entering
 * the scene registers the touch delegates and leaving it removes them, when automatic registration
 * is on.
 */
#include "toolkit/touch/HXSprite.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "toolkit/utils/HXUtils.h"

// ---- creation

HXSprite* HXSprite::create() {
    return makeAutoreleased<HXSprite>([](HXSprite* s) { return s->init(); });
}

HXSprite* HXSprite::create(const std::string& fileName) {
    return makeAutoreleased<HXSprite>([&](HXSprite* s) { return s->initWithFile(fileName); });
}

HXSprite* HXSprite::spriteWithFile(const std::string& fileName) { return create(fileName); }

HXSprite* HXSprite::createWithSpriteFrame(eng::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return makeAutoreleased<HXSprite>([frame](HXSprite* s) { return s->initWithSpriteFrame(frame); });
}

HXSprite* HXSprite::createWithSpriteFrameName(const std::string& name) {
    HXSprite* sprite = createWithSpriteFrame(eng::SpriteFrameCache::shared().spriteFrameByName(name));
    // The initialiser receives only the frame, so the name is recorded here; a reload or clone()
    // needs it to find the frame again.
    if (sprite) sprite->m_spriteFileName = name;
    return sprite;
}

// The empty sprite already counts as loaded, so loadSpriteTexture(async) alone returns at once.
// The form that takes a name clears that flag, and m_fromSpriteFrame then makes it look the name
// up among the sprite frames.
HXSprite* HXSprite::createWithSpriteFrame() {
    HXSprite* sprite = create();
    if (sprite) sprite->m_fromSpriteFrame = true;
    return sprite;
}

HXSprite* HXSprite::spriteWithoutLoad(const char* fileName) {
    return makeAutoreleased<HXSprite>([fileName](HXSprite* s) {
        s->loadLazySpriteTexture();
        if (fileName) s->m_spriteFileName = fileName;
        return true;
    });
}

HXSprite::HXSprite() = default;

HXSprite::~HXSprite() = default;

// ---- initialisers

bool HXSprite::initWithFile(const std::string& fileName) {
    m_spriteLoaded = true;
    m_spriteFileName = fileName;
    const bool ok = eng::Sprite::initWithFile(fileName);
    resetSelectedFramePos();
    return ok;
}

bool HXSprite::initWithFile(const std::string& fileName, const eng::Rect& rect) {
    m_spriteLoaded = true;
    m_spriteFileName = fileName;
    const bool ok = eng::Sprite::initWithFile(fileName, rect);
    resetSelectedFramePos();
    return ok;
}

bool HXSprite::initWithSpriteFrame(eng::SpriteFrame* frame) {
    m_spriteLoaded = true;
    m_fromSpriteFrame = true;
    return eng::Sprite::initWithSpriteFrame(frame);
}

bool HXSprite::initWithSpriteFrameName(const std::string& name) {
    m_spriteFileName = name;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: no sprite frame %s", "initWithSpriteFrameName",
                      name.c_str());
    return initWithSpriteFrame(frame);
}

void HXSprite::loadLazySpriteTexture() {
    // The qualified call goes past this class's own initWithFile(), which would record the
    // placeholder as m_spriteFileName and lose the name needed for the later load.
    if (!eng::Sprite::initWithFile(kPlaceholderImage)) {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: cannot load %s", "loadLazySpriteTexture",
                      kPlaceholderImage);
        // Without the placeholder image the sprite shows nothing.
        eng::Sprite::init();
    }
    m_spriteLoaded = false;
}

// ---- loading

void HXSprite::loadSpriteTexture(bool async) {
    if (m_spriteLoaded) return;
    // Set first: an image already cached arrives inside the request.
    m_spriteLoaded = true;
    if (m_fromSpriteFrame) {
        // This path does not reach asyncLoadCallback(), so it has to keep the anchor point and
        // bring back the stored look itself.
        const eng::Point anchor = getAnchorPoint();
        initWithSpriteFrameName(m_spriteFileName);
        setAnchorPoint(anchor);
        applyStoredLook();
    } else if (async) {
        // The request may outlive the sprite, so it holds a weak reference and its own copy of the
        // name. If a.png is requested and then b.png, the callback for a.png finds
        // m_spriteFileName changed and shows nothing.
        eng::WeakRef<HXSprite> self(this);
        const std::string requested = m_spriteFileName;
        eng::TextureCache::shared()->addImageAsync(requested, [self, requested](eng::Texture2D* texture) {
            // A later load or an unload meanwhile wins over this one.
            HXSprite* sprite = self.get();
            if (sprite && sprite->m_spriteLoaded && sprite->m_spriteFileName == requested)
                sprite->asyncLoadCallback(texture);
        });
    } else {
        asyncLoadCallback(eng::TextureCache::shared()->addImage(m_spriteFileName));
    }
}

void HXSprite::loadSpriteTexture(const std::string& fileName, bool async) {
    m_spriteFileName = fileName;
    // Clearing the flag gets past the early return in the other form, so even a name that is
    // already showing is loaded again.
    m_spriteLoaded = false;
    loadSpriteTexture(async);
}

void HXSprite::asyncLoadCallback(eng::Texture2D* texture) {
    // An image that cannot be loaded leaves what the sprite showed.
    if (!texture) return;
    const eng::Point anchor = getAnchorPoint();
    initWithTexture(texture);
    setAnchorPoint(anchor);
    applyStoredLook();
}

void HXSprite::unloadSpriteTexture() {
    if (!m_spriteLoaded) return;
    const eng::Point anchor = getAnchorPoint();
    // This also clears m_spriteLoaded, which makes a background request still on its way drop its
    // image.
    loadLazySpriteTexture();
    setAnchorPoint(anchor);
}

void HXSprite::loadSpriteTextureAddSuffix(const char* suffix, const char* fileName, bool async) {
    const std::string bar = "|";
    // With "|" as the suffix, fileName is a whole image name; otherwise it is extra text placed
    // after the suffix in the current name.
    if (suffix && suffix == bar) {
        loadSpriteTexture(fileName ? fileName : "", async);
        return;
    }
    if (m_spriteFileName.empty()) return;
    const std::string name = HXUtils::addFileSuffix(m_spriteFileName.c_str(), suffix, fileName);
    // An unchanged name loads nothing: ui/btn.png with _sel becomes ui/btn_sel.png, and a second
    // call gives the same name again.
    if (name != m_spriteFileName) loadSpriteTexture(name, async);
}

void HXSprite::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    const std::string bar = "|";
    if (suffix && suffix == bar) {
        // A whole name put in through "|" has no suffix to cut out, so the way back is
        // m_normalFileName.
        loadSpriteTexture(m_normalFileName, async);
        return;
    }
    if (m_spriteFileName.empty()) return;
    const std::string name = HXUtils::removeFileSuffix(m_spriteFileName.c_str(), suffix);
    if (name != m_spriteFileName) loadSpriteTexture(name, async);
}

// ---- look

void HXSprite::applyStoredLook() {
    setOpacity(m_storedOpacity);
    setColor(m_storedColor);
}

// On a lazy sprite a value of 128 is only remembered; the placeholder keeps its opacity and the
// loaded image gets 128.
void HXSprite::setOpacity2(uint8_t opacity) {
    m_storedOpacity = opacity;
    if (m_spriteLoaded) setOpacity(opacity);
}

void HXSprite::setColor2(const eng::Color3B& color) {
    m_storedColor = color;
    if (m_spriteLoaded) setColor(color);
}

void HXSprite::setEnabled(bool enabled, bool recursive) {
    HXBase::setEnabled(enabled, recursive);
    // A null suffix means that there is no disabled image and the picture stays. Both loads are
    // immediate, not in the background.
    if (const char* suffix = getDisabledSpriteSuffix()) {
        if (enabled) {
            loadSpriteTextureRemoveSuffix(suffix, false);
        } else {
            loadSpriteTextureAddSuffix(suffix, m_disabledFileName.c_str(), false);
        }
    }
    if (recursive) forEachHXChild([enabled](HXBase* child) { child->setEnabled(enabled, true); });
}

// ---- measuring

eng::Rect HXSprite::getContentRectNotTransform() { return {0, 0, m_contentSize.width, m_contentSize.height}; }

eng::Rect HXSprite::getContentRectInWorld() { return nodeToWorldTransform().applyToRect(getContentRectNotTransform()); }

eng::Size HXSprite::getContentScaleSize() { return m_contentSize * getScale(); }

// ---- fades

void HXSprite::runActionFadeIn(float duration, float delay, bool showHidden, int, bool stopActions) {
    if ((!isVisible() && !showHidden) || !m_spriteLoaded) return;
    if (stopActions) cleanup();
    std::vector<eng::FiniteTimeAction*> steps{eng::Show::create(), eng::FadeIn::create(duration),
                                              eng::CallFunc::create(this, ENG_CALLFUNC(HXSprite::onFadeInCallback))};
    // The steps become delay, Show, FadeIn, callback. Setting opacity 0 now keeps an already
    // visible sprite from being seen during the wait.
    if (delay > 0) {
        setOpacity(0);
        steps.insert(steps.begin(), eng::DelayTime::create(delay));
    }
    runAction(eng::Sequence::create(steps));
}

void HXSprite::onFadeInCallback() { setOpacity(m_storedOpacity); }

void HXSprite::runActionFadeOut(float duration, float delay, bool hide, int, bool stopActions) {
    if (!isVisible() || !m_spriteLoaded) return;
    if (stopActions) cleanup();
    std::vector<eng::FiniteTimeAction*> steps{eng::FadeOut::create(duration)};
    if (delay > 0) steps.insert(steps.begin(), eng::DelayTime::create(delay));
    // Hide goes last, since an earlier one would hide the sprite before the fade could be seen.
    if (hide) steps.push_back(eng::Hide::create());
    runAction(eng::Sequence::create(steps));
}

// Unlike the other two fades, this one tests neither visibility nor loading. m_storedOpacity stays
// as it was, so the next load brings that value back, not the target of this fade.
void HXSprite::runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopActions) {
    if (stopActions) cleanup();
    runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(duration, opacity)}));
}

// ---- cloning

HXBase* HXSprite::clone(bool copyEvents, bool) {
    HXSprite* copy = nullptr;
    // The order of the tests matters: a lazy sprite is caught before the branches that load an
    // image, so its copy is lazy too.
    if (m_spriteFileName.empty()) {
        copy = create();
    } else if (!m_spriteLoaded) {
        copy = spriteWithoutLoad(m_spriteFileName.c_str());
    } else if (m_fromSpriteFrame) {
        copy = createWithSpriteFrameName(m_spriteFileName);
    } else {
        copy = create(m_spriteFileName);
    }
    if (!copy && !m_spriteFileName.empty()) {
        // The image is missing: the copy shows the same stand-in.
        copy = create();
        if (copy) copy->showMissingImage(m_spriteFileName, getContentSize());
    }
    if (!copy) return nullptr;
    copyProperties(this, copy, copyEvents);
    // The copy takes the opacity shown now, even in the middle of a fade. The tint goes through
    // setColor2(), which a lazy copy only remembers until its image is loaded.
    copy->setOpacity(getOpacity());
    copy->setColor2(m_storedColor);
    copy->setBlendFunc(getBlendFunc());
    return copy;
}

// ---- scene and touches

void HXSprite::addTouchDelegate() {
    eng::TouchDispatcher* dispatcher = eng::Director::shared()->getTouchDispatcher();
    // The two tests are independent: a sprite that is both clickAble and scaleAble is registered
    // as a targeted and as a standard delegate. The flags are read only during this call, so
    // changing one later does not alter the registration by itself.
    if (clickAble || moveAble || touchAble) {
        dispatcher->addTargetedDelegate(this, touchPriority, swallowsTouches);
        m_touchDelegateAdded = true;
    }
    if (scaleAble || rotateAble) {
        dispatcher->addStandardDelegate(this, touchPriority);
        m_touchDelegateAdded = true;
    }
}

void HXSprite::onEnter() {
    doOnEnter();
    if (m_autoRegisterTouchDelegate) addTouchDelegate();
    eng::Sprite::onEnter();
}

void HXSprite::onExit() {
    doOnExit();
    if (m_autoRegisterTouchDelegate && m_touchDelegateAdded) {
        eng::Director::shared()->getTouchDispatcher()->removeDelegate(this);
        // Cleared so that the flag matches the dispatcher again; onEnter() registers anew if the
        // sprite comes back.
        m_touchDelegateAdded = false;
    }
    eng::Sprite::onExit();
}
