#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Texture2D;

// A region of a texture that a sprite can show. For frames packed in a
// sheet, the rect is the packed region (its size as drawn, before any
// rotation), `rotated` says the packer turned it a quarter clockwise, and
// the offset and original size put the trimmed region back where it stood
// in the untrimmed image. All in pixels (one point is one pixel).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture2D* texture);

    // The texture, loaded through the texture cache on first need when the
    // frame was made from a file name; null when it cannot be loaded.
    Texture2D* getTexture();
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    bool isRotated() const { return m_rotated; }
    const Point& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> m_texture;
    std::string m_textureFile;
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    Size m_originalSize;
};

}  // namespace eng
