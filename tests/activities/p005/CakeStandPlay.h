#pragma once

#include <string>

#include "activities/activities1/p005/CakeScrollPage.h"
#include "activities/activities1/p005/P005.h"
#include "engine/node/NodeWorld.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The cake-stand scene played by touch, as the player does it: a placemat
// onto the table, a stand from its list onto its place, desserts onto the
// stand's slots; on the fixture `Fixture` (an ActivityTest, or the room's
// round trip), for the scene in `stage`.
template <class Fixture>
class CakeStandHands : public Fixture {
public:
    // From a tray's start until its list can be used: its delay and its slide.
    static constexpr double kTrayArrives = P005::kTrayDelay + P005::kTrayMoveSeconds + 0.05;
    static constexpr double kFlownBack = P005::kFlyBackSeconds + 0.05;
    static constexpr double kLanded = P005::kNextDessertDelay + 0.05;

    using Fixture::drag;
    using Fixture::stepFrames;
    using Fixture::stepTime;
    using Fixture::tap;

    HXSprite* part(const std::string& name) const { return stage->layoutSprite(name); }
    HXSprite* placemat(int n) const { return stage->layoutSprite("placemat", n, 3); }
    HXSprite* layoutStand(int n) const { return stage->layoutStand(n); }
    // The slot `index` (from 0) of the layout stand `n`: its child in order.
    HXSprite* slot(int n, size_t index) const {
        return dynamic_cast<HXSprite*>(layoutStand(n)->getChildren().at(index));
    }
    // The item `number` (from 1) of a list of `perPage` items a page.
    static HXSprite* listItem(HXScrollLayer* list, int number, int perPage) {
        const eng::Node* page = list->getItem((number - 1) / perPage)->getContentNode();
        return dynamic_cast<HXSprite*>(page->getChildren().at(static_cast<size_t>((number - 1) % perPage)));
    }
    HXSprite* standItem(int n) const { return listItem(stage->getRackList(), n, 3); }
    HXSprite* dessertItem(int n) const { return listItem(stage->getDessertList(), n, 5); }
    static eng::Point at(const eng::Node* node) { return eng::worldPositionOf(node); }
    // The copy of the phase's kind in the scene (601, 602, 603): under the
    // finger or flying back; null when there is none.
    HXSprite* copyInScene(int tag) const { return dynamic_cast<HXSprite*>(stage->getChildByTag(tag)); }
    bool covered() const { return stage->getCover().isShown(); }

    // A placemat carried onto the table; the stands' tray up.
    void layPlacemat(int n = 1) {
        drag(at(placemat(n)), at(part("placemat_ex")));
        stepFrames(1);
        stepTime(P005::kTrayMoveSeconds + kTrayArrives);
    }
    // The list turned to stand n's page by its arrow, and stand n carried
    // onto the table; the desserts' tray up.
    void placeStand(int n) {
        if (n > 3) {
            tap(part("anrrow0"));
            stepTime(0.4);
        }
        drag(at(standItem(n)), at(layoutStand(n)));
        stepFrames(1);
        stepTime(kTrayArrives);
    }
    // Dessert `dessert` carried onto the point and let go.
    void dropDessert(int dessert, const eng::Point& to) {
        drag(at(dessertItem(dessert)), to);
        stepFrames(1);
        stepTime(kLanded);
    }
    // Every slot of stand n filled with the same dessert, in child order.
    void fillStand(int n, int dessert = 1) {
        for (int i = 0; i < P005::slotCount(n); ++i) dropDessert(dessert, at(slot(n, static_cast<size_t>(i))));
    }
    // The whole scene from tray 1's arrival: placemat 1, stand n, its slots.
    void playAll(int n) {
        layPlacemat();
        placeStand(n);
        fillStand(n);
    }

    P005* stage = nullptr;
};

// The scene on its own, as the scene manager builds it for rack `kRack` of
// the room (play mode 0).
class CakeStandPlay : public CakeStandHands<ActivityTest> {
public:
    static constexpr int kRack = 2;

    void SetUp() override {
        ActivityTest::SetUp();
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kCakeStand, -1);
        GameManager::sharedGameManager()->intoClickCakeShelf(kRack);
    }

    // The scene entered; tray 1 up with its placemats.
    P005* enter() {
        stage = show<P005>(P005::scene());
        stepTime(P005::kTrayMoveSeconds + 0.05);
        return stage;
    }

    // Entered and played on to the phase: 2 the placemats, 3 the stands
    // (after placemat 1), 4 the desserts (after stand 1).
    void playTo(int phase) {
        enter();
        if (phase >= P005::kPhaseCakeRack) layPlacemat();
        if (phase >= P005::kPhaseDesserts) placeStand(1);
        ASSERT_EQ(stage->getPhase(), phase);
    }
    // The first item of the phase's tray: placemat 1, stand 1, dessert 1.
    HXSprite* firstItem() const {
        if (stage->getPhase() == P005::kPhaseTableCloth) return placemat(1);
        return stage->getPhase() == P005::kPhaseCakeRack ? standItem(1) : dessertItem(1);
    }
    // Where the first item of the phase lands: the placemat's place, stand
    // 1's place, stand 1's first slot.
    eng::Point firstTarget() const {
        if (stage->getPhase() == P005::kPhaseTableCloth) return at(part("placemat_ex"));
        return stage->getPhase() == P005::kPhaseCakeRack ? at(layoutStand(1)) : at(slot(1, 0));
    }
    // The kind of copy the phase makes.
    int copyTag() const { return P005::kPlacematCopyTag + stage->getPhase() - P005::kPhaseTableCloth; }
};

}  // namespace activitytest
