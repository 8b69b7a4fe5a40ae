#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Vertex.h"

namespace eng {

class GLContext;
class GLProgram;
class Texture2D;

// Draws frames with OpenGL ES 2. Nodes hand it geometry in their own space
// with a texture, a program and a blend function; it moves the vertices to
// world space and batches them, so that consecutive submissions sharing
// program and blend go out in one draw call. Submissions with the standard
// program share a batch across up to eight textures (one per picture file
// is the rule), each vertex naming the texture unit it samples; a custom
// program batches one texture at a time. A software rasterizer (Mesa's
// llvmpipe, softpipe) runs every branch of the texture choice for every
// pixel, which costs it more than the draw calls save: there a batch holds
// one texture unless setBatchTextureLimit asks for more. Triangles go out in the order they
// came, so a batch draws exactly what its submissions would one by one.
// World space is design points on the screen and pixels inside a render
// texture.
//
// Code that calls GL itself first calls flush(), so that what was batched
// before is drawn first, and invalidateStateCache() when it is done.
class Renderer {
public:
    explicit Renderer(GLContext* context);
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer that draws now (the last one made), or null.
    static Renderer* active();
    GLContext* getContext() const { return m_context; }

    // Starts a frame on the screen and clears it to the director's colour.
    virtual void beginFrame();
    // Sends out what is still batched and shows the frame.
    virtual void endFrame();

    // Quads in node space; a null texture draws plain colour.
    void drawQuads(const V3F_C4B_T2F_Quad* quads, size_t count, Texture2D* texture, GLProgram* program,
                   const BlendFunc& blend, const AffineTransform& nodeToWorld);
    // Indexed triangles in node space.
    void drawTriangles(const V3F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount, Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                       const AffineTransform& nodeToWorld);
    void flush();
    // The most textures one batch may hold: 0 (the default) as many as
    // the GPU has units for, up to eight, and one on a software
    // rasterizer; otherwise that many (benchmarks draw as a phone's GPU
    // would, on the machine's software one).
    void setBatchTextureLimit(unsigned limit) {
        m_batchTextureLimit = limit;
        m_maxBatchTextures = 0;
    }
    // While set, every batch draws with this program (stencil passes use
    // an alpha test); null goes back to each submission's own.
    void setProgramOverride(GLProgram* program) { m_programOverride = program; }

    // Draw calls of the frame in progress, and of the last finished frame.
    unsigned getDrawCalls() const { return m_drawCalls; }
    unsigned getLastFrameDrawCalls() const { return m_lastFrameDrawCalls; }
    // For code that draws with GL itself.
    void addDrawCalls(unsigned count) { m_drawCalls += count; }

    // GL state through the cache; the renderer's own draws use these too.
    void useProgram(GLProgram* program);
    void bindTexture(uint32_t unit, uint32_t name);
    void setBlendFunc(const BlendFunc& blend);
    void invalidateStateCache();

    // Drawing goes into `framebuffer` until the matching pop: a target of
    // `pixels` with one world unit per pixel.
    void pushRenderTarget(uint32_t framebuffer, const Size& pixels);
    void popRenderTarget();
    // The framebuffer drawn into now.
    uint32_t currentFramebuffer() const;
    // The current target's size in pixels.
    Size currentTargetPixels() const;

    // Scissor clipping that nests: a push clips to its rect within the clip
    // in force, the matching pop brings that clip back. Each render target
    // has a stack of its own (a clip of the screen means nothing inside a
    // render texture), and the outer target's clip comes back with it. In
    // points, the rect is in world units of the current target and goes to
    // its pixels through the view's scale and viewport (on the screen) or
    // 1:1 (inside a render texture); edges round to whole pixels.
    void pushScissorInPoints(const Rect& worldRect);
    void pushScissorInPixels(const Rect& pixelRect);
    void popScissor();
    bool isScissorEnabled() const;
    Rect pointsToPixels(const Rect& worldRect) const;

    // The active target's projection times `modelView`, column-major.
    static void modelViewProjection(const AffineTransform& modelView, float out[16]);

    // A 1x1 white texture for untextured colour.
    Texture2D* whiteTexture();

    // The context was lost and made anew: forget every GL name and cached state.
    void resetAfterContextLoss();

private:
    struct Target {
        uint32_t framebuffer = 0;
        Rect viewport;
        float projection[16];
        // Points to pixels.
        float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
        Size pixels;
        // Clips in force, innermost last, in the target's pixels.
        std::vector<Rect> scissors;
    };
    void applyTarget(const Target& target);
    static void applyScissor(const Target& target);
    Target& currentTarget();
    // The vertex as it goes to GL: the node's vertex in world space and the
    // texture unit it samples in a multi-texture batch.
    struct BatchVertex {
        Vertex3F position;
        Color4B color;
        Tex2F texCoords;
        float textureSlot;
    };
    // Makes the batch ready for `vertexCount` more vertices of this
    // texture, program and blend covering `pixels` pixels, sending the
    // batch out first when they cannot join it; gives the texture's slot in
    // the batch.
    float prepareBatch(Texture2D* texture, GLProgram* program, const BlendFunc& blend, size_t vertexCount,
                       float pixels);
    // Pixels of the current target in a square world unit.
    float pixelsPerUnit();
    GLProgram* defaultProgram();
    // Index and vertex buffers of the current context, made when missing.
    void prepareBuffers();
    unsigned maxBatchTextures();
    Target screenTarget() const;
    const Target& top() const;

    static constexpr unsigned kMaxTextureUnits = 8;
    // A GPU may run every branch of the texture choice (a software one
    // does), so a batch drawn with the program for N textures (2, 4 or 8)
    // can cost each of its pixels N reads: a batch takes another texture
    // only while its pixels times the reads beyond the first stay within
    // this many (about 0.4 of a 1363 x 768 frame), so large pictures go out
    // in batches of their own texture. Measured on llvmpipe: more costs more in reads than the
    // draw calls it saves; less leaves a busy room more than 12 calls.
    static constexpr float kExtraReadBudget = 400000;

    GLContext* m_context;
    // The batch: its vertices and, unless it holds only quads (whose
    // indices come from a buffer made once), its indices.
    std::vector<BatchVertex> m_vertices;
    size_t m_vertexCount = 0;
    std::vector<uint16_t> m_indices;
    bool m_batchOnlyQuads = true;
    // Triangles in world space before they are known to be in view.
    std::vector<V3F_C4B_T2F> m_scratch;
    RefPtr<Texture2D> m_batchTextures[kMaxTextureUnits];
    unsigned m_batchTextureCount = 0;
    // Pixels the batch covers, overlaps counted again.
    float m_batchPixels = 0;
    RefPtr<GLProgram> m_batchProgram;
    // Whether the batch draws with the standard program, and so may take
    // more textures.
    bool m_batchStandard = false;
    RefPtr<GLProgram> m_defaultProgram;
    GLProgram* m_programOverride = nullptr;
    BlendFunc m_batchBlend;
    unsigned m_maxBatchTextures = 0;
    unsigned m_batchTextureLimit = 0;

    uint32_t m_vertexBuffer = 0, m_quadIndexBuffer = 0, m_indexBuffer = 0;
    uint64_t m_bufferGeneration = 0;

    std::vector<Target> m_targets;

    uint32_t m_currentProgram = 0;
    uint32_t m_boundTextures[kMaxTextureUnits] = {};
    uint32_t m_activeUnit = 0;
    BlendFunc m_currentBlend;
    bool m_blendKnown = false;

    RefPtr<Texture2D> m_white;
    unsigned m_drawCalls = 0;
    unsigned m_lastFrameDrawCalls = 0;
};

}  // namespace eng
