/*
 * Checks the back-key handlers that GameManager keeps on a stack, by pushing small handler objects
 * and pressing the key. A handler writes its name into a list owned by the fixture; press()
 * empties that list, runs the stack once and returns what was written, so a comparison shows who
 * ran. The stack belongs to a shared object that outlives a test, so the fixture empties it before
 * and after. Quit requests are read from the fake Java side, and delayed pushes ripen as frames
 * are stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "shell/state/GameManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJavaSide.h"

namespace {

// A screen or dialog with a back handler; each run is written down by name.
class Handler : public eng::Ref {
public:
    Handler(std::vector<std::string>& runs, std::string name) : m_runs(runs), m_name(std::move(name)) {}
    // The returned pointer is the handler's owner. Being on the stack does not keep a handler
    // alive, which the test of gone targets depends on.
    static eng::RefPtr<Handler> make(std::vector<std::string>& runs, const std::string& name) {
        return eng::RefPtr<Handler>::adopt(new Handler(runs, name));
    }

    void onBack() { m_runs.push_back(m_name); }
    // A dialog that closes on the back key: it pops its entry and lets go of
    // itself while its handler still runs.
    void onBackClose() {
        GameManager::sharedGameManager()->popCallBackFromStack(this);
        // This may drop the last owning reference, yet the next line still reads members. It works
        // only if the stack holds the handler for as long as the call lasts.
        m_owner.reset();
        m_runs.push_back(m_name + " closed");
    }
    // A screen that opens a dialog of its own on the back key.
    void onBackOpen() {
        m_runs.push_back(m_name);
        GameManager::sharedGameManager()->pushCallBackIntoStack(m_child, ENG_CALLFUNC(Handler::onBack));
    }

    eng::RefPtr<Handler> m_owner;
    // Not owned: the test has to keep the child alive until its entry has run.
    Handler* m_child = nullptr;

private:
    std::vector<std::string>& m_runs;
    std::string m_name;
};

class BackStack : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stack->cleanGooglePlayBackStack();
    }
    void TearDown() override {
        stack->cleanGooglePlayBackStack();
        EngineTest::TearDown();
    }
    void push(Handler* handler, float delay = 0) {
        stack->pushCallBackIntoStack(handler, ENG_CALLFUNC(Handler::onBack), delay);
    }
    // Presses the back key once and answers what ran.
    std::vector<std::string> press() {
        // Cleared first, so the answer holds this press alone and an empty list means that no
        // handler ran.
        runs.clear();
        stack->doEventCallBackFromStack();
        return runs;
    }

    using Runs = std::vector<std::string>;
    GameManager* stack = GameManager::sharedGameManager();
    Runs runs;
    testsupport::FakeJavaSide java;
};

TEST_F(BackStack, OnlyTheTopRunsAndAnEmptyStackQuitsFromTheRoom) {
    auto a = Handler::make(runs, "A");
    auto b = Handler::make(runs, "B");
    push(a.get());
    push(b.get());
    EXPECT_EQ(press(), Runs{"B"});
    EXPECT_EQ(press(), Runs{"B"}) << "a run leaves its entry";
    stack->popCallBackFromStack(b.get());
    EXPECT_EQ(press(), Runs{"A"});
    stack->cleanGooglePlayBackStack();
    // On an empty stack the plain call answers false and asks nothing of the Java side; the Quit
    // call below answers true and sends request 16 with an empty text.
    EXPECT_FALSE(stack->doEventCallBackFromStack());
    EXPECT_TRUE(java.requests().empty());

    EXPECT_TRUE(stack->doEventCallBackFromStackQuit());
    ASSERT_EQ(java.requestsFor(16).size(), 1u);
    EXPECT_EQ(java.textsFor(16), std::vector<std::string>{""});

    push(a.get());
    runs.clear();
    // With an entry on the stack the Quit call runs the handler instead, so the count of requests
    // stays at the one made above.
    EXPECT_TRUE(stack->doEventCallBackFromStackQuit());
    EXPECT_EQ(runs, Runs{"A"});
    EXPECT_EQ(java.requestsFor(16).size(), 1u) << "no second quit";
}

TEST_F(BackStack, APopRemovesItsOwnEntryWhereverItLies) {
    auto scene = Handler::make(runs, "scene");
    auto dialog = Handler::make(runs, "dialog");
    auto preview = Handler::make(runs, "preview");
    push(scene.get());
    push(dialog.get());
    push(preview.get());
    // The dialog lies between the other two. Its pop must take neither the top entry nor the one
    // below.
    stack->popCallBackFromStack(dialog.get());
    EXPECT_EQ(press(), Runs{"preview"});
    stack->popCallBackFromStack(preview.get());
    EXPECT_EQ(press(), Runs{"scene"});
    stack->popCallBackFromStack(dialog.get());
    EXPECT_EQ(press(), Runs{"scene"}) << "a pop without an entry of its own removes nothing";
}

TEST_F(BackStack, AHandlerMayCloseItsScreenAndChangeTheStackWhileItRuns) {
    auto scene = Handler::make(runs, "scene");
    push(scene.get());
    auto* dialog = new Handler(runs, "dialog");
    // The dialog owns itself, so nothing in the test keeps it alive once onBackClose resets this
    // pointer.
    dialog->m_owner = eng::RefPtr<Handler>::adopt(dialog);
    stack->pushCallBackIntoStack(dialog, ENG_CALLFUNC(Handler::onBackClose));
    EXPECT_EQ(press(), Runs{"dialog closed"});
    EXPECT_EQ(press(), Runs{"scene"});

    auto child = Handler::make(runs, "child");
    scene->m_child = child.get();
    stack->pushCallBackIntoStack(scene.get(), ENG_CALLFUNC(Handler::onBackOpen));
    // The first press runs the scene's handler, which pushes the child above it; the child must
    // wait for the second press and not run in the same one.
    EXPECT_EQ(press(), Runs{"scene"});
    EXPECT_EQ(press(), Runs{"child"});
}

TEST_F(BackStack, AGoneTargetsEntriesAreNeverRun) {
    auto scene = Handler::make(runs, "scene");
    push(scene.get());
    {
        auto dialog = Handler::make(runs, "dialog");
        push(dialog.get());
        // Pushed twice so that a single press has to pass over two dead entries before it reaches
        // the scene.
        push(dialog.get());
    }
    EXPECT_EQ(press(), Runs{"scene"});

    stack->cleanGooglePlayBackStack();
    { push(Handler::make(runs, "gone").get()); }
    runs.clear();
    EXPECT_TRUE(stack->doEventCallBackFromStackQuit());
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(java.requestsFor(16).size(), 1u) << "only gone entries: the room quits";
}

TEST_F(BackStack, ADelayedPushLandsAfterItsDelayUnlessItsDialogClosedFirst) {
    auto scene = Handler::make(runs, "scene");
    auto dialog = Handler::make(runs, "dialog");
    push(scene.get());
    push(dialog.get(), 0.5f);
    // 27 frames of 1/60 s make 0.45 s, short of the 0.5 s delay; the 4 frames that follow bring it
    // to about 0.52 s.
    stepFrames(27);
    EXPECT_EQ(press(), Runs{"scene"}) << "not yet after 0.45 s";
    stepFrames(4);
    EXPECT_EQ(press(), Runs{"dialog"});

    // Takes the landed entry away first, so the next push of the dialog is pending only and a
    // press would reveal it if it landed.
    stack->popCallBackFromStack(dialog.get());
    push(dialog.get(), 0.5f);
    stepFrames(10);
    // The pop finds no entry on the stack yet and has to cancel the waiting push. The 60 frames
    // after it go well past the delay.
    stack->popCallBackFromStack(dialog.get());
    stepFrames(60);
    EXPECT_EQ(press(), Runs{"scene"}) << "the closed dialog's push was cancelled";

    {
        auto gone = Handler::make(runs, "gone");
        // The handler dies at the end of this block, before its delay is over, so the push must
        // come to nothing.
        push(gone.get(), 0.5f);
    }
    stepFrames(60);
    EXPECT_EQ(press(), Runs{"scene"});
    // Once the scene is popped the stack must be empty, which proves that neither the cancelled
    // push nor the gone one left an entry.
    stack->popCallBackFromStack(scene.get());
    EXPECT_FALSE(stack->doEventCallBackFromStack());
}

}  // namespace
