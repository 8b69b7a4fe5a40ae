/*
 * Builds the whole grid once, in init. The batch loads the image, a first tile is placed at the
 * origin, and its bounding box, scale included, gives the tile size that spaces all the others.
 * The constructor only stores its arguments, so init must run before the tile sizes mean anything.
 */
#include "toolkit/drawing/HXLayerTile.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

namespace {
constexpr unsigned kBatchCapacity = 29;
}

HXLayerTile* HXLayerTile::create(const std::string& imageFile, float scale, int columns, int rows) {
    auto* layer = new HXLayerTile(imageFile, scale, columns, rows);
    return eng::autoreleasedIfInit(layer, layer->init());
}

HXLayerTile::HXLayerTile(const std::string& imageFile, float scale, int columns, int rows)
    : m_imageFile(imageFile), m_scale(scale), m_columns(std::max(columns, 0)), m_rows(std::max(rows, 0)) {}

bool HXLayerTile::init() {
    if (!HXLayer::init()) return false;
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create(m_imageFile, kBatchCapacity);
    if (!batch) {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "tile image missing", m_imageFile.c_str());
        // Returning true keeps the layer usable without its picture; the tile sizes then stay 0.
        return true;
    }
    addChild(batch);
    auto tile = [&](float x, float y) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(batch->getTexture());
        sprite->setAnchorPoint({0, 1});
        sprite->setScale(m_scale);
        sprite->setPosition(x, y);
        batch->addChild(sprite);
        return sprite;
    };
    const eng::Size size = tile(0, 0)->getBoundingBox().size;
    m_tileWidth = size.width;
    m_tileHeight = size.height;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            // Tile (0, 0) stands already from the measuring. With tiles of 64 by 32, row 2, column
            // 3 lands at (192, -64).
            if (r != 0 || c != 0) tile(c * m_tileWidth, -r * m_tileHeight);
        }
    }
    return true;
}
