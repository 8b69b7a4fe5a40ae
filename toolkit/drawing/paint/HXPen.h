#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/RenderTexture.h"

namespace eng {
class Sprite;
class SpriteBatchNode;
}  // namespace eng

// A brush that paints by stamping copies of one image along lines, cubic
// and quadratic curves and smooth curves through point lists. Stamps sit a
// fixed step apart, measured from the previous stamp across every draw of
// one stroke; each may take its own colour (random, or a gradient cycling
// through a palette) and rotation (random, or along the direction of
// travel). Stamps go into whatever render target is active (the canvas
// begins its render textures around the calls); batch mode gathers up to
// 100 of them into one pass. The pen node itself is never drawn.
//
// Stamp indexes: 0 is the brush; in batch mode index i is the batch node's
// child i (the brush is child 0).
class HXPen : public eng::Node {
public:
    static constexpr int kBatchCapacity = 100;

    // Null when the image cannot be loaded (with the engine's log line).
    static HXPen* create(const std::string& imageFile);
    HXPen();
    ~HXPen() override;
    virtual bool init(const std::string& imageFile);
    using eng::Node::init;

    // ---- strokes and drawing; every draw opens and closes its own draw
    virtual void beginDrawContinuousLine();
    virtual void endDrawContinuousLine();
    virtual void drawLine(const eng::Point& from, const eng::Point& to);
    virtual void drawBezier(const eng::Point& p0, const eng::Point& p1, const eng::Point& p2, const eng::Point& p3);
    virtual void drawQuadraticBezier(const eng::Point& p0, const eng::Point& control, const eng::Point& p2);
    // A smooth curve through every point; a tension of 0 picks one per
    // point from the angle the path turns there. A list whose first point
    // equals its last is drawn as a closed loop.
    virtual void drawSmoothLine(const std::vector<eng::Point>& points, float tension);

    // ---- brush
    virtual void setPenSize(float size, int index);
    virtual float getPenSize(int index);
    void setPenColor(const eng::Color3B& colour, int index = 0);
    eng::Color3B getPenColor(int index = 0);
    void setPenOpacity(uint8_t opacity, int index = 0);
    uint8_t getPenOpacity(int index = 0);
    void setPenRotate(float degrees, int index = 0);
    float getPenRotate(int index = 0);
    void setPenBlendMode(const eng::BlendFunc& blend);
    // The brush rubs out where it is opaque.
    void setPenEraserMode(bool on);
    void setAntiAliasTexParameters();
    // The larger side of the brush at its scale, in whole pixels.
    int getPenTextureSize();
    const std::string& getPenImageFileName() const { return m_penImageFile; }

    // ---- spacing; a step of 0 or less is ignored
    virtual void setDrawStep(int step);
    int getDrawStep() const { return m_drawStep; }

    // ---- colours per stamp
    // A copy of the colours; null keeps the palette empty.
    void setPenColorArray(const eng::Color3B* colours, int count);
    void releasePenColorArray();
    void setRandomPenColorEveryPoint(bool on) { m_randomColorEveryPoint = on; }
    bool isRandomPenColorEveryPoint() const { return m_randomColorEveryPoint; }
    // `steps` stamps lead from one palette colour to the next (at least 1);
    // switching on starts at a random place of the gradient.
    void setSmoothPenColorEveryPoint(bool on, int steps);
    bool isSmoothPenColorEveryPoint() const { return m_smoothColorEveryPoint; }
    void randomSmoothPenColor();
    virtual void randomPenColor(int index);
    void nextSmoothPenColor(int index);
    // A place on the gradient; a step index beyond the steps carries into
    // the colour index.
    void setSmoothPenColor(int colourIndex, int stepIndex);
    int getSmoothColorIndex() const { return m_smoothColorIndex; }
    int getSmoothStepIndex() const { return m_smoothStepIndex; }
    // So that a stroke drawn again repeats its colour sequence.
    virtual void backupPenColor();
    virtual void restorePenColor();

    // ---- rotation per stamp
    // The rotation lies within +-range degrees (a range below 1 counts as 1).
    void setRandomPenRotate(bool on, int range);
    void setPenAutoRotate(bool on) { m_autoRotate = on; }
    bool isPenAutoRotate() const { return m_autoRotate; }

    // ---- targets and batching
    // The pen's own target during a stroke (not owned).
    void setDrawContinuousLineRender(eng::RenderTexture* render) { m_lineRender.reset(render); }
    bool isDrawContinuousLine() const { return m_continuousLine; }
    virtual void beginBatchMode();
    virtual void endBatchMode();
    bool isBatchMode() const { return m_batchMode; }
    int getBatchIndex() const { return m_batchIndex; }

    // A plain pen of the same image with the brush's size, colour and opacity.
    virtual HXPen* clone();
    virtual bool isDoublePen() { return false; }

    // ---- the steps behind the drawing operations
    void beginDraw();
    void endDraw();
    void beginDrawStep();
    void endDrawStep();
    void _drawBezier(const eng::Point& p0, const eng::Point& p1, const eng::Point& p2, const eng::Point& p3);
    void _drawQuadraticBezier(const eng::Point& p0, const eng::Point& control, const eng::Point& p2);
    // One stamp at `position`, turned along the direction from `from` to `to`
    // when the pen rotates automatically.
    void _visitSprite(const eng::Point& position, const eng::Point& from, const eng::Point& to);
    // Draws the waiting batch stamps into the active target.
    void _visitSpriteBatch();

protected:
    // The brush, or batch child `index` in batch mode.
    eng::Sprite* stamp(int index);
    // drawLine without its own draw: from the last stamp towards `to`.
    void walkTo(const eng::Point& from, const eng::Point& to);
    // The gradient colour at the current place.
    eng::Color3B smoothColor() const;

    std::string m_penImageFile;
    eng::RefPtr<eng::Sprite> m_brush;
    eng::RefPtr<eng::SpriteBatchNode> m_batchNode;
    std::vector<eng::RefPtr<eng::Sprite>> m_batchPool;
    bool m_batchMode = false;
    int m_batchIndex = 0;
    eng::Point m_lastStampPosition;
    bool m_firstPoint = false;
    int m_drawStep = 1;
    int m_drawDepth = 0;
    bool m_randomColorEveryPoint = false;
    std::vector<eng::Color3B> m_palette;
    bool m_smoothColorEveryPoint = false;
    int m_smoothColorSteps = 1;
    int m_smoothColorIndex = 0;
    int m_smoothStepIndex = 0;
    struct SavedColor {
        eng::Color3B colour;
        int colourIndex, stepIndex;
    };
    std::optional<SavedColor> m_savedColor;
    bool m_continuousLine = false;
    eng::WeakRef<eng::RenderTexture> m_lineRender;
    bool m_randomRotation = false;
    int m_randomRotationRange = 0;
    bool m_autoRotate = false;
    bool m_autoRotateStartPending = false;
};
