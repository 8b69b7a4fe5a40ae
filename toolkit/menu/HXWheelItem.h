#pragma once

#include "engine/base/Ref.h"

class HXBase;
class HXLayer;

// One item of a wheel menu: the holder layer that turns with the wheel and
// the touchable content on it, normally placed away from the holder's
// centre. Neither is retained (the holder is the wheel's child, the content
// the holder's).
class HXWheelItem : public eng::Ref {
public:
    static HXWheelItem* create(HXLayer* layer, HXBase* content);

    HXLayer* getLayer() const { return m_layer; }
    HXBase* getContent() const { return m_content; }

private:
    HXWheelItem(HXLayer* layer, HXBase* content) : m_layer(layer), m_content(content) {}

    HXLayer* m_layer;
    HXBase* m_content;
};
