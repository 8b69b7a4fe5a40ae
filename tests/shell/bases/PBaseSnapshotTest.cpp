// The dress-up scene's camera, screenshot preview and sharing, drawn for
// real so that the capture can be looked at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "engine/containers/Boxed.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/Image.h"
#include "shell/state/GameManager.h"
#include "tests/shell/bases/TestActivity.h"
#include "tests/shell/dialogs/DialogProbe.h"
#include "tests/shell/support/ClickThrottle.h"
#include "tests/shell/support/SoundKeys.h"
#include "tests/support/FakeJavaSide.h"
#include "tests/support/GLTestFixture.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

namespace shelltest {
namespace {

// Counts the notification "photo" and its payloads.
class PhotoListener : public eng::Ref {
public:
    // The listener registers itself on construction and its destructor removes it again, so the
    // shared notification center holds no observer that has been destroyed. Keep the two together
    // when changing either.
    PhotoListener() { eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(PhotoListener::onPhoto), "photo"); }
    ~PhotoListener() override { eng::NotificationCenter::shared().removeAllObservers(this); }
    void onPhoto(eng::Ref* payload) {
        // A null payload or one of another type leaves flag null and counts under others, as a
        // true one does. A hide is counted just for an eng::Bool that holds false.
        auto* flag = dynamic_cast<eng::Bool*>(payload);
        ++(flag && !flag->getValue() ? hides : others);
    }
    int hides = 0, others = 0;
};

// Runs the dress-up scene with real drawing and a fake Java side. SetUp points files, saved values
// and the two folder answers at the test's own directory before the scene is made, because the
// scene's layout is written there. The tests then pass nodes straight to onButtonClick and read
// the result from the capture, the notifications, the sounds or the Java calls.
class PBaseSnapshotTest : public rendertest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        eng::FileUtils& files = eng::FileUtils::shared();
        // FileUtils is shared by the whole process, so the search paths found here are kept and
        // TearDown puts them back for the tests that follow.
        m_searchPaths = files.getSearchPaths();
        files.setSearchPaths({m_dir.path(), GAME_ASSET_DIR});
        files.setWritablePath(m_dir.path());
        eng::UserDefaults::shared().reload(m_dir.file("UserDefault.xml"));
        // Both folder answers end in a slash. The sharing test relies on this when it expects the
        // directory, one slash and screenshot.jpg at the end of the mail.
        java.answer(HXAction::TemporaryFolder, m_dir.path() + "/");
        java.answer(HXAction::AlbumFolder, m_dir.path() + "/");
        writeTestActivityLayout(m_dir.path());
        // The back-key stack lives in the shared GameManager. It is emptied before and after each
        // test, since an entry left by another scene would change which handler a back key press
        // reaches.
        GameManager::sharedGameManager()->cleanGooglePlayBackStack();
        // Clicks are throttled by the clock, so a click accepted in an earlier test could
        // otherwise cause this test's first camera click to be dropped.
        moveClockPastEarlierClicks();
        runScene();
        eng::Director::shared()->replaceScene(TestDressUp::scene());
        stepFrames(1);
        dressUp = runningStage<TestDressUp>();
        ASSERT_NE(dressUp, nullptr);
        drawFrame();
    }
    void TearDown() override {
        GameManager::sharedGameManager()->cleanGooglePlayBackStack();
        GLTest::TearDown();
        eng::FileUtils::shared().setSearchPaths(m_searchPaths);
        eng::FileUtils::shared().setWritablePath("");
    }
    // The last capture's pixel at a point of the window (its first row is the top).
    static eng::Color4B shotAt(int x, int y) {
        // The window counts y from the bottom but the picture's rows start at the top, so y 0
        // reads the last row, height - 1. A pixel takes four bytes: x 65 starts at byte 260 of its
        // row. There must have been a capture before this is called, because the image is used
        // unchecked.
        const eng::Image* shot = HXUtils::getLastScreenShotImage();
        const uint8_t* p = shot->row(shot->getHeight() - 1 - y) + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    testsupport::FakeJavaSide java;
    SoundKeys keys;
    eng::RefPtr<PhotoListener> photos = eng::RefPtr<PhotoListener>::adopt(new PhotoListener());
    TestDressUp* dressUp = nullptr;

private:
    std::vector<std::string> m_searchPaths;
};

TEST_F(PBaseSnapshotTest, TheCameraShowsAShotWithTheIconAndWithoutTheButtons) {
    HXButton* camera = dressUp->getCameraButton();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getTag(), PBase::kCameraTag);
    EXPECT_EQ(camera->getPosition(), eng::Point(1343, 753));
    RZSnapshotLayer* preview = dressUp->getSnapshotLayer();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getZOrder(), PBase::kPreviewZOrder);
    // Both reference colours are read before the click, while the back button still shows and the
    // icon is not yet there. Read afterwards, they would have nothing to differ from.
    const eng::Color4B backOnScreen = pixelAt(65, 703);
    const eng::Color4B cornerOnScreen = pixelAt(1300, 60);

    dressUp->onButtonClick(camera);
    stepTime(0.5);
    dressUp->onButtonClick(camera);  // within 1 s of the first: dropped
    // Two clicks were sent half a second apart, so one hide and one sound show that the second did
    // nothing at all.
    EXPECT_EQ(photos->hides, 1);
    EXPECT_EQ(photos->others, 0);
    EXPECT_EQ(keys.timesPlayed("Common:0044"), 1);
    EXPECT_FALSE(camera->isVisible());
    EXPECT_FALSE(dressUp->getBackButton()->isVisible());
    ASSERT_NE(HXUtils::getLastScreenShotImage(), nullptr);
    EXPECT_FALSE(rendertest::colorNear(shotAt(65, 703), backOnScreen, 8)) << "no back button on the picture";
    // The point at x 200 has the same height but lies beside the button. A match within 8 means
    // the background shows where the button was, and not merely some other colour.
    EXPECT_TRUE(rendertest::colorNear(shotAt(65, 703), shotAt(200, 703), 8));
    EXPECT_FALSE(rendertest::colorNear(shotAt(1300, 60), cornerOnScreen, 8)) << "the icon in the bottom-right corner";
    // The second point lies 140 higher in the same column. The difference shows that the corner
    // was drawn over, and that the whole picture did not just change its colour.
    EXPECT_FALSE(rendertest::colorNear(shotAt(1300, 60), shotAt(1300, 200), 8));
    for (eng::Node* child : dressUp->getChildren()) EXPECT_NE(child->getZOrder(), 5000) << "the icon went after the shot";
}

TEST_F(PBaseSnapshotTest, TheBackKeyClosesThePreviewOnceAndTheNextOneReachesTheScene) {
    dressUp->onButtonClick(dressUp->getCameraButton());
    stepTime(1.5);
    // Forgets the Java calls made so far, so that the single interstitial counted below must come
    // from closing the preview.
    java.clear();
    EXPECT_TRUE(pressBackKey());
    EXPECT_TRUE(dressUp->getCameraButton()->isVisible());
    EXPECT_TRUE(dressUp->getBackButton()->isVisible());
    EXPECT_EQ(java.textsFor(HXAction::ShowChartboost).size(), 1u) << "an interstitial after the preview";
    stepTime(0.5);
    // The first press was used up by the preview. This one has to reach the scene, which shows in
    // the back button being switched off.
    EXPECT_TRUE(pressBackKey());
    EXPECT_FALSE(dressUp->getBackButton()->isEnabled()) << "the scene's own back handling";
}

TEST_F(PBaseSnapshotTest, TheCloseButtonEndsAsTheBackKeyDoesWithOnePop) {
    dressUp->onButtonClick(dressUp->getCameraButton());
    stepTime(1.5);
    RZSnapshotLayer* preview = dressUp->getSnapshotLayer();
    preview->hide(true);  // the close button: the preview hides itself and passes the click on
    stepFrames(1);
    EXPECT_TRUE(dressUp->getCameraButton()->isVisible());
    // One press must reach the scene. An entry left by the preview would swallow it, and a second
    // pop would have removed the scene's own entry; in both cases the back button would stay
    // enabled.
    EXPECT_TRUE(pressBackKey());
    EXPECT_FALSE(dressUp->getBackButton()->isEnabled()) << "the preview's entry went with one pop";
}

TEST_F(PBaseSnapshotTest, SharingSendsThePictureAndTheAlbumIsThrottled) {
    dressUp->onButtonClick(dressUp->getCameraButton());
    stepTime(1.5);
    // A plain node is enough here because the tag selects the action: 102 mails, 104 uploads, 110
    // saves to the album and 111 asks for a rating.
    eng::Node button;
    button.setTag(102);
    dressUp->onButtonClick(&button);
    ASSERT_EQ(java.textsFor(HXAction::SendEMail).size(), 1u);
    const std::string mail = java.textsFor(HXAction::SendEMail)[0];
    // rfind with position 0 can match just at the start, so a result of 0 means that the text
    // begins with this subject and body.
    EXPECT_EQ(mail.rfind("|Brewlynn!|Look at the best app for you!\n\nIt's the most fun Girls game.\n\n", 0), 0u) << mail;
    EXPECT_TRUE(HXUtils::endWith(mail, ("|" + m_dir.path() + "/screenshot.jpg").c_str())) << mail;

    button.setTag(104);
    dressUp->onButtonClick(&button);
    ASSERT_EQ(java.textsFor(HXAction::FacebookUploadPhoto).size(), 1u);
    EXPECT_EQ(java.textsFor(HXAction::FacebookUploadPhoto)[0].rfind("0000000000000000|", 0), 0u);

    button.setTag(110);
    dressUp->onButtonClick(&button);  // 1.5 s after the camera's accepted click
    EXPECT_TRUE(java.textsFor(HXAction::AlbumSavePicture).empty());
    // This brings the time since the camera click to 3.1 s, and the same album click now goes
    // through. The mail and upload clicks above were accepted at 1.5 s, so the longer wait
    // concerns the album.
    stepTime(1.6);
    dressUp->onButtonClick(&button);
    EXPECT_EQ(java.textsFor(HXAction::AlbumSavePicture).size(), 1u);

    button.setTag(111);
    // No time has passed since the accepted album click, yet the rating prompt still comes: it is
    // not held back by that click.
    dressUp->onButtonClick(&button);
    ASSERT_EQ(java.textsFor(HXAction::PromptForRating).size(), 1u);
    EXPECT_NE(java.textsFor(HXAction::PromptForRating)[0].find("market://details?id="), std::string::npos);
}

}  // namespace
}  // namespace shelltest
