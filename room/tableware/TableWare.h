#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"
#include "toolkit/touch/HXSprite.h"

class HXLayerJson;

// A piece of table ware in a game of matching pairs: a tap selects the piece
// (it pulses), a tap on a second selected piece either matches the pair
// (both fly onto their place markers and sparkle) or lets both go. Pieces
// hear of each other's taps through notifications and find each other by
// their names in the layout that holds them: piece n of pair p is
// "t" + p in three digits + "_" + n ("t001_2"), its place marker the same
// name followed by "_0". The creator sets the pair and piece numbers and the
// layout, and saves the piece's scale and z-order (a loaded layout has).
//
// Posts "clickTableWare" and "endTips" (the tapped piece); follows those
// two, "tableWareTips" (a boxed integer: the pair to hint at) and
// "firstClickOne" while in the running scene. Stands on the game state for
// the matching activity's first-play flag.
class TableWare : public HXSprite {
public:
    static constexpr int kTouchPriority = -10;
    static constexpr int kSelectedZ = 1000;
    static constexpr int kParticleZ = 1000;
    static constexpr int kFingerZ = 10;
    static constexpr const char* kFingerFile = "game/03_minigame/01_common/finger.png";
    static constexpr const char* kParticleFile = "particles/magic.plist";

    // Null when the image cannot be loaded.
    static TableWare* create(const std::string& file);
    void initEvent();

    // The creator's settings.
    void setPairNumber(int pair) { m_pairNumber = pair; }
    int getPairNumber() const { return m_pairNumber; }
    void setPieceNumber(int piece) { m_pieceNumber = piece; }
    int getPieceNumber() const { return m_pieceNumber; }
    // Held weakly.
    void setLayout(HXLayerJson* layout);

    // Runs after each pair attempt, matched or not (held weakly).
    void setCompletedPairEnd(eng::Ref* target, eng::SelCallFunc callback);
    void doEventCompletedPair();

    bool getIsSelect() const { return m_selected; }
    void setIsSelect(bool selected) { m_selected = selected; }
    bool isPlayTipsAni() const { return m_hintPulse; }
    bool isCompleted() const { return m_completed; }
    HXSprite* getFinger() const { return m_finger.get(); }

    // ---- selection
    void intoSelectModel();
    // Takes this piece's finger away and lets `piece` go back to its size and place.
    void leaveSelectModel(TableWare* piece);
    void onSelectScaleEnded();

    // ---- hints
    void startPlayTipsAni();
    void endPlayTipsAni();
    // The finger over this piece, pointing out that it is the selected one's partner.
    void showTips();
    void onFadeInTips();

    // ---- matching
    void setCompleted(TableWare* piece);
    void playCompletedAni(TableWare* piece, const eng::Point& point, float rotation, float scale);
    void setCompletedPair(TableWare* piece, TableWare* partner);
    void onPlayParticle(float seconds);

    // ---- taps and notifications
    void onClickTableWare(eng::Node* node, eng::Touch* touch);
    void onClickTableWareNotification(eng::Ref* object);
    void onTipsNotification(eng::Ref* object);
    void endTipsNotification(eng::Ref* object);
    void firstClickOneNotification(eng::Ref* object);

    void onEnter() override;
    void onExit() override;

    // "t001_2" for piece 2 of pair 1.
    static std::string layoutName(int pair, int piece);

protected:
    TableWare() = default;

private:
    // The layout given by the creator, else the one holding the piece's parent.
    HXLayerJson* findLayout() const;
    void removeFinger();

    eng::WeakRef<eng::Ref> m_pairTarget;
    eng::SelCallFunc m_pairCallback = nullptr;
    bool m_selected = false;
    bool m_hintPulse = false;
    eng::WeakRef<HXSprite> m_finger;
    int m_pairNumber = 0;
    int m_pieceNumber = 0;
    bool m_completed = false;
    eng::WeakRef<HXLayerJson> m_layout;
};
