#pragma once

#include "engine/node/Layer.h"
#include "toolkit/touch/HXBase.h"

// The toolkit's container: an engine layer with the touch mix-in. It passes
// opacity, colour, fades, enabling, texture loading and the press image swap
// on to its children that carry the mix-in (its HX children), measures
// itself by them, clones itself with them and can clip its drawing.
class HXLayer : public eng::Layer, public HXBase {
public:
    static HXLayer* create();
    HXLayer();
    ~HXLayer() override;
    bool init() override;

    // Adds the child's node, then keeps the selection frame on the corners.
    virtual void addChild2(HXBase* child);
    virtual void addChild2(HXBase* child, int zOrder);
    virtual void addChild2(HXBase* child, int zOrder, int tag);

    void addTouchDelegate() override;
    eng::Node* nodeInstance() override { return this; }
    void loadSpriteTexture(bool async) override;
    void unloadSpriteTexture() override;
    // Shows the layer and loads its HX children, or hides it and unloads them.
    void spriteTexture(bool load, bool async);
    eng::Size getContentScaleSize() override;
    // The union of the HX children's world rects; the layer's own content
    // rect in world space when it has none.
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectNotTransform() override;
    void setOpacity2(uint8_t opacity) override;
    void setColor2(const eng::Color3B& color) override;
    // The first HX child's colour; white without one.
    eng::Color3B getColor2() override;
    void runActionFadeIn(float duration, float delay, bool showHidden, int depth, bool stopActions) override;
    void runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions) override;
    void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopActions) override;
    HXBase* clone(bool copyEvents, bool clonePlainSprites) override;
    void setEnabled(bool enabled, bool recursive) override;
    void loadSpriteTextureAddSuffix(const char* suffix, const char* fileName, bool async) override;
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;

    // ---- clipping: drawing is cut to `rect`, in the parent's space or the layer's own
    void setClipArea(const eng::Rect& rect, bool inParent);
    void setClipEnabled(bool enabled) { m_clipEnabled = enabled; }
    bool isClipAreaEnabled() const { return m_clipEnabled; }
    // The last scissor box on screen, in pixels (a capture leaves it).
    const eng::Rect& getScissorRect() const { return m_scissorRect; }

    void onEnter() override;
    void onExit() override;
    void visit(eng::Renderer* renderer, const eng::AffineTransform& parentToWorld) override;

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

protected:
    int hxInstanceType() const override { return kInstanceLayer; }
    // Clip to the clip area within any clip around it, and give that clip back.
    void beforeDraw(eng::Renderer* renderer, const eng::AffineTransform& parentToWorld);
    void afterDraw(eng::Renderer* renderer);

private:
    bool m_clipEnabled = false;
    eng::Rect m_clipArea;
    bool m_clipAreaInParent = false;
    eng::Rect m_scissorRect;
};

// White, the colour of a layer without HX children.
extern const eng::Color3B _colorWHITE;
