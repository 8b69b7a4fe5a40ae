#pragma once

#include "toolkit/touch/HXSprite.h"

// A finished macaron as the piping stage lays it in a bottom shell's place:
// the bottom shell's picture with the filling and the top shell over it.
class MacaFinishSprite : public HXSprite {
public:
    static constexpr const char* kBottomImage = "game/03_minigame/P007/macaron_u.png";
    static constexpr const char* kTopImage = "game/03_minigame/P007/macaron.png";
    static constexpr const char* kFillingImage = "game/03_minigame/P007/filling.png";

    // Autoreleased; null when the bottom picture cannot be loaded.
    static MacaFinishSprite* create();
    bool init() override;
};
