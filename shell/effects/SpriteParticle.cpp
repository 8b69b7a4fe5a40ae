// The bezier sprite (see SpriteParticle.h), over the toolkit's bezier reader
// and the engine's notification centre.
#include "shell/effects/SpriteParticle.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "engine/containers/Dictionary.h"
#include "engine/platform/NotificationCenter.h"
#include "toolkit/drawing/HXBezierPaths.h"

namespace {
// A property list of curves is turned into arrays of actions, and the chosen array runs on the
// sprite as one sequence. The sprite listens for the stop notification between onEnter and onExit,
// and the handler ends its actions.
constexpr const char* kStopNotification = "stopJamAction";
// A curve with one starting point and three further points thus takes 3 x 0.7 = 2.1 seconds.
constexpr float kSegmentDuration = 0.7f;
const eng::Point kPointShift{0, -30};
}  // namespace

SpriteParticle* SpriteParticle::create(const char* imageFile) {
    if (!imageFile) return nullptr;
    auto* sprite = new SpriteParticle();
    return eng::autoreleasedIfInit(sprite, sprite->initWithFile(imageFile));
}

eng::Array* SpriteParticle::readBezierActionPlist(const char* plistFile, float segmentDuration) {
    const eng::Dictionary* plist = plistFile ? eng::Dictionary::createWithContentsOfFile(plistFile) : nullptr;
    return readBezierActions(plist, segmentDuration, false, kPointShift);
}

void SpriteParticle::beginBezierAction(const char* plistFile, int curveIndex) {
    const eng::Array* curves = readBezierActionPlist(plistFile, kSegmentDuration);
    // The negative test comes before the cast to unsigned; with three curves, indices 0 to 2 pass.
    if (curveIndex < 0 || static_cast<unsigned>(curveIndex) >= curves->count()) {
        eng::logPrint(eng::LogPriority::Error, "SpriteParticle", "%s has no curve %d", plistFile ? plistFile : "",
                      curveIndex);
        return;
    }
    const auto* actions = static_cast<const eng::Array*>(curves->objectAtIndex(static_cast<unsigned>(curveIndex)));
    // A curve without actions ends here, so no sequence is built from an empty array.
    if (actions->count() == 0) return;
    runAction(eng::Sequence::create(actions));
}

// This ends every action on the sprite, including those that beginBezierAction did not start.
void SpriteParticle::onStopActionNotification(eng::Ref*) { stopAllActions(); }

void SpriteParticle::onEnter() {
    HXSprite::onEnter();
    eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(SpriteParticle::onStopActionNotification),
                                                  kStopNotification);
}

void SpriteParticle::onExit() {
    // Removal mirrors the registration in onEnter, so entering again does not leave a second
    // observer behind.
    HXSprite::onExit();
    eng::NotificationCenter::shared().removeObserver(this, kStopNotification);
}
