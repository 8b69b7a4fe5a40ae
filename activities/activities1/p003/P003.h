#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "activities/activities1/p003/MoveCutlery.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXLayer;
class HXSprite;
class TeaWareBase;
struct HXMoveEvent;

// The tea table (scene id 3), played from a hidden plate of the room: the
// player lays a table drawn at random on entry, in five kinds in order
// (placemat, plates, cups, teapot, flower or napkin). For each kind the
// table slides in with the kind's outlines as dark silhouettes, then a
// panel of candidate items; a touched item hides and a snapping copy
// (TeaWareBase) follows the finger in its place. A copy that snaps onto an
// outline of its picture reveals it (plates and cups: that outline; the
// other kinds: all of the layer) and its item is used up; a copy judged
// wrong, or let go short of every outline, flies back and its item shows
// again. A complete kind sends the table and the panel out and brings them
// back with the next; laying the flower or napkin completes the activity
// (the scene base lays the tapped plate and returns to the room).
//
// One copy is in play at a time: touching an item takes the earlier copy
// away first (a snap in progress is undone and its outline freed). With
// nothing touched for 5 s a finger runs from a fitting item to its nearest
// free outline. The layout's named nodes are checked when it loads, with
// enough items of every drawn picture in each panel; a layout that fails
// is logged and leads back to the room. Stands on the scene base, the
// layout loader and the keyed sound controller.
class P003 : public PBase {
public:
    // What each kind is laid with and where (see kinds()).
    struct TeaKind {
        kMoveCutlery kind;
        const char* key;  // of kindImageIndex or kindImageList
        std::array<const char*, 3> images;
        const char* target;  // the layout layer of its outlines
        const char* panel;   // the layout layer of its items
        bool single;         // filled outline by outline
    };

    static constexpr const char* kLayout = "game/json/p003.json";
    static constexpr const char* kImageFolder = "game/03_minigame/P003/";
    static constexpr int kTableLayoutZOrder = 3;
    static constexpr float kTableSeconds = 0.5f;
    static constexpr float kTargetDelay = 0.2f;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kPanelSoundDelay = 0.3f;
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr int64_t kHintIdleMs = 5000;
    static constexpr float kHintSpeed = 300;
    static constexpr uint8_t kSilhouetteOpacity = 130;
    static constexpr uint8_t kUsedItemOpacity = 130;
    static constexpr int kWrongReturnTag = 404;
    // The first entry of a drawn plate or cup list that an outline shows.
    static constexpr size_t kFirstShownEntry = 3;

    // The stage in a scene of its own, as the scene manager builds it for id 3.
    static eng::Scene* scene();
    // The five kinds in the order they are laid.
    static const std::array<TeaKind, 5>& kinds();
    static const TeaKind& kindOf(kMoveCutlery kind);

    P003();
    ~P003() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    kMoveCutlery getCurrMoveStatus() const { return m_moveStatus; }
    bool getIsSingleValue() const { return m_isSingleValue; }

    // ---- set-up
    void doSaveTeawarePosition();
    void onRandDisplayTeaware();
    // The drawn list of a one-by-one kind: its three pictures in turn, as
    // many times as the outlines need (three at least), shuffled.
    std::vector<std::string> drawPictureList(const TeaKind& kind) const;
    void doInitEvent(const char* panelName);

    // ---- the kind cycle
    void onMoveInContainer();
    void doCheckDisplayTeaware();
    // The silhouettes of the kind's outlines.
    void doUpdateDisplayTeaware(HXLayer* target, const TeaKind& kind);
    void onMoveInChildTeaware();
    void onMoveInChildTeawareDone();
    void onMoveOutContainer();
    // The picture outline `index` of the kind shows, drawn on entry.
    std::string outlinePicture(const TeaKind& kind, size_t index) const;

    // ---- items and copies
    void onToolTouchAble(eng::Node* item, eng::Touch* touch);
    bool onToolTouchMove(eng::Node* item, HXMoveEvent* event);
    void onToolTouchEnd(eng::Node* item, HXMoveEvent* event);
    void onRestoreNewTeaware(eng::Node* item);
    void onRemoveNewTeawareEx(eng::Node* clone);
    void onRemoveNewTeaware();

    // ---- the finger hint
    std::vector<eng::Point> getCurrTipPosition() const;
    void doRunTip();
    void doStopTip();

    // ---- sounds and completion
    void onPlayMoveInSound();
    void onPlayGoodsOperationUpSound();
    void onPlayGoodsOperationDownSound();
    void onPlayOperationSound(bool single);
    void setIsOperationSoundTrue() { m_isOperationSound = true; }
    void onPlayFinishGameSound();
    void onFinishedGame(eng::Node* node, kMoveCutlery kind);

    TeaWareBase* getCurrentClone() const { return m_currentClone.get(); }
    HXLayer* getCurrentTarget() const { return m_currentTarget.get(); }
    HXLayer* getCurrentPanel() const { return m_currentPanel.get(); }
    const std::vector<eng::Point>& getTipPoints() const { return m_tipPoints; }
    bool isOperationSoundAvailable() const { return m_isOperationSound; }
    int imageIndexOf(const std::string& key) const;
    const std::vector<std::string>& imageListOf(const std::string& key) const;
    // The items of a panel: its sprites and those of its groups, in order.
    static std::vector<HXSprite*> itemsOf(const HXLayer* panel);
    // The outlines of a target layer: its sprites, in order.
    static std::vector<HXSprite*> outlinesOf(const HXLayer* target);

private:
    // The kind being laid: the one before the move status.
    kMoveCutlery kindBeingLaid() const;
    bool layingChina() const;
    // Every name the steps look up, and an outline in every target; each
    // fault logged.
    bool checkLayout() const;
    // Whether the kind's panel holds an item for every outline it has to
    // fill with the pictures drawn; a shortfall is logged.
    bool panelCovers(const TeaKind& kind) const;
    // The copy in play taken away as a new touch begins: a decided one as
    // it would be in this frame, an undecided or returning one at once.
    void takeAwayClone();

    std::map<std::string, int> m_kindImageIndex;
    std::map<std::string, std::vector<std::string>> m_kindImageList;
    eng::WeakRef<HXLayer> m_currentPanel;
    eng::WeakRef<HXLayer> m_currentTarget;
    kMoveCutlery m_moveStatus = kMoveCutleryNone;
    bool m_isSingleValue = false;
    eng::WeakRef<TeaWareBase> m_currentClone;
    int64_t m_lastOperationTime = 0;
    std::vector<eng::Point> m_tipPoints;
    bool m_isOperationSound = true;
};
