#include <gtest/gtest.h>

#include "tests/room/welcome/RoomSceneTest.h"
#include "toolkit/touch/HXSprite.h"

namespace roomtest {
namespace {

class FirstEntryTest : public RoomSceneTest {};

TEST_F(FirstEntryTest, PlayLeadsToTheOrdinaryForm) {
    enterRoom(true);
    ASSERT_TRUE(room->getPlayButton());
    advance(4);
    tapNode(room->getPlayButton());
    EXPECT_FALSE(room->isFirstInto());
}

}  // namespace
}  // namespace roomtest
