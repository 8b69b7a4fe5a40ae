#include "tests/room/support/RoomControlsTest.h"

#include "RZFramework/RZLibrary/audio/RZAudioControllerT.h"
#include "engine/containers/Boxed.h"
#include "engine/containers/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "shell/common/Common.h"
#include "shell/save/DataPortal.h"
#include "shell/state/GameManager.h"
#include "tests/shell/support/SoundKeys.h"
#include "tests/toolkit/support/HXSoundTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/utils/HXUtils.h"

namespace roomtest {

namespace {

// A null object fails every cast and gives empty text, just as an empty string or an object of
// another type does; the log cannot tell these apart. An Integer of 1363 reads "1363".
std::string textOf(const eng::Ref* object) {
    if (const auto* text = dynamic_cast<const eng::String*>(object)) return text->getString();
    if (const auto* number = dynamic_cast<const eng::Integer*>(object)) return std::to_string(number->getValue());
    if (const auto* flag = dynamic_cast<const eng::Bool*>(object)) return flag->getValue() ? "true" : "false";
    return "";
}

// One name's observer, writing into the log.
class Listener : public eng::Ref {
public:
    // Keeps a reference to the log's list, so the list must outlive the listener.
    Listener(std::string name, std::vector<std::pair<std::string, std::string>>& posts)
        : m_name(std::move(name)), m_posts(posts) {
        eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(Listener::onPost), m_name);
    }
    ~Listener() override { eng::NotificationCenter::shared().removeAllObservers(this); }
    // Turned into text during the delivery, so the log never holds on to the posted object.
    void onPost(eng::Ref* object) { m_posts.emplace_back(m_name, textOf(object)); }

private:
    std::string m_name;
    std::vector<std::pair<std::string, std::string>>& m_posts;
};

}  // namespace

NotificationLog::NotificationLog(std::vector<std::string> names) {
    for (std::string& name : names) m_listeners.push_back(std::make_unique<Listener>(std::move(name), posts));
}

// Members go in reverse order of declaration, so the listeners unregister before the `posts` they
// write to is destroyed.
NotificationLog::~NotificationLog() = default;

// ---- the room's stand-in

ShopOwner* ShopOwner::create() {
    auto* owner = new ShopOwner();
    if (!owner->init()) {
        // Not yet handed to the autorelease pool, so it is deleted directly.
        delete owner;
        return nullptr;
    }
    // The layout is kept by the owner's child list, while m_layout is only a weak reference to it.
    // Its drag range starts at x = 1024 - 4096 = -3072.
    auto* layout = new HXLayerJson();
    layout->init();
    layout->autorelease();
    // The room's: 1024 points of the window wide, 4096 long.
    layout->setCustomizeMoveAbleRect({1024 - 4096, 0, 4096, 768});
    owner->addChild(layout);
    owner->m_layout.reset(layout);
    return eng::autoreleased(owner);
}

HXLayerJson* ShopOwner::getLayerJson() { return m_layout.get(); }

// ---- the fixture

void RoomControlsTest::SetUp() {
    EngineTest::SetUp();
    // Saved before the next line replaces them, for TearDown to put back.
    m_savedPaths = eng::FileUtils::shared().getSearchPaths();
    eng::FileUtils::shared().setSearchPaths({dir.path(), GAME_ASSET_DIR});
    eng::FileUtils::shared().setWritablePath(dir.path());
    eng::UserDefaults::shared().reload(dir.file("UserDefault.xml"));
    // Dropped after the writable path is set, so an instance made from here on finds the test's
    // folder.
    DataPortal::destroyInstance();
    sound = std::make_unique<hxtest::SoundState>();
    Common::sound.clearAll();
    java = std::make_unique<testsupport::FakeJavaSide>();
    GameManager::sharedGameManager()->cleanGooglePlayBackStack();
    HXUtils::s_platformStoreName.clear();
    HXUtils::s_tovanChannel.clear();
    HXUtils::s_deviceType.clear();
    HXUtils::s_isIosLowPerformanceDevice = -1;
    scene = runScene();
}

void RoomControlsTest::TearDown() {
    // Goes first, while the sound recorder and the Java side that the running scene may still call
    // exist.
    EngineTest::TearDown();
    Common::sound.clearAll();
    sound.reset();
    java.reset();
    GameManager::sharedGameManager()->cleanGooglePlayBackStack();
    DataPortal::destroyInstance();
    eng::FileUtils::shared().setSearchPaths(m_savedPaths);
    eng::FileUtils::shared().setWritablePath("");
}

void RoomControlsTest::tap(const eng::Point& at) {
    touchBegin(1, at);
    touchEnd(1, at);
    // Both touches are delivered before this one frame, so checks after a tap see its immediate
    // effects, not finished animations.
    stepFrames(1);
}

eng::Point RoomControlsTest::worldOf(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    // Half the content size in the node's own space: a 100 by 60 node gives (50, 30), which is
    // then carried through its parents to world space.
    return worldOf(node, {size.width / 2, size.height / 2});
}

eng::Point RoomControlsTest::worldOf(const eng::Node* node, const eng::Point& local) {
    return node->convertToWorldSpace(local);
}

int RoomControlsTest::timesPlayed(const std::string& soundKey) const {
    return shelltest::SoundKeys(sound->device).timesPlayed(soundKey);
}

}  // namespace roomtest
