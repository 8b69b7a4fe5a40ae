#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Vertex.h"
#include "shell/effects/RippleEnergyMap.h"

namespace eng {
class GLProgram;
}

// Makes water shimmer: its children are rendered each frame into its
// texture, which is drawn through a fragment program that shifts each row
// sideways by two sine waves moving with the ripple clock, by up to 0.023 of
// the width. Stopped (or new) it shows its children undistorted; content
// beyond its size is cut off. After a lost GL context the program and the
// texture come back by themselves; when the program cannot be built the
// children are drawn plainly. It also holds an energy map of its pixel size
// for drop-driven ripples, which nothing steps or draws.
class RippleLayer : public eng::RenderTexture {
public:
    // Null when the render texture cannot be made.
    static RippleLayer* create(int width, int height);
    ~RippleLayer() override;

    bool init() override;
    // The clock runs from the next frame; stop() resets it at the next frame.
    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    float getTime() const { return m_time; }

    // (Re)makes the energy map at this size.
    void generateEnergyMap(int width, int height);
    RippleEnergyMap* getEnergyMap() const { return m_energyMap.get(); }
    // These pass on to the energy map; the drops take y from the bottom.
    void updateEnergyMap();
    void dropCube(int x, int y, int w, int h, int energy);
    void dropCube(int x, int y, int size, int energy);
    void dropCube(const eng::Point& at, int size, int energy);
    void dropSphere(int x, int y, int radius, int energy);
    void setEnergyDamping(unsigned shift);

    void update(float dt) override;
    void draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) override;

    // The ripple program, built at the first draw in a GL context; null when
    // it cannot be built.
    eng::GLProgram* getRippleProgram();

protected:
    RippleLayer();
    // The fragment program's source.
    virtual const char* fragmentShader() const;

private:
    int flippedY(int y) const { return getPixelsHigh() - 1 - y; }

    eng::RefPtr<eng::GLProgram> m_program;
    bool m_programFailed = false;
    float m_time = 0;
    std::unique_ptr<RippleEnergyMap> m_energyMap;
    bool m_playing = false;
    eng::V3F_C4B_T2F_Quad m_quad;
};
