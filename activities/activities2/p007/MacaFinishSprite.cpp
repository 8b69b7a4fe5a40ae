// The finished macaron picture (see MacaFinishSprite.h).
#include "activities/activities2/p007/MacaFinishSprite.h"

#include "engine/sprites/Sprite.h"

// Builds a finished macaron as one node: the sprite itself shows the bottom shell, whose size
// centres the other two pictures, with the filling at order 0 below the top at order 10; either
// child may fail to load.
MacaFinishSprite* MacaFinishSprite::create() {
    return makeAutoreleased<MacaFinishSprite>([](MacaFinishSprite* sprite) { return sprite->init(); });
}

bool MacaFinishSprite::init() {
    if (!eng::Sprite::init() || !initWithFile(kBottomImage)) return false;
    const eng::Size size = getContentSize();
    if (eng::Sprite* top = eng::Sprite::create(kTopImage)) {
        top->setPosition(size.width * 0.5f - 2, size.height * 0.5f + 39);
        addChild(top, 10);
    }
    if (eng::Sprite* filling = eng::Sprite::create(kFillingImage)) {
        filling->setPosition(size.width * 0.5f - 2, size.height * 0.5f + 10);
        addChild(filling, 0);
    }
    return true;
}
