/*
 * Runs DesktopHost with the sample application inside the test process and checks what it leaves
 * behind: screenshots, exit codes, log lines and the engine's state. A test fills HostOptions,
 * makes a host, calls start, then calls runFrame until it returns false or the test has seen
 * enough. Windowed tests push SDL events that the next runFrame takes in, while headless ones play
 * a script file. The Director is shared by the whole process, so tests that make several hosts in
 * a row mostly reset it between them.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Scene.h"
#include "engine/platform/NativeEntry.h"
#include "engine/render/Image.h"
#include "host/DesktopHost.h"
#include "host/DesktopJavaSide.h"
#include "host/sample/SampleApplication.h"
#include "host/sample/SampleScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestSupport.h"
#include "toolkit/bridge/HXPlatformAction.h"

// The desktop program as a whole, on the sample scene: off screen through
// EGL, and in a window on SDL's off-screen video driver with events pushed
// as a user would make them.
namespace {

using eng::Color4B;
using host::DesktopHost;
using host::HostOptions;
using host::SampleScene;

// The two colours the screenshots are probed for: the background, and the part of the cupcake that
// shows where it stands.
constexpr Color4B kSky{120, 190, 235, 255};
constexpr Color4B kFrosting{255, 105, 180, 255};
// The frosting stands this far above the cupcake's position.
constexpr float kFrostingAbove = 13;

// A failed load is noted with its path and the image is still returned, since an ASSERT cannot be
// used in a function that returns a value.
eng::RefPtr<eng::Image> loadImage(const std::string& path) {
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    EXPECT_TRUE(image->initWithImageFile(path)) << path;
    return image;
}

// The colour at a design point of a 1363 x 768 screenshot (y up).
Color4B colourAt(const eng::Image& image, float x, float y) {
    // Image rows count from the top and design points from the bottom, so y 413 in a picture 768
    // high is row 768 - 1 - 413 = 354. A pixel takes four bytes.
    const uint8_t* p = image.row(image.getHeight() - 1 - static_cast<int>(y)) + static_cast<int>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(const Color4B& a, const Color4B& e) {
    // Alpha is not compared. The differences are ints, so a negative one is not wrapped: 253
    // against 255 passes, 252 does not.
    for (int d : {a.r - e.r, a.g - e.g, a.b - e.b}) {
        if (std::abs(d) > 2) {
            return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b)
                                                 << ") want (" << int(e.r) << "," << int(e.g) << "," << int(e.b) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Gives each test its own temporary folder for scripts, saves and screenshots, and the helpers to
// start a host and feed it input. The hosts are locals of the tests or helpers, so they are gone
// before the folder is.
class HostRunTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to be set before a host starts SDL's video, which reads it then. The 1 replaces a
        // value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    // Leaves the rest at its defaults: a 1363 x 768 window, a clock that is not stepped and no
    // frame limit. Tests change what they need on the copy they get.
    HostOptions options() const {
        HostOptions o;
        o.assets = testsupport::sourcePath("host/sample/assets");
        o.writable = dir.file("writable");
        o.screenshotDir = dir.path();
        return o;
    }
    static std::unique_ptr<DesktopHost> makeHost(const HostOptions& o) {
        return std::make_unique<DesktopHost>(o, [] { return std::make_unique<host::SampleApplication>(); });
    }
    // Runs a whole headless script; the exit code.
    int runScript(const std::string& name, const std::string& text, long frames = -1) {
        // The script goes through a real file, so its reading and parsing are part of the run.
        // With frames at -1 the script's own end stops the run.
        testsupport::writeFile(dir.file(name), text);
        HostOptions o = options();
        o.headless = o.fixedStep = true;
        o.script = dir.file(name);
        o.frames = frames;
        auto game = makeHost(o);
        // When start refuses, no frame is run and the exit code alone tells why, as with the 2 for
        // a mistaken script.
        if (game->start()) {
            while (game->runFrame()) {
            }
        }
        return game->exitCode();
    }
    static SampleScene* sample() {
        // The sample is looked for as the first child of the running scene. Null when no scene
        // runs, the scene is empty or that child is of another type.
        eng::Scene* scene = eng::Director::shared()->getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<SampleScene*>(scene->getChildren()[0]) : nullptr;
    }
    static void push(const std::function<void(SDL_Event&)>& fill) {
        // Zeroed first, so fields that fill does not set have a known value. SDL copies the event
        // into its queue, so the local may go at once; the host meets it at its next runFrame.
        SDL_Event e{};
        fill(e);
        SDL_PushEvent(&e);
    }
    static void windowEvent(SDL_WindowEventID id) {
        push([id](SDL_Event& e) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = id;
        });
    }
    static void key(SDL_Keycode sym) {
        // Just the press is sent, with no release after it.
        push([sym](SDL_Event& e) {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = sym;
        });
    }
    // Takes window pixels with y down, unlike the scripts' design points.
    static void mouse(Uint32 type, int x, int y) {
        push([=](SDL_Event& e) {
            e.type = type;
            // Motion and button events keep their position in different members of the event's
            // union, so the type decides which to fill. The motion carries the left button as
            // held, as it is during a drag.
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
            } else {
                e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
            }
        });
    }

    // Plays the recording live.txt into the folder `into`.
    void replay(bool headless, const std::string& into) {
        std::filesystem::create_directories(dir.file(into));
        // Clears what the run before left in the shared Director, so the replay starts from a
        // fresh scene.
        eng::Director::shared()->reset();
        HostOptions o = options();
        o.headless = headless;
        o.fixedStep = true;
        o.script = dir.file("live.txt");
        o.screenshotDir = dir.file(into);
        // As many frames as the live run had.
        o.frames = 40;
        auto game = makeHost(o);
        // A failure here leaves replay but not the test that called it, which then reports the
        // screenshot it cannot load.
        ASSERT_TRUE(game->start());
        while (game->runFrame()) {
        }
    }

    testsupport::TempDir dir;
};

TEST_F(HostRunTest, AHeadlessScriptedDragLeavesTheSpriteAtTheDropPoint) {
    // Script points are design points with y up. The cupcake is dropped at (700, 400), so its
    // frosting is probed at (700, 413), and its old place must show sky again.
    ASSERT_EQ(runScript("drag.txt", "wait 0.2\ndrag 260 300 700 400 0.5\nwait 0.1\nscreenshot drop.png\n"), 0);
    const auto shot = loadImage(dir.file("drop.png"));
    ASSERT_EQ(shot->getWidth(), 1363);
    ASSERT_EQ(shot->getHeight(), 768);
    EXPECT_TRUE(near(colourAt(*shot, 700, 400 + kFrostingAbove), kFrosting));
    EXPECT_TRUE(near(colourAt(*shot, SampleScene::kDraggableX, SampleScene::kDraggableY + kFrostingAbove), kSky));

    // A drag that starts beside the sprite leaves it where it was.
    ASSERT_EQ(runScript("miss.txt", "drag 600 600 700 400 0.2\nscreenshot miss.png\n"), 0);
    // The second run has a scene of its own with the cupcake back at its start, so the first drag
    // does not count here.
    const auto miss = loadImage(dir.file("miss.png"));
    EXPECT_TRUE(near(colourAt(*miss, 700, 400 + kFrostingAbove), kSky));
    EXPECT_TRUE(near(colourAt(*miss, SampleScene::kDraggableX, SampleScene::kDraggableY + kFrostingAbove), kFrosting));
}

TEST_F(HostRunTest, RecordedLiveInputReplaysToTheSameScreenshot) {
    // Made beforehand, because a screenshot into a folder that does not exist fails the run.
    std::filesystem::create_directories(dir.file("live"));
    {
        // The host lives in this block alone, so it is gone before the recording is read and
        // another host is started.
        HostOptions o = options();
        o.fixedStep = true;
        o.record = dir.file("live.txt");
        o.screenshotDir = dir.file("live");
        auto game = makeHost(o);
        ASSERT_TRUE(game->start());
        // Drag the cupcake with the mouse (window pixels, y down), then F12.
        const int fromX = 260, fromY = 768 - 300, toX = 700, toY = 768 - 400;
        for (int frame = 0; frame < 40; ++frame) {
            if (frame == 5) mouse(SDL_MOUSEBUTTONDOWN, fromX, fromY);
            if (frame > 5 && frame <= 20) {
                const int k = frame - 5;
                // k goes from 1 to 15, multiplied before the division so that the last step lands
                // exactly on the target. The first gives x 260 + 440 / 15 = 289 and y 468 - 100 /
                // 15 = 462. The release follows a frame after the last step.
                mouse(SDL_MOUSEMOTION, fromX + (toX - fromX) * k / 15, fromY + (toY - fromY) * k / 15);
            }
            if (frame == 21) mouse(SDL_MOUSEBUTTONUP, toX, toY);
            if (frame == 30) key(SDLK_F12);
            ASSERT_TRUE(game->runFrame()) << frame;
        }
    }
    const std::string recorded = testsupport::readFile(dir.file("live.txt"));
    // The press was pushed at window y 468 and is recorded as design y 300, so a recording uses
    // the same points as a handwritten script.
    EXPECT_NE(recorded.find("down 0 260 300"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("screenshot screenshot-001.png"), std::string::npos) << recorded;

    // Played back in a window like the one it was recorded in: the very same picture.
    replay(false, "replay");
    const auto live = loadImage(dir.file("live/screenshot-001.png"));
    const auto again = loadImage(dir.file("replay/screenshot-001.png"));
    ASSERT_EQ(live->getDataLen(), again->getDataLen());
    EXPECT_EQ(std::memcmp(live->getData(), again->getData(), live->getDataLen()), 0);
    EXPECT_TRUE(near(colourAt(*again, 700, 400 + kFrostingAbove), kFrosting));

    // Off screen the same scene, but the two surfaces rasterise rotated edges a hair apart.
    replay(true, "headless");
    const auto headless = loadImage(dir.file("headless/screenshot-001.png"));
    ASSERT_EQ(live->getDataLen(), headless->getDataLen());
    // Counts bytes, not pixels: a pixel whose red, green and blue all differ adds three. Each may
    // be off by 2 at most, and fewer than 100 of the roughly four million may differ at all.
    int differing = 0;
    for (size_t i = 0; i < live->getDataLen(); ++i) {
        const int d = std::abs(live->getData()[i] - headless->getData()[i]);
        EXPECT_LE(d, 2) << "byte " << i;
        differing += d != 0;
    }
    EXPECT_LT(differing, 100);
}

TEST_F(HostRunTest, TheWindowPausesWhenItLosesFocusOrIsMinimised) {
    auto game = makeHost(options());
    ASSERT_TRUE(game->start());
    ASSERT_TRUE(game->runFrame());
    // Each pausing event is followed by the one that undoes it, so every step has to change the
    // state and cannot pass on what the step before left.
    const struct {
        SDL_WindowEventID event;
        bool paused;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},  {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, true},   {SDL_WINDOWEVENT_RESTORED, false},
    };
    for (const auto& step : steps) {
        windowEvent(step.event);
        ASSERT_TRUE(game->runFrame());
        EXPECT_EQ(eng::NativeEntry::isPaused(), step.paused) << step.event;
        EXPECT_EQ(eng::Director::shared()->isPaused(), step.paused) << step.event;
        EXPECT_EQ(eng::Director::shared()->isAnimating(), !step.paused) << step.event;
    }
}

TEST_F(HostRunTest, TheMenuKeyShowsAndHidesTheCaptionAndTheBackKeyQuits) {
    auto game = makeHost(options());
    ASSERT_TRUE(game->start());
    ASSERT_TRUE(game->runFrame());
    ASSERT_NE(sample(), nullptr);
    eng::LabelTTF* caption = nullptr;
    // The caption is found by its type, the last label among the children. The pointer is borrowed
    // from the scene, so it must not be used after the back key has ended the game.
    for (eng::Node* child : sample()->getChildren()) {
        if (auto* label = dynamic_cast<eng::LabelTTF*>(child)) caption = label;
    }
    ASSERT_NE(caption, nullptr);
    key(SDLK_F1);
    ASSERT_TRUE(game->runFrame());
    EXPECT_FALSE(caption->isVisible());
    key(SDLK_F1);
    ASSERT_TRUE(game->runFrame());
    EXPECT_TRUE(caption->isVisible());

    // Back asks the Java side to quit; the desktop's ends the game.
    key(SDLK_ESCAPE);
    // The game ends within the frame that takes in the key, so this very call returns false.
    EXPECT_FALSE(game->runFrame());
    EXPECT_EQ(game->exitCode(), 0);
}

TEST_F(HostRunTest, ClosingTheWindowEndsTheGameCleanly) {
    auto game = makeHost(options());
    ASSERT_TRUE(game->start());
    ASSERT_TRUE(game->runFrame());
    push([](SDL_Event& e) { e.type = SDL_QUIT; });
    EXPECT_FALSE(game->runFrame());
    // The scene has to be gone as soon as runFrame returns false, while the host still exists; the
    // launched state is checked after the host is destroyed.
    EXPECT_EQ(eng::Director::shared()->getRunningScene(), nullptr);
    game.reset();
    EXPECT_FALSE(eng::NativeEntry::isLaunched());
}

TEST_F(HostRunTest, AResizedWindowShowsMoreOrLessWidthAtTheSameHeight) {
    auto game = makeHost(options());
    ASSERT_TRUE(game->start());
    ASSERT_TRUE(game->runFrame());
    // The window is reached through the GL context the host made current, so this has to follow
    // start. The host learns of the new size in the next frame.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1024, 768);
    ASSERT_TRUE(game->runFrame());
    const eng::GLView* view = eng::Director::shared()->getOpenGLView();
    EXPECT_EQ(view->getFrameSize(), eng::Size(1024, 768));
    EXPECT_EQ(eng::Director::shared()->getVisibleSize(), eng::Size(1024, 768));
}

// The sample script of the README, saved as the README says, plays to its
// end: its screenshot comes before the back key that quits.
TEST_F(HostRunTest, TheReadmesSampleScriptRunsAsPrinted) {
    const std::string readme = testsupport::readFile(testsupport::sourcePath("README.md"));
    // The place is found by the sentence as it is wrapped in the README, line break included, so
    // wrapping that paragraph anew means changing this text too.
    const size_t intro = readme.find("one command\na line");
    ASSERT_NE(intro, std::string::npos);
    std::string script;
    // Steps over the blank line after the paragraph to the first line of the example.
    size_t line = readme.find("\n\n", intro) + 2;
    // Takes lines for as long as they begin with four spaces and drops those four, so "    wait 1"
    // becomes "wait 1". The first line without them, a blank one included, ends the example.
    for (size_t end; readme.compare(line, 4, "    ") == 0; line = end + 1) {
        end = readme.find('\n', line);
        script += readme.substr(line + 4, end - line - 4) + "\n";
    }
    // Makes sure the example was really picked up before it is played.
    ASSERT_NE(script.find("screenshot drop.png"), std::string::npos) << script;
    EXPECT_EQ(runScript("drag.txt", script), 0) << script;
    EXPECT_TRUE(std::filesystem::exists(dir.file("drop.png")));
}

// A headless run ends with its script, the wait at the end included.
TEST_F(HostRunTest, AScriptsTrailingWaitIsPlayed) {
    testsupport::writeFile(dir.file("wait.txt"), "tap 10 10\nwait 1.5\n");
    HostOptions o = options();
    o.headless = o.fixedStep = true;
    o.script = dir.file("wait.txt");
    auto game = makeHost(o);
    ASSERT_TRUE(game->start());
    // No frame limit is set, so the script's end is what stops this loop. 1.5 seconds being 90
    // frames means a step of 1/60 second.
    while (game->runFrame()) {
    }
    EXPECT_EQ(game->frame(), 91) << "the tap's two frames, then 90";
}

TEST_F(HostRunTest, SigtermOrCtrlCEndsTheRunAtTheNextFrame) {
    for (const int signal : {SIGTERM, SIGINT}) {
        eng::Director::shared()->reset();
        HostOptions o = options();
        o.headless = o.fixedStep = true;
        // Far more frames than the test runs, so the end can be put down to the signal and not to
        // the limit.
        o.frames = 1000000;
        auto game = makeHost(o);
        ASSERT_TRUE(game->start());
        ASSERT_TRUE(game->runFrame());
        // The signal is handled before raise returns, so the next runFrame already knows of it.
        // Without the host's handler it would end the test program itself.
        raise(signal);
        EXPECT_FALSE(game->runFrame()) << signal;
        // The shell's way of telling a death by signal: 143 for SIGTERM and 130 for SIGINT.
        EXPECT_EQ(game->exitCode(), 128 + signal);
        EXPECT_EQ(eng::Director::shared()->getRunningScene(), nullptr) << "the scenes have left";
    }
    struct sigaction after {};
    // With no new action given this just reads the current one. The last host went at the end of
    // its loop pass, so its handlers should be gone too.
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "the host puts the handlers back when it goes";
}

TEST_F(HostRunTest, AHeadlessRunDrawsOnAFewThreadsUnlessToldOtherwise) {
    // The empty string stands for a variable that is not set, where the host fills in its own
    // number; a number the user has set must stay.
    for (const char* asked : {"", "1"}) {
        if (*asked) {
            setenv("LP_NUM_THREADS", asked, 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
        eng::Director::shared()->reset();
        HostOptions o = options();
        o.headless = o.fixedStep = true;
        auto game = makeHost(o);
        ASSERT_TRUE(game->start());
        // LP_NUM_THREADS is how Mesa's software renderer is told its number of threads. It is read
        // back right after start, with no frame run.
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), *asked ? asked : DesktopHost::kHeadlessRenderThreads);
    }
    // The environment outlives the host, so the variable is taken out for the tests that follow.
    unsetenv("LP_NUM_THREADS");
}

TEST_F(HostRunTest, AScriptWithAMistakeIsRefusedBeforeAnythingStarts) {
    eng::LogCapture log;
    // The first line is good and the mistake is in the second, yet nothing may run: the whole
    // script is checked before the launch. Exit code 2 marks a refusal, where a run that fails
    // later gives 1.
    EXPECT_EQ(runScript("bad.txt", "wait 1\nswipe 1 2\n"), 2);
    EXPECT_TRUE(log.contains("line 2: unknown command 'swipe'"));
    EXPECT_FALSE(eng::NativeEntry::isLaunched());
}

// Whether the caption's dark text is in a screenshot.
bool showsCaption(const eng::Image& shot) {
    // The box, in design points, where the caption stands. The sky behind it has a blue of 235, so
    // a blue under 200 has to come from the text.
    for (float y = 690; y < 730; ++y) {
        for (float x = 560; x < 800; ++x) {
            if (colourAt(shot, x, y).b < 200) return true;
        }
    }
    return false;
}

// Input at the very first frame reaches the first scene.
TEST_F(HostRunTest, AScriptTouchesTheFirstSceneFromItsFirstFrame) {
    // There is no wait in front, so the press falls in the first frame. It would miss the cupcake
    // if the scene came up later than the input.
    ASSERT_EQ(runScript("first.txt", "down 0 260 300\nmove 0 700 400\nup 0 700 400\nscreenshot first.png\n"), 0);
    const auto shot = loadImage(dir.file("first.png"));
    EXPECT_TRUE(near(colourAt(*shot, 700, 400 + kFrostingAbove), kFrosting));
}

// A screenshot shows the input before it and none of what follows, even in
// the same frame; one that cannot be taken fails the run.
TEST_F(HostRunTest, ScreenshotsAreTakenInTheScriptsOrderAndAMissingOneFailsTheRun) {
    // The menu key hides the caption and a second press shows it again, so the pictures differ
    // only if each is taken at its own place in the script. The last one must be taken before the
    // back key ends the game.
    ASSERT_EQ(runScript("order.txt", "key menu\nscreenshot hidden.png\nkey menu\nscreenshot shown.png\n"
                                     "screenshot before.png\nkey back\n"),
              0);
    EXPECT_FALSE(showsCaption(*loadImage(dir.file("hidden.png"))));
    EXPECT_TRUE(showsCaption(*loadImage(dir.file("shown.png"))));
    const auto before = loadImage(dir.file("before.png"));
    EXPECT_TRUE(near(colourAt(*before, 10, 700), kSky)) << "the screenshot before the quit shows the scene";

    // The ways to miss a screenshot: the game has quit just before it or during a wait, the frame
    // limit comes first (10 frames against a wait of 60), or the file cannot be written.
    const struct {
        const char* script;
        long frames;
        const char* logged;
    } failures[] = {
        {"key back\nscreenshot after.png\n", -1, "after.png not taken: the game has ended"},
        {"wait 1\nkey back\nwait 1\nscreenshot later.png\n", -1, "later.png not taken: the run ended"},
        {"wait 1\nscreenshot beyond.png\n", 10, "beyond.png not taken: the run ended at frame 10"},
        {"screenshot /no/such/folder/x.png\n", -1, "/no/such/folder/x.png could not be written"},
    };
    for (const auto& f : failures) {
        // A new capture for each case, so a line logged by an earlier case cannot satisfy a later
        // one.
        eng::LogCapture log;
        eng::Director::shared()->reset();
        EXPECT_EQ(runScript("fail.txt", f.script, f.frames), 1) << f.script;
        EXPECT_TRUE(log.contains(f.logged)) << f.script;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("after.png")));
}

// Names on the command line are the user's: taken from the folder the
// program runs in, never looked up among the game's assets first.
TEST_F(HostRunTest, RelativeNamesAreTakenFromTheFolderTheProgramRunsIn) {
    namespace fs = std::filesystem;
    // Both folders hold a play.txt and a desk.conf, and the contents tell which was read. The
    // script among the assets has an unknown command and would be refused; the settings there give
    // version 1.5 instead of 7.0.
    const fs::path assets = dir.file("assets"), work = dir.file("work");
    fs::copy(testsupport::sourcePath("host/sample/assets"), assets, fs::copy_options::recursive);
    fs::create_directories(work / "shots");
    testsupport::writeFile((assets / "play.txt").string(), "swipe 1 2\n");
    testsupport::writeFile((assets / "desk.conf").string(), "version = 1.5\n");
    testsupport::writeFile((work / "play.txt").string(), "tap 10 10\nscreenshot shot.png\n");
    testsupport::writeFile((work / "desk.conf").string(), "version = 7.0\n");

    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it has to be put back before the test
    // ends.
    fs::current_path(work);
    HostOptions o = options();
    o.assets = assets.string();
    o.headless = o.fixedStep = true;
    o.script = "play.txt";
    o.settings = "desk.conf";
    o.record = "rec.txt";
    o.screenshotDir = "shots";
    {
        auto game = makeHost(o);
        // Kept in a variable and checked with EXPECT: an ASSERT would leave the test here, with
        // the process still in the temporary folder.
        const bool started = game->start();
        while (started && game->runFrame()) {
        }
        EXPECT_TRUE(started);
        EXPECT_EQ(game->exitCode(), 0);
        // Asked while the host lives, since the Java side is reached through it.
        EXPECT_EQ(game->javaSide().cpp_action_retstring(HXAction::Version, ""), "7.0");
    }
    fs::current_path(before);
    EXPECT_TRUE(fs::exists(work / "shots" / "shot.png"));
    // Read after the host is gone. The script's tap at (10, 10) is recorded as a press at that
    // point.
    EXPECT_NE(testsupport::readFile((work / "rec.txt").string()).find("down 0 10 10"), std::string::npos);
}

}  // namespace
