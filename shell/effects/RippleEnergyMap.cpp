// The ripple height field (see RippleEnergyMap.h) over an engine texture.
#include "shell/effects/RippleEnergyMap.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/render/Texture2D.h"

namespace {
// Simulates ripples on a grid of heights and uploads them as a texture. generate() sets up two
// height buffers and an output buffer. The drops add energy to the current heights, and update()
// calculates the next step into the older buffer, swaps the two and uploads the output. While the
// output buffer is empty, update() and the drops do nothing.
constexpr int32_t kOutputBias = 32767;

// Heights are calculated in 64 bits and held at the 32-bit limits, so a large sum saturates
// instead of changing sign.
int32_t clampedInt(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
}  // namespace

RippleEnergyMap::RippleEnergyMap() = default;

RippleEnergyMap::~RippleEnergyMap() { clear(); }

void RippleEnergyMap::generate(int w, int h) {
    if (!m_texture) {
        m_texture = eng::RefPtr<eng::Texture2D>::adopt(new eng::Texture2D());
        m_texture->setAntiAliasTexParameters();
    }
    // Negative sizes count as zero; the buffers are then empty and no upload takes place.
    w = std::max(w, 0);
    h = std::max(h, 0);
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Flattens the field as well as resizing it, so ripples from an earlier generate() are gone.
    for (std::vector<int32_t>& buffer : m_buffers) buffer.assign(cells, 0);
    m_output.assign(cells, 0);
    m_size = eng::Size(static_cast<float>(w), static_cast<float>(h));
    flushToTexture();
}

void RippleEnergyMap::flushToTexture() {
    if (!m_texture || m_output.empty()) return;
    // Each cell is one pixel, its lowest byte red.
    m_texture->initWithData(m_output.data(), width(), height());
}

void RippleEnergyMap::update() {
    const int w = width(), h = height();
    // The smallest grid with a cell that has all four neighbours is 3 by 3.
    if (w < 3 || h < 3 || m_output.empty()) return;
    std::vector<int32_t>& previous = *m_previous;
    const std::vector<int32_t>& current = *m_current;
    // The outermost cells are left out, so the neighbour indices below stay inside the buffer.
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const int64_t neighbours = int64_t{current[i - 1]} + current[i + 1] + current[i - w] + current[i + w];
            // Half the neighbours' sum minus the cell's height two steps ago makes the wave
            // travel. A lone height of 1000 gives each flat inner neighbour 500.
            int64_t value = (neighbours >> 1) - previous[i];
            // Takes off a fraction of the height: with m_damping at 5, 500 loses 15 and becomes
            // 485. A larger m_damping lets ripples last longer.
            value -= value >> m_damping;
            // Overwriting in place works because the old height is read only for its own cell; the
            // neighbours come from the other buffer.
            previous[i] = clampedInt(value);
            // The bias makes a flat cell 32767 in the output, with troughs below and crests above;
            // the stored height stays without it.
            m_output[i] = clampedInt(value + kOutputBias);
        }
    }
    // The new heights become the current ones, which the next drop adds to; the older buffer is
    // overwritten by the next update.
    std::swap(m_previous, m_current);
    flushToTexture();
}

void RippleEnergyMap::dropCube(int x, int y, int w, int h, int energy) {
    if (m_output.empty() || w <= 0 || h <= 0) return;
    const int firstColumn = std::max(x - w / 2, 0);
    // y counts upwards while rows count downwards: with height 100, y = 10 and h = 4 the first row
    // is 87.
    const int firstRow = std::max(height() - 1 - y - h / 2, 0);
    // The start is limited before the width is added, so a drop across the left edge keeps its
    // full width from column 0, while one across the right edge is cut.
    const int endColumn = std::min(firstColumn + w, width());
    const int endRow = std::min(firstRow + h, height());
    std::vector<int32_t>& current = *m_current;
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            int32_t& cell = current[static_cast<size_t>(row) * width() + column];
            cell = clampedInt(int64_t{cell} + energy);
        }
    }
}

void RippleEnergyMap::dropSphere(int x, int y, int radius, int energy) {
    if (m_output.empty() || radius <= 0) return;
    const int firstColumn = std::max(x - radius, 0);
    const int firstRow = std::max(height() - 1 - y - radius, 0);
    const int endColumn = std::min(firstColumn + 2 * radius, width());
    const int rows = std::min(firstRow + 2 * radius, height()) - firstRow;
    std::vector<int32_t>& current = *m_current;
    for (int j = 0; j < rows; ++j) {
        for (int column = firstColumn; column < endColumn; ++column) {
            // A pyramid-like bump, zero on its first row and column and highest in the middle:
            // radius 4 and energy 10 add 10 * 4 * 4 = 160 there. Near the far edges the shortened
            // span also lowers the peak.
            const int64_t tent = int64_t{energy} * std::min(j, rows - j) *
                                 std::min(column - firstColumn, endColumn - column);
            int32_t& cell = current[static_cast<size_t>(firstRow + j) * width() + column];
            cell = clampedInt(cell + tent);
        }
    }
}

void RippleEnergyMap::clear() {
    // Swapping with an empty vector gives the memory back, which the vector's own clear() need not
    // do. The texture is kept.
    for (std::vector<int32_t>& buffer : m_buffers) std::vector<int32_t>().swap(buffer);
    std::vector<int32_t>().swap(m_output);
}

uint32_t RippleEnergyMap::getTextureId() const { return m_texture ? m_texture->getName() : 0; }
