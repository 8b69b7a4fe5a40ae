#include "engine/containers/Array.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/containers/Probe.h"

namespace {

using eng::Array;
using testsupport::Probe;

class ArrayTest : public testsupport::PoolTest {};

std::vector<eng::Ref*> contents(const Array* array) {
    std::vector<eng::Ref*> objects;
    for (eng::Ref* object : *array) objects.push_back(object);
    return objects;
}

TEST_F(ArrayTest, RetainsWhatItHoldsAndReleasesItOnEveryWayOut) {
    bool gone[5] = {};
    Probe* probes[5];
    for (int i = 0; i < 5; ++i) probes[i] = new Probe(&gone[i]);

    auto* array = new Array();
    for (Probe* probe : probes) array->addObject(probe);
    array->addObject(probes[0]);  // held twice, retained twice
    for (Probe* probe : probes) probe->release();
    EXPECT_EQ(probes[0]->getReferenceCount(), 2u);
    EXPECT_EQ(probes[1]->getReferenceCount(), 1u);

    array->removeObject(probes[0]);  // the first occurrence only
    EXPECT_FALSE(gone[0]);
    EXPECT_EQ(array->indexOfObject(probes[0]), 4u);

    array->removeObjectAtIndex(0);  // probes[1]
    EXPECT_TRUE(gone[1]);
    array->replaceObjectAtIndex(0, new Probe());  // probes[2] out, the new one in
    EXPECT_TRUE(gone[2]);
    array->objectAtIndex(0)->release();  // the array now owns it alone
    array->removeLastObject();  // probes[0], its last holder
    EXPECT_TRUE(gone[0]);
    EXPECT_EQ(array->count(), 3u);

    array->release();
    EXPECT_TRUE(gone[3]);
    EXPECT_TRUE(gone[4]);
}

TEST_F(ArrayTest, CapacityReservesRoomAndSurvivesEmptying) {
    Array* array = Array::createWithCapacity(8);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_GE(array->capacity(), 8u);
    for (int i = 0; i < 8; ++i) array->addObject(new Probe());
    for (eng::Ref* object : *array) object->release();
    EXPECT_GE(array->capacity(), 8u);
    array->addObject(Array::create());  // past the capacity: the storage grows
    EXPECT_EQ(array->count(), 9u);
    EXPECT_GE(array->capacity(), 9u);
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_GE(array->capacity(), 9u);
}

TEST_F(ArrayTest, PositionsAndRefusals) {
    Probe a, b, c, d;  // on the stack: the array retains them but never frees them
    Array* array = Array::create();
    array->addObject(&a);
    array->insertObject(&b, 0);
    array->insertObject(&c, 100);  // past the end appends
    EXPECT_EQ(contents(array), (std::vector<eng::Ref*>{&b, &a, &c}));
    array->exchangeObjectAtIndex(0, 2);
    EXPECT_EQ(contents(array), (std::vector<eng::Ref*>{&c, &a, &b}));
    array->addObjectsFromArray(array);  // itself: every object once more
    EXPECT_EQ(contents(array), (std::vector<eng::Ref*>{&c, &a, &b, &c, &a, &b}));
    EXPECT_EQ(a.getReferenceCount(), 3u);

    EXPECT_EQ(array->objectAtIndex(6), nullptr);
    EXPECT_EQ(array->indexOfObject(&d), Array::kNotFound);
    EXPECT_FALSE(array->containsObject(&d));
    array->removeObject(&d);  // not held: nothing happens
    eng::LogCapture log;
    array->addObject(nullptr);
    array->replaceObjectAtIndex(9, &d);
    EXPECT_EQ(array->count(), 6u);
    EXPECT_EQ(log.count("Array:"), 2u);
    array->removeAllObjects();
    EXPECT_EQ(a.getReferenceCount(), 1u);
}

// Game code removes items while it walks its list (a sprite pool, wheel
// items): the walk must stay inside the live list.
TEST_F(ArrayTest, RemovingWhileWalkingStaysInsideTheList) {
    Array* array = Array::create();
    for (int i = 0; i < 6; ++i) {
        auto* probe = new Probe();
        array->addObject(probe);
        probe->release();
    }
    int visited = 0;
    for (eng::Ref* object : *array) {
        ASSERT_NE(object, nullptr);
        ++visited;
        array->removeObject(object);
        array->removeLastObject();
    }
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(array->count(), 2u);
}

// An object's destructor may reach back into the array that is releasing it.
TEST_F(ArrayTest, DestructorReachingBackIntoTheArrayIsSafe) {
    Array* array = Array::create();
    auto* first = new Probe();
    auto* second = new Probe();
    first->onDestroy = [array] { EXPECT_EQ(array->count(), 0u); };
    second->onDestroy = [array] { array->addObject(Array::create()); };
    array->addObject(first);
    array->addObject(second);
    first->release();
    second->release();
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 1u);  // what the destructor added stays
}

}  // namespace
