#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "room/store/GameStoreOwner.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJavaSide.h"
#include "tests/support/TestSupport.h"
#include "tests/toolkit/support/HXSoundTest.h"
#include "toolkit/touch/HXLayer.h"

class HXLayerJson;

namespace roomtest {

// Writes down the notifications of the given names in the order they are
// posted, each with its object as text: a string's text, a number, "true" or
// "false", or nothing.
class NotificationLog : public eng::Ref {
public:
    explicit NotificationLog(std::vector<std::string> names);
    ~NotificationLog() override;

    std::vector<std::pair<std::string, std::string>> posts;
    void clear() { posts.clear(); }

private:
    // One observer per name: a delivery does not tell its name.
    std::vector<std::unique_ptr<eng::Ref>> m_listeners;
};

// Stands in for the room under the shop: a layer whose room layout has the
// room's drag bounds, and which writes down the sparkles asked of it.
class ShopOwner : public HXLayer, public GameStoreOwner {
public:
    static ShopOwner* create();
    HXLayerJson* getLayerJson() override;
    void playParticalOnItemChange(const char* name) override { sparkles.emplace_back(name); }

    std::vector<std::string> sparkles;

private:
    eng::WeakRef<HXLayerJson> m_layout;
};

// A running scene on the manual clock over the stand-in asset set (files in
// the test's own folder are found first), with fresh user defaults and save
// data in the test's folder, the
// recording sound back end, the Java side for tests and an empty back-key
// stack; the platform's cached answers are forgotten.
class RoomControlsTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A finger down and up again at the point, then a frame.
    static void tap(const eng::Point& at);
    // The world position of a point in the node's own space (its centre by default).
    static eng::Point worldOf(const eng::Node* node);
    static eng::Point worldOf(const eng::Node* node, const eng::Point& local);
    // How often one of the sound key's files was started (keys that share
    // a file count each other's).
    int timesPlayed(const std::string& soundKey) const;

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::FakeJavaSide> java;
    std::unique_ptr<hxtest::SoundState> sound;
    eng::Scene* scene = nullptr;

private:
    std::vector<std::string> m_savedPaths;
};

}  // namespace roomtest
