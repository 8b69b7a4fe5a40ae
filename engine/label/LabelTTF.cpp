/*
 * Keeps a sprite's texture equal to its text settings by rendering the whole text again when one
 * of them changes. The creators and init lead to initWithString, which sets up the sprite, stores
 * the settings and calls updateTexture; the setters store one value and call it too. Several
 * setters in a row therefore render several times, which initWithString avoids by taking all the
 * values at once.
 */
#include "engine/label/LabelTTF.h"

#include "engine/label/TextRasterizer.h"
#include "engine/render/Texture2D.h"

namespace eng {

LabelTTF* LabelTTF::create() {
    auto* label = new LabelTTF();
    label->init();
    return autoreleased(label);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new LabelTTF();
    label->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign);
    return autoreleased(label);
}

bool LabelTTF::init() {
    return initWithString("", kDefaultFontName, 20, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // Names the base class explicitly: a plain init() would dispatch to LabelTTF::init, which
    // calls back here without end.
    Sprite::init();
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    updateTexture();
    return true;
}

void LabelTTF::updateTexture() {
    TextBitmap bitmap = renderText(m_text, resolveFontFile(m_fontName), m_fontSize, m_dimensions, m_hAlign, m_vAlign);
    if (bitmap.rgba.empty()) {
        // With nothing to show, the old texture is dropped but the rect keeps the set dimensions,
        // so an empty label still has its box.
        setTexture(nullptr);
        setTextureRect(Rect(Point(), m_dimensions));
        return;
    }
    // The size is copied out before the pixels are moved from the bitmap.
    const int width = bitmap.width, height = bitmap.height;
    RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->initWithPixels(std::move(bitmap.rgba), width, height);
    setTexture(texture.get());
    setTextureRect(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void LabelTTF::setString(const std::string& text) {
    // The same text costs no rendering; the other setters render even when their value is
    // unchanged.
    if (text == m_text) return;
    m_text = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    m_fontName = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float size) {
    m_fontSize = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    m_dimensions = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    m_hAlign = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    m_vAlign = alignment;
    updateTexture();
}

}  // namespace eng
