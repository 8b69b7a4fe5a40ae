/*
 * Collects the quads of a whole sprite tree and submits them in a single draw call. Entry is
 * guarded in addChild, which lets in only sprites over the batch's texture; each sprite then keeps
 * a plain pointer back to the batch. Leaving by removal or by destruction of the batch clears
 * those pointers. On each visit the sprites write world-space quads into m_quads, which is reused
 * from pass to pass.
 */
#include "engine/sprites/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureTint.h"
#include "engine/sprites/Sprite.h"

namespace eng {
namespace {
const char* kTag = "SpriteBatchNode";

// Marks descendants as well, because Sprite::addChild consults its own batch pointer to decide
// which children it may take.
void setBatchOfTree(Sprite* sprite, SpriteBatchNode* batch) {
    sprite->setBatchNode(batch);
    for (Node* child : sprite->getChildren()) {
        if (auto* s = dynamic_cast<Sprite*>(child)) setBatchOfTree(s, batch);
    }
}
}  // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    Texture2D* texture = TextureCache::shared()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    auto* batch = new SpriteBatchNode();
    return autoreleasedIfInit(batch, batch->initWithTexture(texture, capacity));
}

// A null texture is refused, as visit needs one to choose the blend. Capacity only reserves
// memory; the vector grows past it.
bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture) return false;
    m_texture = texture;
    m_capacity = capacity;
    m_blendFunc = texture->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straightAlpha();
    m_quads.reserve(capacity);
    return true;
}

// Sprites held elsewhere can outlive the batch, and their back pointers do not own it, so they
// must be cleared here.
SpriteBatchNode::~SpriteBatchNode() {
    for (Node* child : m_children) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) setBatchOfTree(sprite, nullptr);
    }
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        logPrint(LogPriority::Error, kTag, "a batch node takes only sprites");
        return;
    }
    if (sprite->getTexture() != m_texture.get()) {
        logPrint(LogPriority::Error, kTag, "a sprite over another texture cannot join the batch");
        return;
    }
    setBatchOfTree(sprite, this);
    Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::detachFromBatch(Node* child) {
    if (auto* sprite = dynamic_cast<Sprite*>(child)) setBatchOfTree(sprite, nullptr);
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    // Detaches first, while the child is certainly still held by this node. The parent check keeps
    // a sprite that belongs to another batch from losing its pointer.
    if (child && child->getParent() == this) detachFromBatch(child);
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : m_children) detachFromBatch(child);
    Node::removeAllChildrenWithCleanup(cleanup);
}

// The cast relies on addChild having refused everything but sprites; an index past the end gives
// null.
Sprite* SpriteBatchNode::getChildAt(size_t index) const {
    return index < m_children.size() ? static_cast<Sprite*>(m_children[index]) : nullptr;
}

void SpriteBatchNode::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    m_worldTransform = nodeToParentTransform().concat(parentToWorld);
    m_quads.clear();
    // Runs even without a renderer, so world transforms are brought up to date either way.
    for (Node* child : m_children) static_cast<Sprite*>(child)->appendBatchQuads(m_quads, m_worldTransform);
    if (renderer && !m_quads.empty()) {
        // The quads are already in world space, hence the identity transform. The batch's blend
        // and the standard program apply to all of them, whatever the sprites set for themselves.
        renderer->drawQuads(m_quads.data(), m_quads.size(), m_texture.get(), nullptr,
                            tintBlend(m_blendFunc, m_texture->hasPremultipliedAlpha()), AffineTransform::identity());
    }
}

}  // namespace eng
