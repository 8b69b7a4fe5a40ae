#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/Vertex.h"

namespace eng {

class Sprite;

// Shows part of a sprite by a percentage: a radial sweep clockwise from
// twelve o'clock around the midpoint, or a bar growing from the midpoint
// along the axes the change rate names (a rate of 0 keeps that axis whole).
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }
    // In the sprite's unit square, (0, 0) bottom-left.
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate) { m_barChangeRate = rate; }
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    // Radial timers sweep counter-clockwise when set.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    ProgressTimer() = default;
    // A vertex at a point of the sprite's unit square.
    V3F_C4B_T2F vertexAt(const Point& unit, const V3F_C4B_T2F_Quad& quad) const;
    void buildBar(const V3F_C4B_T2F_Quad& quad);
    void buildRadial(const V3F_C4B_T2F_Quad& quad);

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    float m_percentage = 0;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1, 1};
    bool m_reverse = false;
    std::vector<V3F_C4B_T2F> m_vertices;
    std::vector<uint16_t> m_indices;
};

}  // namespace eng
