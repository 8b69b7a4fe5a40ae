// The phone's own native entry, beside the engine's (engine/platform/jni).
// The Java side calls it once, before nativeInit, from its renderer class
// "hx/utils/HXRenderer":
//   static native void nativeSetResources(android.content.res.AssetManager assets, String writableFolder)
// with context.getAssets() and context.getFilesDir().getPath(): from then on
// the game's files come from the package and its saved state goes to the
// application's own folder.
#include <jni.h>

#include "engine/android/AndroidAssets.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/jni/JniSupport.h"

extern "C" JNIEXPORT void JNICALL Java_hx_utils_HXRenderer_nativeSetResources(JNIEnv* env, jclass, jobject assets,
                                                                               jstring writableFolder) {
    eng::FileUtils& files = eng::FileUtils::shared();
    std::shared_ptr<eng::AndroidAssets> source = eng::AndroidAssets::fromJava(env, assets);
    if (!source) eng::logPrint(eng::LogPriority::Error, "engine", "nativeSetResources: no asset manager");
    files.setAssetSource(std::move(source));
    files.setResourceRoot("");
    files.setWritablePath(eng::jni::toString(env, writableFolder));
}
