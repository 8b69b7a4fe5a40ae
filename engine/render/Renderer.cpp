/*
 * Collects quads and triangles as world-space vertices and sends them to GL in batches.
 * drawQuads() and drawTriangles() transform and cull on the CPU, prepareBatch() decides whether
 * geometry joins the open batch, and flush() uploads and draws it. A stack of targets, the screen
 * at its bottom, carries viewport, projection and clips. A batch is drawn with the target and clip
 * in force at the flush, so changing either must flush first. Cached GL state spares repeated
 * calls and must be invalidated when other code has changed it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Texture2D.h"

namespace eng {
namespace {
Renderer* g_active = nullptr;
// Projection of the target drawn into now; programs read it for their matrix.
float g_projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The largest count whose last index, 65535, still fits the 16-bit index type.
constexpr size_t kMaxBatchVertices = 65536;

// Column-major matrix with the origin at the lower left. For a width of 960, x = 0 gives -1, x =
// 480 gives 0 and x = 960 gives 1. Width and height must not be zero; callers substitute 1.
void orthographic(float width, float height, float out[16]) {
    std::memset(out, 0, sizeof(float) * 16);
    const float nearPlane = -1024, farPlane = 1024;
    out[0] = 2 / width;
    out[5] = 2 / height;
    out[10] = -2 / (farPlane - nearPlane);
    out[12] = -1;
    out[13] = -1;
    out[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    out[15] = 1;
}

// Column-major product a * b: a vector is transformed by b first, then by a. The result must not
// share storage with an input, since entries are written while the inputs are still being read.
void multiply(const float a[16], const float b[16], float out[16]) {
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
            out[col * 4 + row] = sum;
        }
    }
}

// Only x and y go through the affine transform; z, colour and texture coordinates are kept.
V3F_C4B_T2F transformed(const V3F_C4B_T2F& v, const AffineTransform& t) {
    V3F_C4B_T2F out = v;
    out.vertices.x = t.a * v.vertices.x + t.c * v.vertices.y + t.tx;
    out.vertices.y = t.b * v.vertices.x + t.d * v.vertices.y + t.ty;
    return out;
}

// The indices of `quads` quads from vertex `first` on: two triangles each,
// in the corners' strip order.
void quadIndices(uint16_t* out, size_t first, size_t quads) {
    // For first = 4 the first quad gets 4, 5, 6 and 7, 6, 5: the two triangles share the edge
    // between corners 5 and 6.
    for (size_t q = 0; q < quads; ++q, out += 6) {
        const auto base = static_cast<uint16_t>(first + q * 4);
        out[0] = base, out[1] = static_cast<uint16_t>(base + 1), out[2] = static_cast<uint16_t>(base + 2);
        out[3] = static_cast<uint16_t>(base + 3), out[4] = static_cast<uint16_t>(base + 2);
        out[5] = static_cast<uint16_t>(base + 1);
    }
}

// Whether world-space vertices all lie beyond one edge of the target drawn
// into now, so that they would colour no pixel. Leaving such geometry out
// saves its vertices and, when its texture differs from its neighbours',
// the draw calls it would have split their batch into.
bool outsideView(const V3F_C4B_T2F* v, size_t count) {
    const float* p = g_projection;
    bool left = true, right = true, below = true, above = true;
    for (size_t i = 0; i < count; ++i) {
        const Vertex3F& pos = v[i].vertices;
        const float w = p[3] * pos.x + p[7] * pos.y + p[11] * pos.z + p[15];
        // Written as a negation so that a NaN counts as visible too; the edge tests below hold
        // only for a positive w.
        if (!(w > 0)) return false;
        const float x = p[0] * pos.x + p[4] * pos.y + p[8] * pos.z + p[12];
        const float y = p[1] * pos.x + p[5] * pos.y + p[9] * pos.z + p[13];
        left = left && x < -w;
        right = right && x > w;
        below = below && y < -w;
        above = above && y > w;
        // The vertices must share one edge they are all beyond. With one vertex left of the target
        // and another above it, no edge is left and the geometry is kept, as it might cross a
        // corner.
        if (!(left || right || below || above)) return false;
    }
    return count > 0;
}

// The texture reads beyond the first that each pixel of a batch of
// `textures` textures costs where every branch of the choice runs.
float extraReads(unsigned textures) { return static_cast<float>(GLProgramCache::multiTextureSlots(textures) - 1); }

// The area a world-space quad covers (in strip order: tl, bl, tr, br).
float quadArea(const V3F_C4B_T2F* q) {
    // Cross product of the two edges that leave the top-left corner, which holds for rotated and
    // skewed parallelograms too. Edges (20, 0) and (0, -10) give |-200| = 200.
    const float ax = q[2].vertices.x - q[0].vertices.x, ay = q[2].vertices.y - q[0].vertices.y;
    const float bx = q[1].vertices.x - q[0].vertices.x, by = q[1].vertices.y - q[0].vertices.y;
    return std::fabs(ax * by - ay * bx);
}

// The area of the box around world-space vertices: what triangles cover, at most.
float boundsArea(const V3F_C4B_T2F* v, size_t count) {
    // Reads the first vertex unconditionally, so count must be at least 1; drawTriangles() returns
    // early for none.
    float minX = v[0].vertices.x, maxX = minX, minY = v[0].vertices.y, maxY = minY;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, v[i].vertices.x), maxX = std::max(maxX, v[i].vertices.x);
        minY = std::min(minY, v[i].vertices.y), maxY = std::max(maxY, v[i].vertices.y);
    }
    return (maxX - minX) * (maxY - minY);
}
}  // namespace

Renderer::Renderer(GLContext* context) : m_context(context) {
    g_active = this;
    // Sized once for the largest batch; the draw methods write by index and m_vertexCount tells
    // how much is in use.
    m_vertices.resize(kMaxBatchVertices);
}

Renderer::~Renderer() {
    if (g_active == this) g_active = nullptr;
}

Renderer* Renderer::active() { return g_active; }

Renderer::Target Renderer::screenTarget() const {
    Target target;
    target.framebuffer = m_context ? m_context->screenFramebuffer() : 0;
    const GLView* view = Director::shared()->getOpenGLView();
    const Size design = view->getDesignResolutionSize();
    const Rect& viewport = view->getViewPortRect();
    target.viewport = viewport;
    target.pixels = view->getFrameSize();
    target.scaleX = view->getScaleX();
    target.scaleY = view->getScaleY();
    target.offsetX = viewport.origin.x;
    target.offsetY = viewport.origin.y;
    // A design size of zero would divide by zero in the projection, so 1 stands in for it.
    orthographic(design.width > 0 ? design.width : 1, design.height > 0 ? design.height : 1, target.projection);
    return target;
}

const Renderer::Target& Renderer::top() const { return m_targets.back(); }

Renderer::Target& Renderer::currentTarget() {
    // Outside a frame the screen is the target.
    if (m_targets.empty()) m_targets.push_back(screenTarget());
    return m_targets.back();
}

void Renderer::applyTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(static_cast<GLint>(target.viewport.origin.x), static_cast<GLint>(target.viewport.origin.y),
               static_cast<GLsizei>(target.viewport.size.width), static_cast<GLsizei>(target.viewport.size.height));
    // Culling and the programs' matrices read this copy, so it has to change together with the
    // framebuffer and viewport.
    std::memcpy(g_projection, target.projection, sizeof g_projection);
    applyScissor(target);
}

void Renderer::applyScissor(const Target& target) {
    if (target.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = target.scissors.back();
    // The edges are rounded, not the size, so that neighbouring clips meet: 10.4 to 20.6 becomes
    // 10 to 21, and a clip starting at 20.6 starts at 21 as well.
    const auto x0 = static_cast<GLint>(std::lround(r.getMinX())), y0 = static_cast<GLint>(std::lround(r.getMinY()));
    const auto x1 = static_cast<GLint>(std::lround(r.getMaxX())), y1 = static_cast<GLint>(std::lround(r.getMaxY()));
    glEnable(GL_SCISSOR_TEST);
    // GL rejects a negative size, so an inverted rectangle becomes an empty one that lets nothing
    // through.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Renderer::beginFrame() {
    g_active = this;
    m_drawCalls = 0;
    // Geometry still batched from before the frame is dropped, not drawn.
    m_vertexCount = 0;
    m_indices.clear();
    m_batchOnlyQuads = true;
    if (m_context && GLContext::current() != m_context) m_context->makeCurrent();
    invalidateStateCache();
    m_targets.clear();
    m_targets.push_back(screenTarget());
    const Target& screen = top();
    // glClear obeys the scissor test, so a clip left enabled would limit the clear; the fresh
    // screen target has none.
    applyScissor(screen);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    // The whole frame is cleared, bars outside the viewport included.
    glViewport(0, 0, static_cast<GLsizei>(screen.pixels.width), static_cast<GLsizei>(screen.pixels.height));
    const Color4F& clear = Director::shared()->getClearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClearStencil(0);
    // glClear also obeys the write masks, so stencil and colour writes are opened fully before it.
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    applyTarget(screen);
}

void Renderer::endFrame() {
    // Flushed before the counter is read, so the last batch counts, and before the swap, so it is
    // part of the frame shown.
    flush();
    m_lastFrameDrawCalls = m_drawCalls;
    if (m_context) m_context->swapBuffers();
}

void Renderer::invalidateStateCache() {
    // Zero and false stand for unknown, so that the next program, texture and blend function are
    // really set. The GL calls put the active unit and the fixed switches into the state that
    // batches expect.
    m_currentProgram = 0;
    std::fill(std::begin(m_boundTextures), std::end(m_boundTextures), 0);
    m_activeUnit = 0;
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    m_blendKnown = false;
}

void Renderer::useProgram(GLProgram* program) {
    const uint32_t name = program ? program->getProgram() : 0;
    if (name == m_currentProgram) return;
    m_currentProgram = name;
    glUseProgram(name);
}

void Renderer::bindTexture(uint32_t unit, uint32_t name) {
    // Units beyond the cache are bound each time, since nothing records what they hold.
    if (unit < kMaxTextureUnits && m_boundTextures[unit] == name) return;
    if (m_activeUnit != unit) glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name);
    if (unit < kMaxTextureUnits) m_boundTextures[unit] = name;
    // Code that binds textures itself expects unit 0 to be the active one.
    if (unit != 0) glActiveTexture(GL_TEXTURE0);
    m_activeUnit = 0;
}

void Renderer::setBlendFunc(const BlendFunc& blend) {
    if (m_blendKnown && blend == m_currentBlend) return;
    // Straight alpha weighs the destination's alpha by the source's twice
    // over; the alpha channel is composited as coverage instead, so that
    // what is drawn into a render texture keeps its true opacity.
    if (blend.src == GL_SRC_ALPHA) glBlendFuncSeparate(blend.src, blend.dst, GL_ONE, blend.dst);
    else glBlendFunc(blend.src, blend.dst);
    m_currentBlend = blend;
    m_blendKnown = true;
}

// Stands in for a null texture, so untextured geometry takes the same path as textured geometry.
// Made on first use and kept.
Texture2D* Renderer::whiteTexture() {
    if (!m_white) {
        const uint8_t white[4] = {255, 255, 255, 255};
        m_white = RefPtr<Texture2D>::adopt(new Texture2D());
        m_white->initWithData(white, 1, 1);
    }
    return m_white.get();
}

GLProgram* Renderer::defaultProgram() {
    if (!m_defaultProgram) m_defaultProgram = GLProgramCache::shared().getProgram(GLProgramCache::kPositionTextureColor);
    return m_defaultProgram.get();
}

namespace {

// Whether the GL draws on the CPU, where every branch of a shader runs.
bool isSoftwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
        if (renderer.find(software) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

unsigned Renderer::maxBatchTextures() {
    // Zero means not worked out yet; the answer is kept, so the GL queries run once.
    if (m_maxBatchTextures == 0) {
        GLint units = 0;
        glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
        const unsigned most = std::min<unsigned>(kMaxTextureUnits, GLProgram::kMaxMultiTextures);
        // A limit that was set comes first; without one, a software rasterizer gets 1 because it
        // would pay for every texture read. The clamp then keeps the result from 1 to the most
        // supported, even if GL reports no units.
        const unsigned wanted = m_batchTextureLimit > 0 ? m_batchTextureLimit : isSoftwareRasterizer() ? 1 : most;
        m_maxBatchTextures = std::clamp<unsigned>(std::min(wanted, static_cast<unsigned>(units)), 1, most);
    }
    return m_maxBatchTextures;
}

float Renderer::pixelsPerUnit() {
    const Target& target = currentTarget();
    // Square world units to pixels: scales of 2 and 2 make one square unit 4 pixels.
    return target.scaleX * target.scaleY;
}

// Makes the open batch ready for vertexCount more vertices and returns the texture slot to store
// in them. It may flush, which resets m_vertexCount, m_indices and m_batchOnlyQuads, so callers
// must read those afterwards. It adds no vertices itself, and vertexCount must not exceed
// kMaxBatchVertices.
float Renderer::prepareBatch(Texture2D* texture, GLProgram* program, const BlendFunc& blend, size_t vertexCount,
                             float pixels) {
    if (!texture) texture = whiteTexture();
    // The override wins over the caller's program, and the default fills in only where neither is
    // given. This comes before the comparison below, so that null and an explicit default program
    // can share a batch.
    if (m_programOverride) program = m_programOverride;
    if (!program) program = defaultProgram();
    const bool standard = program == defaultProgram();
    if (m_vertexCount > 0) {
        const bool joins = program == m_batchProgram.get() && blend == m_batchBlend &&
                           m_vertexCount + vertexCount <= kMaxBatchVertices;
        if (joins) {
            // Each texture of a batch costs every pixel it covers a read.
            const float covered = m_batchPixels + pixels;
            for (unsigned slot = 0; slot < m_batchTextureCount; ++slot) {
                if (m_batchTextures[slot].get() != texture) continue;
                // Even a texture already in the batch is refused once the extra reads exceed the
                // budget. With three slots, 1000 covered pixels count as 2000 extra reads.
                if (m_batchTextureCount > 1 && covered * extraReads(m_batchTextureCount) > kExtraReadBudget) break;
                m_batchPixels = covered;
                return static_cast<float>(slot);
            }
            // Only a batch with the default program may gain textures, because flush() replaces
            // its program by a multi-texture one. Checking here that this program exists is what
            // lets flush() use it without a test.
            if (m_batchStandard && m_batchTextureCount < maxBatchTextures() &&
                covered * extraReads(m_batchTextureCount + 1) <= kExtraReadBudget &&
                GLProgramCache::shared().getMultiTextureProgram(m_batchTextureCount + 1)) {
                m_batchPixels = covered;
                m_batchTextures[m_batchTextureCount].reset(texture);
                return static_cast<float>(m_batchTextureCount++);
            }
        }
        // What does not fit the open batch closes it, so drawing order is kept.
        flush();
    }
    m_batchTextures[0].reset(texture);
    m_batchTextureCount = 1;
    m_batchPixels = pixels;
    m_batchProgram.reset(program);
    m_batchStandard = standard;
    m_batchBlend = blend;
    return 0;
}

void Renderer::drawQuads(const V3F_C4B_T2F_Quad* quads, size_t count, Texture2D* texture, GLProgram* program,
                         const BlendFunc& blend, const AffineTransform& t) {
    const float toPixels = pixelsPerUnit();
    // Negative until a quad of this call has been through prepareBatch(); afterwards texture,
    // program and blend are known to match the open batch.
    float slot = -1;
    for (size_t i = 0; i < count; ++i) {
        const V3F_C4B_T2F* corners = &quads[i].tl;
        V3F_C4B_T2F world[4];
        for (int c = 0; c < 4; ++c) world[c] = transformed(corners[c], t);
        if (outsideView(world, 4)) continue;
        const float pixels = quadArea(world) * toPixels;
        // With several textures in the batch each quad goes back to prepareBatch(), because its
        // pixels count against the read budget.
        if (slot >= 0 && m_batchTextureCount == 1 && m_vertexCount + 4 <= kMaxBatchVertices) {
            // A batch of one texture grows at no cost but its vertices.
            m_batchPixels += pixels;
        } else {
            slot = prepareBatch(texture, program, blend, 4, pixels);
        }
        // Taken only after prepareBatch(), which may have flushed and moved the write position
        // back to 0.
        BatchVertex* out = &m_vertices[m_vertexCount];
        for (int c = 0; c < 4; ++c) out[c] = {world[c].vertices, world[c].colors, world[c].texCoords, slot};
        // A batch of quads alone needs no indices here, as flush() draws it with the shared quad
        // index buffer.
        if (!m_batchOnlyQuads) {
            const size_t first = m_indices.size();
            m_indices.resize(first + 6);
            quadIndices(&m_indices[first], m_vertexCount, 1);
        }
        m_vertexCount += 4;
    }
}

void Renderer::drawTriangles(const V3F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                             size_t indexCount, Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                             const AffineTransform& nodeToWorld) {
    // Geometry larger than a whole batch cannot be addressed with 16-bit indices and is skipped,
    // not split.
    if (vertexCount == 0 || indexCount == 0 || vertexCount > kMaxBatchVertices) return;
    m_scratch.clear();
    for (size_t i = 0; i < vertexCount; ++i) m_scratch.push_back(transformed(vertices[i], nodeToWorld));
    if (outsideView(m_scratch.data(), m_scratch.size())) return;
    const float slot = prepareBatch(texture, program, blend, vertexCount,
                                    boundsArea(m_scratch.data(), m_scratch.size()) * pixelsPerUnit());
    // Tested after prepareBatch(), since a flush there sets the flag again. So far the batch holds
    // only quads, so its vertex count is a multiple of 4: 8 vertices receive 12 indices.
    if (m_batchOnlyQuads) {
        // The quads so far need indices of their own now.
        m_indices.resize(m_vertexCount / 4 * 6);
        quadIndices(m_indices.data(), 0, m_vertexCount / 4);
        m_batchOnlyQuads = false;
    }
    const size_t base = m_vertexCount;
    for (size_t i = 0; i < vertexCount; ++i) {
        const V3F_C4B_T2F& v = m_scratch[i];
        m_vertices[base + i] = {v.vertices, v.colors, v.texCoords, slot};
    }
    m_vertexCount += vertexCount;
    // The caller's indices count from its own first vertex: with 8 vertices already batched, index
    // 2 becomes 10. They must be below vertexCount.
    for (size_t i = 0; i < indexCount; ++i) m_indices.push_back(static_cast<uint16_t>(base + indices[i]));
}

void Renderer::prepareBuffers() {
    if (m_vertexBuffer && m_bufferGeneration == GLContext::generation()) return;
    // Names of a lost context went with it.
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glGenBuffers(1, &m_quadIndexBuffer);
    m_bufferGeneration = GLContext::generation();
    // Indices for the largest batch, 16384 quads or 98304 indices, are uploaded once per context;
    // a flush of quads uses as many from the start as it needs.
    std::vector<uint16_t> indices(kMaxBatchVertices / 4 * 6);
    quadIndices(indices.data(), 0, kMaxBatchVertices / 4);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void Renderer::flush() {
    // A batch of quads stores no indices, so its count is derived: 12 vertices are 3 quads and 18
    // indices.
    const size_t indexCount = m_batchOnlyQuads ? m_vertexCount / 4 * 6 : m_indices.size();
    if (indexCount == 0) {
        m_vertexCount = 0;
        m_indices.clear();
        m_batchOnlyQuads = true;
        return;
    }
    // The textures first: a first upload may reset the cached state.
    // A program for more textures than the batch holds samples the white
    // one in the units left over: what is bound there is part of the
    // state a driver may compile the program for.
    const unsigned units =
        m_batchTextureCount > 1 ? GLProgramCache::multiTextureSlots(m_batchTextureCount) : m_batchTextureCount;
    // The names are collected before any program or texture is bound, since getName() is what may
    // trigger the upload.
    uint32_t names[kMaxTextureUnits];
    for (unsigned slot = 0; slot < units; ++slot) {
        names[slot] = slot < m_batchTextureCount ? m_batchTextures[slot]->getName() : whiteTexture()->getName();
    }
    GLProgram* program = m_batchTextureCount > 1 ? GLProgramCache::shared().getMultiTextureProgram(m_batchTextureCount)
                                                 : m_batchProgram.get();
    useProgram(program);
    // Uniforms go to the program in use, so this has to follow useProgram().
    program->setUniformsForBuiltins();
    for (unsigned slot = units; slot-- > 0;) bindTexture(slot, names[slot]);
    setBlendFunc(m_batchBlend);
    prepareBuffers();
    // The vertices go through a buffer: from client memory the driver
    // would scan the indices for the range of vertices to copy.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Respecifying the whole store on each flush lets the driver provide fresh memory instead of
    // waiting for draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexCount * sizeof(BatchVertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(BatchVertex);
    const bool slots = m_batchTextureCount > 1;
    glEnableVertexAttribArray(kAttribPosition);
    glEnableVertexAttribArray(kAttribColor);
    glEnableVertexAttribArray(kAttribTexCoord);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, texCoords)));
    // With one texture the batch's own program runs, so the slot attribute is fed only for a
    // multi-texture program.
    if (slots) {
        glEnableVertexAttribArray(kAttribTextureSlot);
        glVertexAttribPointer(kAttribTextureSlot, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(BatchVertex, textureSlot)));
    }
    if (m_batchOnlyQuads) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint16_t)), m_indices.data(),
                     GL_STREAM_DRAW);
    }
    // With an index buffer bound, the null pointer is an offset: reading starts at the buffer's
    // first index.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
    ++m_drawCalls;
    // Code that draws with GL itself reads from client memory.
    if (slots) glDisableVertexAttribArray(kAttribTextureSlot);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_vertexCount = 0;
    m_indices.clear();
    m_batchOnlyQuads = true;
    // The textures and the program are let go only now, after the draw call that used them.
    for (unsigned slot = 0; slot < m_batchTextureCount; ++slot) m_batchTextures[slot].reset();
    m_batchTextureCount = 0;
    m_batchProgram.reset();
}

void Renderer::pushRenderTarget(uint32_t framebuffer, const Size& pixels) {
    flush();
    // Called for its effect: it puts the screen at the bottom of an empty stack, so that the
    // matching pop has a target to return to.
    currentTarget();
    Target target;
    target.framebuffer = framebuffer;
    target.viewport = Rect(0, 0, pixels.width, pixels.height);
    target.pixels = pixels;
    // The projection spans the size in pixels, so one world unit is one pixel in this target.
    orthographic(pixels.width > 0 ? pixels.width : 1, pixels.height > 0 ? pixels.height : 1, target.projection);
    m_targets.push_back(target);
    applyTarget(target);
}

void Renderer::popRenderTarget() {
    flush();
    // The bottom target stays, so a surplus pop merely applies it again. Its clips come back with
    // it, since each target keeps its own.
    if (m_targets.size() > 1) m_targets.pop_back();
    applyTarget(currentTarget());
}

uint32_t Renderer::currentFramebuffer() const {
    return m_targets.empty() ? (m_context ? m_context->screenFramebuffer() : 0) : top().framebuffer;
}

Size Renderer::currentTargetPixels() const {
    // A const query cannot fill the empty stack, so the screen target is computed for this answer
    // alone.
    return m_targets.empty() ? screenTarget().pixels : top().pixels;
}

Rect Renderer::pointsToPixels(const Rect& r) const {
    const Target target = m_targets.empty() ? screenTarget() : top();
    // With a scale of 2 and an offset of 10, x = 50 becomes 110, while a width of 30 becomes 60:
    // offsets apply to positions only.
    return {r.origin.x * target.scaleX + target.offsetX, r.origin.y * target.scaleY + target.offsetY,
            r.size.width * target.scaleX, r.size.height * target.scaleY};
}

void Renderer::pushScissorInPoints(const Rect& worldRect) { pushScissorInPixels(pointsToPixels(worldRect)); }

void Renderer::pushScissorInPixels(const Rect& r) {
    // The geometry batched so far belongs to the old clip and must be drawn before the scissor
    // changes.
    flush();
    Target& target = currentTarget();
    // Each entry is already intersected with the one below, so a nested clip cannot widen its
    // parent and a pop needs no recalculation: 0 to 100 with 50 to 150 leaves 50 to 100.
    target.scissors.push_back(target.scissors.empty() ? r : target.scissors.back().intersection(r));
    applyScissor(target);
}

void Renderer::popScissor() {
    flush();
    Target& target = currentTarget();
    if (target.scissors.empty()) {
        logPrint(LogPriority::Warn, "Renderer", "popScissor without a clip");
        return;
    }
    target.scissors.pop_back();
    applyScissor(target);
}

bool Renderer::isScissorEnabled() const { return !m_targets.empty() && !top().scissors.empty(); }

void Renderer::modelViewProjection(const AffineTransform& t, float out[16]) {
    // The affine transform written as a column-major 4 x 4 matrix, translation in the last column
    // and z unchanged. It is combined with the projection of the target applied last, so the
    // result is stale after a change of target.
    const float modelView[16] = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
    multiply(g_projection, modelView, out);
}

// Drops the pending batch and forgets buffer names without deleting them, as they went with the
// context; prepareBuffers() makes new ones. The new context must already be current, because
// invalidateStateCache() calls GL.
void Renderer::resetAfterContextLoss() {
    m_vertexCount = 0;
    m_indices.clear();
    m_batchOnlyQuads = true;
    for (RefPtr<Texture2D>& texture : m_batchTextures) texture.reset();
    m_batchTextureCount = 0;
    m_batchProgram.reset();
    m_vertexBuffer = m_indexBuffer = m_quadIndexBuffer = 0;
    // The recorded framebuffer names belong to the lost context; the screen target is built anew
    // when next needed.
    m_targets.clear();
    invalidateStateCache();
}

}  // namespace eng
