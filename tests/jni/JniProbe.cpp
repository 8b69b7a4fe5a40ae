// The native half of the JNI round trip: the engine, a small application for
// the entry points to launch, and the natives of hx.utils.NativeProbe.
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Scene.h"
#include "engine/platform/FrameThreadQueue.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/NativeEntry.h"
#include "engine/platform/jni/JniSupport.h"
#include "tests/support/InputProbeLayer.h"

namespace {

std::mutex g_mutex;
std::string g_replies;
std::string g_events;

void addEvent(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_events += line + "\n";
}

std::string take(std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(text, {});
}

class ProbeApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        addEvent("launch");
        eng::Director* director = eng::Director::shared();
        director->getOpenGLView()->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(testsupport::InputProbeLayer::create(addEvent));
        director->runWithScene(scene);
        director->mainLoop();  // the scene enters
        return true;
    }
    void applicationDidEnterBackground() override { addEvent("background"); }
    void applicationWillEnterForeground() override { addEvent("foreground"); }
};

// Set up when the virtual machine loads the library, before JNI_OnLoad.
const bool g_registered = [] {
    eng::NativeEntry::setApplicationFactory([] { return std::make_unique<ProbeApplication>(); });
    eng::JavaSide::setReplyHandler([](int tag, const std::string& text, int action) {
        const char* thread = eng::FrameThreadQueue::shared().isFrameThread() ? "frame" : "other";
        std::lock_guard<std::mutex> lock(g_mutex);
        g_replies += std::to_string(tag) + "|" + text + "|" + std::to_string(action) + "|" + thread + "\n";
    });
    return true;
}();

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_hx_utils_NativeProbe_sendVoid(JNIEnv* env, jclass, jint action, jstring text) {
    eng::JavaSide::current().cpp_actionvoid(action, eng::jni::toString(env, text));
}

JNIEXPORT void JNICALL Java_hx_utils_NativeProbe_sendVoidFromNativeThread(JNIEnv* env, jclass, jint action,
                                                                          jstring text) {
    const std::string argument = eng::jni::toString(env, text);
    std::thread([&] { eng::JavaSide::current().cpp_actionvoid(action, argument); }).join();
}

JNIEXPORT void JNICALL Java_hx_utils_NativeProbe_sendCallback(JNIEnv* env, jclass, jint action, jint tag,
                                                              jstring text) {
    eng::JavaSide::current().cpp_actionvoid_callback(action, tag, eng::jni::toString(env, text));
}

JNIEXPORT jstring JNICALL Java_hx_utils_NativeProbe_ask(JNIEnv* env, jclass, jint action, jstring text) {
    return eng::jni::newString(env, eng::JavaSide::current().cpp_action_retstring(action, eng::jni::toString(env, text)));
}

JNIEXPORT jstring JNICALL Java_hx_utils_NativeProbe_takeReplies(JNIEnv* env, jclass) {
    return eng::jni::newString(env, take(g_replies));
}

JNIEXPORT jstring JNICALL Java_hx_utils_NativeProbe_takeEvents(JNIEnv* env, jclass) {
    return eng::jni::newString(env, take(g_events));
}

}  // extern "C"
