#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/TestSupport.h"
#include "tests/toolkit/support/HXTouchTest.h"

namespace hxtest {

// The touch fixture with a folder of images that the file utilities search
// first. Each image gets its own size, so a sprite's content size tells
// which file it shows.
class HXImageTest : public HXTouchTest {
protected:
    void SetUp() override {
        HXTouchTest::SetUp();
        m_savedPaths = eng::FileUtils::shared().getSearchPaths();
        std::vector<std::string> paths{m_dir.path()};
        paths.insert(paths.end(), m_savedPaths.begin(), m_savedPaths.end());
        eng::FileUtils::shared().setSearchPaths(paths);
        image(kPlaceholder, 1, 1);
    }
    void TearDown() override {
        HXTouchTest::TearDown();
        eng::TextureCache::shared()->waitForAsyncDecodes();
        eng::TextureCache::shared()->removeAllTextures();
        eng::SpriteFrameCache::shared().removeSpriteFrames();
        eng::FileUtils::shared().setSearchPaths(m_savedPaths);
    }

    // A plain white PNG of the size, under the image folder.
    void image(const std::string& name, int width, int height) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
        auto picture = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        picture->initWithRawData(rgba.data(), width, height);
        const size_t slash = name.rfind('/');
        if (slash != std::string::npos) eng::FileUtils::createDirectory(m_dir.file(name.substr(0, slash)));
        ASSERT_TRUE(picture->saveToFile(m_dir.file(name))) << name;
    }

    // The cached texture of an image file.
    static eng::Texture2D* texture(const std::string& name) { return eng::TextureCache::shared()->addImage(name); }
    static bool shows(const eng::Sprite* sprite, const std::string& name) {
        return sprite->getTexture() && sprite->getTexture() == texture(name);
    }
    static void finishBackgroundLoads() {
        eng::TextureCache::shared()->waitForAsyncDecodes();
        stepFrames(1, 0);
    }

    static constexpr const char* kPlaceholder = "base/none.png";
    testsupport::TempDir m_dir;

private:
    std::vector<std::string> m_savedPaths;
};

}  // namespace hxtest
