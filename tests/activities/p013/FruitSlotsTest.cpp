// The juice activity's five fruit slots: which slot a drop takes, the
// jitter that keeps the wide fruits off the rim, the slot's point in the
// picture and the fruit number of a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/activities3/p013/FruitSlots.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using FruitSlots::Taken;

// Checks the slot arithmetic without a stage: the choice of a slot, the sideways jitter, the point
// in the picture and the number read from a file name. The choice is tested with a table in which
// a counted callback stands for the coin, so its outcome is fixed. The jitter is random, so its
// tests run on a fixed seed and look at the range of many draws. The value here has no slot taken.
constexpr Taken kFree{};

// fraction is the drop's place across the picture, 0 at the left edge and 1 at the right, and may
// lie outside both. A slot of -1 means that none was free.
struct SlotCase {
    const char* what;
    Taken taken;
    float fraction;
    int coin;  // -1: the coin must not be asked
    int slot;
};

TEST(FruitSlotsTest, ADropTakesTheSlotItsFractionChoosesOrTheNearestFreeOneTheCoinSays) {
    // Up to 0.14 the search runs inward from the left and from 0.71 inward from the right, without
    // a coin. Between them the slot under the drop comes first; if it is taken, coin 1 looks to
    // the higher slots and 0 to the lower, turning to the other side when that one is full. With
    // slots 2 to 4 taken, 0.5 and coin 1 give slot 1.
    const std::vector<SlotCase> cases = {
        {"far left", kFree, -0.4f, -1, 0},
        {"left end", kFree, 0.14f, -1, 0},
        {"left end, first slots taken", {true, true, false, false, false}, 0.05f, -1, 2},
        {"first middle run", kFree, 0.15f, -1, 0},
        {"over slot 1", kFree, 0.3f, -1, 1},
        {"over slot 2", kFree, 0.5f, -1, 2},
        {"last middle run", kFree, 0.70f, -1, 3},
        {"right end", kFree, 0.71f, -1, 4},
        {"far right", kFree, 1.6f, -1, 4},
        {"right end, last slot taken", {false, false, false, false, true}, 0.9f, -1, 3},
        {"slot 2 taken, coin up", {false, false, true, false, false}, 0.5f, 1, 3},
        {"slot 2 taken, coin down", {false, false, true, false, false}, 0.5f, 0, 1},
        {"slots 2 to 4 taken, coin up", {false, false, true, true, true}, 0.5f, 1, 1},
        {"slots 0 to 2 taken, coin down", {true, true, true, false, false}, 0.5f, 0, 3},
        {"slot 0 taken, coin down", {true, false, false, false, false}, 0.2f, 0, 1},
        {"slot 3 taken, coin up", {false, false, false, true, false}, 0.65f, 1, 4},
        {"all taken, middle", {true, true, true, true, true}, 0.5f, 1, -1},
        {"all taken, left end", {true, true, true, true, true}, 0.0f, -1, -1},
        {"all taken, right end", {true, true, true, true, true}, 0.9f, -1, -1},
    };
    for (const SlotCase& c : cases) {
        int asked = 0;
        const int slot = FruitSlots::choose(c.taken, c.fraction, [&] {
            ++asked;
            return c.coin;
        });
        EXPECT_EQ(slot, c.slot) << c.what;
        // Exactly one throw is expected even when all five slots are taken and the drop is in the
        // middle; the ends ask for none.
        EXPECT_EQ(asked, c.coin < 0 ? 0 : 1) << c.what << ": the coin is thrown only over a taken slot";
    }
}

class FruitJitterTest : public ::testing::Test {
protected:
    // The same seed gives the same draws in each run, which the exact range limits below depend
    // on.
    void SetUp() override { HXUtils::fixRandomSeed(7); }
    void TearDown() override { HXUtils::releaseRandomSeed(); }
    // The least and greatest jitter of `draws` draws.
    static std::pair<float, float> range(int fruit, int slot, std::initializer_list<int> keptInside, int draws = 60) {
        // Both start beyond the opposite end of the expected jitter, so the first draw replaces
        // them.
        float low = 1, high = -1;
        for (int i = 0; i < draws; ++i) {
            const float l = FruitSlots::jitter(fruit, slot, keptInside);
            low = std::min(low, l);
            high = std::max(high, l);
        }
        return {low, high};
    }
};

TEST_F(FruitJitterTest, TheWideFruitLiesFarInAtTheEndsAndTheListedFruitsAtLeastAHundredthIn) {
    EXPECT_FLOAT_EQ(FruitSlots::jitter(7, 0, {1, 3, 8}), 0.05f);
    EXPECT_FLOAT_EQ(FruitSlots::jitter(7, 4, {1, 8}), -0.05f);

    // The limits are compared as values, not as bounds, so both must turn up within the 60 draws.
    // Another seed or fewer draws could miss one.
    const auto [leftLow, leftHigh] = range(3, 0, {1, 3, 8});
    EXPECT_FLOAT_EQ(leftLow, 0.01f) << "fruit 3 at the left end of the basket";
    EXPECT_FLOAT_EQ(leftHigh, 0.03f);
    const auto [rightLow, rightHigh] = range(8, 4, {1, 8});
    EXPECT_FLOAT_EQ(rightLow, -0.03f);
    EXPECT_FLOAT_EQ(rightHigh, -0.01f) << "fruit 8 at the right end of the bowl";

    // Fruit 3 is not kept in in the bowl; no fruit is in a middle slot.
    EXPECT_FLOAT_EQ(range(3, 0, {1, 8}).first, -0.03f);
    // Even fruit 7, fixed at 0.05 inward at the ends, gets the full spread here.
    const auto [middleLow, middleHigh] = range(7, 2, {1, 3, 8});
    EXPECT_FLOAT_EQ(middleLow, -0.03f);
    EXPECT_FLOAT_EQ(middleHigh, 0.03f);
}

TEST_F(FruitJitterTest, ASlotsPointLiesAcrossAtItsFractionAndUpAtItsRow) {
    // With this frame slot 2 lies at x = 100 + 300 * (0.22 + 0.28 + 0.02) = 256, and its row of
    // 0.82 at y = 214, give or take 8.
    const eng::Rect frame(100, 50, 300, 200);
    struct Row {
        int slot;
        float middleRows;
        float row;
    };
    // Slots 1 and 3 follow middleRows, while slots 0 and 4 stay at 0.7 and slot 2 at 0.82.
    for (const Row& r : std::vector<Row>{{0, 0.58f, 0.7f}, {1, 0.58f, 0.58f}, {2, 0.58f, 0.82f}, {3, 0.5f, 0.5f}, {4, 0.5f, 0.7f}}) {
        // The height may vary within its band, so several points are taken; x is fixed by the
        // jitter passed in.
        for (int i = 0; i < 20; ++i) {
            const eng::Point at = FruitSlots::target(frame, r.slot, 0.02f, r.middleRows);
            EXPECT_FLOAT_EQ(at.x, 100 + 300 * (0.22f + 0.14f * static_cast<float>(r.slot) + 0.02f)) << r.slot;
            EXPECT_GE(at.y, 50 + 200 * (r.row - 0.04f) - 0.01f) << r.slot;
            EXPECT_LE(at.y, 50 + 200 * (r.row + 0.04f) + 0.01f) << r.slot;
        }
    }
}

TEST(FruitSlotsTest, TheFruitNumberIsTheDigitBeforeTheUnwashedOrWashedEnding) {
    // 0 means no fruit: it comes back for the digits 0 and 9, for an ending other than .png and
    // for names too short to hold a digit.
    const std::vector<std::pair<std::string, int>> cases = {
        {"game/03_minigame/P013/fruit007_z.png", 7},
        {"game/03_minigame/P013/fruit003.png", 3},
        {"fruit001_z.png", 1},
        {"fruit009.png", 0},
        {"fruit000_z.png", 0},
        {"game/03_minigame/P013/fruit002.jpg", 0},
        {".png", 0},
        {"", 0},
    };
    for (const auto& [file, number] : cases) EXPECT_EQ(FruitSlots::fruitNumberOf(file), number) << file;
}

}  // namespace
