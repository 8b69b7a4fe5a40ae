/*
 * Draws a row of dots in which one highlight sprite stands in for the selected dot. Changes of
 * images or count go through recreateSprites, which drops all children and builds them anew, then
 * showSelection moves the highlight and hides the dot beneath it. A dot's tag is its index, and
 * the highlight's negative tag keeps it from being taken for one. Images and count may be set in
 * either order, as nothing is built until both are there.
 */
#include "toolkit/scroll/HXTrackBar.h"

#include "engine/base/Log.h"
#include "toolkit/touch/HXSprite.h"

namespace {
constexpr int kHighlightTag = -1;

HXSprite* dotSprite(const std::string& file, float scale) {
    HXSprite* sprite = HXSprite::create(file);
    if (!sprite) {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "page indicator image missing", file.c_str());
        return nullptr;
    }
    sprite->setScale(scale);
    sprite->setAnchorPoint({0, 0});
    return sprite;
}
}  // namespace

HXTrackBar::HXTrackBar() = default;

bool HXTrackBar::init() {
    if (!HXLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void HXTrackBar::setSpriteFile(const char* normalFile, const char* selectedFile, float scale, float spacing) {
    m_normalFile = normalFile ? normalFile : "";
    m_selectedFile = selectedFile ? selectedFile : "";
    m_dotScale = scale;
    m_dotSpacing = spacing;
    recreateSprites();
}

void HXTrackBar::setCount(int count) {
    if (count <= 0) return;
    m_count = count;
    recreateSprites();
    setSelectIndex(1);
}

void HXTrackBar::setSelectIndex(int index) {
    if (index < 0 || index >= m_count) return;
    m_selectedIndex = index;
    showSelection();
}

void HXTrackBar::showSelection() {
    HXSprite* highlight = m_selectedSprite.get();
    if (!highlight) return;
    for (int i = 0; i < m_count; ++i) {
        eng::Node* dot = getChildByTag(i);
        if (!dot) continue;
        dot->setVisible(i != m_selectedIndex);
        if (i == m_selectedIndex) highlight->setPosition(dot->getPosition());
    }
    highlight->setVisible(m_selectedIndex >= 0);
}

void HXTrackBar::recreateSprites() {
    removeAllChildrenWithCleanup(true);
    m_selectedSprite.reset(nullptr);
    // Done before the early return, so the index never points past the count even when nothing is
    // built.
    if (m_selectedIndex >= m_count) m_selectedIndex = -1;
    if (m_count < 1 || m_normalFile.empty()) return;

    HXSprite* highlight = dotSprite(m_selectedFile, m_dotScale);
    // The highlight's size spaces the whole row, so without it no dots are built either.
    if (!highlight) return;
    highlight->setVisible(false);
    addChild2(highlight, 1, kHighlightTag);
    m_selectedSprite.reset(highlight);
    const eng::Size dot = highlight->getBoundingBox().size;
    // Five dots 20 wide with gaps of 10 make 5 * 20 + 4 * 10 = 140, with dots at x 0, 30, 60, 90
    // and 120.
    setContentSize({m_count * dot.width + (m_count - 1) * m_dotSpacing, dot.height});

    for (int i = 0; i < m_count; ++i) {
        HXSprite* sprite = dotSprite(m_normalFile, m_dotScale);
        if (!sprite) return;
        sprite->setPosition(i * (dot.width + m_dotSpacing), 0);
        addChild2(sprite, 0, i);
    }
    showSelection();
}

HXBase* HXTrackBar::clone(bool, bool) {
    auto* bar = new HXTrackBar();
    HXTrackBar* copy = eng::autoreleasedIfInit(bar, bar->init());
    if (!copy) return nullptr;
    copyProperties(this, copy, true);
    copy->m_normalFile = m_normalFile;
    copy->m_selectedFile = m_selectedFile;
    copy->m_dotScale = m_dotScale;
    copy->m_dotSpacing = m_dotSpacing;
    copy->m_count = m_count;
    copy->m_selectedIndex = m_selectedIndex;
    // The fields are set directly and built once; setCount would have moved the copy's selection
    // to index 1.
    copy->recreateSprites();
    return copy;
}
