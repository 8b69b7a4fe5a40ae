/*
 * Checks which ids a sequence hands out from a chosen start and how it passes the top of the
 * unsigned range. The first test supplies a predicate saying which ids are taken, the second
 * supplies none and watches for reserved or repeated ids.
 */
#include "engine/audio/SoundIdSequence.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace {

using eng::AudioEngine;
using eng::SoundIdSequence;

TEST(SoundIdSequence, WrapsRoundWithoutTheReservedIds) {
    struct Case {
        unsigned first;
        std::set<unsigned> inUse;
        std::vector<unsigned> expected;
    };
    // Both 0 and 0xFFFFFFFF are skipped: a start at 0 gives 1 first, and 0xFFFFFFFE is followed by
    // 1.
    const Case cases[] = {
        {1, {}, {1, 2, 3}},
        {0, {}, {1, 2}},
        {0xFFFFFFFDu, {}, {0xFFFFFFFDu, 0xFFFFFFFEu, 1, 2}},
        {0xFFFFFFFFu, {}, {1}},
        // After the wrap, ids still held by playing sounds are passed over.
        {0xFFFFFFFEu, {1, 2, 4}, {0xFFFFFFFEu, 3, 5}},
    };
    for (const Case& c : cases) {
        SoundIdSequence ids(c.first);
        std::vector<unsigned> got;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            got.push_back(ids.next([&](unsigned id) { return c.inUse.count(id) > 0; }));
        }
        EXPECT_EQ(got, c.expected) << "starting at " << c.first;
    }
}

TEST(SoundIdSequence, NeverAnswersTheToolkitsNothingPlayedId) {
    SoundIdSequence ids(0xFFFFFFF0u);
    std::set<unsigned> seen;
    // Fifteen ids remain from 0xFFFFFFF0 to 0xFFFFFFFE, so 40 draws cross the wrap and end at 25.
    for (int i = 0; i < 40; ++i) {
        const unsigned id = ids.next(nullptr);
        EXPECT_NE(id, AudioEngine::kInvalidSoundId);
        EXPECT_NE(id, AudioEngine::kNoSound);
        EXPECT_TRUE(seen.insert(id).second) << id << " handed out twice";
    }
}

}  // namespace
