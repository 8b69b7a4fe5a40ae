#pragma once

#include <string>

#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDelegate.h"
#include "toolkit/touch/HXBase.h"

namespace eng {
class SpriteFrame;
class Texture2D;
}  // namespace eng

// The toolkit's image node: an engine sprite with the touch mix-in. It
// remembers the file (or sprite-frame name) of its image, so that it can show
// state images named by a suffix, drop its texture for a placeholder and load
// it again later (at once or in the background), and it keeps its own
// opacity and tint across such reloads.
class HXSprite : public eng::Sprite,
                 public eng::TargetedTouchDelegate,
                 public eng::StandardTouchDelegate,
                 public HXBase {
public:
    // The image a lazy sprite shows until it is loaded.
    static constexpr const char* kPlaceholderImage = "base/none.png";

    // Each gives an autoreleased sprite, or null when it cannot be made.
    static HXSprite* create();
    static HXSprite* create(const std::string& fileName);
    static HXSprite* spriteWithFile(const std::string& fileName);
    static HXSprite* createWithSpriteFrame(eng::SpriteFrame* frame);
    static HXSprite* createWithSpriteFrameName(const std::string& name);
    // Shows frames; the frame name is set later.
    static HXSprite* createWithSpriteFrame();
    // A lazy sprite: the placeholder until the first loadSpriteTexture().
    static HXSprite* spriteWithoutLoad(const char* fileName);

    HXSprite();
    ~HXSprite() override;

    bool initWithFile(const std::string& fileName) override;
    bool initWithFile(const std::string& fileName, const eng::Rect& rect) override;
    bool initWithSpriteFrame(eng::SpriteFrame* frame) override;
    bool initWithSpriteFrameName(const std::string& name) override;
    // Shows the placeholder; the sprite counts as not loaded.
    virtual void loadLazySpriteTexture();
    // For an image that cannot be loaded: remembers the file and shows a
    // magenta stand-in of the size (a default one when it is empty; no side
    // beyond 2048), so that the gap shows on screen and the node can still be
    // tapped; a copy shows the same stand-in.
    void showMissingImage(const std::string& fileName, const eng::Size& size);

    const std::string& getSpriteFileName() const { return m_spriteFileName; }
    // Records the name without loading it.
    void setSpriteFileName(const std::string& name) { m_spriteFileName = name; }
    bool isSpriteLoaded() const { return m_spriteLoaded; }

    void addTouchDelegate() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override { return touchBegan(touch, event); }
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override { touchMoved(touch, event); }
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override { touchEnded(touch, event); }
    void ccTouchCancelled(eng::Touch* touch, eng::Event* event) override { touchCancelled(touch, event); }
    void ccTouchLost(eng::Touch* touch) override { touchLost(touch); }
    void ccTouchesBegan(const eng::TouchSet& touches, eng::Event* event) override { touchesBegan(touches, event); }
    void ccTouchesMoved(const eng::TouchSet& touches, eng::Event* event) override { touchesMoved(touches, event); }
    void ccTouchesEnded(const eng::TouchSet& touches, eng::Event* event) override { touchesEnded(touches, event); }
    void ccTouchesCancelled(const eng::TouchSet& touches, eng::Event* event) override {
        touchesCancelled(touches, event);
    }

    eng::Node* nodeInstance() override { return this; }
    // Loads the image of the remembered name unless it shows already.
    void loadSpriteTexture(bool async) override;
    // Makes `fileName` the sprite's image and loads it.
    virtual void loadSpriteTexture(const std::string& fileName, bool async);
    void loadSpriteTextureAddSuffix(const char* suffix, const char* fileName, bool async) override;
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;
    // Back to the placeholder; the name stays for the next load.
    void unloadSpriteTexture() override;
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectNotTransform() override;
    // Kept and applied after every load; at once while loaded.
    void setOpacity2(uint8_t opacity) override;
    void setColor2(const eng::Color3B& color) override;
    eng::Color3B getColor2() override { return m_storedColor; }
    void runActionFadeIn(float duration, float delay, bool showHidden, int depth, bool stopActions) override;
    void runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions) override;
    void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopActions) override;
    void setEnabled(bool enabled, bool recursive) override;
    HXBase* clone(bool copyEvents, bool clonePlainSprites) override;

    void onEnter() override;
    void onExit() override;

protected:
    // A new T from `init`, autoreleased; null (and deleted) when init fails.
    template <class T, class Init>
    static T* makeAutoreleased(Init init) {
        T* sprite = new T();
        if (init(sprite)) return static_cast<T*>(sprite->autorelease());
        delete sprite;
        return nullptr;
    }
    int hxInstanceType() const override { return kInstanceSprite; }
    // Shows the texture in place of the current image.
    void asyncLoadCallback(eng::Texture2D* texture);
    // The fade-in ends at full opacity; the sprite's own opacity comes back.
    void onFadeInCallback();
    void applyStoredLook();

    bool m_touchDelegateAdded = false;
    std::string m_spriteFileName;
    bool m_spriteLoaded = true;
    bool m_fromSpriteFrame = false;
    uint8_t m_storedOpacity = 255;
    eng::Color3B m_storedColor = eng::Color3B::white();
};
