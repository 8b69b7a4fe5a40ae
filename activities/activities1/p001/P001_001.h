#pragma once

#include <string>

#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXSprite;
struct HXMoveEvent;

// The first stage of the matching activity (scene id 1): eight picture
// pieces t001 .. t008 are dragged onto the outlines of the same number
// (t001_1 .. t008_1) of one of three layouts, drawn at random on each entry.
// A piece snaps as soon as it is held within 30 points of its own outline;
// one let go elsewhere slides home. The eighth piece to settle ends the
// stage, and the dessert-and-jam stage P001_002 follows through a fade.
//
// A piece's state is its own: loose while its user tag is not kPlacedTag
// (movable, or briefly not while it slides home), placed for good once it
// has snapped. Stands on the scene base and its layout layer.
class P001_001 : public PBase {
public:
    static constexpr int kPieceCount = 8;
    static constexpr int kLayoutCount = 3;
    static constexpr float kSnapMargin = 30;
    static constexpr float kSnapSeconds = 0.3f;
    static constexpr float kSlideHomeSeconds = 0.5f;
    static constexpr float kTipSeconds = 5;
    static constexpr float kMoveInDelay = 1;
    static constexpr float kNextStageDelay = 0.8f;
    static constexpr float kNextStageFade = 0.5f;
    static constexpr int kHeldZOrder = 1000;
    static constexpr float kPlacedTag = 1011;

    // The stage in a scene of its own, as the scene manager builds it for id 1.
    static eng::Scene* scene();

    bool init() override;
    void initEvent();
    void onEnterTransitionDidFinish() override;
    void onPlayPlateMoveAni();
    // The next tip 5 s from now.
    void beginShowTipScheduce();
    void onShowTips(float dt);
    void onSpriteTouchAble(eng::Node* node, eng::Touch* touch);
    void onSpriteMoving(eng::Node* node, HXMoveEvent* event);
    void onSpriteTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onSpriteMoveBack(eng::Node* node);
    void onCheckCompletedPair();
    void gotoNextGameScene() override;

    // "t" + three digits: the layout name of piece `number` (1 to 8).
    static std::string pieceName(int number);
    // The layout file this entry drew.
    const std::string& getLayoutFile() const { return m_layoutFile; }
    bool isAllPlaced() const { return allPlaced; }
    HXSprite* piece(int number) const;
    HXSprite* outlineOf(const eng::Node* piece) const;

private:
    static bool isPlaced(const HXSprite* piece);
    // Whether the piece's position lies within the margin around its outline.
    bool isOverItsOutline(HXSprite* piece) const;
    void snap(HXSprite* piece);

    bool allPlaced = false;
    std::string m_layoutFile;
};
