#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RZFramework/RZLibrary/audio/RZAudioController.h"
#include "config/ConfigDataTemplate.h"
#include "config/SoundTemplate.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "room/goods/Plate.h"
#include "room/models/GuestModel.h"
#include "shell/common/Common.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/room/support/SlotImage.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestSupport.h"
#include "tests/toolkit/support/HXSoundTest.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/touch/HXLayer.h"

namespace roomtest {

// Every post of one notification name, with its object.
class Posts : public eng::Ref {
public:
    static eng::RefPtr<Posts> listen(const std::string& name) { return eng::RefPtr<Posts>::adopt(new Posts(name)); }
    ~Posts() override { eng::NotificationCenter::shared().removeAllObservers(this); }
    int count() const { return static_cast<int>(objects.size()); }
    std::vector<eng::Ref*> objects;
    // Runs at each post, inside the delivery.
    std::function<void()> onPost;

private:
    explicit Posts(const std::string& name) {
        eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(Posts::heard), name);
    }
    void heard(eng::Ref* object) {
        objects.push_back(object);
        if (onPost) onPost();
    }
};

// The receiver of the characters', goods' and carriage's callbacks.
class Owner : public eng::Ref {
public:
    static eng::RefPtr<Owner> make() { return eng::RefPtr<Owner>::adopt(new Owner()); }
    void onTips() {
        ++tips;
        if (onTipsHook) onTipsHook();
    }
    void onNode(eng::Node* node) {
        nodes.push_back(node);
        if (onNodeHook) onNodeHook(node);
    }
    int tips = 0;
    std::vector<eng::Node*> nodes;
    std::function<void()> onTipsHook;
    std::function<void(eng::Node*)> onNodeHook;
};

// A running scene with the stand-in asset set, a fresh save database, user
// defaults and game state, a recording sound device and a 4096-point room
// layer at the origin (the room's drag bounds) for the characters and goods.
class RoomModelsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_searchPaths = eng::FileUtils::shared().getSearchPaths();
        eng::FileUtils::shared().setSearchPaths({m_dir.path(), GAME_ASSET_DIR});
        eng::UserDefaults::shared().reload(m_dir.file("UserDefault.xml"));
        DataPortal::destroyInstance();
        eng::FileUtils::shared().setWritablePath(m_dir.path());
        m_sound = std::make_unique<hxtest::SoundState>();
        Common::sound.clearAll();
        resetGameState();
        // The shared click throttle remembers times across tests: each
        // test's clock starts later than any earlier test's.
        static double clockStart = eng::Clock::kManualStart;
        clockStart += 100000;
        eng::Clock::shared().useManual(clockStart);
        scene = runScene();
        room = HXLayer::create();
        room->setContentSize({4096, 768});
        room->setCustomizeMoveAbleRect({1024 - 4096, 0, 4096, 768});
        scene->addChild(room);
        owner = Owner::make();
    }
    void TearDown() override {
        EngineTest::TearDown();
        resetGameState();
        Common::sound.clearAll();
        m_sound.reset();
        DataPortal::destroyInstance();
        eng::FileUtils::shared().setWritablePath("");
        eng::FileUtils::shared().setSearchPaths(m_searchPaths);
        HXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    }
    static void resetGameState() {
        GameManager* game = GameManager::sharedGameManager();
        game->m_playMode = 2;
        game->m_clickedModelKey.clear();
        game->m_clickedPlate = game->m_clickedShelf = -1;
        game->m_servedGuestCount = 0;
        game->m_drinkKind = -1;
        game->m_lastWishSceneId = -1;
        game->m_shelfCake1.reset();
        game->m_shelfCake2.reset();
        SceneManager* scenes = SceneManager::sharedSceneManager();
        scenes->setPreNowAndNextScene(-1, -1, -1);
        scenes->m_sceneCompleted = false;
    }

    // Frames of 1/60 s for `seconds`.
    static void advance(double seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60)), 1.0 / 60); }
    static void tapAt(const eng::Point& world) {
        touchBegin(1, world);
        touchEnd(1, world);
    }

    // Times any file of the sound key started.
    int playCount(const std::string& key) const {
        const SoundTemplate* record = ConfigDataTemplate<SoundTemplate>::find(key);
        if (!record) return 0;
        const std::vector<std::string> files = RZAudioController::soundFiles(record->files);
        int count = 0;
        for (const auto& call : m_sound->device->calls()) {
            if (call.what != "playEffect") continue;
            for (const std::string& file : files) {
                if (call.path.ends_with(file)) ++count;
            }
        }
        return count;
    }
    bool played(const std::string& key) const { return playCount(key) > 0; }
    int effectsPlayed() const {
        int count = 0;
        for (const auto& call : m_sound->device->calls()) count += call.what == "playEffect";
        return count;
    }
    eng::RecordingAudioBackend& device() const { return *m_sound->device; }

    // A seated guest in the room layer at `at`, as the room restores one;
    // without `idle` it runs no idle chain and gets no play skeleton.
    GuestModel* seatedGuest(int modelNo, const eng::Point& at = {2000, 384}, bool idle = true) {
        GuestModel* guest = GuestModel::create(modelNo, GuestStateSit);
        EXPECT_TRUE(guest) << modelNo;
        if (!guest) return nullptr;
        guest->setAddSkeletonAnimal(idle);
        guest->setPosition(at);
        room->addChild(guest, 245);
        return guest;
    }
    // Plate `plateNo` in the room layer at `at`, its taps reaching the owner.
    Plate* placedPlate(int plateNo, const eng::Point& at) {
        Plate* plate = Plate::create("game/02_main/plate.png", plateNo);
        EXPECT_TRUE(plate);
        if (!plate) return nullptr;
        plate->setPosition(at);
        plate->saveCurrentPosition();
        plate->setClickItemCallBack(owner.get(), ENG_CALLFUNC(Owner::onTips));
        room->addChild(plate, 320);
        return plate;
    }
    // Where the main skeleton's touch area of a guest is, in world space.
    static eng::Point guestTouchPoint(GuestModel* guest) {
        const bool pet = guest->getModelType() == kModelCat || guest->getModelType() == kModelDog;
        return guest->getSkeleton()->convertToWorldSpace({0, pet ? 350.0f : 490.0f});
    }

    static std::string slotImage(HXSkeletonAnimation* skeleton, const std::string& slotName) {
        return slotImageOf(skeleton, slotName);
    }
    static bool shows(HXSkeletonAnimation* skeleton, const std::string& slotName, const std::string& image) {
        return slotShows(skeleton, slotName, image);
    }

    testsupport::TempDir m_dir;
    eng::Scene* scene = nullptr;
    HXLayer* room = nullptr;
    eng::RefPtr<Owner> owner;

private:
    std::vector<std::string> m_searchPaths;
    std::unique_ptr<hxtest::SoundState> m_sound;
};

}  // namespace roomtest
