/*
 * Sends a list of input events through the recorder into a file in a temporary folder, loads that
 * file as a script and compares the two event by event. A second test checks that a recorder whose
 * file cannot be created says so through isOpen.
 */
#include "host/ScriptRecorder.h"

#include <gtest/gtest.h>

#include "host/HostOptions.h"
#include "tests/support/TestSupport.h"

namespace {

using host::InputEvent;
using Kind = InputEvent::Kind;

TEST(ScriptRecorder, WhatItWritesPlaysBackAsItWent) {
    testsupport::TempDir dir;
    // Thirds need more than six decimals: 1.0f / 3 written as 0.333333 would read back as a
    // different float. Frames 1 and 17 each hold two events, so order within a frame is tested
    // too.
    const std::vector<host::TimedInputEvent> live = {
        {0, {Kind::FingerDown, 0, {260.123456f, 300.987654f}, {}}},
        {1, {Kind::FingerMove, 0, {1.0f / 3, 2.0f / 3}, {}}},
        {1, {Kind::FingerMove, 1, {-7.25f, 1e-3f}, {}}},
        {17, {Kind::FingerUp, 0, {700, 400}, {}}},
        {17, {Kind::KeyBack, 0, {}, {}}},
        {250, {Kind::KeyMenu, 0, {}, {}}},
        {251, {Kind::Screenshot, 0, {}, "screenshot-001.png"}},
    };
    {
        // The inner scope destroys the recorder before the file is loaded.
        host::ScriptRecorder recorder(dir.file("live.txt"), host::HostOptions::kStep);
        ASSERT_TRUE(recorder.isOpen());
        for (const auto& e : live) recorder.record(e.frame, e.event);
    }
    std::string error;
    const auto played = host::InputScript::load(dir.file("live.txt"), host::HostOptions::kStep, error);
    ASSERT_TRUE(played) << error;
    host::InputScript script = *played;
    for (size_t i = 0; i < live.size(); ++i, script.pop()) {
        ASSERT_TRUE(script.peek()) << i;
        const auto& a = *script.peek();
        const auto& b = live[i];
        EXPECT_EQ(a.frame, b.frame) << i;
        EXPECT_EQ(a.event.kind, b.event.kind) << i;
        EXPECT_EQ(a.event.finger, b.event.finger) << i;
        // Exactly the same floats, so a replay feeds the same pixels.
        EXPECT_EQ(a.event.at, b.event.at) << i;
        EXPECT_EQ(a.event.file, b.event.file) << i;
    }
    // After one pop per recorded event nothing may remain, which catches extra events in the file.
    EXPECT_EQ(script.peek(), nullptr);
}

TEST(ScriptRecorder, AnUnwritablePlaceIsReported) {
    host::ScriptRecorder recorder("/no/such/folder/live.txt", host::HostOptions::kStep);
    EXPECT_FALSE(recorder.isOpen());
}

}  // namespace
