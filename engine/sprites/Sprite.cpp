/*
 * Builds one textured quad per sprite and keeps it ready to draw. Changes of texture, region,
 * content size or flip run updateQuadGeometry, which derives corners and texture coordinates from
 * the current members, while the colour is filled in just before the quad is used. A sprite
 * outside a batch hands its node-space quad to the renderer in draw; one inside a batch adds a
 * world-space copy through appendBatchQuads. Because setters recompute at once, members must be
 * stored before the call that triggers the update.
 */
#include "engine/sprites/Sprite.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureTint.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace eng {
namespace {
// Shared tail of the create functions: init runs on the new sprite first, and its result decides
// what autoreleasedIfInit hands back.
template <class Init>
Sprite* make(Init init) {
    auto* sprite = new Sprite();
    return autoreleasedIfInit(sprite, init(sprite));
}

Rect wholeTexture(Texture2D* texture) {
    return texture ? Rect(Point(), texture->getContentSize()) : Rect();
}
}  // namespace

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

// An unknown name travels on as a null frame, which createWithSpriteFrame turns into a null sprite
// without a log line.
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(name));
}

// Calls the two-argument form on purpose: the one-argument initWithTexture refuses null, while
// this one succeeds and gives an empty sprite that draw skips.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::shared()->addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::shared()->addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    m_anchorPoint = Point(0.5f, 0.5f);
    // Cleared before the calls below, since both rebuild the quad and a trim offset left from an
    // earlier frame would shift the new image.
    m_unflippedOffset = Point();
    setTexture(texture);
    // The second rebuild is the one that counts: setTexture still worked with the old region.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    const bool ok = initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
    // The call above sized the content to the trimmed rect and zeroed the offset; this puts in the
    // frame's trim offset and original size.
    setDisplayFrame(frame);
    return ok;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) {
        logPrint(LogPriority::Error, "Sprite", "no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// Picks the blend function from the texture, replacing one given earlier to setBlendFunc. The quad
// is rebuilt because texture coordinates are fractions of the texture's pixel size.
void Sprite::setTexture(Texture2D* texture) {
    m_texture = texture;
    m_blendFunc = !texture || texture->hasPremultipliedAlpha() ? BlendFunc::premultiplied()
                                                               : BlendFunc::straightAlpha();
    updateQuadGeometry();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The rect's size is the upright one even when rotated is true. Region and rotation are stored
// first because setContentSize rebuilds the quad from them. The trim offset is left as it is.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    m_unflippedOffset = frame->getOffset();
    Texture2D* texture = frame->getTexture();
    // Skipping an unchanged texture keeps a custom blend function while frames of one sheet are
    // swapped, as in an animation.
    if (texture != m_texture.get()) setTexture(texture);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares what is shown, not which frame object was set, so two frames over the same region match
// even if their offset or original size differ. Asking may load the texture of a frame made from a
// file name.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture.get() && frame->getRect().origin == m_rect.origin &&
           frame->getRect().size == m_rect.size && frame->isRotated() == m_rectRotated;
}

// Null without a texture. The current content size goes in as the original size, so one set apart
// from the image is carried into the frame.
SpriteFrame* Sprite::displayFrame() {
    return SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated, m_unflippedOffset,
                                          m_contentSize);
}

void Sprite::setFlipX(bool flip) {
    if (m_flipX == flip) return;
    m_flipX = flip;
    updateQuadGeometry();
}

void Sprite::setFlipY(bool flip) {
    if (m_flipY == flip) return;
    m_flipY = flip;
    updateQuadGeometry();
}

// The drawn region is centred in the content box, so each new size moves the corners.
void Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    updateQuadGeometry();
}

void Sprite::setShaderProgram(GLProgram* program) { m_program = program; }

void Sprite::updateQuadGeometry() {
    // Where the drawn region sits in the content box: centred, moved by the
    // trim offset, mirrored with the flips.
    Point offset = m_unflippedOffset;
    if (m_flipX) offset.x = -offset.x;
    if (m_flipY) offset.y = -offset.y;
    // For content 100x80, region 60x40 and offset 5,-10, the quad runs from 25,10 to 85,50. With
    // flipX the offset becomes -5 and x runs from 15 to 75.
    const float x1 = (m_contentSize.width - m_rect.size.width) / 2 + offset.x;
    const float y1 = (m_contentSize.height - m_rect.size.height) / 2 + offset.y;
    const float x2 = x1 + m_rect.size.width;
    const float y2 = y1 + m_rect.size.height;
    m_quad.bl.vertices = {x1, y1, 0};
    m_quad.br.vertices = {x2, y1, 0};
    m_quad.tl.vertices = {x1, y2, 0};
    m_quad.tr.vertices = {x2, y2, 0};

    // Without a texture there is no size to divide by, so the coordinates span the unit square and
    // ignore the flips.
    if (!m_texture) {
        m_quad.tl.texCoords = {0, 0};
        m_quad.bl.texCoords = {0, 1};
        m_quad.tr.texCoords = {1, 0};
        m_quad.br.texCoords = {1, 1};
        return;
    }
    // Image row 0 is the top of the picture and lands at v = 0.
    const float w = static_cast<float>(m_texture->getPixelsWide());
    const float h = static_cast<float>(m_texture->getPixelsHigh());
    // A rotated region lies on its side in the sheet: a 60x40 picture at 10,20 takes up 40x60
    // there, so x runs from 10 to 50 and y from 20 to 80.
    const float packedW = m_rectRotated ? m_rect.size.height : m_rect.size.width;
    const float packedH = m_rectRotated ? m_rect.size.width : m_rect.size.height;
    float left = m_rect.origin.x / w, right = (m_rect.origin.x + packedW) / w;
    float top = m_rect.origin.y / h, bottom = (m_rect.origin.y + packedH) / h;
    if (m_rectRotated) {
        // Packed a quarter turn clockwise: the picture's left edge runs
        // along the region's top, its top edge down the region's right side.
        if (m_flipX) std::swap(top, bottom);
        if (m_flipY) std::swap(left, right);
        m_quad.bl.texCoords = {left, top};
        m_quad.br.texCoords = {left, bottom};
        m_quad.tl.texCoords = {right, top};
        m_quad.tr.texCoords = {right, bottom};
    } else {
        if (m_flipX) std::swap(left, right);
        if (m_flipY) std::swap(top, bottom);
        m_quad.bl.texCoords = {left, bottom};
        m_quad.br.texCoords = {right, bottom};
        m_quad.tl.texCoords = {left, top};
        m_quad.tr.texCoords = {right, top};
    }
}

// Colour and blend must agree, so updateQuadColor and getDrawBlendFunc both ask here. A sprite
// without a texture counts as premultiplied, as it does in setTexture; turning off
// opacity-modifies-RGB makes the tint straight.
bool Sprite::isTintPremultiplied() const {
    return m_opacityModifyRGB && (!m_texture || m_texture->hasPremultipliedAlpha());
}

BlendFunc Sprite::getDrawBlendFunc() const { return tintBlend(m_blendFunc, isTintPremultiplied()); }

// Run by getQuad, draw and appendBatchQuads right before they use the quad, so a change of
// displayed colour or opacity needs no update of its own.
void Sprite::updateQuadColor() {
    const Color4B c = tintColor(
        Color4B{m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity}, isTintPremultiplied());
    m_quad.bl.colors = m_quad.br.colors = m_quad.tl.colors = m_quad.tr.colors = c;
}

const V3F_C4B_T2F_Quad& Sprite::getQuad() {
    updateQuadColor();
    return m_quad;
}

// Passes the quad in node space together with the transform. An empty region or a missing texture
// draws nothing.
void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    updateQuadColor();
    renderer->drawQuads(&m_quad, 1, m_texture.get(), m_program.get(), getDrawBlendFunc(), nodeToWorld);
}

void Sprite::addChild(Node* child, int zOrder, int tag) {
    // The batch pass collects quads from sprites alone, so another kind of node would never appear
    // on screen.
    if (m_batchNode && !dynamic_cast<Sprite*>(child)) {
        logPrint(LogPriority::Error, "Sprite", "a sprite in a batch node takes only sprites as children");
        return;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && m_batchNode) sprite->setBatchNode(m_batchNode);
    Node::addChild(child, zOrder, tag);
}

// Walks the subtree depth first. A hidden sprite hides its descendants too, and their stored world
// transforms are then not refreshed.
void Sprite::appendBatchQuads(std::vector<V3F_C4B_T2F_Quad>& out, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    m_worldTransform = nodeToParentTransform().concat(parentToWorld);
    auto append = [&](bool belowZero) {
        for (Node* child : m_children) {
            // Children below zero go under this sprite's quad, the rest over it: children in the
            // order -1, 0, 2 give the quads -1, this sprite, 0, 2. A non-sprite child added before
            // the sprite joined a batch is passed over.
            if ((child->getZOrder() < 0) != belowZero) continue;
            if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->appendBatchQuads(out, m_worldTransform);
        }
    };
    append(true);
    // An empty region adds no quad, yet the children on both sides are still collected, so such a
    // sprite can serve as a group.
    if (m_rect.size.width > 0 && m_rect.size.height > 0) {
        updateQuadColor();
        // The corners are moved in a copy; moving m_quad itself would apply the transform again on
        // the next pass.
        V3F_C4B_T2F_Quad q = m_quad;
        const AffineTransform& t = m_worldTransform;
        for (V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            const Point p = t.apply(Point(v->vertices.x, v->vertices.y));
            v->vertices.x = p.x;
            v->vertices.y = p.y;
        }
        out.push_back(q);
    }
    append(false);
}

std::string Sprite::describe() const {
    char text[128];
    // snprintf cuts the text at 127 characters plus the terminator.
    std::snprintf(text, sizeof text, "<sprite tag %d at %.1f,%.1f rect %.0f,%.0f %.0fx%.0f>", m_tag, m_position.x,
                  m_position.y, m_rect.origin.x, m_rect.origin.y, m_rect.size.width, m_rect.size.height);
    return text;
}

}  // namespace eng
