// The native half of the toolkit's JNI round trip: the engine and the
// toolkit in one library, whose platform requests reach a real Java side and
// whose replies come back through the toolkit's bridge.
#include <jni.h>

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Scene.h"
#include "engine/platform/NativeEntry.h"
#include "engine/platform/jni/JniSupport.h"
#include "toolkit/utils/HXUtils.h"

namespace {

class EmptyApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director* director = eng::Director::shared();
        director->getOpenGLView()->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
        director->runWithScene(eng::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Writes down the replies the bridge hands it, a "tag|text" line each.
class Receiver : public eng::Ref {
public:
    void onReply(int tag, const char* value) { replies += std::to_string(tag) + "|" + value + "\n"; }
    std::string replies;
};

eng::RefPtr<Receiver>& receiver() {
    static auto* r = new eng::RefPtr<Receiver>(eng::RefPtr<Receiver>::adopt(new Receiver()));
    return *r;
}

const bool g_registered = [] {
    eng::NativeEntry::setApplicationFactory([] { return std::make_unique<EmptyApplication>(); });
    return true;
}();

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_hx_utils_ToolkitProbe_sendRequests(JNIEnv*, jclass) {
    HXUtils::showAds("unit", '5', -2, -1, 0, 0, HXAlignmentViewport, eng::Size(0, 0));
    HXUtils::facebookUploadPhoto("/tmp/s.jpg", nullptr, "1234567890123456");
    HXUtils::showMessageYesNo("Quit?", 5, receiver().get(), HX_ACTION_CALLBACK(Receiver::onReply));
}

JNIEXPORT jstring JNICALL Java_hx_utils_ToolkitProbe_adsSize(JNIEnv* env, jclass) {
    const eng::Size size = HXUtils::getAdsSize('5');
    return eng::jni::newString(env, std::to_string(static_cast<int>(size.width)) + "x" +
                                        std::to_string(static_cast<int>(size.height)));
}

JNIEXPORT jstring JNICALL Java_hx_utils_ToolkitProbe_takeReplies(JNIEnv* env, jclass) {
    return eng::jni::newString(env, std::exchange(receiver()->replies, {}));
}

}  // extern "C"
