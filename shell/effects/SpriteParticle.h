#pragma once

#include "toolkit/touch/HXSprite.h"

namespace eng {
class Array;
}

// A touchable sprite that flies along a path of cubic bezier curves read
// from a bezier property list (see toolkit/drawing/HXBezierPaths.h; every
// point read here moves by (0, -30)), and stops where it is when the
// notification "stopJamAction" is posted while it is in the running scene.
class SpriteParticle : public HXSprite {
public:
    // Null when the image cannot be loaded.
    static SpriteParticle* create(const char* imageFile);

    // One array of actions per curve, in the file's order: a placement at
    // the first point, then a move of `segmentDuration` seconds per further
    // point. Curves naming points the file lacks give empty arrays.
    static eng::Array* readBezierActionPlist(const char* plistFile, float segmentDuration);
    // Flies along curve `curveIndex` of the file, 0.7 s per segment; an
    // index the file lacks, or an empty curve, moves nothing.
    void beginBezierAction(const char* plistFile, int curveIndex);
    void onStopActionNotification(eng::Ref* object);

    void onEnter() override;
    void onExit() override;
};
