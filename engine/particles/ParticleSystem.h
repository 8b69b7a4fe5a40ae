#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/Vertex.h"

namespace eng {

class PlistValue;
class Texture2D;

// Emits textured particles from a description: the common emitter
// dictionary of a property list (gravity or radius mode, colours, sizes and
// spins with their variances, life, rate, duration, blend function, and the
// texture as a file or as embedded gzip-base64 image data).
class ParticleSystem : public Node {
public:
    enum class Mode { Gravity = 0, Radius = 1 };
    // Free: particles stay where they were emitted in the world. Relative:
    // they stay put in the emitter's parent. Grouped: they move with the emitter.
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1;
    static constexpr float kSameAsStart = -1;

    // Null, with a log line, for a description that cannot be read.
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithTotalParticles(unsigned count);
    bool initWithFile(const std::string& plist);
    // `folder` is where relative texture names are looked up.
    bool initWithDictionary(const PlistValue& description, const std::string& folder);
    bool initWithTotalParticles(unsigned count);
    ~ParticleSystem() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    // Starts emitting again from nothing; stopping lets the live ones die out.
    void resetSystem();
    void stopSystem();
    bool isActive() const { return m_active; }
    // Live particles, and all emitted since the last reset.
    unsigned getParticleCount() const;
    unsigned getEmittedCount() const { return m_emitted; }
    bool isFull() const;

    // When set, the system leaves its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    float getEmissionRate() const { return m_emissionRate; }
    void setTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return m_totalParticles; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    Mode getEmitterMode() const { return m_mode; }
    void setEmitterMode(Mode mode) { m_mode = mode; }

    // The emitter's settings, as the description gives them.
    struct Settings {
        float angle = 90, angleVar = 0;
        float life = 1, lifeVar = 0;
        float startSize = 10, startSizeVar = 0, endSize = kSameAsStart, endSizeVar = 0;
        float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
        Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0}, endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
        Point sourcePosition, posVar;
        // Gravity mode.
        Point gravity;
        float speed = 0, speedVar = 0;
        float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
        bool rotationIsDir = false;
        // Radius mode.
        float startRadius = 0, startRadiusVar = 0, endRadius = kSameAsStart, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
    };
    Settings& settings() { return m_settings; }

private:
    ParticleSystem() = default;
    struct Particle;
    void addParticle();
    Point emitterOrigin() const;
    bool loadTexture(const PlistValue& description, const std::string& folder);

    Settings m_settings;
    std::vector<Particle> m_particles;
    std::vector<V3F_C4B_T2F_Quad> m_quads;
    unsigned m_totalParticles = 0;
    unsigned m_emitted = 0;
    Mode m_mode = Mode::Gravity;
    PositionType m_positionType = PositionType::Free;
    float m_duration = kDurationInfinity;
    float m_emissionRate = 0;
    double m_emitCounter = 0;
    double m_elapsed = 0;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blendFunc = BlendFunc::premultiplied();
};

}  // namespace eng
