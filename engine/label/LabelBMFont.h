#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/label/TextAlignment.h"
#include "engine/node/Node.h"
#include "engine/render/Vertex.h"

namespace eng {

struct BMFontConfiguration;
class Texture2D;

// Text drawn with a bitmap font (.fnt and its page images): one quad per
// glyph, all pages drawn in one pass each. Colour and opacity tint it; the
// content size is the text's box.
class LabelBMFont : public Node {
public:
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    bool initWithString(const std::string& text, const std::string& fntFile);
    ~LabelBMFont() override;

    // False, with a log line, when the font or its pages cannot be loaded.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // How lines of different widths line up.
    void setAlignment(TextHAlignment alignment);

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    LabelBMFont() = default;
    void layOut();

    std::string m_text;
    std::string m_fntFile;
    const BMFontConfiguration* m_config = nullptr;
    std::vector<RefPtr<Texture2D>> m_pages;
    // Quads per page, colours filled at draw time.
    std::vector<std::vector<V3F_C4B_T2F_Quad>> m_quads;
    TextHAlignment m_alignment = TextHAlignment::Left;
    BlendFunc m_blendFunc = BlendFunc::premultiplied();
};

}  // namespace eng
