// The water ripple (see RippleLayer.h): the engine's render texture drawn
// through its own program by the renderer.
#include "shell/effects/RippleLayer.h"

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {

// Children are rendered into the layer's own texture, which is then drawn as one quad through a
// shader that bends the texture lookup sideways. create sizes the texture before init fills the
// quad and starts the per-frame update, which moves the clock that draw hands to the shader as
// iGlobalTime. Without a renderer or a ripple program, draw leaves the frame to the base class.
// The energy map is a separate path: the drop, damping and step calls go straight to it, and draw
// reads nothing from it.
const char* const ripple_vshader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// High precision where the device has it in fragment programs, else the
// medium precision every device has.
const char* const ripple_fshader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float iGlobalTime;
uniform sampler2D u_bgTexture;
void main() {
    vec2 uv = v_texCoord;
    if (iGlobalTime > 0.0) {
        uv.x += 0.012 * sin(45.0 * (uv.y + 0.07 * iGlobalTime)) + 0.011 * sin(35.0 * (uv.y + 0.1 * iGlobalTime));
    }
    gl_FragColor = texture2D(u_bgTexture, uv);
}
)";

}  // namespace

RippleLayer* RippleLayer::create(int width, int height) {
    auto* layer = new RippleLayer();
    // The && keeps init from running after a failed initWithSize, because init reads the pixel
    // size that initWithSize sets up.
    return eng::autoreleasedIfInit(layer,
                                   layer->initWithSize(width, height, DepthStencil::None) && layer->init());
}

RippleLayer::RippleLayer() = default;

RippleLayer::~RippleLayer() = default;

bool RippleLayer::init() {
    generateEnergyMap(getPixelsWide(), getPixelsHigh());
    const auto w = static_cast<float>(getPixelsWide());
    const auto h = static_cast<float>(getPixelsHigh());
    const eng::Color4B white{255, 255, 255, 255};
    // Texture coordinate v is 1 at the top edge, since GL counts texture rows from the bottom;
    // swapping it would turn the children upside down.
    m_quad.tl = {{0, h, 0}, white, {0, 1}};
    m_quad.bl = {{0, 0, 0}, white, {0, 0}};
    m_quad.tr = {{w, h, 0}, white, {1, 1}};
    m_quad.br = {{w, 0, 0}, white, {1, 0}};
    setAutoDraw(true);
    // Cleared every frame in the plain drawing too.
    setAutoDrawClearColor(eng::Color4F{0, 0, 0, 0});
    // Without this the clock stays at 0 and the shader skips its shift, even after play().
    scheduleUpdate();
    return true;
}

const char* RippleLayer::fragmentShader() const { return ripple_fshader; }

eng::GLProgram* RippleLayer::getRippleProgram() {
    // A failed build is remembered, so it is neither retried nor logged again each frame. A
    // missing context sets no flag, so a later draw can still build the program.
    if (!m_program && !m_programFailed && eng::GLContext::current()) {
        m_program = eng::GLProgram::create(ripple_vshader, fragmentShader());
        if (!m_program) {
            m_programFailed = true;
            eng::logPrint(eng::LogPriority::Error, "RippleLayer", "no ripple program: the water is drawn still");
        }
    }
    return m_program.get();
}

void RippleLayer::generateEnergyMap(int width, int height) {
    if (!m_energyMap) m_energyMap = std::make_unique<RippleEnergyMap>();
    m_energyMap->generate(width, height);
}

void RippleLayer::updateEnergyMap() {
    if (m_energyMap) m_energyMap->update();
}

void RippleLayer::dropCube(int x, int y, int w, int h, int energy) {
    // The map counts y from the top, so with 100 rows y = 0 becomes 99 and y = 99 becomes 0. The
    // other dropCube overloads end here and must not flip y themselves.
    if (m_energyMap) m_energyMap->dropCube(x, flippedY(y), w, h, energy);
}

void RippleLayer::dropCube(int x, int y, int size, int energy) { dropCube(x, y, size, size, energy); }

void RippleLayer::dropCube(const eng::Point& at, int size, int energy) {
    // The casts cut towards zero: 12.9 lands in cell 12, and -0.5 in cell 0.
    dropCube(static_cast<int>(at.x), static_cast<int>(at.y), size, energy);
}

void RippleLayer::dropSphere(int x, int y, int radius, int energy) {
    if (m_energyMap) m_energyMap->dropSphere(x, flippedY(y), radius, energy);
}

void RippleLayer::setEnergyDamping(unsigned shift) {
    if (m_energyMap) m_energyMap->setEnergyDamping(shift);
}

void RippleLayer::update(float dt) { m_time = m_playing ? m_time + dt : 0; }

void RippleLayer::draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) {
    eng::GLProgram* program = renderer ? getRippleProgram() : nullptr;
    if (!program) {
        eng::RenderTexture::draw(renderer, nodeToWorld);
        return;
    }
    beginWithClear(0, 0, 0, 0);
    if (m_began) {
        // The children are visited with the identity transform because they are drawn in the
        // texture's own space; nodeToWorld is applied once, to the finished quad.
        for (eng::Node* child : m_children) child->visit(renderer, eng::AffineTransform::identity());
    }
    end();
    // Drawn alone, so that the uniforms set now are the ones it is drawn with.
    renderer->flush();
    program->setUniform(program->getUniformLocation("u_bgTexture"), 0);
    program->setUniform(program->getUniformLocation("iGlobalTime"), m_time);
    renderer->drawQuads(&m_quad, 1, getTexture(), program, eng::BlendFunc::premultiplied(), nodeToWorld);
    renderer->flush();
}
