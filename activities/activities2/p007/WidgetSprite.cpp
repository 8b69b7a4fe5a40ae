// The decoration copy (see WidgetSprite.h). Stands on the toolkit's
// touchable sprite, the engine's actions and particles and the keyed
// sound controller; it calls the stage back to be sent home.
#include "activities/activities2/p007/WidgetSprite.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"

namespace {

constexpr const char* kParticles = "particles/minigame_complete.plist";

// The file name after its last "/".
std::string shortName(const std::string& file) {
    // "a/b/c.png" gives "c.png"; a name without a slash is returned whole.
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

}  // namespace

WidgetSprite* WidgetSprite::create(eng::Sprite* sprite) {
    return makeAutoreleased<WidgetSprite>([sprite](WidgetSprite* copy) { return copy->init(sprite); });
}

WidgetSprite::~WidgetSprite() = default;

// The copy shows the same texture as the given sprite; without a sprite or a texture the init
// fails. It starts as kInitialised and is not yet draggable.
bool WidgetSprite::init(eng::Sprite* sprite) {
    if (!sprite || !sprite->getTexture() || !eng::Sprite::init()) return false;
    eng::Texture2D* texture = sprite->getTexture();
    if (!initWithTexture(texture)) return false;
    m_status = kInitialised;
    return true;
}

void WidgetSprite::onEnterTransitionDidFinish() {
    eng::Sprite::onEnterTransitionDidFinish();
    scheduleUpdate();
}

void WidgetSprite::onExit() {
    HXSprite::onExit();
    unscheduleUpdate();
}

// The search runs on each update, so a dragged copy lands as soon as it comes near enough, without
// waiting for the release.
void WidgetSprite::update(float) { onCheckNearMaca(); }

std::vector<HXSprite*> WidgetSprite::getTargetVector() const {
    std::vector<HXSprite*> targets;
    for (const auto& target : m_targets) targets.push_back(target.get());
    return targets;
}

void WidgetSprite::setTargetVector(const std::vector<HXSprite*>& targets) {
    // The macarons are kept as weak references, so users of the list must expect null entries.
    m_targets.assign(targets.begin(), targets.end());
}

void WidgetSprite::setRestoreCallFunc(eng::Ref* target, eng::SelCallFuncN call) {
    m_restoreTarget = target;
    m_restoreCall = call;
}

void WidgetSprite::onRestoreNewWidget() {
    // Does nothing when the receiver is gone or no callback was set.
    eng::Ref* target = m_restoreTarget.get();
    if (target && m_restoreCall) (target->*m_restoreCall)(this);
}

bool WidgetSprite::showsSameDecorationAs(const WidgetSprite* other) const {
    return other && shortName(other->getSpriteFileName()) == shortName(getSpriteFileName());
}

// Takes the first macaron in list order that is in reach, which need not be the nearest.
void WidgetSprite::onCheckNearMaca() {
    eng::Node* parent = getParent();
    if (!parent) return;
    for (const auto& weak : m_targets) {
        HXSprite* target = weak.get();
        if (!target || !target->getParent()) continue;
        const eng::Point at = parent->convertToNodeSpace(eng::worldPositionOf(target));
        // The limit itself counts as near: a copy exactly kLandDistance away still lands.
        if (at.distance(getPosition()) > kLandDistance) continue;
        // Holds the earlier copy while its place as the macaron's user object is taken over, as it
        // is still needed for the call below.
        const eng::RefPtr<WidgetSprite> earlier(
            target->getUserTag() == kTargetDecorated ? dynamic_cast<WidgetSprite*>(target->getUserObject()) : nullptr);
        // The same decoration there already: passed over.
        if (target->getUserTag() == kTargetDecorated && (!earlier || showsSameDecorationAs(earlier.get()))) continue;
        target->setTag(getTag());
        target->setUserTag(kTargetDecorated);
        target->setUserObject(this);
        m_status = kFlying;
        onWidgetMoveToMaca(target);
        // Comes after the macaron has been given to this copy. The stage then sees that the
        // earlier copy is no longer the one on it and leaves the macaron marked as decorated.
        if (earlier) earlier->onRestoreNewWidget();
        return;
    }
    // Reached when no macaron took the copy. The first such pass turns kInitialised into kFree,
    // which lets the stage move it with the finger.
    if (m_status <= kFree) m_status = kFree;
}

void WidgetSprite::onWidgetMoveToMaca(HXSprite* target) {
    // The search stops for the flight, otherwise the next update would find the same macaron and
    // start another landing.
    unscheduleUpdate();
    m_placedOn = target;
    const eng::Point at = getParent()->convertToNodeSpace(eng::worldPositionOf(target));
    runAction(eng::Sequence::create({eng::MoveTo::create(kFlightSeconds, at),
                                     eng::CallFuncN::create(this, ENG_CALLFUNC_N(WidgetSprite::onWidgetMoveDone))}));
}

// Ends the flight, and is also called directly by the stage for a copy placed by a tap. The node
// passed in is not used.
void WidgetSprite::onWidgetMoveDone(eng::Node*) {
    // Placed: it looks for no other macaron.
    unscheduleUpdate();
    m_status = kPlaced;
    onPlayParticle(this);
}

void WidgetSprite::onPlayParticle(eng::Node* node) {
    eng::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    // Removes a burst still running under the same parent, so they do not pile up. The type check
    // spares any other node that carries the same tag.
    if (dynamic_cast<eng::ParticleSystem*>(parent->getChildByTag(kParticleTag)))
        parent->removeChildByTag(kParticleTag, true);
    if (eng::ParticleSystem* particles = eng::ParticleSystem::create(kParticles)) {
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(node->getPosition());
        parent->addChild(particles, kParticleZOrder, kParticleTag);
    }
    // The sounds do not depend on the particles: they play even when the effect could not be
    // created.
    Common::sound.play("Common:0008");
    Common::sound.play("P007:0005");
}
