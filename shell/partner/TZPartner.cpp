// The node utilities of TZPartner.h but the sprite copies and cuts
// (TZPartnerSprites.cpp). Stands on the engine's actions and property lists,
// the toolkit's bezier reader and the shell's keyed sound controller.
#include "shell/partner/TZPartner.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/containers/Array.h"
#include "engine/containers/Dictionary.h"
#include "engine/node/NodeWorld.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "shell/common/Common.h"
#include "toolkit/drawing/HXBezierPaths.h"
#include "toolkit/utils/HXUtils.h"

// Both positions go through world space because the nodes may have different parents, whose local
// coordinates cannot be compared.
float TZPartner::GetDistanceBetweenNodeAndAnotherOneIn(eng::Node* a, eng::Node* b) {
    return eng::worldPositionOf(a).distance(eng::worldPositionOf(b));
}

void TZPartner::SetNodePositionDependOnAnoterOne(eng::Node* node, eng::Node* other, float duration,
                                                 const eng::Point& offset) {
    // Adds the world-space gap to the local position: a node at local x 10 and world x 110, with
    // the other at world x 150 and offset 5, goes to 10 + 40 + 5 = 55. Computed once, so a later
    // move of the other node is not followed.
    const eng::Point target = node->getPosition() + (eng::worldPositionOf(other) - eng::worldPositionOf(node)) + offset;
    if (duration > 0) node->runAction(eng::MoveTo::create(duration, target));
    else node->setPosition(target);
}

bool TZPartner::TouchInSprite(eng::Touch* touch, eng::Sprite* sprite) {
    const eng::Point local = sprite->convertTouchToNodeSpace(touch);
    const eng::Size size = sprite->getBoundingBox().size;
    return eng::Rect(0, 0, size.width, size.height).containsPoint(local);
}

void TZPartner::setSpriteOpacity(eng::Node* sprite, uint8_t opacity) {
    if (!sprite) return;
    sprite->setOpacity(opacity);
    // Each descendant gets the same absolute value, so differences in opacity within the tree are
    // lost.
    for (eng::Node* child : sprite->getChildren()) setSpriteOpacity(child, opacity);
}

eng::Node* TZPartner::childrenByTag(eng::Node* node, int tag) {
    if (!node) return nullptr;
    if (node->getTag() == tag) return node;
    for (eng::Node* child : node->getChildren()) {
        // A child's whole subtree is searched before its next sibling, so a deep match in the
        // first child beats a direct match in the second.
        if (eng::Node* found = childrenByTag(child, tag)) return found;
    }
    return nullptr;
}

eng::Array* TZPartner::readBezierActionPlist(const char* file, float segmentDuration, const eng::Point& anchor,
                                             bool relative) {
    // A null file name skips the loading and hands a null list to both readers.
    const eng::Dictionary* plist = file ? eng::Dictionary::createWithContentsOfFile(file) : nullptr;
    // The shift carries the first anchor onto the given one: from (100, 50) to (300, 200) it is
    // (200, 150), applied to the whole path.
    const eng::Point shift = relative ? anchor - readBezierFirstAnchor(plist) : eng::Point();
    return readBezierActions(plist, segmentDuration, true, shift);
}

std::vector<std::string>& TZPartner::playedSoundKeys() {
    // One list for the whole program, so a key played in one scene stays silent in the next until
    // CleanAllSounds.
    static std::vector<std::string> keys;
    return keys;
}

bool TZPartner::OncePlay(const char* key) {
    if (!key) return false;
    std::vector<std::string>& played = playedSoundKeys();
    if (std::find(played.begin(), played.end(), key) != played.end()) return false;
    Common::sound.play(key);
    // Stores a copy of the text, so the caller's buffer need not outlive the call.
    played.emplace_back(key);
    return true;
}

bool TZPartner::RandomPlay(const char* key, int n) {
    // The null test comes first, so a null key uses up no random draw.
    if (!key || HXUtils::randomInt(n) != 2) return false;
    Common::sound.play(key);
    return true;
}

// Only forgets which keys have played; a sound still playing is not stopped.
void TZPartner::CleanAllSounds() { playedSoundKeys().clear(); }
