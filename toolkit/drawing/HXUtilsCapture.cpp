// Screen capture: the one last screenshot of the process, taken from a node
// drawn off screen, a render texture or an image file, handed out as a
// texture and saved as a file for sharing or the photo album. Built on the
// engine's capture of a node, which draws the node where it stands.
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "toolkit/drawing/HXGraphics.h"
#include "toolkit/utils/HXUtils.h"

// True only while captureScreen has the engine draw the node; captures from a render texture or a
// file leave it false.
bool HXUtils::s_isCaptureScreen = false;

namespace {

constexpr const char* kTag = "HXUtils";
constexpr const char* kScreenShotKey = "_K_HX_SC";

// At most one of the two is set.
eng::RefPtr<eng::Image>& lastImage() {
    // Allocated once and never deleted, so no destructor of it runs at exit.
    static auto* image = new eng::RefPtr<eng::Image>();
    return *image;
}
std::string& lastFile() {
    static auto* file = new std::string();
    return *file;
}

// Takes over the caller's reference to the image and makes it the last screenshot. The release
// comes first, so that the fixed key is free for the new texture. A null image therefore still
// drops the previous screenshot.
eng::Texture2D* keep(eng::Image* image) {
    HXUtils::releaseLastScreenShot();
    if (!image) return nullptr;
    lastImage() = eng::RefPtr<eng::Image>::adopt(image);
    return eng::TextureCache::shared()->addImage(image, kScreenShotKey);
}

bool isPng(const std::string& file) { return HXUtils::endWith(file, ".png"); }

const char* extension(bool jpeg) { return jpeg ? ".jpg" : ".png"; }

}  // namespace

eng::Texture2D* HXUtils::captureScreen(eng::Node* node, const eng::Rect& area, bool toScreenPixels) {
    eng::Director* director = eng::Director::shared();
    // A width of 0 alone selects the visible area, whatever the height; the overload without an
    // area passes an empty rectangle to get this.
    const eng::Rect r = area.size.width == 0 ? eng::Rect(director->getVisibleOrigin(), director->getVisibleSize()) : area;
    const eng::GLView* view = director->getOpenGLView();
    const float sx = toScreenPixels ? view->getScaleX() : 1, sy = toScreenPixels ? view->getScaleY() : 1;
    s_isCaptureScreen = true;
    eng::Image* image = eng::newImageOfNode(node, r, sx, sy);
    s_isCaptureScreen = false;
    if (!image) eng::logPrint(eng::LogPriority::Error, kTag, "%s: %s", "captureScreen", "nothing could be drawn");
    return keep(image);
}

eng::Texture2D* HXUtils::captureScreen(eng::Node* node, bool toScreenPixels) {
    return captureScreen(node, eng::Rect(), toScreenPixels);
}

// The new image goes through keep like a node capture. A null render yields null and releases the
// last screenshot.
eng::Texture2D* HXUtils::captureScreenFromRender(eng::RenderTexture* render) {
    return keep(render ? render->newImage(true) : nullptr);
}

// No image is kept here, only the name, and only once the texture has loaded. Releasing first also
// drops the cached texture when the same file is given again.
eng::Texture2D* HXUtils::captureScreenFromFile(const char* file) {
    releaseLastScreenShot();
    if (!file) return nullptr;
    eng::Texture2D* texture = eng::TextureCache::shared()->addImage(file);
    if (texture) lastFile() = file;
    return texture;
}

eng::Texture2D* HXUtils::getLastScreenShotTexture() {
    if (lastImage()) return eng::TextureCache::shared()->textureForKey(kScreenShotKey);
    if (!lastFile().empty()) return eng::TextureCache::shared()->addImage(lastFile());
    return nullptr;
}

// Borrowed: the reference stays here, and the next capture or release gives it up. Null after a
// capture from a file, which has no kept image.
eng::Image* HXUtils::getLastScreenShotImage() { return lastImage().get(); }

void HXUtils::releaseLastScreenShot() {
    lastImage() = nullptr;
    eng::TextureCache::shared()->removeTextureForKey(kScreenShotKey);
    if (!lastFile().empty()) {
        // The name is the cache key, so the texture goes before the name is cleared.
        eng::TextureCache::shared()->removeTextureForKey(lastFile());
        lastFile().clear();
    }
}

// Prefers the kept image and falls back on the remembered file; false when there is neither, or
// when writing fails.
bool HXUtils::saveLastScreenShot(const char* path, bool jpeg, bool unblend) {
    if (!path || !*path) return false;
    if (eng::Image* image = lastImage().get()) {
        if (!unblend) return image->saveToFile(path, jpeg);
        // The kept image stays premultiplied for its texture.
        eng::RefPtr<eng::Image> copy = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        copy->initWithRawData(image->getData(), image->getWidth(), image->getHeight(), true);
        HXGraphics::unblendAlpha(copy.get());
        // The colours are now straight, so the flag has to change before saving. At alpha 128, a
        // premultiplied red of 64 has become about 127.
        copy->setPremultipliedAlpha(false);
        return copy->saveToFile(path, jpeg);
    }
    if (lastFile().empty()) return false;
    // Only a PNG wanted as JPEG is decoded and written anew. Any other file is copied as it is,
    // and unblend plays no part for files.
    if (jpeg && isPng(lastFile())) {
        eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        return image->initWithImageFile(lastFile()) && image->saveToFile(path, true);
    }
    return copyFile(eng::FileUtils::shared().fullPathForFilename(lastFile()).c_str(), path);
}

// The name is fixed, so each save replaces the last one of the same format. The result is the path
// written, or an empty string on failure.
std::string HXUtils::saveLastScreenShot(bool jpeg, bool unblend) {
    const std::string folder = getTemporaryFolderPath();
    if (folder.empty()) return {};
    const std::string path = folder + "screenshot" + extension(jpeg);
    return saveLastScreenShot(path.c_str(), jpeg, unblend) ? path : std::string();
}

// The prefix serves twice, in choosing the folder and at the head of the file name; null adds
// nothing to the name.
void HXUtils::saveLastScreenShotToSystemAlbum(const char* prefix, bool jpeg, bool unblend) {
    const std::string folder = getAlbumFolderPath(prefix);
    if (folder.empty()) return;
    const std::string path = folder + (prefix ? prefix : "") + getSystemYMDHMS() + extension(jpeg);
    if (!saveLastScreenShot(path.c_str(), jpeg, unblend)) {
        eng::logPrint(eng::LogPriority::Warn, kTag, "%s: %s %s", "saveLastScreenShotToSystemAlbum", "cannot save",
                      path.c_str());
        return;
    }
    // Announced only after the file has been written, since the receiver gets nothing but its
    // path.
    callaction_void(HXAction::AlbumSavePicture, path.c_str());
    callaction_void(HXAction::AlbumRefresh, "");
}
