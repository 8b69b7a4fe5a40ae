#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/Vertex.h"

namespace eng {

class Sprite;
class Texture2D;

// Draws all its sprites, which show regions of its texture, in one pass
// with one blend function. Its children (and theirs) must be sprites. The
// capacity is the number of sprites it is made for: it takes more, but a
// screen that lays many (jam drops) keeps its count within it.
class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    // Null, with a log line, for an image that cannot be loaded.
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);
    bool initWithTexture(Texture2D* texture, unsigned capacity);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return m_texture.get(); }
    unsigned getCapacity() const { return m_capacity; }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // Only sprites over the batch's texture are taken.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Sprite* getChildAt(size_t index) const;

    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

private:
    SpriteBatchNode() = default;
    void detachFromBatch(Node* child);

    RefPtr<Texture2D> m_texture;
    unsigned m_capacity = kDefaultCapacity;
    BlendFunc m_blendFunc = BlendFunc::premultiplied();
    std::vector<V3F_C4B_T2F_Quad> m_quads;
};

}  // namespace eng
