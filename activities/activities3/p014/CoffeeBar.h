#pragma once

namespace eng {
class ProgressTimer;
}  // namespace eng
class HXSprite;

// The coffee in a cup of the coffee activity as a gauge: the layout's
// picture of it turned into the engine's bar-type progress timer, which
// shows the picture from its bottom edge up to the bar's percentage. The
// grinding stage fills it, the brewing stage empties it spoonful by
// spoonful. The bar takes the picture's place in the layout tree, which owns
// it; the picture lives on inside the bar.
class CoffeeBar {
public:
    CoffeeBar() = delete;

    // The picture taken out of its parent and shown by a new bar at
    // `percentage`, standing where the picture stood (position, scale,
    // z-order); null, with a log line, for a missing picture or one without
    // a parent.
    static eng::ProgressTimer* replacePicture(HXSprite* picture, float percentage);
    // The seconds a rise from `from` to `to` percent takes when a rise from
    // empty to `to` takes `fullSeconds`; 0 when the target is not above the
    // start, or is no rise at all (the bar is then set at once).
    static float riseSeconds(float from, float to, float fullSeconds);
    // The bar's earlier actions stopped, it moves to `to` percent (0 to 100)
    // in riseSeconds, or at once.
    static void riseTo(eng::ProgressTimer* bar, float to, float fullSeconds);
};
