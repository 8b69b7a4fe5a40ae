// The pen's brush, its colours and rotation per stamp, and batch mode. The
// paths it walks are in HXPenPaths.cpp.
#include "toolkit/drawing/paint/HXPen.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "toolkit/utils/HXUtils.h"

// The pen comes back autoreleased, so a caller that keeps it must hold a reference. Callers check
// for null, as clone does.
HXPen* HXPen::create(const std::string& imageFile) {
    auto* pen = new HXPen();
    return eng::autoreleasedIfInit(pen, pen->init(imageFile));
}

HXPen::HXPen() = default;

HXPen::~HXPen() = default;

bool HXPen::init(const std::string& imageFile) {
    if (!Node::init()) return false;
    m_batchNode = eng::SpriteBatchNode::create(imageFile, kBatchCapacity);
    if (!m_batchNode) return false;
    // The brush shares the batch node's texture because a batch node accepts only sprites of its
    // own texture, and beginBatchMode moves the brush into it.
    m_brush = eng::Sprite::createWithTexture(m_batchNode->getTexture());
    if (!m_brush) return false;
    m_penImageFile = imageFile;
    m_batchNode->setVisible(false);
    m_brush->setVisible(false);
    addChild(m_batchNode.get(), 0);
    addChild(m_brush.get(), 0);
    setVisible(false);
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(false);
    return true;
}

// ---- brush

eng::Sprite* HXPen::stamp(int index) {
    // Index 0, an index without a child and any index outside batch mode all mean the brush. In
    // batch mode the brush is also child 0, so both ways of reaching it agree.
    if (m_batchMode && index > 0) {
        if (eng::Sprite* child = m_batchNode->getChildAt(static_cast<size_t>(index))) return child;
    }
    return m_brush.get();
}

void HXPen::setPenSize(float size, int index) { stamp(index)->setScale(size); }

float HXPen::getPenSize(int index) { return stamp(index)->getScale(); }

void HXPen::setPenColor(const eng::Color3B& colour, int index) { stamp(index)->setColor(colour); }

eng::Color3B HXPen::getPenColor(int index) { return stamp(index)->getColor(); }

void HXPen::setPenOpacity(uint8_t opacity, int index) { stamp(index)->setOpacity(opacity); }

uint8_t HXPen::getPenOpacity(int index) { return stamp(index)->getOpacity(); }

void HXPen::setPenRotate(float degrees, int index) { stamp(index)->setRotation(degrees); }

float HXPen::getPenRotate(int index) { return stamp(index)->getRotation(); }

// Both get the same blend, so that entering or leaving batch mode doesn't change how stamps mix
// with the drawing.
void HXPen::setPenBlendMode(const eng::BlendFunc& blend) {
    m_batchNode->setBlendFunc(blend);
    m_brush->setBlendFunc(blend);
}

// Erasing adds no colour and scales what is there by one minus the stamp's alpha: alpha 1 wipes a
// pixel, alpha 0.25 leaves three quarters of it. Normal painting adds the stamp's colour as it is,
// which expects premultiplied pixels.
void HXPen::setPenEraserMode(bool on) {
    setPenBlendMode(on ? eng::BlendFunc{eng::blend::kZero, eng::blend::kOneMinusSrcAlpha}
                       : eng::BlendFunc{eng::blend::kOne, eng::blend::kOneMinusSrcAlpha});
}

void HXPen::setAntiAliasTexParameters() { m_brush->getTexture()->setAntiAliasTexParameters(); }

// The longer side after scaling, with the fraction cut off: a 32 by 15 brush at scale 1.5 gives
// 48.
int HXPen::getPenTextureSize() {
    const eng::Size size = m_brush->getContentSize();
    return static_cast<int>(std::max(size.width * m_brush->getScaleX(), size.height * m_brush->getScaleY()));
}

void HXPen::setDrawStep(int step) {
    if (step > 0) m_drawStep = step;
}

// Only image, size, colour and opacity carry over. Palette, gradient, blend mode, draw step and
// rotation settings start at their defaults in the copy.
HXPen* HXPen::clone() {
    HXPen* copy = HXPen::create(m_penImageFile);
    if (!copy) return nullptr;
    copy->setPenSize(getPenSize(0), 0);
    copy->setPenColor(getPenColor());
    copy->setPenOpacity(getPenOpacity());
    return copy;
}

// ---- colours per stamp

void HXPen::setPenColorArray(const eng::Color3B* colours, int count) {
    m_palette = HXUtils::cloneColorArray(colours, count);
}

// Without a palette randomPenColor picks from the full colour range and nextSmoothPenColor leaves
// the stamp's colour alone.
void HXPen::releasePenColorArray() { m_palette.clear(); }

void HXPen::setSmoothPenColorEveryPoint(bool on, int steps) {
    // A gradient needs at least one stamp per colour.
    m_smoothColorSteps = std::max(steps, 1);
    m_smoothColorEveryPoint = on;
    // The step count is already set here, as the random start is drawn from it. Only the position
    // moves; the colour itself changes with the next nextSmoothPenColor.
    if (on) randomSmoothPenColor();
}

void HXPen::randomSmoothPenColor() {
    m_smoothColorIndex = HXUtils::randomInt(static_cast<int>(m_palette.size()));
    m_smoothStepIndex = HXUtils::randomInt(m_smoothColorSteps);
}

void HXPen::randomPenColor(int index) {
    // In gradient mode `index` is unused and no stamp is recoloured, only the place in the
    // gradient jumps.
    if (m_smoothColorEveryPoint) {
        randomSmoothPenColor();
        return;
    }
    eng::Color3B colour;
    if (!m_palette.empty()) {
        colour = m_palette[static_cast<size_t>(HXUtils::randomInt(static_cast<int>(m_palette.size())))];
    } else {
        colour.r = static_cast<uint8_t>(HXUtils::randomInt(256));
        colour.g = static_cast<uint8_t>(HXUtils::randomInt(256));
        colour.b = static_cast<uint8_t>(HXUtils::randomInt(256));
    }
    setPenColor(colour, index);
}

// The palette must not be empty, or the remainder divides by zero; both callers check first. The
// last colour blends into the first, and the remainder also covers a palette that has shrunk since
// the index was set.
eng::Color3B HXPen::smoothColor() const {
    const size_t count = m_palette.size();
    const eng::Color3B& from = m_palette[static_cast<size_t>(m_smoothColorIndex) % count];
    const eng::Color3B& to = m_palette[static_cast<size_t>(m_smoothColorIndex + 1) % count];
    const float t = static_cast<float>(m_smoothStepIndex) / static_cast<float>(m_smoothColorSteps);
    // The difference is taken as int, so it may be negative: from 200 to 100 at step 5 of 20, t is
    // 0.25 and the result 175.
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

void HXPen::nextSmoothPenColor(int index) {
    if (m_palette.empty()) return;
    // The step runs from 0 up to and including the step count. With 4 steps t reaches 1, the next
    // colour itself, before the index moves on and t returns to 0.
    if (++m_smoothStepIndex > m_smoothColorSteps) {
        m_smoothStepIndex = 0;
        m_smoothColorIndex = (m_smoothColorIndex + 1) % static_cast<int>(m_palette.size());
    }
    setPenColor(smoothColor(), index);
}

void HXPen::setSmoothPenColor(int colourIndex, int stepIndex) {
    const int steps = m_smoothColorSteps;
    if (std::abs(stepIndex) > steps) {
        colourIndex += stepIndex / steps;
        stepIndex %= steps;
        if (stepIndex <= 0) stepIndex += steps;
    }
    // Indexes out of range wrap (colour) or are held in the gradient (step)
    // rather than read past the palette.
    const int count = static_cast<int>(m_palette.size());
    if (count > 0) {
        // The remainder keeps its sign in C++, so a negative index needs the extra step: with 3
        // colours, -1 stays -1 and then becomes 2.
        colourIndex %= count;
        if (colourIndex < 0) colourIndex += count;
    }
    m_smoothColorIndex = colourIndex;
    m_smoothStepIndex = std::clamp(stepIndex, 0, steps);
    if (count > 0) setPenColor(smoothColor());
}

// The gradient position is saved with the colour, so that a smoothed stroke, drawn a second time
// by the canvas, runs through the same colours. There is one slot, and a new backup replaces the
// old.
void HXPen::backupPenColor() {
    m_savedColor = SavedColor{m_brush->getColor(), m_smoothColorIndex, m_smoothStepIndex};
}

// The saved state is kept, so it can be restored more than once. Before the first backup this does
// nothing.
void HXPen::restorePenColor() {
    if (!m_savedColor) return;
    m_brush->setColor(m_savedColor->colour);
    m_smoothColorIndex = m_savedColor->colourIndex;
    m_smoothStepIndex = m_savedColor->stepIndex;
}

void HXPen::setRandomPenRotate(bool on, int range) {
    m_randomRotation = on;
    // The rotation is drawn as a remainder of twice the range.
    m_randomRotationRange = std::max(range, 1);
}

// ---- batch mode

void HXPen::beginBatchMode() {
    if (m_batchMode) return;
    // The pool is built once and kept for later batches. Its first entry is the brush, matching
    // its place as child 0 of the batch node.
    if (m_batchPool.empty()) {
        m_batchPool.reserve(kBatchCapacity);
        m_batchPool.push_back(m_brush);
        for (int i = 1; i < kBatchCapacity; ++i) {
            m_batchPool.push_back(eng::Sprite::createWithTexture(m_batchNode->getTexture()));
        }
    }
    // A node has one parent at a time, so the brush leaves the pen before it joins the batch node.
    m_brush->removeFromParentAndCleanup(false);
    m_batchNode->addChild(m_brush.get(), 0);
    // The index is that of the last stamp placed, and -1 means none, which lets _visitSpriteBatch
    // return early.
    m_batchIndex = -1;
    m_batchMode = true;
}

void HXPen::_visitSpriteBatch() {
    if (m_batchIndex < 0) return;
    const std::vector<eng::Node*>& children = m_batchNode->getChildren();
    // An earlier, longer batch can leave more children than this one used. With the index at 2 and
    // 10 children, 3 to 9 are hidden so that old stamps aren't drawn again.
    for (size_t i = static_cast<size_t>(m_batchIndex) + 1; i < children.size(); ++i) children[i]->setVisible(false);
    m_batchNode->visit(eng::Renderer::active(), eng::AffineTransform::identity());
    m_batchIndex = -1;
}

void HXPen::endBatchMode() {
    if (!m_batchMode) return;
    beginDraw();
    _visitSpriteBatch();
    endDraw();
    m_batchMode = false;
    m_batchIndex = 0;
    // The pool still holds the sprites, so they survive for the next batch. The brush has to be
    // out of the batch node before the pen takes it back.
    m_batchNode->removeAllChildrenWithCleanup(false);
    addChild(m_brush.get(), 0);
}
