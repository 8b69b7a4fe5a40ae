#pragma once

#include <cstdint>
#include <string>

#include "RZFramework/RZLibrary/RZNodeTags.h"
#include "engine/base/Selectors.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class Menu;
class MenuItem;
class Touch;
}  // namespace eng
class HXSprite;

// The layer of a screen's tool buttons: engine menu items or touchable
// sprites with numeric tags, every click of which reaches one callback of
// the owner with the item. The item tagged 3102 is the music switch, which
// the tool bar flips (both mute switches of HXUtils) and redraws before the
// owner hears of the click; the item tagged 3103 is the back item, which the
// platform's back key clicks. The tool bar takes the key pad for itself; the
// menu key asks the platform to quit.
class RZToolbar : public HXLayer {
public:
    static constexpr const char* kDefaultMusicOnFile = "button/music_def_on.png";
    static constexpr const char* kDefaultMusicOffFile = "button/music_def_off.png";
    // Menu-key presses closer together than this count once.
    static constexpr int64_t kMenuKeyIntervalMs = 999;

    // The callback receives the clicked item; a null target means none.
    static RZToolbar* create(eng::Ref* target, eng::SelMenuHandler selector);
    static RZToolbar* toolbar(eng::Ref* target, eng::SelMenuHandler selector);
    virtual bool init(eng::Ref* target, eng::SelMenuHandler selector);

    // An image menu item in the tool bar's menu; null (with a log line) when
    // the normal image cannot be loaded.
    eng::MenuItem* addMenuItem(const char* normalImage, const char* selectedImage, float x, float y, int tag,
                               float scale, const char* disabledImage, int zOrder);
    static eng::MenuItem* createMenuItem(const char* normalImage, const char* selectedImage, float x, float y,
                                         int tag, float scale, const char* disabledImage, eng::Ref* target,
                                         eng::SelMenuHandler selector);
    // A touchable sprite item on the tool bar itself, swallowing its touches
    // at the priority; null (with a log line) when the image cannot be loaded.
    HXSprite* addSpriteMenuItem(const char* image, float x, float y, int tag, float scale, const char* selectedSuffix,
                                const char* selectedFile, int zOrder, int touchPriority);
    // A menu item of the tag, else a sprite item of the tag, else null.
    eng::Node* getItemByTag(int tag) const;
    eng::Menu* getMenu() const { return m_menu; }

    // The music switch's images while music plays and while it is muted
    // (empty: the defaults); they show at the next redraw.
    void setMusicButtonFile(const char* onImage, const char* offImage);
    // Redraws the music switch for the stored mute state.
    void musicButtonStatus();
    void resetMusicButtonStatus() { musicButtonStatus(); }

    // Every item's click: the music switch first flips the switches.
    virtual void onMenuClick(eng::Ref* sender);
    void onSpriteMenuClick(eng::Node* node, eng::Touch* touch);

    void onEnter() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // The time of the last menu-key press that was passed on, for every tool bar.
    static int64_t s_keyMenuClickedTime;

protected:
    RZToolbar() = default;

private:
    eng::Menu* m_menu = nullptr;  // a child
    eng::WeakRef<eng::Ref> m_target;
    eng::SelMenuHandler m_selector = nullptr;
    std::string m_musicOnFile;
    std::string m_musicOffFile;
};
