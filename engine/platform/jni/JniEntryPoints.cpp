// The native methods the Java side calls, and the library-load hook. The
// application's renderer class "hx/utils/HXRenderer" declares the entries
// as static native methods:
//   nativeInit(int width, int height), nativeOnSurfaceChanged(int, int),
//   nativeRender(), nativeTouchesBegin(int id, float x, float y),
//   nativeTouchesEnd(int id, float x, float y),
//   nativeTouchesMove(int[] ids, float[] xs, float[] ys),
//   nativeTouchesCancel(int[] ids, float[] xs, float[] ys),
//   nativeKeyDown(int keyCode) returning boolean, nativeOnPause(), nativeOnResume().
// "hx/utils/HXUtils" declares the reply entry: static native cppcallback(int tag, String value, int action).
#include <jni.h>

#include <vector>

#include "engine/platform/JavaSide.h"
#include "engine/platform/NativeEntry.h"
#include "engine/platform/jni/JniJavaSide.h"
#include "engine/platform/jni/JniSupport.h"

namespace {

// Android's key codes.
constexpr jint kKeycodeBack = 4;
constexpr jint kKeycodeMenu = 82;

struct Fingers {
    std::vector<int> ids;
    std::vector<float> xs, ys;
};

Fingers readFingers(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    Fingers f;
    if (!ids || !xs || !ys) return f;
    jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < count) count = env->GetArrayLength(xs);
    if (env->GetArrayLength(ys) < count) count = env->GetArrayLength(ys);
    f.ids.resize(static_cast<size_t>(count));
    f.xs.resize(static_cast<size_t>(count));
    f.ys.resize(static_cast<size_t>(count));
    static_assert(sizeof(jint) == sizeof(int) && sizeof(jfloat) == sizeof(float));
    env->GetIntArrayRegion(ids, 0, count, reinterpret_cast<jint*>(f.ids.data()));
    env->GetFloatArrayRegion(xs, 0, count, f.xs.data());
    env->GetFloatArrayRegion(ys, 0, count, f.ys.data());
    return f;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    eng::jni::setJavaVM(vm);
    // Found now, while the application's class loader is the one in charge.
    eng::jni::cacheClass(eng::JniJavaSide::kClassPath);
    eng::JavaSide::setCurrent(&eng::JniJavaSide::shared());
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_hx_utils_HXUtils_cppcallback(JNIEnv* env, jclass, jint tag, jstring value, jint action) {
    eng::JavaSide::cppcallback(tag, eng::jni::toString(env, value), action);
}

JNIEXPORT void JNICALL Java_hx_utils_HXRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    eng::NativeEntry::surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_hx_utils_HXRenderer_nativeOnSurfaceChanged(JNIEnv*, jobject, jint width, jint height) {
    eng::NativeEntry::surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_hx_utils_HXRenderer_nativeRender(JNIEnv*, jobject) { eng::NativeEntry::frame(); }

JNIEXPORT void JNICALL Java_hx_utils_HXRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    const int ids[] = {id};
    eng::NativeEntry::touchesBegin(1, ids, &x, &y);
}

JNIEXPORT void JNICALL Java_hx_utils_HXRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    const int ids[] = {id};
    eng::NativeEntry::touchesEnd(1, ids, &x, &y);
}

JNIEXPORT void JNICALL Java_hx_utils_HXRenderer_nativeTouchesMove(JNIEnv* env, jobject, jintArray ids, jfloatArray xs,
                                                                   jfloatArray ys) {
    const Fingers f = readFingers(env, ids, xs, ys);
    eng::NativeEntry::touchesMove(static_cast<int>(f.ids.size()), f.ids.data(), f.xs.data(), f.ys.data());
}

JNIEXPORT void JNICALL Java_hx_utils_HXRenderer_nativeTouchesCancel(JNIEnv* env, jobject, jintArray ids,
                                                                     jfloatArray xs, jfloatArray ys) {
    const Fingers f = readFingers(env, ids, xs, ys);
    eng::NativeEntry::touchesCancel(static_cast<int>(f.ids.size()), f.ids.data(), f.xs.data(), f.ys.data());
}

JNIEXPORT jboolean JNICALL Java_hx_utils_HXRenderer_nativeKeyDown(JNIEnv*, jobject, jint keyCode) {
    bool taken = false;
    if (keyCode == kKeycodeBack) taken = eng::NativeEntry::keyBack();
    if (keyCode == kKeycodeMenu) taken = eng::NativeEntry::keyMenu();
    return taken ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_hx_utils_HXRenderer_nativeOnPause(JNIEnv*, jobject) { eng::NativeEntry::pause(); }

JNIEXPORT void JNICALL Java_hx_utils_HXRenderer_nativeOnResume(JNIEnv*, jobject) { eng::NativeEntry::resume(); }

}  // extern "C"
