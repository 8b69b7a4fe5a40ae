#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/Vertex.h"

namespace eng {

class GLProgram;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

// A node that shows a region of a texture. Every initialisation ends in
// initWithTexture(texture, rect, rotated); initialising a live sprite again
// changes only its image (texture, region, content size, anchor point and
// blend function): placement, colour, flips, z-order and children stay.
class Sprite : public Node {
public:
    static Sprite* create();
    // Null, with a log line, for an image that cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; null for an unknown name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    Texture2D* getTexture() const { return m_texture.get(); }
    // Changes the texture alone (the region stays).
    virtual void setTexture(Texture2D* texture);
    // The region of the texture, in pixels; the content size follows it.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    // Where the drawn region sits inside the content box, from the centre.
    const Point& getOffsetPosition() const { return m_unflippedOffset; }

    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A frame of what the sprite shows now.
    SpriteFrame* displayFrame();

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    // Null draws with the engine's standard program.
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return m_program.get(); }
    // With a premultiplied texture opacity also darkens the colour (default).
    void setOpacityModifyRGB(bool modify) { m_opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }

    // The quad in node space with the displayed colour, as drawn.
    const V3F_C4B_T2F_Quad& getQuad();
    // The blend it draws with: its own, after the engine's tint rule.
    BlendFunc getDrawBlendFunc() const;

    // The drawn region stays centred (with its trim offset) in a content
    // size set apart from the image.
    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

    SpriteBatchNode* getBatchNode() const { return m_batchNode; }
    // Called by the batch node that takes the sprite in or lets it go.
    void setBatchNode(SpriteBatchNode* batchNode) { m_batchNode = batchNode; }
    // The batch node's pass: the world transform of this sprite and its
    // sprite children, and their quads in drawing order, in world space.
    void appendBatchQuads(std::vector<V3F_C4B_T2F_Quad>& out, const AffineTransform& parentToWorld);

    std::string describe() const override;

protected:
    void updateQuadGeometry();
    // Whether the colour goes premultiplied (see TextureTint.h).
    bool isTintPremultiplied() const;
    void updateQuadColor();

    RefPtr<Texture2D> m_texture;
    RefPtr<GLProgram> m_program;
    Rect m_rect;
    bool m_rectRotated = false;
    Point m_unflippedOffset;
    bool m_flipX = false, m_flipY = false;
    BlendFunc m_blendFunc = BlendFunc::premultiplied();
    bool m_opacityModifyRGB = true;
    V3F_C4B_T2F_Quad m_quad{};
    SpriteBatchNode* m_batchNode = nullptr;
};

}  // namespace eng
