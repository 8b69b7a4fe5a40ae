#pragma once

#include <android/asset_manager.h>
#include <jni.h>

#include <memory>

#include "engine/platform/AssetSource.h"

namespace eng {

// The files packed in the application's package, read through the Android
// asset manager that the Java side hands over. Names are relative to the
// package's assets folder. The asset manager may be used from any thread.
class AndroidAssets : public AssetSource {
public:
    // Null when `assetManager` is not an android.content.res.AssetManager.
    static std::shared_ptr<AndroidAssets> fromJava(JNIEnv* env, jobject assetManager);
    ~AndroidAssets() override;

    bool isFile(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path) const override;

private:
    AndroidAssets(jobject javaManager, AAssetManager* manager) : m_javaManager(javaManager), m_manager(manager) {}

    // The Java object is kept: the native manager lives as long as it does.
    jobject m_javaManager;
    AAssetManager* m_manager;
};

}  // namespace eng
