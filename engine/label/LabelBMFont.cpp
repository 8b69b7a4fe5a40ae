/*
 * Turns a text and a loaded font into textured quads, grouped by font page so that each page with
 * glyphs costs one draw call. Changing the font, the string or the alignment rebuilds every quad
 * through layOut, which also sets the content size. Drawing only fills in the current colour and
 * submits the groups. Quad groups and page textures share one index, so both must change together.
 */
#include "engine/label/LabelBMFont.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/BMFontLayout.h"
#include "engine/label/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureTint.h"

namespace eng {

// Without a font the label is valid but empty: layOut gives it a zero size, and a string set now
// is kept until setFntFile lays it out.
LabelBMFont* LabelBMFont::create() {
    auto* label = new LabelBMFont();
    label->init();
    label->setAnchorPoint(Point(0.5f, 0.5f));
    return autoreleased(label);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    auto* label = new LabelBMFont();
    return autoreleasedIfInit(label, label->initWithString(text, fntFile));
}

LabelBMFont::~LabelBMFont() = default;

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile) {
    init();
    setAnchorPoint(Point(0.5f, 0.5f));
    // Stored directly, since setFntFile lays the text out once the font is there.
    m_text = text;
    return setFntFile(fntFile);
}

bool LabelBMFont::setFntFile(const std::string& fntFile) {
    const BMFontConfiguration* config = BMFontConfiguration::load(fntFile);
    if (!config) return false;
    // Pages gather in a local list and the members change only after the last one has loaded, so a
    // failure leaves the label with its former font, pages and quads.
    std::vector<RefPtr<Texture2D>> pages;
    for (const std::string& file : config->pageFiles) {
        Texture2D* texture = file.empty() ? nullptr : TextureCache::shared()->addImage(file);
        if (!texture) {
            logPrint(LogPriority::Error, "LabelBMFont", "font %s: page %s cannot be loaded", fntFile.c_str(),
                     file.c_str());
            return false;
        }
        pages.emplace_back(texture);
    }
    m_fntFile = fntFile;
    m_config = config;
    m_pages = std::move(pages);
    // Index 0 is there because load refuses a font without pages. This replaces a blend function
    // set earlier, so a custom one has to be set after the font.
    m_blendFunc = m_pages[0]->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straightAlpha();
    layOut();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    m_text = text;
    layOut();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    m_alignment = alignment;
    layOut();
}

void LabelBMFont::layOut() {
    // Drops the old quads and leaves one empty list per page, in step with m_pages.
    m_quads.assign(m_pages.size(), {});
    if (!m_config) {
        setContentSize(Size());
        return;
    }
    const BMFontLayout layout = layOutBMFontText(*m_config, utf8ToCodePoints(m_text), m_alignment);
    setContentSize(layout.size);
    for (const BMFontLayout::Placed& p : layout.glyphs) {
        const auto& g = *p.glyph;
        // The page number comes from the font file and may name a page that is not there; such a
        // glyph keeps its place in the layout but gets no quad.
        if (g.page < 0 || static_cast<size_t>(g.page) >= m_pages.size()) continue;
        const float x1 = p.left, y2 = p.top;
        const float x2 = x1 + g.rect.size.width, y1 = y2 - g.rect.size.height;
        Texture2D* page = m_pages[g.page].get();
        const float w = static_cast<float>(page->getPixelsWide()), h = static_cast<float>(page->getPixelsHigh());
        // Page pixels become fractions of the texture: on a page 256 wide, a glyph at x 32 with
        // width 64 spans 0.125 to 0.375.
        const float left = g.rect.origin.x / w, right = g.rect.getMaxX() / w;
        const float top = g.rect.origin.y / h, bottom = g.rect.getMaxY() / h;
        V3F_C4B_T2F_Quad q = colorQuad(x1, y1, x2, y2, {}, {}, {}, {});
        q.tl.texCoords = {left, top};
        q.bl.texCoords = {left, bottom};
        q.tr.texCoords = {right, top};
        q.br.texCoords = {right, bottom};
        m_quads[g.page].push_back(q);
    }
}

void LabelBMFont::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const uint8_t a = m_displayedOpacity;
    for (size_t page = 0; page < m_quads.size(); ++page) {
        auto& quads = m_quads[page];
        if (quads.empty()) continue;
        const bool premultiplied = m_pages[page]->hasPremultipliedAlpha();
        const Color4B c = tintColor(Color4B{m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, a}, premultiplied);
        // Colours are written anew at each draw, so a change of colour or opacity needs no new
        // layout.
        for (auto& q : quads) q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = c;
        renderer->drawQuads(quads.data(), quads.size(), m_pages[page].get(), nullptr,
                            tintBlend(m_blendFunc, premultiplied), nodeToWorld);
    }
}

}  // namespace eng
