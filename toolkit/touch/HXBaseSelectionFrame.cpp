// The corner frame that marks a pressed or selected node.
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "toolkit/touch/HXBase.h"

namespace {
// One image serves for all four corners; the flips turn it to fit each.
constexpr const char* kFrameImage = "base/frameleft.png";
}

// Pieces are made on the first call, even one that hides, and kept afterwards. If the first piece
// fails to load, slot 0 stays empty and the next call tries again.
void HXBase::showSelectedFrame(bool show) {
    if (!m_selectedFrame[0]) {
        // Top left as drawn; the others mirrored into their corners.
        const bool flips[4][2] = {{false, false}, {true, false}, {true, true}, {false, true}};
        for (int i = 0; i < 4; ++i) {
            eng::Sprite* piece = eng::Sprite::create(kFrameImage);
            if (!piece) {
                eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: cannot load %s", "showSelectedFrame", kFrameImage);
                return;
            }
            piece->setFlipX(flips[i][0]);
            piece->setFlipY(flips[i][1]);
            nodeInstance()->addChild(piece);
            m_selectedFrame[i].reset(piece);
        }
    }
    for (auto& piece : m_selectedFrame) {
        if (piece) piece->setVisible(show);
    }
    // Comes after the visibility change because positioning returns early while piece 0 is hidden.
    resetSelectedFramePos();
}

void HXBase::resetSelectedFramePos() {
    if (!m_selectedFrame[0] || !m_selectedFrame[0]->isVisible()) return;
    const eng::Rect r = getContentRectNotTransform();
    // Same order as the flips above: piece 2, mirrored both ways, takes the largest x and the
    // smallest y, its bottom right corner.
    const eng::Point corners[4] = {
        {r.getMinX(), r.getMaxY()}, {r.getMaxX(), r.getMaxY()}, {r.getMaxX(), r.getMinY()}, {r.getMinX(), r.getMinY()}};
    for (int i = 0; i < 4; ++i) {
        if (m_selectedFrame[i]) m_selectedFrame[i]->setPosition(corners[i]);
    }
}
