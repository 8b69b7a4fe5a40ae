/*
 * Makes wheel items that pair a holder layer with its content, handed out autoreleased.
 */
#include "toolkit/menu/HXWheelItem.h"

HXWheelItem* HXWheelItem::create(HXLayer* layer, HXBase* content) {
    return eng::autoreleased(new HXWheelItem(layer, content));
}
