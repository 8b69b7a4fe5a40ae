#pragma once

#include "toolkit/drawing/paint/HXPen.h"

// A pen that paints every stroke twice: with its own (outer) brush and then
// with an inner pen over it, so that a line gets a border. During a stroke
// each brush may draw into a render texture of its own (setPenRender), which
// the canvas lays inner over outer however the stamps overlap. Spacing,
// size, batching, strokes and drawing reach both brushes; colour, opacity,
// rotation, palettes, blending and auto rotation act on the outer one.
class HXPenDouble : public HXPen {
public:
    static HXPenDouble* create(const std::string& outerImage, uint8_t outerOpacity, const std::string& innerImage);
    ~HXPenDouble() override;
    virtual bool init(const std::string& outerImage, uint8_t outerOpacity, const std::string& innerImage);

    void beginDrawContinuousLine() override;
    void endDrawContinuousLine() override;
    void drawLine(const eng::Point& from, const eng::Point& to) override;
    void drawBezier(const eng::Point& p0, const eng::Point& p1, const eng::Point& p2, const eng::Point& p3) override;
    void drawQuadraticBezier(const eng::Point& p0, const eng::Point& control, const eng::Point& p2) override;
    void setDrawStep(int step) override;
    bool isDoublePen() override { return true; }
    void beginBatchMode() override;
    void endBatchMode() override;

    // The stroke targets of the outer and the inner brush (null: none).
    void setPenRender(eng::RenderTexture* outer, eng::RenderTexture* inner);
    // Both brushes; the outer brush's size.
    virtual void setPenSize(float size);
    virtual float getPenSize();
    HXPen* getInnerPen() const { return m_innerPen.get(); }
    using HXPen::getPenSize;
    using HXPen::init;
    using HXPen::setPenSize;

private:
    eng::RefPtr<HXPen> m_innerPen;
};
