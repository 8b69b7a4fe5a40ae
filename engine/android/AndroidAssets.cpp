/*
 * Opens a packaged file by name for each query through the native manager behind a Java
 * AssetManager. A global reference, taken in fromJava and dropped in the destructor, keeps that
 * manager valid between the two.
 */
#include "engine/android/AndroidAssets.h"

#include <android/asset_manager_jni.h>

#include "engine/platform/jni/JniSupport.h"

namespace eng {

std::shared_ptr<AndroidAssets> AndroidAssets::fromJava(JNIEnv* env, jobject assetManager) {
    if (!env || !assetManager) return nullptr;
    AAssetManager* manager = AAssetManager_fromJava(env, assetManager);
    if (!manager) return nullptr;
    // A jobject argument is normally a local reference that ends with the native call, so the
    // object holds a global one.
    return std::shared_ptr<AndroidAssets>(new AndroidAssets(env->NewGlobalRef(assetManager), manager));
}

AndroidAssets::~AndroidAssets() {
    if (JNIEnv* env = jni::getEnv()) env->DeleteGlobalRef(m_javaManager);
}

bool AndroidAssets::isFile(const std::string& path) const {
    AAsset* asset = AAssetManager_open(m_manager, path.c_str(), AASSET_MODE_UNKNOWN);
    if (!asset) return false;
    AAsset_close(asset);
    return true;
}

std::optional<std::string> AndroidAssets::read(const std::string& path) const {
    AAsset* asset = AAssetManager_open(m_manager, path.c_str(), AASSET_MODE_BUFFER);
    if (!asset) return std::nullopt;
    std::string data(static_cast<size_t>(AAsset_getLength64(asset)), '\0');
    size_t done = 0;
    // One read may give fewer bytes than asked for. If it stops early, the size check below
    // returns nullopt instead of a truncated file, while an empty file skips the loop and gives an
    // empty string.
    while (done < data.size()) {
        const int n = AAsset_read(asset, data.data() + done, data.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    AAsset_close(asset);
    if (done != data.size()) return std::nullopt;
    return data;
}

}  // namespace eng
