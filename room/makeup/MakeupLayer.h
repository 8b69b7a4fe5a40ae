#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "room/makeup/MakeupMenuOwner.h"
#include "shell/bases/PBase.h"
#include "shell/save/MakeupType.h"
#include "shell/scene/SceneWithLayer.h"

namespace eng {
class Scene;
}
class Heart;
class MakeupItemDrag;
class MakeupMenuLayer;
class PrincessModel;

// The dress-up scene (scene id 15), reached by tapping the princess in the
// room. The layout "game/json/makeup01.json" shows a wardrobe of five parts
// ("cloth001" .. "cloth005") and the princess where its node "princess"
// stands (she cannot be tapped here); the heart counter sits top left, and
// the item menu (MakeupMenuLayer) slides in from the right a second after
// the curtain. Items go on by a tap on their cell or by dragging a copy of
// their icon onto the princess's half that the item dresses; each change
// shows sparkles and plays the princess's voice, at most one voice per 3 s.
// Closing the menu lets the wardrobe be tapped: it wobbles and brings the
// menu back, and an arrow points at it 3 s after the menu has gone. While
// nothing happens the princess speaks every 5 s. Every fourth visit in a run
// asks for an interstitial; leaving with another outfit than the one met on
// entry tells the room (GameManager::m_clothesChanged).
//
// Built on the activity scene base (back button straight to the room, the
// banner, the curtain, the camera and its preview), the room's princess,
// the item utilities and the save data. Sources: MakeupLayer.cpp (set-up,
// entry and exit, voices, wardrobe, snapshot), MakeupLayerDress.cpp
// (putting items on, the drag copy).
class MakeupLayer : public PBase, public MakeupMenuOwner {
public:
    static constexpr const char* kLayout = "game/json/makeup01.json";
    static constexpr const char* kChangeParticle = "particles/change2.plist";
    static constexpr const char* kTipsArrowImage = "button/back.png";
    static constexpr int kWardrobeParts = 5;
    static constexpr int kMenuZ = 20;
    static constexpr int kHeartZ = 100;
    static constexpr int kTipsArrowZ = 100;
    static constexpr int kParticleZ = 100;
    static constexpr float kMenuSlideDelay = 1;
    static constexpr float kMenuSlideSeconds = 0.5f;
    static constexpr float kWardrobeMenuDelay = 1.6f;
    static constexpr float kTipsDelay = 3;
    static constexpr float kIdleVoiceSeconds = 5;
    static constexpr float kVoiceBlockSeconds = 3;
    // Every this many visits in a run asks for an interstitial.
    static constexpr int kInterstitialEvery = 4;

    // The scene with a new layer; null (the layer destroyed) when it cannot
    // be built, and the scene manager then leads back to the room.
    static eng::Scene* scene();
    ~MakeupLayer() override;
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    // ---- scene base
    bool isMakeupGame() override { return true; }
    bool isSetToShowAds() override { return true; }
    // The base's buttons, the heart counter and the menu; the arrow shows
    // again after the picture while the menu is away.
    void setScreenShotNode(bool visible) override;
    // The heart counter and the camera below a banner that really shows.
    void resetTopUiPosition() override;

    // ---- the menu's owner
    eng::Node* getMenuOwnerNode() override { return this; }
    // Saves the item, moves the open tab's mark, sparkles, and dresses the
    // princess with her voice; with checkWorn an item the save data already
    // has on changes nothing.
    void changeMakeupItemOnSkeleton(makeup_type type, int index, bool checkWorn) override;
    void removeMakeupItemOnSkeleton(makeup_type type, int index) override;
    void resetIdleSoundTiming() override;
    void stopIdleSound() override { idleSoundOn = false; }
    bool hasCopiedItem() override;
    void createCopiedItem(MakeupScrollItem* item) override;
    void updateCopiedItemPosition(eng::Node* node, HXMoveEvent* event) override;
    bool checkCopiedItemToTargetRect(MakeupScrollItem* item) override;
    void moveInCopiedItem(MakeupScrollItem* item) override;
    void moveBackCopiedItem(MakeupScrollItem* item) override;
    void resumeScroll() override;

    // Plays the voice unless one played less than 3 s ago.
    void playPrincessSound(const char* key);
    // Sparkles where the piece sits on the princess, with "Common:0001".
    void playParticleOnMakeupItemChange(makeup_type type, int index);

    // ---- the wardrobe and its arrow
    void onWardrobeClick(eng::Node* node, eng::Touch* touch);
    void menuCloseNotification(eng::Ref* object);
    void showTips(float dt);
    void hideTips();

    Heart* getHeartCounter() const { return heartCounter.get(); }
    MakeupMenuLayer* getMenuLayer() const { return menuLayer.get(); }
    PrincessModel* getPrincess() const { return princess.get(); }
    HXSprite* getCopiedItem() const;
    HXSprite* getTipsArrow() const { return tipsArrow.get(); }
    // Part n, 1 to 5, or null.
    HXSprite* getWardrobePart(int n) const;
    bool isIdleSoundOn() const { return idleSoundOn; }
    bool isVoiceBlocked() const { return voiceBlocked; }

protected:
    MakeupLayer();
    friend eng::Scene* sceneWithLayer<MakeupLayer>();

private:
    bool initPrincess();
    void initMenu();
    void initWardrobe();
    void initTipsArrow();
    void initItemEvents();
    // The saved outfit: accessory, crown, dress, first gloves, second gloves, hair.
    static std::array<int, 6> savedOutfit();
    // The menu moves back to its open place after the delay; `thenIdle`
    // restarts the idle voice once it is there.
    void slideMenuIn(float delay, bool thenIdle);

    // Children of this layer or of its layout.
    eng::WeakRef<Heart> heartCounter;
    eng::WeakRef<MakeupMenuLayer> menuLayer;
    eng::WeakRef<PrincessModel> princess;
    eng::WeakRef<HXSprite> tipsArrow;
    std::array<eng::WeakRef<HXSprite>, kWardrobeParts> wardrobe{};
    eng::RefPtr<MakeupItemDrag> drag;

    bool idleSoundOn = false;
    float idleSoundTime = 0;
    bool voiceBlocked = false;
    float voiceBlockTime = 0;
    std::array<int, 6> outfitOnEnter{};
};
