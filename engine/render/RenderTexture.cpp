/*
 * Renders nodes into a texture by attaching it to a framebuffer and pushing that as the renderer's
 * target between begin() and end(). The framebuffer is made on demand: ensureFramebuffer()
 * compares the context generation and the texture's GL name with those it was built for, and
 * begin() and newImage() go through it. m_began tells the other methods whether begin() succeeded.
 * A registry of live objects lets rebuildAll() restore the framebuffers after a lost context.
 */
#include "engine/render/RenderTexture.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"

namespace eng {
namespace {
const char* kTag = "RenderTexture";

std::set<RenderTexture*>& liveRenderTextures() {
    // Never destroyed: objects held by other statics leave it at exit.
    static auto* all = new std::set<RenderTexture*>();
    return *all;
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height, DepthStencil depthStencil) {
    auto* rt = new RenderTexture();
    return autoreleasedIfInit(rt, rt->initWithSize(width, height, depthStencil));
}

// Registered for as long as the object lives, so rebuildAll() meets no deleted render texture.
RenderTexture::RenderTexture() { liveRenderTextures().insert(this); }

RenderTexture::~RenderTexture() {
    liveRenderTextures().erase(this);
    deleteFramebuffer();
}

bool RenderTexture::initWithSize(int width, int height, DepthStencil depthStencil) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        logPrint(LogPriority::Error, kTag, "cannot make a render texture of %d x %d", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    m_depthStencil = depthStencil;
    RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->initBlank(width, height);
    m_sprite = Sprite::createWithTexture(texture.get());
    // GL keeps the rows bottom-up; the sprite turns them upright.
    m_sprite->setFlipY(true);
    // Drawing into a transparent texture already multiplies colour by alpha: red 1.0 at alpha 0.5
    // is stored as 0.5. Blending that as straight alpha would multiply again and show 0.25.
    m_sprite->setBlendFunc(BlendFunc::premultiplied());
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Point(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    m_sprite->setPosition(width / 2.0f, height / 2.0f);
    // Without a context initialization still succeeds; the framebuffer is then made by the first
    // begin() that finds one.
    if (GLContext::current() && !ensureFramebuffer()) return false;
    return true;
}

Texture2D* RenderTexture::getTexture() const { return m_sprite ? m_sprite->getTexture() : nullptr; }

void RenderTexture::deleteFramebuffer() {
    // Names from an earlier context generation are only forgotten: in the current context the same
    // numbers may belong to other objects.
    if (GLContext::current() && m_generation == GLContext::generation()) {
        if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
        if (m_depthStencilBuffer) glDeleteRenderbuffers(1, &m_depthStencilBuffer);
    }
    m_framebuffer = m_depthStencilBuffer = 0;
    m_attachedName = 0;
}

bool RenderTexture::ensureFramebuffer() {
    if (!GLContext::current()) return false;
    Texture2D* texture = getTexture();
    const uint32_t name = texture->getName();
    // Reuse needs both matches: a new context invalidates the framebuffer, and a texture given a
    // new GL name is no longer the one attached.
    if (m_framebuffer && m_generation == GLContext::generation() && m_attachedName == name) return true;
    if (m_generation != GLContext::generation()) m_framebuffer = m_depthStencilBuffer = 0;
    deleteFramebuffer();
    m_generation = GLContext::generation();
    // This may run while another target is being drawn into, so the binding is saved here and
    // restored after the status check.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    if (m_depthStencil == DepthStencil::Depth24Stencil8) {
        glGenRenderbuffers(1, &m_depthStencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencilBuffer);
        // One packed buffer serves both the depth and the stencil attachment, and has the
        // texture's size.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_width, m_height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencilBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencilBuffer);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    m_attachedName = name;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logPrint(LogPriority::Error, kTag, "framebuffer of %d x %d incomplete (0x%x)", m_width, m_height, status);
        return false;
    }
    return true;
}

void RenderTexture::begin() {
    Renderer* renderer = Renderer::active();
    // On failure m_began is not set, which is how beginWithClear(), visitInto() and draw() learn
    // that nothing may be drawn.
    if (!renderer || !ensureFramebuffer()) {
        logPrint(LogPriority::Error, kTag, "begin without a GL context");
        return;
    }
    // The push flushes what was batched for the previous target before the switch, and pops return
    // to that target.
    renderer->pushRenderTarget(m_framebuffer, Size(static_cast<float>(m_width), static_cast<float>(m_height)));
    m_began = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) { beginWithClear(r, g, b, a, 1, 0); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
    begin();
    if (!m_began) return;
    // The clear can go straight to GL: the push left no batch pending, and the new target starts
    // without clips, so the whole texture is cleared.
    glClearColor(r, g, b, a);
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    if (m_depthStencil != DepthStencil::None) {
        glClearDepthf(depth);
        glClearStencil(stencil);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
}

void RenderTexture::end() {
    // An end() after a failed begin() must not pop a target that belongs to someone else.
    if (!m_began) return;
    m_began = false;
    if (Renderer* renderer = Renderer::active()) renderer->popRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::visitInto(Node* node) {
    Renderer* renderer = Renderer::active();
    if (!node || !renderer) return;
    // Inside an open begin/end pair the node joins it; otherwise a pair is opened just for this
    // node. Nothing is cleared, so the node is drawn over the existing content.
    const bool own = !m_began;
    if (own) begin();
    if (!m_began) return;
    node->visit(renderer, AffineTransform::identity());
    if (own) end();
}

Image* RenderTexture::newImage(bool flipped) {
    if (!ensureFramebuffer()) return nullptr;
    return newImageFromFramebuffer(m_framebuffer, 0, 0, m_width, m_height, flipped);
}

bool RenderTexture::saveToFile(const std::string& path, bool rgbWithoutAlpha) {
    // newImage() returns an image the caller owns; adopting it releases it on every return path.
    RefPtr<Image> image = RefPtr<Image>::adopt(newImage(true));
    if (!image) return false;
    const std::string full = FileUtils::isAbsolutePath(path) ? path : FileUtils::shared().getWritablePath() + path;
    return image->saveToFile(full, rgbWithoutAlpha);
}

void RenderTexture::hx_renderTextureChanged() {
    if (!GLContext::current()) return;
    // Batched draws may be meant for the old framebuffer, so they go out before it is deleted.
    if (Renderer* renderer = Renderer::active()) renderer->flush();
    if (m_framebuffer && m_generation == GLContext::generation()) glDeleteFramebuffers(1, &m_framebuffer);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_framebuffer);
    m_generation = GLContext::generation();
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    m_attachedName = getTexture()->getName();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_attachedName, 0);
    // Attachments belong to a framebuffer object, so the existing depth-stencil buffer has to be
    // attached again to the new one.
    if (m_depthStencilBuffer) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencilBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencilBuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    m_worldTransform = nodeToParentTransform().concat(parentToWorld);
    // The children reach the screen only through the texture.
    if (renderer) draw(renderer, m_worldTransform);
}

void RenderTexture::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (m_autoDraw) {
        if (m_clearOnAutoDraw) beginWithClear(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
        else begin();
        if (m_began) {
            // The identity transform places the children in the texture's own space; the node's
            // transform is applied once, to the sprite below.
            for (Node* child : m_children) child->visit(renderer, AffineTransform::identity());
        }
        end();
    }
    // Drawn after end(), so the sprite lands in the outer target and does not sample the texture
    // while it is being rendered to.
    m_sprite->visit(renderer, nodeToWorld);
}

void RenderTexture::rebuild() {
    // The names went with the old context, so they are zeroed without a delete call. If no context
    // is current, ensureFramebuffer() leaves them at zero for a later begin().
    m_framebuffer = m_depthStencilBuffer = 0;
    m_attachedName = 0;
    m_generation = 0;
    ensureFramebuffer();
}

void RenderTexture::rebuildAll() {
    for (RenderTexture* rt : liveRenderTextures()) rt->rebuild();
}

}  // namespace eng
