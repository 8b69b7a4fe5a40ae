#pragma once

#include "engine/base/Geometry.h"

namespace eng {

struct BoneData;

// A bone of a skeleton instance: its local pose, which animations write, and
// the skeleton-space transform worked out from it and the parent's.
class Bone {
public:
    Bone(const BoneData& data, const Bone* parent);

    const BoneData& getData() const { return *m_data; }
    const Bone* getParent() const { return m_parent; }

    // The local pose, relative to the parent; rotation in degrees,
    // counter-clockwise.
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;

    void setToSetupPose();
    // The parent must be up to date first (the skeleton goes parents first).
    void updateWorldTransform();

    // Skeleton space: x' = a x + c y + worldX, y' = b x + d y + worldY.
    const AffineTransform& getWorldTransform() const { return m_world; }
    float getWorldX() const { return m_world.tx; }
    float getWorldY() const { return m_world.ty; }
    // Degrees, counter-clockwise, of the bone's x axis in skeleton space.
    float getWorldRotation() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    Point localToWorld(const Point& local) const { return m_world.apply(local); }

private:
    const BoneData* m_data;
    const Bone* m_parent;
    AffineTransform m_world;
};

}  // namespace eng
