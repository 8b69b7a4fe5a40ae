#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/base/Clock.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// The throttle keeps its table for the whole process, so each test uses
// keys of its own.
class HXUtilsTime : public ::testing::Test {
protected:
    void SetUp() override { eng::Clock::shared().useManual(); }
    static void advanceMs(double ms) { eng::Clock::shared().advance(ms / 1000); }
};

TEST_F(HXUtilsTime, MillisecondFollowsTheEngineClock) {
    const int64_t start = HXUtils::millisecond();
    EXPECT_EQ(start, eng::Clock::shared().milliseconds());
    advanceMs(1234);
    EXPECT_EQ(HXUtils::millisecond() - start, 1234);
}

TEST_F(HXUtilsTime, CanClickAtTheEdgesOfTheInterval) {
    struct Case {
        double atMs;  // after the first accepted call
        bool accepted;
    };
    // Each row starts a fresh key so that only the first call was accepted before.
    const Case cases[] = {{0, false}, {500, false}, {1000, false}, {1001, true}};
    int row = 0;
    for (const Case& c : cases) {
        const std::string key = "edge" + std::to_string(row++);
        ASSERT_TRUE(HXUtils::canClick(key.c_str(), 1000));
        advanceMs(c.atMs);
        EXPECT_EQ(HXUtils::canClick(key.c_str(), 1000), c.accepted) << "at " << c.atMs << " ms";
    }
}

TEST_F(HXUtilsTime, RejectedTapsDoNotExtendTheWait) {
    ASSERT_TRUE(HXUtils::canClick("steady", 1000));
    advanceMs(600);
    EXPECT_FALSE(HXUtils::canClick("steady", 1000));
    advanceMs(401);  // 1001 ms after the accepted call, 401 after the rejected one
    EXPECT_TRUE(HXUtils::canClick("steady", 1000));
    advanceMs(1000);
    EXPECT_FALSE(HXUtils::canClick("steady", 1000)) << "the accepted call restarts the wait";
}

TEST_F(HXUtilsTime, KeysAreIndependentAndTheDefaultKeyIsShared) {
    EXPECT_TRUE(HXUtils::canClick("left", 300));
    EXPECT_TRUE(HXUtils::canClick("right", 300));
    EXPECT_FALSE(HXUtils::canClick("left", 300));

    HXUtils::canClick(300);  // the default key: whatever it held before
    advanceMs(100);
    EXPECT_FALSE(HXUtils::canClick(300));
    EXPECT_FALSE(HXUtils::canClick("_default_", 300)) << "the one-argument form uses \"_default_\"";
    advanceMs(201);
    EXPECT_TRUE(HXUtils::canClick(300));
}

TEST(HXUtilsRandom, RandomIntStaysInRange) {
    std::srand(7);
    EXPECT_EQ(HXUtils::randomInt(0), 0);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(HXUtils::randomInt(1), 0);
        const int positive = HXUtils::randomInt(6);
        EXPECT_GE(positive, 0);
        EXPECT_LT(positive, 6);
        const int negative = HXUtils::randomInt(-6);
        EXPECT_GE(negative, 0);
        EXPECT_LT(negative, 6);
    }
}

TEST(HXUtilsRandom, RandomIntIsRandModuloN) {
    std::srand(99);
    const int expected = std::rand() % 1000;
    std::srand(99);
    EXPECT_EQ(HXUtils::randomInt(1000), expected);
}

std::vector<int> draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(HXUtils::randomInt(1000));
    return out;
}

TEST(HXUtilsRandom, AFixedSeedReplaysTheSameDrawsThroughRandomize) {
    HXUtils::fixRandomSeed(42);
    std::vector<int> first = draws(3);
    HXUtils::randomize();  // scenes call it on entry: the fixed sequence runs on
    const std::vector<int> more = draws(3);
    first.insert(first.end(), more.begin(), more.end());

    HXUtils::fixRandomSeed(42);
    EXPECT_EQ(draws(6), first);

    HXUtils::releaseRandomSeed();
}

}  // namespace
