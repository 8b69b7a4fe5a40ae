#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "shell/scene/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJavaSide.h"
#include "tests/support/TestSupport.h"
#include "tests/toolkit/support/HXSoundTest.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace shelltest {

// The shell on the stand-in asset set, with a writable folder, user
// defaults and save data of the test's own, the recording sound device, the
// fake Java side, and the game state, scene ids and scene entries as a
// fresh process has them; the entries the program registered come back at
// the end.
class ShellTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The fields of the game state the scene bases write, as a fresh process has them.
    static void resetGameState();
    // A guest of model `modelNo` waiting at chair 2 for the activity `wish`,
    // made the one being served (play mode 1); its key.
    static std::string serveNewGuest(const char* wish = "P007", int modelNo = 4);
    // The state of the guest's row; -1 without one.
    static int guestState(const std::string& key);
    // A touch that begins and ends at the node's centre.
    static void tap(eng::Node* node);
    // The tag of the running scene once a replacement has taken effect.
    static int runningSceneTag();
    // Registers, for each id, an entry making an empty scene tagged with the id.
    static void registerTaggedScenes(std::initializer_list<int> ids);
    // Registers again the entries the program registered, for every id.
    void registerProgramScenes() const;
    // The texts the Java side got with `action`.
    std::vector<std::string> sent(int action) const { return java.textsFor(action); }

    testsupport::TempDir dir;
    testsupport::FakeJavaSide java;
    std::unique_ptr<hxtest::SoundState> sound;

private:
    std::array<SceneManager::SceneFactory, 17> m_entries{};
    SceneManager::SceneFactory m_firstEntryRoom = nullptr;
    std::vector<std::string> m_searchPaths;
};

}  // namespace shelltest
