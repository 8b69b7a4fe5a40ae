#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Array;
class Node;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace eng
class HXSprite;

// Static helpers of the activity scenes on TZBase: distances and placement
// between nodes in different parents, a touch test, a sprite cut in two
// through a render texture, copies of toolkit sprites, opacity for a tree,
// search by tag, bezier paths from a property list and three sound
// shortcuts over the shell's keyed sound controller. Main thread only; the
// sprite cut needs a GL context.
class TZPartner {
public:
    TZPartner() = delete;

    // The distance between the two nodes' positions in world space.
    static float GetDistanceBetweenNodeAndAnotherOneIn(eng::Node* a, eng::Node* b);
    // Moves `node` so that its world position becomes `other`'s plus
    // `offset`: by a move of `duration` seconds, or at once for 0 or less.
    static void SetNodePositionDependOnAnoterOne(eng::Node* node, eng::Node* other, float duration,
                                                 const eng::Point& offset);
    // The touch lies in the sprite's own rectangle of its bounding-box size.
    static bool TouchInSprite(eng::Touch* touch, eng::Sprite* sprite);

    // A plain sprite of the render texture's picture, upright; the sprite
    // holds the only reference to its texture. Null without a GL context.
    static eng::Sprite* createSpriteFromRender(eng::RenderTexture* renderTexture);
    // The sprite's two halves as new sprites, drawn as the sprite looks now
    // (scale, rotation, visibility, children): [left, right] side by side,
    // else [top, bottom]. The sprite's anchor, position and visibility come
    // back. Null (logged) for a half less than a pixel wide or high.
    static eng::Array* SplitSprite(eng::Sprite* sprite, bool sideBySide);

    // A new sprite of the same image with the source's anchor, position,
    // scale, rotation, visibility, tag and user tag; with `withChildren` its
    // toolkit-sprite children are copied the same way (others are skipped).
    // Null when the image cannot be loaded.
    static HXSprite* cloneHXSprite(HXSprite* sprite, bool withChildren);
    // A copy at the source's world position, draggable, that position saved
    // as its home and the source as its user object.
    static HXSprite* cloneMoveableHXSprite(HXSprite* sprite, bool withChildren);

    // The opacity of the node and every node below it.
    static void setSpriteOpacity(eng::Node* sprite, uint8_t opacity);
    // The node when its tag matches, else the first match depth first, in
    // child order; null when none has it.
    static eng::Node* childrenByTag(eng::Node* node, int tag);

    // One array of actions per curve of a bezier property list: a placement
    // at the first point's anchor, a move of `segmentDuration` per further
    // point and, for the last number, a move closing the path at point 0.
    // With `relative` every point moves so that point 0 lies at `anchor`.
    // Curves naming points the file lacks give empty arrays.
    static eng::Array* readBezierActionPlist(const char* file, float segmentDuration, const eng::Point& anchor,
                                             bool relative);

    // Plays the key unless it played since the last CleanAllSounds; true
    // when it played.
    static bool OncePlay(const char* key);
    // Plays the key when HXUtils::randomInt(n) draws 2 (1 in n for n of 3
    // or more, never below); true when it played.
    static bool RandomPlay(const char* key, int n);
    static void CleanAllSounds();

private:
    static std::vector<std::string>& playedSoundKeys();
};
