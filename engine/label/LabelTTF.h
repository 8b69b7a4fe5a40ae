#pragma once

#include <string>

#include "engine/label/TextAlignment.h"
#include "engine/sprites/Sprite.h"

namespace eng {

// Text drawn with a TrueType font: a sprite over a texture of the rendered
// text (white, so the colour tints it). The font is a file or a family name
// (see resolveFontFile); the text box, when set, fixes the content size and
// the text is aligned inside it.
class LabelTTF : public Sprite {
public:
    static constexpr const char* kDefaultFontName = "Arial";

    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign,
                            TextVAlignment vAlign = TextVAlignment::Top);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }

private:
    LabelTTF() = default;
    void updateTexture();

    std::string m_text;
    std::string m_fontName = kDefaultFontName;
    float m_fontSize = 20;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Center;
    TextVAlignment m_vAlign = TextVAlignment::Top;
};

}  // namespace eng
