#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"
#include "room/store/GameStoreOwner.h"
#include "shell/state/GameManager.h"

namespace eng {
class LayerColor;
class ParticleSystem;
class Scene;
class Touch;
}  // namespace eng
class GameStore;
class GuestModel;
class HXButton;
class HXLayerJson;
class HXSkeletonAnimation;
class HXSprite;
class Heart;
class Plate;
class PrincessModel;
class RZSnapshotLayer;
class ToolBar;
struct GuestInfo;
struct HXMoveEvent;

// The princess's guest room, the hub of the game: one layer in its own
// scene. The room itself is the layout "game/json/main.json", 4096 points
// wide, which the player drags sideways; its placeholders become the
// princess, the six plates, the two cake racks and the three pots, and the
// guests of the guest table sit down again. Over it stand the room's own
// controls (decoration button, heart counter, camera button, tool bar,
// screenshot preview, the decoration shop, the loading curtain).
//
// The splash builds it once in its first-entry form (title and play button);
// the scene manager builds a new one in the ordinary form on every return
// (scene id 16). Nothing of a room survives it but what the game manager,
// the save data and the user defaults hold.
//
// The room's work is spread over its sources by concern: construction and
// wiring (Welcome.cpp), scrolling and the first entry (WelcomeScroll.cpp),
// guests, serving and hearts (WelcomeGuests.cpp, WelcomeHeart.cpp),
// decoration (WelcomeDecoration.cpp), snapshot and advertising
// (WelcomeSnapshot.cpp, WelcomeAds.cpp), the ambience (WelcomeAmbience.cpp).
// Main thread only.
class Welcome : public eng::Layer, public GameStoreOwner {
public:
    static constexpr float kRoomWidth = 4096;
    static constexpr float kRoomHeight = 768;
    // Node and action tags shared with the room's neighbours.
    static constexpr int kCameraTag = 109;
    static constexpr int kCarriageTag = 230;
    static constexpr int kServedGuestTag = 4040;
    static constexpr int kPanTag = 8235;
    // Z-orders in the room's layer and in the room layout.
    static constexpr int kToolBarZ = 10;
    static constexpr int kControlsZ = 100;
    static constexpr int kAgeBadgeZ = 150;
    static constexpr int kMoreButtonZ = 200;
    static constexpr int kPictureZ = 5000;
    static constexpr int kPreviewZ = 10000;
    static constexpr int kArrivingGuestZ = 230;
    static constexpr int kSeatedGuestZ = 245;
    static constexpr int kBirdZ = 2000;
    static constexpr int kHeartZ = 2500;
    static constexpr int kRoomTouchPriority = -20;
    static constexpr int kHeartTouchPriority = -1150;

    // Where the earned heart is: none, hidden over a guest that eats, pulsing, flying.
    enum HeartState { kHeartNone, kHeartWaiting, kHeartPulsing, kHeartFlying };

    static Welcome* create(bool firstEntry);
    // A new scene holding a new room; null when the room cannot be built.
    static eng::Scene* scene(bool firstEntry);
    using eng::Layer::init;
    virtual bool init(bool firstEntry);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The room layout; the heart-shortage dialog and the shop move it.
    HXLayerJson* getLayerJson() override;
    // A sparkle on the room layout's node of that name.
    void playParticalOnItemChange(const char* name) override;

    // Cleared by every room entry: only the first room of the process sees it set.
    static inline bool g_isFristGamein = true;

    // ---- construction and wiring
    void gotoMinGameNotification(eng::Ref*);
    void showGoodsTips();
    void showPlateTip();
    void showCakeShelfTip();
    void showPotTip();

    // ---- scrolling and the first entry
    // The leftmost x the room takes: its right edge at the window's right edge.
    float getRoomLeftEdge() const;
    void onScnenJsonTouchAble(eng::Node* node, eng::Touch* touch);
    bool onSceneWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onSceneJsonTouchEnded(eng::Node* node, HXMoveEvent* event);
    void moveNotification(eng::Ref* value);
    void initFirstIntoState();
    void playTitleAni();
    void onTitleSkeletonCompleted(HXSkeletonAnimation* node, int track);
    void onClickPlayGame(eng::Node* node, eng::Touch* touch);
    void onPlayButtonClickEnded();
    // Enables the node's touches (recursively), then the decoration and camera buttons.
    void enableItem(eng::Node* node);
    void onClickForParents(eng::Node* node, eng::Touch* touch);
    void onClickPrivacy(eng::Node* node, eng::Touch* touch);
    // The princess's dress-up bubble, `seconds` from now.
    void beginPrincessTipsTimer(float seconds);
    // Where the room starts in its first-entry form on a window that wide.
    static float firstEntryStartX(float windowWidth);
    // Where a flick moves the room from `x`, or false for a flick that does
    // nothing; `leftEdge` is the room's leftmost x.
    static bool flingTargetX(float x, float worldDeltaX, int64_t elapsedMs, float leftEdge, float& target);

    // ---- guests, serving and hearts
    void beginCreatGuestIntoScene(float extraSeconds);
    void creatGuestModelIntoScene();
    void onCarriageMovedEnded(eng::Node* carriage);
    // The guests of the guest table; a served one is handed the completion's treat.
    void initSaveModel(const Completion& completion);
    void onPlayGuestEatAniEnded(eng::Node* guest);
    void modelSitChairNotification(eng::Ref*);
    // The heart the completion earned, over its guest or room good.
    void addHeartIntoScene(const Completion& completion);
    void onHeartClick(eng::Node* node, eng::Touch* touch);
    void gotoMinGameBefore();
    void onLoadingPageShowEnded();
    void creatGuestPlayIdleVector();

    // ---- decoration
    void changeTableClothNotification(eng::Ref* key);
    void changeChairNotification(eng::Ref* key);
    void changeCupmatNotification(eng::Ref* key);
    void changeSaucerNotification(eng::Ref* key);
    void changeJuicejugNotification(eng::Ref* key);
    void changeTeapotNotification(eng::Ref* key);
    void changeCoffeepotNotification(eng::Ref* key);
    void resetDecorateNotification(eng::Ref* key);
    void changeSingleDecorationFromKey(eng::Ref* key, const char* stem, int count);
    void changeCombinDecorationFromKey(eng::Ref* key, const char* stem, int decorType, int count, bool isPot);
    void initSavedDecoration();
    void initDecorationEvents();
    static int getDecorationActionTag(int item);
    void onDecorationClick(eng::Node* node, eng::Touch* touch);
    void onClickDecorButton(eng::Node* node, eng::Touch* touch);

    // ---- snapshot, sharing and advertising
    void initSnapShotLayer();
    void screenShot(const char* backgroundImage);
    void setScreenShotnNode(bool visible);
    void onClickCamera(eng::Node* node, eng::Touch* touch);
    void onButtonClick(eng::Ref* sender);
    void onCloseScreenShot();
    void onCloseScreenShotEnded();
    void resetShowAds();
    void checkAdsIsLoading();
    void resetTopUiPosition();
    void showInterstitialOnEntry();
    void showMoreGameButton();
    void onMoreButtonClick(eng::Node* node, eng::Touch* touch);

    // ---- ambience
    void initRadioEvent();
    void initBird();
    void initFountainEvent();
    void onFountainClickEvent(eng::Node* node, eng::Touch* touch);
    void onRadioClick(eng::Node* node, eng::Touch* touch);

    // ---- what the room holds, for its neighbours and tests
    bool isFirstInto() const { return m_isFirstInto; }
    PrincessModel* getPrincess() const { return m_princess.get(); }
    HXButton* getDecorButton() const { return m_decorButton.get(); }
    HXButton* getCameraButton() const { return m_cameraButton.get(); }
    Heart* getHeartCounter() const { return m_heartCounter.get(); }
    ToolBar* getToolBar() const { return m_toolBar.get(); }
    GameStore* getGameStore() const { return m_gameStore.get(); }
    RZSnapshotLayer* getSnapshotLayer() const { return m_snapshotLayer.get(); }
    HXSkeletonAnimation* getTitle() const { return m_title.get(); }
    HXSprite* getPlayButton() const { return m_playButton.get(); }
    HXSprite* getForParentsButton() const { return m_forParentsButton.get(); }
    HXSprite* getPrivacyButton() const { return m_privacyButton.get(); }
    HXSprite* getMoreButton() const { return m_moreButton.get(); }
    eng::LayerColor* getAdsPlaceholder() const { return m_adsPlaceholder.get(); }
    const std::vector<int>& getTakenChairs() const { return m_takenChairs; }
    const std::vector<int>& getPresentModels() const { return m_presentModels; }
    const std::vector<int>& getIdleOrder() const { return m_idleOrder; }
    int getLastSadModel() const { return m_lastSadModel; }
    bool isGuestSpeaks() const { return m_guestSpeaks; }
    HXSprite* getPendingHeart() const { return m_pendingHeart.get(); }
    HeartState getHeartState() const { return m_heartState; }

    ~Welcome() override;

protected:
    Welcome() = default;

private:
    // ---- construction
    void initSceneJson();
    void initButtons();
    void initPrincess();
    void initPlates();
    void initCakeShelves();
    void initPots();
    void initAgeBadge();
    void initMoreButton();
    // The room layout's sprite "stem" + n in two digits, or null.
    HXSprite* numberedSprite(const char* stem, int n) const;
    void addObservers();

    // ---- scrolling and the first entry
    void panRoomTo(float x);
    void postSceneMoveEnded();
    void onPlayTitleTimer(float);
    void enablePlayButton(eng::Node* button);
    void breathePlayButton(eng::Node* button);
    void onTitleTimer(float);
    void onPrincessRoomTimer(float);
    void onPrincessTipsTimer(float);
    void onStartGuestsAfterPlay(float elapsed);
    void playClothesChangedReturn();

    // ---- guests and serving
    void onGuestLeavesCarriage(eng::Ref* carriage);
    // Where a guest on the chair stands, in the room layout; false without the chair.
    bool guestPointForChair(int chair, eng::Point& at) const;
    int drawGuestModel() const;
    void restoreGuest(const GuestInfo& row, const Completion& completion);
    void serveRestoredGuest(GuestModel* guest, Plate* plate, const GuestInfo& row, const Completion& completion);
    void playServedGuestVoice(int modelNo, const std::string& activityKey);
    void onCompletedPlateMoveInEnded(eng::Node* plate);
    void refillPlatesWhenNoneShown();
    void reshuffleIdleOrder();

    // ---- hearts
    // A heart at the point of the room layout; over a guest it waits hidden.
    void placePendingHeart(const eng::Point& at, bool pulseNow);
    void startHeartPulses();
    void flyPendingHeart();
    void onHeartLanded();
    // Adds the pending heart to the account once, whichever path gets here first.
    void creditPendingHeart();

    // ---- decoration
    void toggleDecorationOverlay(HXSprite* item);

    // ---- snapshot and advertising
    void onShowMoreGameButtonTimer(float);

    // ---- ambience
    void onPlayAniFountain2(eng::Node* jet);
    void onCreateNot(eng::Node* radio);
    void onRunDone(eng::Node* radio);

    bool m_isFirstInto = false;
    eng::WeakRef<HXLayerJson> m_sceneJson;
    eng::WeakRef<HXButton> m_decorButton;
    eng::WeakRef<GameStore> m_gameStore;
    eng::WeakRef<PrincessModel> m_princess;
    eng::WeakRef<HXSkeletonAnimation> m_title;
    eng::WeakRef<eng::ParticleSystem> m_titleParticle;
    eng::WeakRef<ToolBar> m_toolBar;
    eng::WeakRef<eng::LayerColor> m_adsPlaceholder;
    std::vector<int> m_takenChairs;
    std::vector<int> m_presentModels;
    int m_goodsTipCount = 0;
    bool m_guestSpeaks = false;
    eng::WeakRef<Heart> m_heartCounter;
    eng::WeakRef<HXSprite> m_playButton;
    eng::WeakRef<HXButton> m_cameraButton;
    eng::WeakRef<RZSnapshotLayer> m_snapshotLayer;
    std::vector<int> m_idleOrder;
    eng::WeakRef<HXSprite> m_forParentsButton;
    eng::WeakRef<HXSprite> m_privacyButton;
    // Held until it is credited, so that no path can lose it.
    eng::RefPtr<HXSprite> m_pendingHeart;
    HeartState m_heartState = kHeartNone;
    eng::WeakRef<HXSprite> m_moreButton;
    int m_lastSadModel = -1;
};
