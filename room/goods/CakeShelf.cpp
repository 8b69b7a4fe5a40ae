// The cake racks over the game state (design, filled racks, served count)
// and the decoration picture table.
#include "room/goods/CakeShelf.h"

#include "config/ConfigDataTemplate.h"
#include "config/DecorationTemplate.h"
#include "engine/base/Log.h"
#include "shell/common/Common.h"
#include "shell/state/GameManager.h"
#include "toolkit/utils/HXUtils.h"

CakeShelf* CakeShelf::create(const std::string& file, int rackNo) {
    return makeAutoreleased<CakeShelf>([&](CakeShelf* rack) {
        if (!rack->initWithFile(file)) return false;
        rack->initEvent(rackNo);
        return true;
    });
}

std::string CakeShelf::activityKeyForDraw(int draw, int pick) {
    return draw > 49 ? HXUtils::stringAddInt("P", pick + 6, 3) : "P005";
}

void CakeShelf::initEvent(int rackNo) {
    initBase();
    m_rackNo = rackNo;
    // Seeded with the time in seconds: racks built within one second draw alike.
    HXUtils::randomize();
    const int draw = HXUtils::randomInt(100);
    m_minGameKey = activityKeyForDraw(draw, draw > 49 ? HXUtils::randomInt(6) : 0);
    m_goodsKey = HXUtils::stringAddInt("cakeRack", rackNo, 2);
    setGoodsSelfAndNowColor(getColor());
    setCustomizeTouchRect({30, 0, 220, 370}, true);
}

eng::RefPtr<eng::Node>& CakeShelf::cakeHold() const {
    GameManager* game = GameManager::sharedGameManager();
    return m_rackNo == 1 ? game->m_shelfCake1 : game->m_shelfCake2;
}

void CakeShelf::initSaveCakeShelf() {
    const std::string design = GameManager::sharedGameManager()->getCakeRack(m_rackNo);
    if (const DecorationTemplate* record = ConfigDataTemplate<DecorationTemplate>::find(design + ":first")) {
        loadSpriteTexture(record->folder + record->fileName, false);
    } else {
        eng::logPrint(eng::LogPriority::Error, "CakeShelf", "no picture for rack design \"%s\"", design.c_str());
    }
    eng::Node* cake = cakeHold().get();
    eng::Node* parent = getParent();
    if (!cake || !parent) return;
    setVisible(false);
    // A filled rack still standing in an earlier room moves here.
    if (cake->getParent()) cake->removeFromParentAndCleanup(false);
    cake->setPosition(getPosition());
    parent->addChild(cake, getZOrder());
}

void CakeShelf::onClickGoodsItem(eng::Node*, eng::Touch*) {
    if (m_minGameKey.empty()) return;
    Common::playSoundWithOne("Brewlynn:0013");
    leadIntoActivity([this] { GameManager::sharedGameManager()->intoClickCakeShelf(m_rackNo); });
}

void CakeShelf::modelCleanClothNotification(eng::Ref*) {
    if (GameManager::sharedGameManager()->m_servedGuestCount % 6 != 0 || isVisible()) return;
    // Taken from the game state: released when this call ends, whatever
    // became of it.
    const eng::RefPtr<eng::Node> cake = std::move(cakeHold());
    if (!cake) return;
    if (cake->getParent()) cake->removeFromParent();
    setVisible(true);
}
