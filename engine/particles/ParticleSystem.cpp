/*
 * Emits, moves and draws short-lived squares, set up from a plist description or from a bare
 * particle count. Loading fills m_settings, from which addParticle draws each particle's start
 * values and per-second rates with random spread. Between onEnter and onExit the scheduled update
 * emits, advances and drops particles, and draw turns the survivors into one batch of quads. Both
 * work on m_particles, which emission does not grow past m_totalParticles. stopSystem ends
 * emission but lets live particles run out; resetSystem drops them and starts afresh.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/containers/Base64.h"
#include "engine/containers/PlistReader.h"
#include "engine/particles/Inflate.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureTint.h"

namespace eng {
namespace {
const char* kTag = "ParticleSystem";
// Sums of frame times carry rounding; an emission this close is due.
constexpr double kTimeEpsilon = 1e-6;
// A description's count is allocated up front: a bigger one is cut to this.
constexpr int kMaxParticlesFromFile = 10000;

// Shifts the value by the variance times a signed random number: 90 with variance 10 and a draw of
// 0.5 gives 95.
float spread(float value, float variance) { return value + variance * Random::shared().nextSigned(); }

// Each channel has its own key, such as startColorRed, and falls back on its own, so a description
// may give only some of them.
Color4F colorOf(const PlistValue& d, const std::string& prefix, const Color4F& fallback) {
    return {d[prefix + "Red"].asFloat(fallback.r), d[prefix + "Green"].asFloat(fallback.g),
            d[prefix + "Blue"].asFloat(fallback.b), d[prefix + "Alpha"].asFloat(fallback.a)};
}
}  // namespace

// One live particle. The delta fields are rates per second, fixed at birth, so update only
// multiplies them by dt. pos is an offset from the emitter; startPos is the emitter's origin at
// birth, which draw needs to undo later emitter movement.
struct ParticleSystem::Particle {
    Point pos, startPos;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Point dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* system = new ParticleSystem();
    return autoreleasedIfInit(system, system->initWithFile(plist));
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count) {
    auto* system = new ParticleSystem();
    return autoreleasedIfInit(system, system->initWithTotalParticles(count));
}

// Defaulted here, where Particle is fully defined, because destroying m_particles needs the
// complete type.
ParticleSystem::~ParticleSystem() = default;

unsigned ParticleSystem::getParticleCount() const { return static_cast<unsigned>(m_particles.size()); }

bool ParticleSystem::isFull() const { return m_particles.size() >= m_totalParticles; }

bool ParticleSystem::initWithTotalParticles(unsigned count) {
    setTotalParticles(count);
    m_active = true;
    m_emitted = 0;
    m_elapsed = 0;
    m_emitCounter = 0;
    return true;
}

// Reserving both buffers here spares reallocations while particles are emitted and drawn. A lower
// count drops no live particles; isFull just holds back emission until enough of them have died.
void ParticleSystem::setTotalParticles(unsigned count) {
    m_totalParticles = count;
    m_particles.reserve(count);
    m_quads.reserve(count);
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    const std::string fullPath = FileUtils::shared().fullPathForFilename(plist);
    const std::optional<PlistValue> description = readPlistFile(fullPath);
    if (!description || !description->isDict()) {
        logPrint(LogPriority::Error, kTag, "particle description %s cannot be read", plist.c_str());
        return false;
    }
    // The folder keeps its trailing slash, so a texture name can be appended directly:
    // "fx/fire.plist" gives "fx/". A path without a slash gives an empty folder.
    const size_t slash = fullPath.find_last_of('/');
    return initWithDictionary(*description, slash == std::string::npos ? "" : fullPath.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& folder) {
    int maxParticles = d["maxParticles"].asInt();
    if (maxParticles <= 0) {
        logPrint(LogPriority::Error, kTag, "particle description without maxParticles");
        return false;
    }
    // The cut must come before initWithTotalParticles, which reserves memory for the whole count.
    // A description asking for 50000 gets 10000.
    if (maxParticles > kMaxParticlesFromFile) {
        logPrint(LogPriority::Warn, kTag, "particle description asks for maxParticles %d; %d are kept", maxParticles,
                 kMaxParticlesFromFile);
        maxParticles = kMaxParticlesFromFile;
    }
    initWithTotalParticles(static_cast<unsigned>(maxParticles));
    Settings& s = m_settings;
    s.angle = d["angle"].asFloat(90);
    s.angleVar = d["angleVariance"].asFloat();
    m_duration = d["duration"].asFloat(kDurationInfinity);
    m_blendFunc = {static_cast<uint32_t>(d["blendFuncSource"].asInt(blend::kOne)),
                   static_cast<uint32_t>(d["blendFuncDestination"].asInt(blend::kOneMinusSrcAlpha))};
    s.startColor = colorOf(d, "startColor", {1, 1, 1, 1});
    s.startColorVar = colorOf(d, "startColorVariance", {0, 0, 0, 0});
    s.endColor = colorOf(d, "finishColor", {1, 1, 1, 0});
    s.endColorVar = colorOf(d, "finishColorVariance", {0, 0, 0, 0});
    s.startSize = d["startParticleSize"].asFloat(10);
    s.startSizeVar = d["startParticleSizeVariance"].asFloat();
    // Without a finish size the size stays constant, as addParticle then leaves deltaSize at 0.
    s.endSize = d["finishParticleSize"].asFloat(kSameAsStart);
    s.endSizeVar = d["finishParticleSizeVariance"].asFloat();
    s.sourcePosition = Point(d["sourcePositionx"].asFloat(), d["sourcePositiony"].asFloat());
    s.posVar = Point(d["sourcePositionVariancex"].asFloat(), d["sourcePositionVariancey"].asFloat());
    s.startSpin = d["rotationStart"].asFloat();
    s.startSpinVar = d["rotationStartVariance"].asFloat();
    s.endSpin = d["rotationEnd"].asFloat();
    s.endSpinVar = d["rotationEndVariance"].asFloat();
    // Only type 1 selects radius mode; a missing or other number means gravity mode. The settings
    // of both modes are read either way, but addParticle uses only those of the chosen one.
    m_mode = d["emitterType"].asInt() == 1 ? Mode::Radius : Mode::Gravity;
    s.gravity = Point(d["gravityx"].asFloat(), d["gravityy"].asFloat());
    s.speed = d["speed"].asFloat();
    s.speedVar = d["speedVariance"].asFloat();
    s.radialAccel = d["radialAcceleration"].asFloat();
    s.radialAccelVar = d["radialAccelVariance"].asFloat();
    s.tangentialAccel = d["tangentialAcceleration"].asFloat();
    s.tangentialAccelVar = d["tangentialAccelVariance"].asFloat();
    s.rotationIsDir = d["rotationIsDir"].asBool();
    s.startRadius = d["maxRadius"].asFloat();
    s.startRadiusVar = d["maxRadiusVariance"].asFloat();
    s.endRadius = d["minRadius"].asFloat();
    s.endRadiusVar = d["minRadiusVariance"].asFloat();
    s.rotatePerSecond = d["rotatePerSecond"].asFloat();
    s.rotatePerSecondVar = d["rotatePerSecondVariance"].asFloat();
    s.life = d["particleLifespan"].asFloat(1);
    s.lifeVar = d["particleLifespanVariance"].asFloat();
    // At this rate, births over one mean lifetime add up to the full count: 200 particles living 4
    // seconds give 50 a second. It uses the count after the cut above. A life of 0 or less gives
    // rate 0, and update then emits nothing.
    m_emissionRate = s.life > 0 ? static_cast<float>(m_totalParticles) / s.life : 0;
    // A missing texture is not fatal: draw passes a null texture on and treats the colours as
    // premultiplied.
    if (!loadTexture(d, folder)) logPrint(LogPriority::Warn, kTag, "particles drawn without a texture");
    return true;
}

// Tries the named file first, then the image embedded in the description. A file that exists but
// cannot be loaded also falls through to the embedded image. Returns true only once a texture is
// set.
bool ParticleSystem::loadTexture(const PlistValue& d, const std::string& folder) {
    const std::string name = d["textureFileName"].text();
    if (!name.empty()) {
        const std::string path = FileUtils::isAbsolutePath(name) ? name : folder + name;
        if (FileUtils::shared().isFileExist(path)) {
            if (Texture2D* texture = TextureCache::shared()->addImage(path)) {
                setTexture(texture);
                return true;
            }
        }
    }
    const std::string& embedded = d["textureImageData"].text();
    if (embedded.empty()) {
        logPrint(LogPriority::Error, kTag, "no texture file %s and no embedded image", name.c_str());
        return false;
    }
    const std::string key = name.empty() ? "particle-image:" + folder : folder + name;
    // Looking in the cache first spares a second system with the same key the base64, unpacking
    // and image decoding below.
    if (Texture2D* cached = TextureCache::shared()->textureForKey(key)) {
        setTexture(cached);
        return true;
    }
    const auto packed = base64Decode(embedded);
    if (!packed) {
        logPrint(LogPriority::Error, kTag, "embedded particle image is not base64");
        return false;
    }
    // The data is usually gzip-packed; plain image bytes are taken too.
    const auto bytes = inflateBytes(*packed);
    // Failed unpacking is taken to mean plain image bytes; if they are not an image either, the
    // decoding below reports it. The reference copies nothing, as both vectors live to the end of
    // the function.
    const std::vector<uint8_t>& imageBytes = bytes ? *bytes : *packed;
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    if (!image->initWithImageData(imageBytes.data(), imageBytes.size())) {
        logPrint(LogPriority::Error, kTag, "embedded particle image cannot be decoded");
        return false;
    }
    setTexture(TextureCache::shared()->addImage(image.get(), key));
    return m_texture != nullptr;
}

void ParticleSystem::setTexture(Texture2D* texture) { m_texture = texture; }

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Live particles vanish at once, while the settings, rate and texture are kept. Emission starts
// again with the next update.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_emitted = 0;
    m_particles.clear();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

// The emitter's origin in the space that its particles stay fixed to: world for Free, the parent's
// for Relative. Grouped particles move with the node, so they need no origin. addParticle stores
// this value and draw compares it with the current one, so both must use the same position type.
Point ParticleSystem::emitterOrigin() const {
    switch (m_positionType) {
        case PositionType::Free: return convertToWorldSpace(Point());
        case PositionType::Relative: return m_position;
        case PositionType::Grouped: break;
    }
    return Point();
}

void ParticleSystem::addParticle() {
    if (isFull()) return;
    const Settings& s = m_settings;
    Particle p;
    p.timeToLive = std::max(0.0f, spread(s.life, s.lifeVar));
    p.pos = Point(s.sourcePosition.x + s.posVar.x * Random::shared().nextSigned(),
                  s.sourcePosition.y + s.posVar.y * Random::shared().nextSigned());
    p.startPos = emitterOrigin();
    auto clampColor = [](const Color4F& c) {
        return Color4F{std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                       std::clamp(c.a, 0.0f, 1.0f)};
    };
    const Color4F start = clampColor({spread(s.startColor.r, s.startColorVar.r), spread(s.startColor.g, s.startColorVar.g),
                                      spread(s.startColor.b, s.startColorVar.b), spread(s.startColor.a, s.startColorVar.a)});
    const Color4F end = clampColor({spread(s.endColor.r, s.endColorVar.r), spread(s.endColor.g, s.endColorVar.g),
                                    spread(s.endColor.b, s.endColorVar.b), spread(s.endColor.a, s.endColorVar.a)});
    // Stands in for a lifetime of 0, which would otherwise divide by zero in the rates below. Such
    // a particle is dropped by the update that emits it.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    // Both end colours are clamped first, so the steady change between them stays within 0 to 1,
    // apart from rounding.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    p.size = std::max(0.0f, spread(s.startSize, s.startSizeVar));
    // With size 10 at birth, 30 at the end and a life of 2 seconds, deltaSize is 10 a second.
    if (s.endSize != kSameAsStart) p.deltaSize = (std::max(0.0f, spread(s.endSize, s.endSizeVar)) - p.size) / life;
    p.rotation = spread(s.startSpin, s.startSpinVar);
    p.deltaRotation = (spread(s.endSpin, s.endSpinVar) - p.rotation) / life;
    const float angle = degreesToRadians(spread(s.angle, s.angleVar));
    if (m_mode == Mode::Gravity) {
        const float speed = spread(s.speed, s.speedVar);
        p.dir = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = spread(s.radialAccel, s.radialAccelVar);
        p.tangentialAccel = spread(s.tangentialAccel, s.tangentialAccelVar);
        // Rotation counts clockwise while atan2 counts counter-clockwise, hence the minus: a
        // particle heading straight up gets -90.
        if (s.rotationIsDir) p.rotation = -radiansToDegrees(std::atan2(p.dir.y, p.dir.x));
    } else {
        p.radius = spread(s.startRadius, s.startRadiusVar);
        p.angle = angle;
        // Held in radians per second, to match p.angle, which is in radians too.
        p.degreesPerSecond = degreesToRadians(spread(s.rotatePerSecond, s.rotatePerSecondVar));
        if (s.endRadius != kSameAsStart) p.deltaRadius = (spread(s.endRadius, s.endRadiusVar) - p.radius) / life;
    }
    m_particles.push_back(p);
    ++m_emitted;
}

void ParticleSystem::update(float dt) {
    if (m_active && m_emissionRate > 0) {
        const double interval = 1.0 / m_emissionRate;
        // Time is not saved up while the system is full, so a long full spell is not followed by a
        // burst when places come free.
        if (!isFull()) m_emitCounter += dt;
        // Emits as many particles as the saved time pays for and keeps the rest. At 50 a second
        // the interval is 0.02, so a frame of 0.05 emits two and leaves 0.01.
        while (!isFull() && m_emitCounter + kTimeEpsilon >= interval) {
            addParticle();
            m_emitCounter -= interval;
        }
        m_elapsed += dt;
        if (m_duration != kDurationInfinity && m_elapsed + kTimeEpsilon >= m_duration) stopSystem();
    }
    // Particles emitted just above are advanced by the full dt as well, so they have already moved
    // when first drawn.
    for (Particle& p : m_particles) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (m_mode == Mode::Gravity) {
            Point radial;
            // At the emitter's origin there is no outward direction, and dividing by the zero
            // length must be avoided. Radial stays zero, leaving only gravity to act.
            if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
            // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            const Point tangential(-radial.y, radial.x);
            const Point accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_settings.gravity;
            // The velocity changes first and the new one moves the particle. With dir (0, 50),
            // gravity (0, -100) and dt 0.1, dir becomes (0, 40) and pos rises by 4.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius at each step, replacing the scattered
            // one from birth. Angle 0 lies to the left: radius 50 gives (-50, 0).
            p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Expired particles go only after the loop, so it never walks a changing vector. The survivors
    // keep their order, so older ones are still drawn first.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.timeToLive <= 0; }),
                      m_particles.end());
    // Waits for the last particle to die after emission has ended, so the effect fades out before
    // the node leaves its parent.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && m_parent) {
        // Kept alive to the end of the frame: this call is still running.
        retain();
        autorelease();
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (m_particles.empty()) return;
    const bool premultiplied = !m_texture || m_texture->hasPremultipliedAlpha();
    const Point origin = emitterOrigin();
    // Clearing keeps the capacity, so the buffer is reused from frame to frame.
    m_quads.clear();
    for (const Particle& p : m_particles) {
        // Free and relative particles stay where they were emitted when the emitter moves.
        const Point at = m_positionType == PositionType::Grouped ? p.pos : p.pos - (origin - p.startPos);
        const float half = p.size / 2;
        const Color4B c = tintColor(p.color, premultiplied);
        V3F_C4B_T2F_Quad q = colorQuad(-half, -half, half, half, c, c, c, c);
        // Negated because the formula below turns counter-clockwise while rotation is clockwise:
        // at 90 degrees the corner (5, 5) goes to (5, -5).
        const float r = -degreesToRadians(p.rotation);
        const float cr = std::cos(r), sr = std::sin(r);
        for (V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            // Both old coordinates are copied first, since each new one needs the two of them. The
            // quad is centred on zero, so it turns about its own middle before moving to its
            // place.
            const float x = v->vertices.x, y = v->vertices.y;
            v->vertices.x = at.x + x * cr - y * sr;
            v->vertices.y = at.y + x * sr + y * cr;
        }
        m_quads.push_back(q);
    }
    // The blend and the tint above get the same premultiplied flag; they must agree for the
    // colours to mix correctly.
    renderer->drawQuads(m_quads.data(), m_quads.size(), m_texture.get(), nullptr, tintBlend(m_blendFunc, premultiplied),
                        nodeToWorld);
}

}  // namespace eng
