#pragma once

class HXLayerJson;

// What the decoration shop asks of the room it is added to (the panel's
// parent): the room layout, whose drag bounds keep a requested pan inside
// the room, and the sparkle on a decoration that has just changed. The room
// scene derives from it; the shop works without one (no sparkle, pans as
// asked).
class GameStoreOwner {
public:
    // The node that scrolls; null when there is none.
    virtual HXLayerJson* getLayerJson() = 0;
    // A particle effect on the room layout's node of that name.
    virtual void playParticalOnItemChange(const char* name) = 0;

protected:
    ~GameStoreOwner() = default;
};
