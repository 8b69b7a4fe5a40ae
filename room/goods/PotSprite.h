#pragma once

#include <string>

#include "room/goods/GoodsBase.h"

// One of the three pots on the tea table: 0 the teapot ("P012"), 1 the
// coffee pot ("P014"), 2 the juice jug ("P013"). An empty pot leads to the
// activity that fills it; a filled one shows its drink in its two cups (and,
// coffee pot and juice jug, in itself) and only plays its sound when tapped.
// Taps go through the shared 300 ms click throttle. Every fifth served guest
// empties the pots.
//
// What the owner gives it: its cups, the children tagged 2 and 3 of the
// pot's parent (touchable sprites), and the chosen pot decoration in the
// game state.
class PotSprite : public GoodsBase {
public:
    static constexpr int kPotDrinkTag = 1232;
    enum PotType { kTeapot = 0, kCoffeePot = 1, kJuiceJug = 2 };

    // A pot from the placeholder's image; null when it cannot be loaded.
    static PotSprite* create(const std::string& file, int potType);
    PotSprite() = default;

    // Reads the saved status and the chosen decoration and redraws the drink.
    void resetPot(int potType);
    // 0 empty, 1 filled.
    int getPotStatus() const { return m_potStatus; }
    int getPotType() const { return m_potType; }

    void onClickGoodsItem(eng::Node* node, eng::Touch* touch) override;
    void modelCleanClothNotification(eng::Ref* object) override;

private:
    void initEvent(int potType);
    void playClickSound();
    void addParticleIntoScene();

    int m_potType = kTeapot;
    int m_potStatus = 0;
};
