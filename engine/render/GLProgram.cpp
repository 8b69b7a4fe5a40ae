/*
 * Compiles, links and rebuilds shader programs and sets their uniforms. The order is
 * initWithSources, bindAttribute, link, updateUniforms; create does it in one go for the three
 * standard attributes. Sources and attribute bindings are kept, and each build is stamped with the
 * context generation, so that getProgram can notice a newer context and build again. A
 * process-wide set of live programs lets rebuildAll reach them after a loss.
 */
#include "engine/render/GLProgram.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
const char* kTag = "GLProgram";
// Put in front at compile time only; m_fragmentSource stays as given, so a rebuild does not add it
// twice.
const char* kFragmentHeader = "#ifdef GL_ES\nprecision mediump float;\n#endif\n";

// The set holds plain pointers and owns nothing: the constructor adds a program and the destructor
// takes it out.
std::set<GLProgram*>& livePrograms() {
    // Never destroyed: objects held by other statics leave it at exit.
    static auto* programs = new std::set<GLProgram*>();
    return *programs;
}

GLuint compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled and one byte longer than the size passed, so the log text is terminated even
        // if nothing is written.
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        logPrint(LogPriority::Error, kTag, "%s shader does not compile: %s",
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

const char* const GLProgram::kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const GLProgram::kPositionTextureColorFrag = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The test looks at the texture's own alpha, before the vertex colour is multiplied in, so fading
// a sprite does not change which fragments are cut.
const char* const GLProgram::kPositionTextureColorAlphaTestFrag = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 colour = texture2D(u_texture, v_texCoord);
    if (colour.a <= u_alphaValue) discard;
    gl_FragColor = v_fragmentColor * colour;
}
)";

// The slot travels as a float because GL ES 2 shaders take no integer attributes.
const char* const GLProgram::kPositionTextureColorSlotVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_textureSlot;
uniform mat4 u_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump float v_textureSlot;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying float v_textureSlot;
#endif
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_textureSlot = a_textureSlot;
}
)";

std::string GLProgram::positionTextureColorSlotFrag(unsigned textures) {
    // GL ES 2 indexes sampler arrays by constants only: a chain of tests
    // picks the texture. The slot is the same at every corner of a quad, and
    // a half step either side keeps its interpolated value on the right side.
    std::ostringstream source;
    source << "varying vec4 v_fragmentColor;\nvarying vec2 v_texCoord;\nvarying float v_textureSlot;\n"
           << "uniform sampler2D u_textures[" << textures << "];\nvoid main() {\n    vec4 colour;\n";
    // For 4 textures the tests are < 0.5, < 1.5, < 2.5 and a plain else, so colour is set whatever
    // the slot value.
    for (unsigned slot = 0; slot < textures; ++slot) {
        if (slot == 0) source << "    if (v_textureSlot < 0.5) ";
        else if (slot + 1 < textures) source << "    else if (v_textureSlot < " << slot << ".5) ";
        else source << "    else ";
        source << "colour = texture2D(u_textures[" << slot << "], v_texCoord);\n";
    }
    source << "    gl_FragColor = v_fragmentColor * colour;\n}\n";
    return source.str();
}

GLProgram* GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new GLProgram();
    if (program->initWithSources(vertexSource, fragmentSource)) {
        // Attribute locations take effect at the next link, so they are bound before it.
        program->bindAttribute(kAttributePosition, kAttribPosition);
        program->bindAttribute(kAttributeColor, kAttribColor);
        program->bindAttribute(kAttributeTexCoord, kAttribTexCoord);
        if (program->link()) {
            program->updateUniforms();
            return autoreleased(program);
        }
    }
    // Drops the only reference; the destructor then deletes whatever shaders were made.
    program->release();
    return nullptr;
}

GLProgram::GLProgram() { livePrograms().insert(this); }

GLProgram::~GLProgram() {
    livePrograms().erase(this);
    forgetGLObjects();
}

void GLProgram::forgetGLObjects() {
    // Names of a lost context are gone already and must not be deleted in the new one.
    if (GLContext::current() && m_generation == GLContext::generation()) {
        if (m_vertexShader) glDeleteShader(m_vertexShader);
        if (m_fragmentShader) glDeleteShader(m_fragmentShader);
        if (m_program) glDeleteProgram(m_program);
    }
    // The names are zeroed whether or not they were deleted, and the cached locations go too,
    // since they belong to the old program object.
    m_program = m_vertexShader = m_fragmentShader = 0;
    m_locations.clear();
    m_mvpLocation = m_textureLocation = -1;
}

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    m_attributes.clear();
    m_linked = false;
    return compileShaders();
}

bool GLProgram::compileShaders() {
    // Must come before m_generation is overwritten: the old stamp decides whether the old names
    // may be deleted.
    forgetGLObjects();
    if (!GLContext::current()) {
        logPrint(LogPriority::Error, kTag, "no GL context to build a program in");
        return false;
    }
    m_generation = GLContext::generation();
    m_vertexShader = compile(GL_VERTEX_SHADER, m_vertexSource);
    // Both shaders are compiled before either is checked, so one attempt logs the errors of both.
    m_fragmentShader = compile(GL_FRAGMENT_SHADER, kFragmentHeader + m_fragmentSource);
    if (!m_vertexShader || !m_fragmentShader) return false;
    m_program = glCreateProgram();
    glAttachShader(m_program, m_vertexShader);
    glAttachShader(m_program, m_fragmentShader);
    return true;
}

// Records the binding for later rebuilds, replacing an earlier one of the same name. On a program
// that is already linked it changes nothing until link is called again.
void GLProgram::bindAttribute(const std::string& name, uint32_t index) {
    auto same = [&](const auto& entry) { return entry.first == name; };
    auto it = std::find_if(m_attributes.begin(), m_attributes.end(), same);
    if (it != m_attributes.end()) it->second = index;
    else m_attributes.emplace_back(name, index);
    if (m_program) glBindAttribLocation(m_program, index, name.c_str());
}

bool GLProgram::link() {
    if (!m_program) return false;
    glLinkProgram(m_program);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(m_program, sizeof info - 1, nullptr, info);
        logPrint(LogPriority::Error, kTag, "program does not link: %s", info);
        return false;
    }
    m_linked = true;
    return true;
}

void GLProgram::updateUniforms() {
    // A fresh link may number uniforms differently, so the cached locations are dropped first.
    m_locations.clear();
    m_mvpLocation = getUniformLocation(kUniformMVPMatrix);
    m_textureLocation = getUniformLocation(kUniformTexture);
    if (m_textureLocation >= 0) {
        use();
        // Sampler values are stored in the program object, so setting them once after each link is
        // enough.
        glUniform1i(m_textureLocation, 0);
    }
    for (unsigned unit = 0; unit < kMaxMultiTextures; ++unit) {
        std::ostringstream name;
        name << kUniformTextures << '[' << unit << ']';
        const int location = getUniformLocation(name.str());
        // Stops at the first element the program lacks: with 4 textures, units 0 to 3 are set and
        // the lookup for 4 ends the loop.
        if (location < 0) break;
        use();
        glUniform1i(location, static_cast<GLint>(unit));
    }
}

// A rebuild started here comes back through updateUniforms and use. It does not recurse, because
// compileShaders has by then stamped the current generation.
uint32_t GLProgram::getProgram() {
    // Built in a context that is not current: build it again here.
    if (m_linked && m_generation != GLContext::generation() && GLContext::current()) rebuild();
    return m_program;
}

void GLProgram::use() {
    // Called for its side effect: it may rebuild and so change m_program, which is read only
    // afterwards.
    getProgram();
    if (Renderer* renderer = Renderer::active()) renderer->useProgram(this);
    else glUseProgram(m_program);
}

void GLProgram::setUniformsForBuiltins(const AffineTransform& modelView) {
    if (m_mvpLocation < 0) return;
    float matrix[16];
    Renderer::modelViewProjection(modelView, matrix);
    use();
    // m_mvpLocation is read after use(), which may have rebuilt the program and looked the
    // location up again.
    glUniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, matrix);
}

int GLProgram::getUniformLocation(const std::string& name) {
    if (!m_program) return -1;
    auto it = m_locations.find(name);
    if (it != m_locations.end()) return it->second;
    const int location = glGetUniformLocation(m_program, name.c_str());
    // A missing uniform is cached as -1 too, so asking again costs no GL call.
    m_locations.emplace(name, location);
    return location;
}

// The setters share one pattern: a negative location is ignored, and use() comes first because
// glUniform calls write to the program in use.
void GLProgram::setUniform(int location, int value) {
    if (location < 0) return;
    use();
    glUniform1i(location, value);
}

void GLProgram::setUniform(int location, float value) {
    if (location < 0) return;
    use();
    glUniform1f(location, value);
}

void GLProgram::setUniform(int location, float x, float y) {
    if (location < 0) return;
    use();
    glUniform2f(location, x, y);
}

void GLProgram::setUniform(int location, float x, float y, float z) {
    if (location < 0) return;
    use();
    glUniform3f(location, x, y, z);
}

void GLProgram::setUniform(int location, float x, float y, float z, float w) {
    if (location < 0) return;
    use();
    glUniform4f(location, x, y, z, w);
}

void GLProgram::setUniformMatrix4(int location, const float* columnMajor, int count) {
    if (location < 0) return;
    use();
    // GL ES 2 accepts only GL_FALSE for transpose, hence the column-major input; 16 * count floats
    // are read.
    glUniformMatrix4fv(location, count, GL_FALSE, columnMajor);
}

void GLProgram::setUniformMatrix3(int location, const float* columnMajor, int count) {
    if (location < 0) return;
    use();
    glUniformMatrix3fv(location, count, GL_FALSE, columnMajor);
}

// Compiles again, replays the attribute bindings and, if the program had been linked, links it and
// sets the texture units. Other uniforms start at 0 in the new program object, such as
// u_alphaValue, and their users have to set them again.
bool GLProgram::rebuild() {
    if (m_vertexSource.empty()) return false;
    const bool wasLinked = m_linked;
    const auto attributes = m_attributes;
    if (!compileShaders()) return false;
    for (const auto& [name, index] : attributes) glBindAttribLocation(m_program, index, name.c_str());
    // A program not yet linked stops here, leaving link to its owner.
    if (!wasLinked) return true;
    if (!link()) return false;
    updateUniforms();
    return true;
}

void GLProgram::rebuildAll() {
    // A failed rebuild does not stop the others. No program may be created or destroyed inside
    // this loop, since that changes the set being walked.
    for (GLProgram* program : livePrograms()) program->rebuild();
}

}  // namespace eng
