// The canvas's render textures, its size, the routing of the pen's stamps
// to the right texture, and copying drawings in and out. Touch strokes are
// in HXCanvasStroke.cpp, undo in HXCanvasUndo.cpp.
#include "toolkit/drawing/paint/HXCanvas.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "toolkit/drawing/paint/HXPen.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// From back to front: the drawing at 0, the temporary texture, the outer and inner pen textures,
// then the pen itself.
constexpr int kTempRenderZ = 10, kOuterPenRenderZ = 98, kInnerPenRenderZ = 99, kPenZ = 100;
}  // namespace

HXCanvas::HXCanvas() = default;

HXCanvas::~HXCanvas() = default;

bool HXCanvas::init() {
    if (!Layer::init()) return false;
    HXUtils::randomize();
    return true;
}

// ---- size and render textures

eng::RenderTexture* HXCanvas::_createRender() {
    // Needs the canvas size set beforehand. The texture starts transparent and sits centred on the
    // canvas; the halves are whole numbers, so a width of 101 puts the centre at 50.
    eng::RenderTexture* render = eng::RenderTexture::create(m_canvasWidth, m_canvasHeight);
    if (!render) return nullptr;
    render->getTexture()->setAntiAliasTexParameters();
    render->clear(0, 0, 0, 0);
    render->setIgnoreAnchorPointForPosition(false);
    render->setAnchorPoint({0.5f, 0.5f});
    render->setPosition(static_cast<float>(m_canvasWidth / 2), static_cast<float>(m_canvasHeight / 2));
    return render;
}

// Swaps the texture in a slot and its place among the children together. The old one is removed
// while the slot still points at it. If creation fails the slot ends up null, which the drawing
// methods check for.
void HXCanvas::replaceChildRender(eng::RefPtr<eng::RenderTexture>& slot, int zOrder, bool hidden) {
    if (slot) removeChild(slot.get(), true);
    slot = _createRender();
    if (!slot) return;
    slot->setVisible(!hidden);
    addChild(slot.get(), zOrder);
}

// Makes the texture only when there is none, so a stroke already in it survives;
// recreateTempRender always starts an empty one.
void HXCanvas::createTempRender() {
    if (!m_tempRender) replaceChildRender(m_tempRender, kTempRenderZ, true);
}

void HXCanvas::recreateTempRender() { replaceChildRender(m_tempRender, kTempRenderZ, true); }

void HXCanvas::createPenRender() {
    if (!m_outerPenRender) replaceChildRender(m_outerPenRender, kOuterPenRenderZ, true);
    if (!m_innerPenRender) replaceChildRender(m_innerPenRender, kInnerPenRenderZ, true);
}

void HXCanvas::recreatePenRender() {
    replaceChildRender(m_outerPenRender, kOuterPenRenderZ, true);
    replaceChildRender(m_innerPenRender, kInnerPenRenderZ, true);
}

void HXCanvas::drawTextureInto(eng::Texture2D* texture, eng::RenderTexture* target, bool mirror) {
    eng::RefPtr<eng::Sprite> picture = eng::Sprite::createWithTexture(texture);
    if (!picture || !target) return;
    // A render texture's rows run bottom-up: drawn upright it is mirrored.
    picture->setFlipY(mirror);
    picture->setPosition(static_cast<float>(target->getPixelsWide() / 2),
                         static_cast<float>(target->getPixelsHigh() / 2));
    target->visitInto(picture.get());
}

void HXCanvas::recreateRender(bool mirror) {
    // This reference keeps the old texture alive while replaceChildRender drops the render that
    // held it. Without it there would be nothing left to copy into the new one.
    eng::RefPtr<eng::Texture2D> old = m_render ? m_render->getTexture() : nullptr;
    replaceChildRender(m_render, 0, false);
    if (old && m_render) drawTextureInto(old.get(), m_render.get(), mirror);
}

void HXCanvas::setCanvasSize(int width, int height) {
    if (width == m_canvasWidth && height == m_canvasHeight) return;
    if (width <= 0 || height <= 0) {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s %d", "setCanvasSize", "bad size, width:", width);
        return;
    }
    // The new size must be stored before any texture is recreated, because _createRender reads it
    // from these fields.
    m_canvasWidth = width;
    m_canvasHeight = height;
    m_touchRect = eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    setContentSize(eng::Size(static_cast<float>(width), static_cast<float>(height)));
    recreateRender(true);
    recreateTempRender();
    // A double pen's textures are made on its first stroke; made already,
    // they follow the size too.
    if (m_outerPenRender || m_innerPenRender) recreatePenRender();
    // Snapshots of the old size cannot be put back into the new texture.
    if (isUndoAble()) clearUndo(true);
}

eng::Size HXCanvas::getCanvasSize() const {
    return {static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight)};
}

// ---- pen and drawing

void HXCanvas::setPen(HXPen* pen) {
    // Setting the same pen again must not end the stroke or take the pen off the canvas.
    if (pen == m_pen.get()) return;
    // A stroke under way is finished with the pen that began it.
    if (m_drawing) {
        endContinuousLine(true);
        m_drawing = false;
    }
    if (m_pen) removeChild(m_pen.get(), true);
    m_pen = pen;
    if (pen) addChild(pen, kPenZ);
}

// Clears the main drawing only; a stroke held in the temporary or pen textures is untouched.
void HXCanvas::clear(float r, float g, float b, float a) {
    if (m_render) m_render->clear(r, g, b, a);
}

void HXCanvas::clearWithRandomColor() {
    if (!m_randomCanvasColors.empty()) {
        const int count = static_cast<int>(m_randomCanvasColors.size());
        const eng::Color3B& c = m_randomCanvasColors[static_cast<size_t>(HXUtils::randomInt(count))];
        clear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
        return;
    }
    // Scales by 2 to the power 31: a rand() value of 1073741824 gives 0.5, and the largest 31-bit
    // value comes to about 1.
    constexpr float kScale = 1.0f / 2147483648.0f;
    const float r = static_cast<float>(std::rand()) * kScale;
    const float g = static_cast<float>(std::rand()) * kScale;
    const float b = static_cast<float>(std::rand()) * kScale;
    clear(r, g, b, 1);
}

void HXCanvas::setRandomCanvasColorArray(const eng::Color3B* colours, int count) {
    m_randomCanvasColors = HXUtils::cloneColorArray(colours, count);
}

// With the list empty, clearWithRandomColor goes back to colours from rand().
void HXCanvas::releaseRandomCanvasColorArray() { m_randomCanvasColors.clear(); }

// Without a temporary texture the answer is false, and beginDraw sends the stroke straight to the
// main drawing.
bool HXCanvas::usesStrokeTexture() const { return (m_discardStroke || m_smoothing) && m_tempRender; }

// Chooses where the stamps go and records it in m_drawRoute, so that endDraw closes the texture
// opened here even if the pen's settings change in between. Only continuous lines can go to the
// pen or temporary textures; other drawing goes to the main one. The pen must stay set until
// endDraw, as both methods return at once without one.
void HXCanvas::beginDraw() {
    if (!m_pen) return;
    const bool stroke = m_pen->isDrawContinuousLine();
    if (stroke && m_pen->isDoublePen() && m_outerPenRender && m_innerPenRender) {
        // Each brush of the pen begins and ends its own texture.
        m_outerPenRender->setVisible(true);
        m_innerPenRender->setVisible(true);
        m_drawRoute = DrawRoute::PenRenders;
    } else if (stroke && usesStrokeTexture()) {
        // Begun without clearing, so the earlier parts of the stroke stay in the texture.
        m_tempRender->begin();
        m_drawRoute = DrawRoute::Temp;
    } else if (m_render) {
        m_render->begin();
        m_drawRoute = DrawRoute::Main;
    }
}

void HXCanvas::endDraw() {
    if (!m_pen) return;
    switch (m_drawRoute) {
    case DrawRoute::PenRenders:
        // The inner brush always lies over the outer one.
        if (m_tempRender) {
            // The stroke is put together afresh from both whole pen textures each time, so the
            // last result must go first. Otherwise a stamp of alpha 0.5 would lie over itself and
            // reach 0.75.
            m_tempRender->beginWithClear(0, 0, 0, 0);
            m_tempRender->visitInto(m_outerPenRender.get());
            m_tempRender->visitInto(m_innerPenRender.get());
            m_tempRender->end();
        }
        // Hidden again because the temporary texture now holds both.
        m_outerPenRender->setVisible(false);
        m_innerPenRender->setVisible(false);
        break;
    case DrawRoute::Temp:
        m_tempRender->end();
        break;
    case DrawRoute::Main:
        m_render->end();
        break;
    case DrawRoute::None:
        break;
    }
    // A second endDraw then finds no route and ends nothing.
    m_drawRoute = DrawRoute::None;
}

void HXCanvas::beginDrawWithClear(float r, float g, float b, float a) {
    // Comes before beginDraw, while no texture is open, and clears the main drawing even when the
    // stamps then go elsewhere.
    clear(r, g, b, a);
    beginDraw();
}

// This and the next drawing calls only forward to the pen and do nothing without one. They choose
// no texture, so they belong between beginDraw and endDraw.
void HXCanvas::drawLine(const eng::Point& from, const eng::Point& to) {
    if (m_pen) m_pen->drawLine(from, to);
}

void HXCanvas::drawPoint(const eng::Point& p) {
    // A point is a line of no length.
    if (m_pen) m_pen->drawLine(p, p);
}

void HXCanvas::drawBezier(const eng::Point& p0, const eng::Point& p1, const eng::Point& p2, const eng::Point& p3) {
    if (m_pen) m_pen->drawBezier(p0, p1, p2, p3);
}

void HXCanvas::drawSmoothLine(const std::vector<eng::Point>& points, float tension) {
    if (m_pen) m_pen->drawSmoothLine(points, tension);
}

void HXCanvas::beginBatch() {
    if (m_pen) m_pen->beginBatchMode();
}

void HXCanvas::endBatch() {
    if (m_pen) m_pen->endBatchMode();
}

// ---- the drawing itself

eng::Sprite* HXCanvas::getCanvasSprite() const { return m_render ? m_render->getSprite() : nullptr; }

// The caller owns the new image and must release it; null before the canvas has a size.
eng::Image* HXCanvas::getCanvasImageNew() { return m_render ? m_render->newImage(true) : nullptr; }

void HXCanvas::cloneTo(HXCanvas* other) {
    if (!other || other == this) return;
    if (m_render && other->m_render) {
        // Clearing first keeps the other canvas's old drawing from showing through the transparent
        // parts of the copy.
        other->m_render->clear(0, 0, 0, 0);
        drawTextureInto(m_render->getTexture(), other->m_render.get(), true);
    }
    // Each canvas adds its pen as a child, and a node has one parent, so the other canvas needs a
    // pen of its own.
    other->setPen(m_pen ? m_pen->clone() : nullptr);
}

void HXCanvas::drawSprite(eng::Sprite* sprite, const eng::Point& position) {
    if (!sprite || !m_render) return;
    // The sprite itself is moved and keeps this position afterwards.
    sprite->setPosition(position);
    m_render->visitInto(sprite);
}

// Opens the main drawing for the caller's own visits, whatever route the pen would take; pair it
// with endRenderVisit.
void HXCanvas::beginRenderVisit() {
    if (m_render) m_render->begin();
}

void HXCanvas::endRenderVisit(bool) {
    if (m_render) m_render->end();
}
