#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace eng {
class Texture2D;
}

// An integer height field for drop-driven ripples with a texture of its
// state: drops add energy to cells, each step spreads it to the neighbours
// and damps it. Its texture holds one pixel per cell (the value + 32767, its
// lowest byte red) and comes back by itself after a lost GL context.
class RippleEnergyMap {
public:
    RippleEnergyMap();
    virtual ~RippleEnergyMap();
    RippleEnergyMap(const RippleEnergyMap&) = delete;
    RippleEnergyMap& operator=(const RippleEnergyMap&) = delete;

    // Three zeroed buffers of `width` x `height` cells, uploaded at once.
    void generate(int width, int height);
    // One step of the wave over the cells that have four neighbours.
    void update();
    // Adds `energy` to a rectangle about (x, y), y counted from the top.
    void dropCube(int x, int y, int w, int h, int energy);
    // Adds a tent of `energy` highest at (x, y), `radius` cells each way.
    void dropSphere(int x, int y, int radius, int energy);
    // Each step a value loses itself shifted right by `shift` (default 5).
    void setEnergyDamping(unsigned shift) { m_damping = shift; }
    unsigned getEnergyDamping() const { return m_damping; }
    void flushToTexture();
    // Frees the buffers; the size stays.
    void clear();

    eng::Size getSize() const { return m_size; }
    // The GL name of the texture, 0 before generate or without a context.
    uint32_t getTextureId() const;
    eng::Texture2D* getTexture() const { return m_texture.get(); }
    const std::vector<int32_t>& previous() const { return *m_previous; }
    const std::vector<int32_t>& current() const { return *m_current; }
    const std::vector<int32_t>& output() const { return m_output; }

private:
    int width() const { return static_cast<int>(m_size.width); }
    int height() const { return static_cast<int>(m_size.height); }

    eng::RefPtr<eng::Texture2D> m_texture;
    eng::Size m_size;
    std::vector<int32_t> m_buffers[2];
    std::vector<int32_t>* m_previous = &m_buffers[0];
    std::vector<int32_t>* m_current = &m_buffers[1];
    std::vector<int32_t> m_output;
    unsigned m_damping = 5;
};
