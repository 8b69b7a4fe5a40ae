#pragma once

#include <string>

#include "toolkit/touch/HXLayer.h"

// A touchable layer covered by a grid of copies of one image, drawn in one
// batch: a repeating background or floor made from one small tile. The grid
// hangs down from the layer's origin: its top-left corner is at (0, 0), it
// reaches columns tiles along x and rows tiles down y.
class HXLayerTile : public HXLayer {
public:
    // Null when the layer cannot be initialised. An image that cannot be
    // loaded leaves the layer without tiles, with a log line.
    static HXLayerTile* create(const std::string& imageFile, float scale, int columns, int rows);

    // A negative count of columns or rows counts as 0.
    HXLayerTile(const std::string& imageFile, float scale, int columns, int rows);
    bool init() override;

    // One tile's size, scale included; 0 until init has made the first tile.
    float getOneTileWidth() const { return m_tileWidth; }
    float getOneTileHeight() const { return m_tileHeight; }
    float getTileWidth() const { return m_columns * m_tileWidth; }
    float getTileHeight() const { return m_rows * m_tileHeight; }

private:
    std::string m_imageFile;
    float m_scale;
    int m_columns;
    int m_rows;
    float m_tileWidth = 0;
    float m_tileHeight = 0;
};
