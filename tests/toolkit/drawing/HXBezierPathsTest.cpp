/*
 * Checks how property-list text becomes paths. A point string holds an anchor, an in-control and
 * an out-control, and a curve string lists point indices. The reader returns one array per curve,
 * which steps() turns into a placement followed by curve moves, to be compared with hand-built
 * ones. A refused curve still takes its slot, as an empty path, so results line up with the curves
 * by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/containers/Array.h"
#include "engine/containers/Dictionary.h"
#include "tests/toolkit/support/HXBezierTest.h"
#include "toolkit/drawing/HXBezierPaths.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using eng::Point;

using HXBezierPathsTest = hxtest::HXBezierTest;
using hxtest::Step;

// Anchor k at (100 k, 0), its in-control 50 above, its out-control 50 below.
const std::vector<std::string> kPoints = {"{0,0}|{0,50}|{0,-50}", "{100,0}|{100,50}|{100,-50}",
                                          "{200,0}|{200,50}|{200,-50}"};
Step place(float x) { return {true, {x, 0}, {}, {}}; }
// A curve leaves by the out-control of one point (y -50) and arrives by the in-control of the next
// (y 50), so fromX and toX belong to different anchors.
Step move(float x, float fromX, float toX) { return {false, {x, 0}, {fromX, -50}, {toX, 50}}; }

TEST_F(HXBezierPathsTest, OpenAndClosedPaths) {
    struct Case {
        const char* curve;
        std::vector<Step> open, closed;
    };
    // When closed, the last number gives way to a move from the last listed point's out-control to
    // the first listed point, whatever the curve names: 2,0,1 ends with move(0, 200, 0). A lone
    // number gets no such move. An open path with an index outside the list, like 3, comes back
    // empty, not cut short.
    const Case cases[] = {
        {"0,1,2", {place(0), move(100, 0, 100), move(200, 100, 200)},
         {place(0), move(100, 0, 100), move(0, 200, 0)}},
        {"1", {place(100)}, {place(100)}},
        {"2,0,1", {place(200), move(0, 200, 0), move(100, 0, 100)}, {place(200), move(0, 200, 0), move(0, 200, 0)}},
        {"0,1,", {place(0), move(100, 0, 100)}, {place(0), move(0, 200, 0)}},
        {"0,3", {}, {place(0), move(0, 200, 0)}},  // closed, the last number is never read
        {"-1,0", {}, {}},
        {"", {}, {}},
    };
    std::vector<std::string> curves;
    for (const Case& c : cases) curves.push_back(c.curve);
    const std::string file = plist(strings("points", kPoints) + strings("curves", curves));
    for (bool closed : {false, true}) {
        eng::Array* paths = HXUtils::readBezierActionPlist(file.c_str(), 2.5f, closed);
        ASSERT_EQ(paths->count(), std::size(cases)) << "one entry per curve, refused ones included";
        for (size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(steps(paths->objectAtIndex(static_cast<unsigned>(i))),
                      closed ? cases[i].closed : cases[i].open)
                << cases[i].curve << (closed ? " closed" : " open");
        }
    }
}

TEST_F(HXBezierPathsTest, UnreadablePositionsRepeatTheOneBefore) {
    // Point 0 uses {5,6} for all three positions. Point 1 takes {5,6} as its anchor and {7,8} for
    // both controls. {9,10} shows up in no step, as no move leaves the last point.
    const std::string file = plist(strings("points", {"{5,6}", "junk|{7,8}|", "{1,2}|{3,4}|{9,10}"}) +
                                   strings("curves", {"0,1,2"}));
    eng::Array* paths = HXUtils::readBezierActionPlist(file.c_str(), 2.5f, false);
    ASSERT_EQ(paths->count(), 1u);
    EXPECT_EQ(steps(paths->objectAtIndex(0)), (std::vector<Step>{{true, {5, 6}, {}, {}},
                                                                 {false, {5, 6}, {5, 6}, {7, 8}},
                                                                 {false, {1, 2}, {7, 8}, {3, 4}}}));
}

TEST_F(HXBezierPathsTest, FilesWithoutPathsGiveNone) {
    struct Case {
        const char* what;
        std::string file;
        unsigned paths;
    };
    const Case cases[] = {
        {"no file", m_dir.file("none.plist"), 0},
        {"not a property list", plist("<key>"), 0},
        {"no curves", plist(strings("points", kPoints)), 0},
        {"curves but no points: each refused", plist(strings("curves", {"0,1", "0"})), 2},
    };
    for (const Case& c : cases) {
        eng::Array* paths = HXUtils::readBezierActionPlist(c.file.c_str(), 1, false);
        // Even a failed read has to give an array, as the lines below dereference it.
        ASSERT_NE(paths, nullptr) << c.what;
        EXPECT_EQ(paths->count(), c.paths) << c.what;
        for (eng::Ref* path : *paths) EXPECT_EQ(static_cast<eng::Array*>(path)->count(), 0u) << c.what;
    }
    EXPECT_EQ(HXUtils::readBezierActionPlist(nullptr, 1, false)->count(), 0u);
    EXPECT_EQ(readBezierActions(nullptr, 1, true)->count(), 0u);
}

}  // namespace
