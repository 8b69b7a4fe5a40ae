#pragma once

#include <initializer_list>

#include "engine/base/Geometry.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class ActionInterval;
class FiniteTimeAction;
class LayerColor;
class Scene;
class Touch;
}  // namespace eng
class HXButton;
class HXLayerJson;
class HXSprite;
class RZSnapshotLayer;
class RZToolbar;
struct HXMoveEvent;

// The base of every activity scene (directly or through TZBase) and of the
// dress-up scene. A scene class derives from it; its init calls PBase::init
// first and then builds its layout (normally with initSceneWithJson) and its
// parts. The base gives every such scene the same frame: the back button in
// the top-left corner and the back key (through a hidden tool-bar item and
// the game manager's back-key stack), the banner placeholder in banner
// scenes, the curtain sliding out and the activity music alternating when
// the scene is entered from the room, utilities for draggable tools and
// short sounds, the end of a stage (gotoNext), the completion of an activity
// (setCompleted: the result recorded for the room by play mode and scene
// id, the end animation and fireworks, the way back to the room) and, in the
// dress-up scene, the camera button with the screenshot preview and sharing.
//
// The node fields point into the scene's tree, which owns the nodes. Main
// thread only. Sources: PBase.cpp (set-up, back button, banner),
// PBaseTools.cpp (tool and sound utilities), PBaseCompletion.cpp (stage
// ends, completion, return), PBaseSnapshot.cpp (camera and sharing).
class PBase : public HXLayer {
public:
    // ---- z-orders, tags and times other code meets
    static constexpr int kLayoutZOrder = 10;
    static constexpr int kBackButtonZOrder = 1100;
    static constexpr int kToolbarZOrder = 1000;
    static constexpr int kBackKeyTag = 3103;
    static constexpr int kBackButtonTouchPriority = -1009;
    static constexpr int kBackDialogZOrder = 9998;
    static constexpr int kCurtainZOrder = 9999;
    static constexpr int kToolParticleTag = 8081;
    static constexpr int kToolSkeletonZOrder = 100;
    static constexpr int kCameraTag = 109;
    static constexpr int kPreviewZOrder = 10000;
    static constexpr int kShieldTouchPriority = -10000000;
    // The heart counter's layout, where a flying heart lands.
    static constexpr int kHeartCounterTag = 8080;
    static constexpr float kMagicParticleDelay = 0.8f;
    static constexpr float kCompletedAnimationDelay = 0.1f;
    static constexpr float kReturnDelay = 3.0f;

    ~PBase() override;

    // ---- set-up
    // The layer, the back button, the curtain on arrival from the room, the
    // tool bar with the back key, the banner (banner scenes) and the preview
    // (dress-up scene); false only when the layer cannot be initialised.
    bool init() override;
    // The scene's layout from the file, centred, at z-order 10, kept in
    // jsonLayer; a layout that cannot be loaded leaves jsonLayer null.
    void initSceneWithJson(const char* path);
    // A new back button each call (a scene that swaps its layout may call it again).
    void initButton();
    void initLoading();
    void initToolBar();
    // Asks for the banner and keeps the placeholder under it (0.1 s polls).
    void resetShowAds();
    void checkAdsIsLoading();
    void enableBackButton();

    // ---- virtual operations, in this order
    virtual bool isMakeupGame() { return false; }
    // The curtain has slid out: the back button works from now on.
    virtual void onHideLoadingPage();
    // Shows or hides the back and camera buttons.
    virtual void setScreenShotNode(bool visible);
    // The back button below the banner while one shows, else at the top.
    virtual void resetTopUiPosition();
    virtual bool isSetToShowAds() { return false; }
    // Builds and shows the next stage; gotoNext calls it after its delay.
    virtual void gotoNextGameScene() {}
    virtual void enableTool(eng::Node* node);
    virtual void disableTool(eng::Node* node);
    // The node under the touch of the move event (a drag callback).
    virtual void updateToolPosition(eng::Node* node, HXMoveEvent* event);
    // Loops the finger from `from` to `to` at `speed` points per second,
    // `count` times (for ever below 1); the seconds it takes, 0 when endless.
    // A speed of 0 or less is refused (0, the finger stays hidden).
    virtual float showFingerTips(eng::Node* finger, const eng::Point& from, const eng::Point& to, int count,
                                 float speed);
    virtual void hideFingerTips(eng::Node* finger);

    // ---- back button and back key
    void onClickBackButton(eng::Node* sender, eng::Touch* touch);
    // The scene's entry on the back-key stack.
    void onClickBackWithGooglePlay();
    // The tool bar's, the preview's and the camera's clicks, by the sender's tag.
    void onButtonClick(eng::Ref* sender);

    // ---- tool utilities
    // The layout sprite named key + "_shadow", shown or hidden after `delay`.
    void setToolShadowVisible(const char* key, bool visible, float delay);
    void setToolShadowVisible(eng::Node* tool, bool visible, float delay);
    void _onShowToolShadow(eng::Node* node);
    void _onHideToolShadow(eng::Node* node);
    // The number the trailing digits 1 to 9 of the tool's layout name make
    // (a 0 ends the run: cup01 is 1, cup12 is 12, cup10 is -1); -1 when
    // there is none.
    int getToolIndex(eng::Node* tool);
    // The same for the characters before the last "." of a file name.
    static int getToolIndexByFileName(const char* fileName);
    // A one-shot skeleton animation in the tool's place (the tool hidden,
    // the skeleton beside it in its parent at z-order 100, the tool as its
    // user data); the completion goes to this scene. Null when the skeleton
    // cannot be read (the tool stays shown).
    HXSkeletonAnimation* playToolSkeletonAni(eng::Node* tool, const char* jsonFile, const char* atlasFile,
                                             const char* animation, const eng::Point& position,
                                             HXSkeletonCompleted completion);
    // One particle effect on the tool at a time (tag 8081).
    void playParticleOnTool(eng::Node* tool, const char* particleFile);
    // A copy of the sprite with copies of its toolkit-sprite children.
    HXSprite* cloneSpriteAndChild(HXSprite* sprite);
    // The pulse of a tool hint: scale-to steps of `stepSeconds` each, to
    // `baseScale` times each factor in turn, as one sequence.
    static eng::ActionInterval* scalePulse(float baseScale, std::initializer_list<float> factors, float stepSeconds);
    // The model number (2 to 8) of the guest being served, from its row of
    // the guest table; 2, a boy, when the row cannot be read or names no guest.
    static int clickedGuestModelNo();

    // ---- sounds: each stops its key and plays it again
    void onPlayCommonSound(const char* key);
    void onPlayCommon0002();
    void onPlayCommon0003();
    void onPlayCommon0004();
    void onPlayCommon0005();
    void onPlayCommon0006();
    void onPlayCommon0027();
    void onPlayCommon0028();
    void onPlayCommon0029();
    void onPlayCommon0036();
    void onPlayCommon0037();
    void onPlayCommon0040();
    void onPlayCommon0042();
    void onPlayCommon0043();

    // ---- stage ends, completion and return
    // The last stage's result (may be null): recorded for the room, then
    // the end animation, fireworks and the way back. Only the first call counts.
    void setCompleted(eng::Node* result);
    // The end of a stage: the back button off, sounds and sparkles, then
    // gotoNextGameScene after `delay` seconds.
    void gotoNext(float delay);
    void onPlayMagicParticle();
    // The hand-over of a chain from gotoNextGameScene: the next stage's
    // scene (made by its entry, may be null) replaces this one through a
    // fade of `fadeSeconds`; a stage that cannot be built leads back to the
    // room instead of leaving the player stuck.
    void showNextStage(eng::Scene* next, float fadeSeconds);
    // Slides the curtain in and leads back to the room (once).
    void goBackWelcomeScene();
    void onLoadingPageShowEnded();
    void addGoodsIntoScene(eng::Node* result);
    void creatNewCakeRack(int sceneId);
    void addFoodIntoModelPlate(eng::Node* result);
    // A cup of the first image with the drink of the second inside it.
    static HXSprite* addWaterIntoCup(const char* cupImage, const char* drinkImage);
    void playCompletedAni();
    void onLayerColorShowEnded();
    void onBegingPlayEndSkeletonAni(eng::Node* skeleton);
    void onPlayEndSkeletonAni(HXSkeletonAnimation* skeleton, int track);
    // Raises the dark layer's opacity by 5 a call up to 150, then the end layout.
    void onLayerColorTimer(float dt);
    // A heart from the skeleton's slot "x" to the heart counter (+1 heart).
    void runNewHeartToLeftTop(eng::Node* node, HXSkeletonAnimation* skeleton);
    void heartMoveEnded();
    void playNewHeartMoveEndParticle(eng::Node* heart);

    // ---- camera, screenshot and sharing (dress-up scene)
    void initSnapShotLayer();
    void onClickCamera(eng::Node* node, eng::Touch* touch);
    // Captures the scene with the app icon (and a frame image when given)
    // and shows it in the preview.
    void screenShot(const char* frameImage);
    // The back key while the preview shows.
    void onCloseScreenShot();
    void onCloseScreenShotEnded();

    HXLayerJson* getJsonLayer() const { return jsonLayer; }
    HXButton* getBackButton() const { return backButton; }
    RZToolbar* getToolbar() const { return toolbar; }
    eng::LayerColor* getAdsPlaceholder() const { return adsPlaceholder; }
    eng::LayerColor* getDimLayer() const { return dimLayer; }
    HXButton* getCameraButton() const { return cameraButton; }
    RZSnapshotLayer* getSnapshotLayer() const { return snapshotLayer; }
    bool isCompleted() const { return completed; }

    // The layer's own, then the activity-entry count and a purge of the
    // textures no node uses.
    void onEnterTransitionDidFinish() override;

protected:
    PBase();

    HXLayerJson* jsonLayer = nullptr;
    HXButton* backButton = nullptr;
    eng::LayerColor* dimLayer = nullptr;
    RZToolbar* toolbar = nullptr;
    eng::LayerColor* adsPlaceholder = nullptr;
    HXButton* cameraButton = nullptr;
    RZSnapshotLayer* snapshotLayer = nullptr;
    bool completed = false;

private:
    // The cake-rack design whose layout exists: the number after "R", else 1.
    static int cakeRackDesign(const std::string& code);
    void recordCakeRack(eng::Node* shelf);
    void markClickedGuest(int state);

    bool m_endPlayed = false;
    bool m_leaving = false;
};
