#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"
#include "engine/node/Layer.h"

namespace eng {
class Image;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace eng
class HXPen;

// The member function that hears of undo changes: (canvas, code).
using HXUndoChangedHandler = void (eng::Ref::*)(eng::Node*, int);
#define HX_UNDO_CHANGED_HANDLER(member) static_cast<HXUndoChangedHandler>(&member)

// A finger-painting surface: a layer owning a render texture of a chosen
// size that a pen (HXPen, HXPenDouble) paints into while a finger moves over
// it. Strokes can be smoothed when the finger lifts (the raw points are
// reduced to key points and drawn again as one curve), shown only while the
// finger is down, or reduced to taps. The canvas keeps a bounded undo stack
// of snapshots, clears to a random colour, copies itself into another
// canvas, stamps sprites and reads itself back as an image.
//
// Canvas coordinates are the layer's node coordinates plus the touch offset
// (mirrored with flip Y); they are the render texture's pixel coordinates.
// The canvas registers its own targeted touch delegate (it is no HXLayer).
class HXCanvas : public eng::Layer {
public:
    // Codes handed to doEventUndoChanged.
    enum UndoChange { kUndoCleared = 0, kUndoPushed = 1, kUndoTaken = 2, kUndoPushedDroppedOldest = 3 };

    HXCanvas();
    ~HXCanvas() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // ---- size; the drawing stays centred and unscaled, and the undo stack
    // (snapshots of the old size) is cleared
    void setCanvasSize(int width, int height);
    eng::Size getCanvasSize() const;

    // ---- pen and drawing
    void setPen(HXPen* pen);
    HXPen* getPen() const { return m_pen.get(); }
    void clear(float r, float g, float b, float a);
    void clearWithRandomColor();
    void setRandomCanvasColorArray(const eng::Color3B* colours, int count);
    void releaseRandomCanvasColorArray();
    // Open and close drawing into the target the stroke needs; nothing without a pen.
    void beginDraw();
    void endDraw();
    void beginDrawWithClear(float r, float g, float b, float a);
    void drawLine(const eng::Point& from, const eng::Point& to);
    void drawPoint(const eng::Point& p);
    void drawBezier(const eng::Point& p0, const eng::Point& p1, const eng::Point& p2, const eng::Point& p3);
    void drawSmoothLine(const std::vector<eng::Point>& points, float tension);
    void beginBatch();
    void endBatch();
    // One stroke; `onlyWhenNeeded` uses the stroke texture only for a double
    // pen, discarded or smoothed strokes. `commit` keeps the stroke (a
    // discarded one is dropped then).
    void beginContinuousLine(bool onlyWhenNeeded);
    void endContinuousLine(bool commit);

    // ---- touch drawing
    void setTouchDrawEnabled(bool enabled, bool discardStroke, bool smoothing, bool pointsOnly);
    bool isTouchDrawEnabled() const { return m_touchDrawEnabled; }
    bool isTouchDrawing() const { return m_drawing; }
    void setTouchDrawOutside(bool outside) { m_touchOutside = outside; }
    void setTouchDrawFlipY(bool flip) { m_flipY = flip; }
    bool isTouchDrawFlipY() const { return m_flipY; }
    // Until the next size change.
    void setCustomizeTouchRect(const eng::Rect& rect) { m_touchRect = rect; }
    const eng::Rect& getCustomizeTouchRect() const { return m_touchRect; }
    void setTouchDrawOffset(const eng::Point& offset) { m_touchOffset = offset; }
    const eng::Point& getTouchDrawOffset() const { return m_touchOffset; }
    // Taken the next time the canvas enters the scene.
    void setTouchDrawPriority(int priority) { m_touchDrawPriority = priority; }
    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    // Called with (canvas, touch); a non-null target becomes the target of
    // all five callbacks.
    void setOnTouchDrawBegan(eng::Ref* target, eng::SelCallFuncND handler);
    void setOnTouchDrawBeganAfter(eng::Ref* target, eng::SelCallFuncND handler);
    void setOnTouchDrawEnd(eng::Ref* target, eng::SelCallFuncND handler);
    void setOnTouchDrawing(eng::Ref* target, eng::SelCallFuncND handler);
    void setOnUndoChanged(eng::Ref* target, HXUndoChangedHandler handler);
    // The raw points of the last smoothed stroke and its key points.
    const std::vector<eng::Point>& getTouchDrawPoints() const { return m_touchPoints; }
    const std::vector<eng::Point>& getTouchDrawSmoothPoints() const { return m_keyPoints; }

    // ---- undo: at most `depth` snapshots, oldest first
    void enableUndo(bool on, unsigned depth);
    // The same, starting from the given snapshots.
    void enableUndo(bool on, unsigned depth, const std::vector<eng::RefPtr<eng::Image>>& images);
    bool isEnableUndo() const { return m_undoEnabled; }
    bool isUndoAble() const { return !m_undoImages.empty(); }
    size_t getUndoCount() const { return m_undoImages.size(); }
    // Snapshots the drawing as it is now.
    void pushUndo();
    // Puts the newest snapshot back; false when there is none.
    bool undo();
    void clearUndo(bool notify);
    void releaseUndoTextures();
    virtual void doEventUndoChanged(int code);

    // ---- the drawing itself
    eng::RenderTexture* getRender() const { return m_render.get(); }
    eng::Sprite* getCanvasSprite() const;
    // Upright; the caller owns it. Null before the first size.
    eng::Image* getCanvasImageNew();
    // This drawing into `other`, centred (after clearing it), and a copy of this pen.
    void cloneTo(HXCanvas* other);
    // Draws the sprite once into the drawing at the position.
    void drawSprite(eng::Sprite* sprite, const eng::Point& position);
    void beginRenderVisit();
    void endRenderVisit(bool unused);

    // The points where a stroke turns (more than 5 degrees after more than
    // 10 points of path), first and last included.
    static void computeBezierCurveKeyPoint(const std::vector<eng::Point>& points, std::vector<eng::Point>& keyPoints);

    // ---- the stroke steps behind the touch callbacks
    void doTouchBegan(eng::Touch* touch);
    void doTouchMoved(eng::Touch* touch);
    void doTouchEnded(eng::Touch* touch);

    // ---- render textures
    eng::RenderTexture* _createRender();
    void createTempRender();
    void recreateTempRender();
    void createPenRender();
    void recreatePenRender();
    // A new drawing of the current size with the old one centred on it
    // (`mirror`: the old texture drawn upright).
    void recreateRender(bool mirror);

    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    // A cancelled stroke ends like a lifted finger.
    void ccTouchCancelled(eng::Touch* touch, eng::Event* event) override;

private:
    // Where beginDraw sent the stamps, so that endDraw closes the same target.
    enum class DrawRoute { None, PenRenders, Temp, Main };

    eng::Point touchPoint(eng::Touch* touch) const;
    bool usesStrokeTexture() const;
    // A non-null target becomes the one target of every callback.
    void keepCallbackTarget(eng::Ref* target);
    void notify(eng::SelCallFuncND handler, eng::Touch* touch);
    // `texture` drawn once into `target`, centred (upright with `mirror`).
    static void drawTextureInto(eng::Texture2D* texture, eng::RenderTexture* target, bool mirror);
    void replaceChildRender(eng::RefPtr<eng::RenderTexture>& slot, int zOrder, bool hidden);

    eng::Point m_lastPoint;
    int m_canvasWidth = 0, m_canvasHeight = 0;
    eng::RefPtr<eng::RenderTexture> m_render;
    eng::RefPtr<eng::RenderTexture> m_tempRender;
    eng::RefPtr<eng::RenderTexture> m_outerPenRender, m_innerPenRender;
    eng::RefPtr<HXPen> m_pen;
    DrawRoute m_drawRoute = DrawRoute::None;
    bool m_drawing = false;
    bool m_touchDrawEnabled = false;
    bool m_smoothing = false;
    bool m_discardStroke = false;
    bool m_pointsOnly = false;
    bool m_touchOutside = false;
    eng::Rect m_touchRect;
    eng::Point m_touchOffset;
    bool m_flipY = false;
    std::vector<eng::Color3B> m_randomCanvasColors;
    eng::WeakRef<eng::Ref> m_callbackTarget;
    eng::SelCallFuncND m_onTouchDrawBegan = nullptr;
    eng::SelCallFuncND m_onTouchDrawBeganAfter = nullptr;
    eng::SelCallFuncND m_onTouchDrawEnd = nullptr;
    eng::SelCallFuncND m_onTouchDrawing = nullptr;
    bool m_undoEnabled = false;
    std::vector<eng::RefPtr<eng::Image>> m_undoImages;
    unsigned m_undoDepth = 0;
    HXUndoChangedHandler m_onUndoChanged = nullptr;
    std::vector<eng::Point> m_touchPoints;
    std::vector<eng::Point> m_keyPoints;
    int m_touchDrawPriority = 0;
    bool m_swallowTouches = true;
};
