#pragma once

#include "engine/node/Node.h"
#include "engine/touch/KeypadDispatcher.h"
#include "engine/touch/TouchDelegate.h"

namespace eng {

enum class TouchMode { AllAtOnce, OneByOne };

// A full-window node that can take touches and keys. With touches enabled it
// registers with the touch dispatcher when it enters the running scene and
// leaves it when it exits; the same goes for the key pad.
class Layer : public Node,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Registers the layer: a standard delegate (all at once) or a targeted
    // one (one by one, swallowing), at the layer's touch priority.
    virtual void registerWithTouchDispatcher();
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    bool ccTouchBegan(Touch* touch, Event* event) override;

protected:
    void unregisterTouch();

    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    BlendFunc m_blendFunc = BlendFunc::straightAlpha();
};

// A layer shaded from a start colour to an end colour along a vector.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Point& vector);
    bool initWithColors(const Color4B& start, const Color4B& end, const Point& vector);

    void setStartColor(const Color3B& color) { m_startColor = color; }
    const Color3B& getStartColor() const { return m_startColor; }
    void setEndColor(const Color3B& color) { m_endColor = color; }
    const Color3B& getEndColor() const { return m_endColor; }
    void setStartOpacity(uint8_t opacity) { m_startOpacity = opacity; }
    uint8_t getStartOpacity() const { return m_startOpacity; }
    void setEndOpacity(uint8_t opacity) { m_endOpacity = opacity; }
    uint8_t getEndOpacity() const { return m_endOpacity; }
    void setVector(const Point& vector) { m_vector = vector; }
    const Point& getVector() const { return m_vector; }
    // With compression the corners reach the full colours on any vector.
    void setCompressedInterpolation(bool compressed) { m_compressed = compressed; }
    bool isCompressedInterpolation() const { return m_compressed; }

    // The colour of each corner (bottom-left, bottom-right, top-left,
    // top-right), opacity included; the drawing uses these.
    void cornerColors(Color4B corners[4]) const;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    Color3B m_startColor, m_endColor;
    uint8_t m_startOpacity = 255, m_endOpacity = 255;
    Point m_vector{0, -1};
    bool m_compressed = true;
};

}  // namespace eng
