#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSelectors.h"

namespace eng {
class ActionInterval;
class FiniteTimeAction;
class LayerColor;
class Scene;
class Touch;
}  // namespace eng
class BackBtnTipDialog;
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
// A stage ends once: the first of gotoNext (on to the next stage),
// setCompleted (the activity is done) and goBackWelcomeScene (the player
// leaves) decides, and the others do nothing after it. Ending turns the back
// button and key off and closes an open back dialog without its answer. A
// scene that runs its next step in itself opens the stage again for it
// (beginStepInScene).
//
// The node fields are weak handles into the scene's tree, which owns the
// nodes: they read null once a node is gone. Main thread only. Sources:
// PBase.cpp (set-up, back button, banner), PBaseLayout.cpp (the layout and
// its look-ups), PBaseTools.cpp (tool, hint and sound utilities),
// PBaseCompletion.cpp (stage ends, completion, return), PBaseSnapshot.cpp
// (camera and sharing).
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
    // The touch priority of a stage's tools unless the stage says otherwise.
    static constexpr int kToolTouchPriority = -10;
    // The action tag of a hint pulse: a new pulse on a node stops the one before.
    static constexpr int kPulseActionTag = 7171;

    // How a stage ended; see the comment above the class.
    enum class StageEnd { None, NextStage, Completed, Left };

    // The callbacks a stage's tool reports to the stage; a null member
    // leaves that event unreported.
    struct ToolHandlers {
        HXTouchHandler touchAble = nullptr;  // a touch was accepted on the tool
        HXMoveCheck willMoveTo = nullptr;    // asked before each drag step
        HXMoveHandler moving = nullptr;      // after each drag step
        HXMoveHandler touchEnded = nullptr;  // the touch ended (also a tap)
        HXTouchHandler click = nullptr;      // a tap
        bool movable = true;                 // follows drags
    };

    ~PBase() override;

    // ---- set-up
    // The layer, the back button, the curtain on arrival from the room, the
    // tool bar with the back key, the banner (banner scenes) and the preview
    // (dress-up scene); false only when the layer cannot be initialised.
    bool init() override;
    // The scene's layout from the file, centred, at z-order 10, kept in
    // jsonLayer; a layout that cannot be loaded leaves jsonLayer null.
    void initSceneWithJson(const char* path);
    // The one layout loader of both bases: the layout from the file,
    // anchored at its centre at the window centre, added at `zOrder` and
    // made jsonLayer; null (logged) when it cannot be loaded. An earlier
    // layout stays in the scene until the scene removes it.
    HXLayerJson* loadLayout(const char* path, int zOrder);
    // A new back button, replacing an earlier one (a scene that swaps its
    // layout may call it again).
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

    // ---- the layout's nodes
    // The layout's node of that name, of the kind asked for, or null; a name
    // missing (or of another kind) is logged once with the layout's file.
    eng::Node* layoutNode(std::string_view name) const;
    HXSprite* layoutSprite(std::string_view name) const;
    HXLayer* layoutLayer(std::string_view name) const;
    HXSkeletonAnimation* layoutSkeleton(std::string_view name) const;
    // The same for a numbered name: `stem` and `number` in at least
    // `digits` digits ("dessert", 1, 3: "dessert001"; digits 1: the plain number).
    HXSprite* layoutSprite(std::string_view stem, int number, int digits) const;
    eng::Node* layoutNode(std::string_view stem, int number, int digits) const;
    // Whether the layout has every one of the names (each missing one is
    // logged): a stage checks at load what its steps will look up.
    bool layoutHas(std::initializer_list<std::string_view> names) const;

    // ---- back button and back key
    void onClickBackButton(eng::Node* sender, eng::Touch* touch);
    // The scene's entry on the back-key stack.
    void onClickBackWithGooglePlay();
    // The tool bar's, the preview's and the camera's clicks, by the sender's tag.
    void onButtonClick(eng::Ref* sender);

    // ---- tool utilities
    // Makes the node a tool of this scene: movable (unless the handlers say
    // not), clickable with a click handler, taking touches even when neither,
    // swallowing them at `priority`, its callbacks to this scene, its
    // position, scale, z-order and rotation saved as its home. A tool set up
    // in the running scene takes touches at once. False, with a log line,
    // for a null node or one without the touch mix-in.
    bool setUpTool(eng::Node* node, const ToolHandlers& handlers, int priority = kToolTouchPriority);
    // The reverse: the tool follows no drag, takes no tap and reports
    // nothing more, not even the end of a touch under way (setUpTool makes
    // it a tool again). Nothing for a node without the touch mix-in.
    void retireTool(eng::Node* node);
    // Calls the member function on this scene after `seconds` on the
    // director's clock; a later callAfter or cancelCall with the same tag
    // (a stage's own small number) drops a call not yet made.
    void callAfter(float seconds, eng::SelCallFunc call, int tag);
    void cancelCall(int tag);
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
    // the base scale (both axes) times each factor in turn, as one sequence.
    static eng::ActionInterval* scalePulse(float baseScaleX, float baseScaleY, std::initializer_list<float> factors,
                                           float stepSeconds);
    // Runs that pulse on the tool around its saved scale, stopping its
    // earlier pulse first: a mirrored or squashed tool ends as it began, and
    // overlapping hints never grow it.
    static void pulseTool(eng::Node* tool, std::initializer_list<float> factors, float stepSeconds);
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
    // the end animation, fireworks and the way back. It ends the stage.
    void setCompleted(eng::Node* result);
    // The end of a stage: the back button off, sounds and sparkles, then
    // gotoNextGameScene after `delay` seconds. It ends the stage.
    void gotoNext(float delay);
    void onPlayMagicParticle();
    // For a scene whose gotoNextGameScene runs the next step in itself (it
    // swaps its layout instead of building a next scene): the stage that
    // gotoNext ended is open again, so the new step's own gotoNext or
    // setCompleted is heard and the back button works. A stage completed or
    // left stays ended.
    void beginStepInScene();
    // The hand-over of a chain from gotoNextGameScene: the next stage's
    // scene (made by its entry, may be null) replaces this one through a
    // fade of `fadeSeconds`; a stage that cannot be built leads back to the
    // room instead of leaving the player stuck.
    void showNextStage(eng::Scene* next, float fadeSeconds);
    // The player leaves: the curtain slides in and leads back to the room.
    // It ends the stage.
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

    HXLayerJson* getJsonLayer() const { return jsonLayer.get(); }
    HXButton* getBackButton() const { return backButton.get(); }
    RZToolbar* getToolbar() const { return toolbar.get(); }
    eng::LayerColor* getAdsPlaceholder() const { return adsPlaceholder.get(); }
    eng::LayerColor* getDimLayer() const { return dimLayer.get(); }
    HXButton* getCameraButton() const { return cameraButton.get(); }
    RZSnapshotLayer* getSnapshotLayer() const { return snapshotLayer.get(); }
    BackBtnTipDialog* getBackDialog() const { return m_backDialog.get(); }
    StageEnd getStageEnd() const { return m_stageEnd; }
    bool isCompleted() const { return m_stageEnd == StageEnd::Completed; }

    // The layer's own, then the activity-entry count and a purge of the
    // textures no node uses.
    void onEnterTransitionDidFinish() override;

protected:
    PBase();

    eng::WeakRef<HXLayerJson> jsonLayer;
    eng::WeakRef<HXButton> backButton;
    eng::WeakRef<eng::LayerColor> dimLayer;
    eng::WeakRef<RZToolbar> toolbar;
    eng::WeakRef<eng::LayerColor> adsPlaceholder;
    eng::WeakRef<HXButton> cameraButton;
    eng::WeakRef<RZSnapshotLayer> snapshotLayer;

private:
    // True for the first ending only: the stage is marked ended, the back
    // button turned off and an open back dialog closed without its answer.
    bool beginStageEnd(StageEnd how);
    // The curtain, then the intermediate scene and the room; once.
    void returnToRoom();
    // The back dialog's "leave" answer.
    void onBackDialogLeave();
    // Logs a missing or mistyped layout name once.
    void reportMissing(std::string_view name, const char* kind) const;
    // The cake-rack design whose layout exists: the number after "R", else 1.
    static int cakeRackDesign(const std::string& code);
    void recordCakeRack(eng::Node* shelf);
    void markClickedGuest(int state);

    StageEnd m_stageEnd = StageEnd::None;
    eng::WeakRef<BackBtnTipDialog> m_backDialog;
    bool m_endPlayed = false;
    bool m_leaving = false;
    mutable std::set<std::string, std::less<>> m_reportedMissing;
};
