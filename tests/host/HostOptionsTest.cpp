/*
 * Checks how command line words become a HostOptions: the defaults, the values read, which options
 * make the run step its clock, and the refusals. The tests go through parse, which adds the
 * program's name and hands the words to HostOptions::parse. A good line gives a filled optional; a
 * bad one gives an empty optional and a reason in the error string.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::HostOptions;

// Takes the list by value, so putting the program's name in front leaves the caller's list alone.
std::optional<HostOptions> parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "game");
    // HostOptions::parse needs a string for its reason, so a caller that passes none gets this
    // one.
    std::string ignored;
    return HostOptions::parse(static_cast<int>(args.size()), args.data(), error ? *error : ignored);
}

TEST(HostOptions, DefaultsPlayInA1363By768Window) {
    const auto o = parse({});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 1363);
    EXPECT_EQ(o->height, 768);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->fixedStep);
    // -1 stands for "not given": the same value typed on the command line is refused below.
    EXPECT_EQ(o->frames, -1);
    EXPECT_EQ(o->seed, -1) << "the time's draws";
    EXPECT_FALSE(o->sample) << "the game, not the engine's sample";
    EXPECT_TRUE(o->assets.empty()) << "the program's own default set";
}

TEST(HostOptions, EveryOptionIsRead) {
    const auto o = parse({"--assets", "a", "--writable", "w", "--settings", "s.conf", "--record", "r.txt",
                          "--screenshot-dir", "shots", "--size", "1024x768", "--frames", "120", "--headless", "--sample",
                          "--seed", "4294967295"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->assets, "a");
    EXPECT_EQ(o->writable, "w");
    EXPECT_EQ(o->settings, "s.conf");
    EXPECT_EQ(o->record, "r.txt");
    EXPECT_EQ(o->screenshotDir, "shots");
    EXPECT_EQ(o->width, 1024);
    EXPECT_EQ(o->height, 768);
    EXPECT_EQ(o->frames, 120);
    // The largest seed taken, 2^32 - 1; 4294967296 is refused below.
    EXPECT_EQ(o->seed, 4294967295L);
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->sample);
}

TEST(HostOptions, HeadlessRunsAndScriptsStepTheClock) {
    EXPECT_TRUE(parse({"--headless"})->fixedStep);
    EXPECT_TRUE(parse({"--script", "s.txt"})->fixedStep);
    EXPECT_TRUE(parse({"--fixed-step"})->fixedStep);
    EXPECT_FALSE(parse({"--record", "r.txt"})->fixedStep);
}

TEST(HostOptions, BadArgumentsAreRefusedWithAReason) {
    // Each reason is looked for as a part of the message, so words around it may change without
    // breaking the test.
    const struct {
        std::vector<const char*> args;
        const char* reason;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames wants a whole number"},
        {{"--frames", "-1"}, "--frames wants a whole number"},
        {{"--size", "1024"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "0x768"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "99999x768"}, "--size wants WIDTHxHEIGHT"},
        {{"--script"}, "--script needs a value"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "4294967296"}, "--seed wants a whole number"},
        {{"--seed", "7x"}, "--seed wants a whole number"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        // An option never takes the next option as its value.
        {{"--writable", "--headless"}, "--writable needs a value before --headless"},
        {{"--script", "-h"}, "--script needs a value before -h"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
