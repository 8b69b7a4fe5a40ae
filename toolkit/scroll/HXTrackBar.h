#pragma once

#include <string>

#include "toolkit/touch/HXLayer.h"

class HXSprite;

// A page indicator: a row of dots, one per page, with a highlight image in
// place of the dot of the current page. A scroll list keeps it in step once
// linked (HXScrollLayer::setPageChangedTrackbar). The owner constructs it
// and runs init(); it is placed by its centre.
class HXTrackBar : public HXLayer {
public:
    HXTrackBar();
    bool init() override;

    // The dot and highlight images, their scale and the gap between dots;
    // rebuilds the dots. The dot image and the highlight should be one size.
    void setSpriteFile(const char* normalFile, const char* selectedFile, float scale, float spacing);
    // A count above 0 rebuilds the dots and highlights the second dot (none
    // with a single dot); 0 or less changes nothing.
    void setCount(int count);
    // Moves the highlight onto dot `index`; an index outside the dots is ignored.
    void setSelectIndex(int index);
    int getSelectedIndex() const { return m_selectedIndex; }
    int getCount() const { return m_count; }
    // Rebuilds the dots; a highlighted index that still exists stays highlighted.
    void recreateSprites();

    HXBase* clone(bool copyEvents, bool clonePlainSprites) override;

private:
    void showSelection();

    int m_selectedIndex = -1;
    int m_count = 0;
    // Copied, so the caller need not keep its texts alive.
    std::string m_normalFile;
    std::string m_selectedFile;
    float m_dotScale = 1.0f;
    float m_dotSpacing = 0;
    eng::WeakRef<HXSprite> m_selectedSprite;
};
