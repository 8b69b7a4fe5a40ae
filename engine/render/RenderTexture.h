#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"

namespace eng {

class GLProgram;
class Image;
class Sprite;
class Texture2D;

// A node that owns an off-screen texture and draws it through its sprite.
// Between begin() and end() everything visited is drawn into the texture,
// one world unit per pixel. Its content box is the texture: by default the
// position places its lower-left corner. Render textures nest.
class RenderTexture : public Node {
public:
    enum class DepthStencil { None, Depth24Stencil8 };

    // Null, with a log line, for a size that cannot be made.
    static RenderTexture* create(int width, int height, DepthStencil depthStencil = DepthStencil::None);
    bool initWithSize(int width, int height, DepthStencil depthStencil);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    void end();
    // Clears the texture outside a begin/end pair.
    void clear(float r, float g, float b, float a);
    // Draws `node` and its subtree into the texture now, the node placed by
    // its own transform alone (its parent's is ignored).
    void visitInto(Node* node);

    Sprite* getSprite() const { return m_sprite.get(); }
    Texture2D* getTexture() const;
    uint32_t getFramebuffer() const { return m_framebuffer; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }

    // A new image of the content the caller owns: `flipped` turns it upright
    // (first row the top of the picture); otherwise rows stay as GL stores
    // them, bottom first.
    Image* newImage(bool flipped = true);
    // Upright, in the format the extension names; a relative name goes into
    // the writable folder.
    bool saveToFile(const std::string& path, bool rgbWithoutAlpha = false);

    // Makes a new framebuffer around the texture's current GL name (after the
    // texture was given a new one), restoring the framebuffer bound before.
    void hx_renderTextureChanged();

    // With auto-draw, each draw of the node renders its children into the
    // texture (cleared first when a clear colour is set); the children are
    // not drawn otherwise.
    void setAutoDraw(bool autoDraw) { m_autoDraw = autoDraw; }
    bool isAutoDraw() const { return m_autoDraw; }
    void setAutoDrawClearColor(const Color4F& colour) { m_clearColor = colour; m_clearOnAutoDraw = true; }

    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    // Builds the framebuffer again in the current context (the texture's
    // content is lost with the context and comes back cleared).
    void rebuild();
    // Every render texture alive, for rebuilding after a lost context.
    static void rebuildAll();

protected:
    RenderTexture();
    bool ensureFramebuffer();
    void deleteFramebuffer();

    int m_width = 0, m_height = 0;
    DepthStencil m_depthStencil = DepthStencil::None;
    RefPtr<Sprite> m_sprite;
    uint32_t m_framebuffer = 0;
    uint32_t m_depthStencilBuffer = 0;
    uint32_t m_attachedName = 0;
    uint64_t m_generation = 0;
    bool m_began = false;
    bool m_autoDraw = false;
    bool m_clearOnAutoDraw = false;
    Color4F m_clearColor{0, 0, 0, 0};
};

}  // namespace eng
