#pragma once

#include <string>

#include "engine/base/Selectors.h"
#include "room/tip/TipLayer.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"

struct ModelTemplate;

// The kinds of character of the character table.
enum ModelType { kModelPrincess = 1, kModelBoy = 2, kModelGirl = 3, kModelCat = 4, kModelDog = 5 };

// The one of four texts for a model type (boy, girl, cat, dog); null for
// the princess and unknown types.
const char* pickByModelType(int modelType, const char* boy, const char* girl, const char* cat, const char* dog);

// The common base of every character on screen: a design-screen-sized layer
// placed by its centre that carries the character's main skeleton (made from
// the character table by model number, through the shared skeleton cache),
// the idea bubble of a guest's wish, the idle voices of the boys and girls,
// and one callback slot through which the owner hears that the character
// was tapped. Guests add a hand skeleton (boys and girls, once served) or a
// play skeleton (cat and dog) in front of the table.
//
// The bubble hides while "photo" says false (a screenshot is taken) and
// shows again with true.
class ModelBase : public HXLayer {
public:
    bool init() override;
    void onEnter() override;
    void onExit() override;

    int getModelNo() const { return m_modelNo; }
    // 1 princess, 2 boy, 3 girl, 4 cat, 5 dog.
    int getModelType() const { return m_modelType; }
    HXSkeletonAnimation* getSkeleton() const { return m_skeleton; }
    bool isShowModelTips() const { return m_tipsShown; }
    // The wish bubble shown over the model, or null.
    TipLayer* getTipLayer() const { return m_tip.get(); }
    // The guest's key in the guest table; empty for the princess.
    void setUniqueId(const std::string& id) { m_uniqueId = id; }
    const std::string& getUniqueId() const { return m_uniqueId; }
    // Whether a guest runs its idle chain and a cat or dog gets its play
    // skeleton; read when the guest sits, so it may be set after create.
    void setAddSkeletonAnimal(bool add) { m_addPlaySkeleton = add; }
    // The callback that leads into the activity once the character's tap is
    // accepted. The target (held weakly) is also the target of a guest's
    // eating callback.
    void setOnTipsTouchAble(eng::Ref* target, eng::SelCallFunc callback);
    // Shows the wish bubble for an activity key ("P001" .. "P014") above the
    // character, in place of an earlier one.
    void showGuestIdeaTip(const std::string& activityKey);

    // Plays on the main skeleton with the character's idle voice and the
    // matching hand or paw animation. While the character eats, the idle
    // names ("aniIdle01" .. "aniIdle03", "aniMove", "aniNormal") are ignored.
    void playAnimation(const std::string& name, bool loop, int track);
    // The voice of a boy's or girl's idle animation, while the character
    // stands on screen.
    void playIdleSound(const std::string& name);

    // Completion of the main skeleton's animations.
    virtual void onSkeletonCompleted(HXSkeletonAnimation* node, int track);
    // A tap on the main skeleton.
    virtual void onClickSkeleton(eng::Node* node, eng::Touch* touch);
    // A tap on the wish bubble.
    virtual void onClickModelTips();

protected:
    explicit ModelBase(int modelNo) : m_modelNo(modelNo) {}
    // The character's row of the character table, or null.
    const ModelTemplate* modelRecord() const;
    bool isBoyOrGirl() const { return m_modelType == kModelBoy || m_modelType == kModelGirl; }
    bool isPet() const { return m_modelType == kModelCat || m_modelType == kModelDog; }
    // Plays this character's key of four, when its type has one.
    void playSoundByType(const char* boy, const char* girl, const char* cat, const char* dog) const;
    // The width of the visible area, in design points.
    static float visibleWidth();
    // Where the main skeleton stands in world space.
    eng::Point skeletonWorldPosition() const;
    // The tips callback, when a living target and a callback are set.
    void doEventTipsCallBack();
    eng::Ref* callbackTarget() const { return m_callbackTarget.get(); }
    void setCallbackTarget(eng::Ref* target) { m_callbackTarget = target; }

    int m_modelNo;
    int m_modelType = 0;
    bool m_isEating = false;
    // A child of this layer.
    HXSkeletonAnimation* m_skeleton = nullptr;
    // Children of this layer's parent, removed with the guest's meal or leave.
    eng::WeakRef<HXSkeletonAnimation> m_handSkeleton;
    eng::WeakRef<HXSkeletonAnimation> m_playSkeleton;
    bool m_addPlaySkeleton = true;
    std::string m_uniqueId;
    eng::WeakRef<TipLayer> m_tip;
    bool m_tipsShown = false;

private:
    void onPhotoNotification(eng::Ref* payload);

    eng::WeakRef<eng::Ref> m_callbackTarget;
    eng::SelCallFunc m_tipsCallback = nullptr;
};
