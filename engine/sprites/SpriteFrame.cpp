/*
 * Describes a texture region by value and finds its texture either at creation or on demand.
 * Frames made from a file name store only the name until getTexture is called.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    auto* frame = new SpriteFrame();
    frame->m_textureFile = textureFile;
    frame->m_rect = rect;
    // Equal sizes and the default zero offset mean an untrimmed frame.
    frame->m_originalSize = rect.size;
    return autoreleased(frame);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

// The other texture overloads end here, so this null check covers them.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Point& offset, const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    return autoreleased(frame);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

// A failed load leaves m_texture null, so the next call tries again.
Texture2D* SpriteFrame::getTexture() {
    if (!m_texture && !m_textureFile.empty()) m_texture = TextureCache::shared()->addImage(m_textureFile);
    return m_texture.get();
}

// Setting null on a frame made from a file makes getTexture load the file again.
void SpriteFrame::setTexture(Texture2D* texture) { m_texture = texture; }

}  // namespace eng
