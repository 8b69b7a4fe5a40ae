// The developer jump menu (see MiniGameMenuLayer.h), over the engine's text
// menus, the scene ids, the curtain and the intermediate scene.
#include "shell/devmenu/MiniGameMenuLayer.h"

#include <cstdio>

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/touch/TouchDispatcher.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/scene/Middle.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// Lets a developer jump to a scene from three text menus on a dark layer. Each entry carries its
// number as a tag, and onMenuItemClick() turns the tag into a scene name, looks up the id and
// stores it in the scene manager. It then slides the curtain in, and the curtain's callback
// replaces the running scene. The replacement itself carries no id, so the scene manager must be
// set before the slide starts.
constexpr float kEntrySpacing = 30;
}  // namespace

MiniGameMenuLayer* MiniGameMenuLayer::create() {
    auto* layer = new MiniGameMenuLayer();
    return eng::autoreleasedIfInit(layer, layer->init());
}

bool MiniGameMenuLayer::init() {
    if (!initWithColor({0, 0, 0, 196}, eng::Director::shared()->getWinSize().width,
                       eng::Director::shared()->getWinSize().height))
        return false;
    addMiniGameMenu();
    setTouchEnabled(true);
    return true;
}

void MiniGameMenuLayer::addMiniGameMenu() {
    const eng::Size win = eng::Director::shared()->getWinSize();
    // The tags must run on without a gap between the columns: 1 to 7 here and 8 to 15 on the
    // right, where "MakeUp" gets 15.
    eng::Menu* left = createMenu({"P001", "P002", "P003", "P004", "P005", "P006", "P007"}, 1);
    left->setPosition(win.width / 3, win.height / 2);
    addChild(left);
    eng::Menu* right = createMenu({"P008", "P009", "P010", "P011", "P012", "P013", "P014", "MakeUp"}, 8);
    right->setPosition(2 * win.width / 3, win.height / 2);
    addChild(right);
    eng::Menu* bottom = createMenu({"Back Game"}, kBackTag);
    bottom->setPosition(win.width / 2, win.height / 7);
    addChild(bottom);
}

eng::Menu* MiniGameMenuLayer::createMenu(const std::vector<std::string>& texts, int firstTag) {
    std::vector<eng::MenuItem*> items;
    for (const std::string& text : texts) {
        eng::MenuItem* item = eng::MenuItemLabel::create(eng::LabelTTF::create(text, "Arial", 30), this,
                                                         ENG_MENU(MiniGameMenuLayer::onMenuItemClick));
        // Tags follow the order of the texts, and the click handler goes by the tag and not by the
        // text. Inserting or moving an entry therefore changes where the ones after it lead.
        item->setTag(firstTag++);
        items.push_back(item);
    }
    eng::Menu* menu = eng::Menu::createWithItems(items);
    menu->alignItemsVerticallyWithPadding(kEntrySpacing);
    return menu;
}

void MiniGameMenuLayer::onMenuItemClick(eng::Ref* sender) {
    HXUtils::randomize();
    const auto* item = dynamic_cast<eng::Node*>(sender);
    // A sender that is not a node counts as the back entry and closes the menu.
    const int tag = item ? item->getTag() : kBackTag;
    // Only 1 to 15 stand for scenes; any other tag, such as the back entry's 100, removes the
    // overlay.
    if (tag < 1 || tag > 15) {
        removeMiniGameMenu();
        return;
    }
    char name[8];
    // Tag 8 gives "P008" and tag 15 gives "P015". Within the range checked above the name has four
    // characters, so it fits the buffer with its terminator.
    std::snprintf(name, sizeof name, "P%03d", tag);
    SceneManager* scenes = SceneManager::sharedSceneManager();
    const int id = scenes->getSceneIdFromName(name);
    // An unknown name leaves the menu open and the scene manager and play mode as they were.
    if (id == -1) return;
    scenes->setPreNowAndNextScene(-1, kRoomSceneId, id);
    GameManager::sharedGameManager()->m_playMode = PlayMode::kNone;
    LoadingPage* curtain = LoadingPage::create();
    if (!curtain) {
        // Without a curtain the scene is changed at once, so the choice still takes effect.
        onLoadingPageShowEnded();
        return;
    }
    // The callback and the starting place are both set before show(), which moves the curtain from
    // its current position.
    curtain->placeOffLeft();
    curtain->setOnShowed(this, ENG_CALLFUNC(MiniGameMenuLayer::onLoadingPageShowEnded));
    (getParent() ? getParent() : this)->addChild(curtain, LoadingPage::kZOrder);
    curtain->show();
}

void MiniGameMenuLayer::removeMiniGameMenu() { removeFromParentAndCleanup(true); }

void MiniGameMenuLayer::onLoadingPageShowEnded() { eng::Director::shared()->replaceScene(Middle::scene(false)); }

void MiniGameMenuLayer::registerWithTouchDispatcher() {
    // The last argument makes the layer swallow the touches it claims. The menus on it have to be
    // asked earlier, at a lower number, to receive their taps.
    eng::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Claims each touch offered to it, which together with the swallowing keeps it from the delegates
// asked later.
bool MiniGameMenuLayer::ccTouchBegan(eng::Touch*, eng::Event*) { return true; }
