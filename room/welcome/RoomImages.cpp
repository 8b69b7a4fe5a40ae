// The room's stand-ins for missing pictures, over the toolkit's image node.
#include "room/welcome/RoomImages.h"

#include "engine/base/Log.h"
#include "toolkit/touch/HXButton.h"

namespace {

template <class T>
T* createOrPlaceholder(const std::string& file, const eng::Size& standInSize) {
    if (T* made = T::create(file)) return made;
    eng::logPrint(eng::LogPriority::Error, "Welcome", "no image %s: a placeholder shows", file.c_str());
    T* standIn = T::create();
    // It gets the file name as well as the size, since the node holds no picture to take either
    // from.
    standIn->showMissingImage(file, standInSize);
    return standIn;
}

}  // namespace

HXSprite* createSpriteOrPlaceholder(const std::string& file, const eng::Size& standInSize) {
    return createOrPlaceholder<HXSprite>(file, standInSize);
}

HXButton* createButtonOrPlaceholder(const std::string& file, const eng::Size& standInSize) {
    return createOrPlaceholder<HXButton>(file, standInSize);
}
