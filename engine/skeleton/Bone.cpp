/*
 * Combines a bone's local pose with its parent's world matrix. Animations change the local fields,
 * and updateWorldTransform then rebuilds the matrix that the world getters read, so those getters
 * show the pose as of the last update.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

// Only the local pose is set here; the world transform waits for updateWorldTransform.
Bone::Bone(const BoneData& data, const Bone* parent) : m_data(&data), m_parent(parent) { setToSetupPose(); }

void Bone::setToSetupPose() {
    x = m_data->x;
    y = m_data->y;
    rotation = m_data->rotation;
    scaleX = m_data->scaleX;
    scaleY = m_data->scaleY;
}

void Bone::updateWorldTransform() {
    const float radians = degreesToRadians(rotation);
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    if (!m_parent) {
        m_world = {cosR * scaleX, sinR * scaleX, -sinR * scaleY, cosR * scaleY, x, y};
        return;
    }
    const AffineTransform& p = m_parent->m_world;
    // The position goes through the parent's whole transform, even when rotation or scale is not
    // inherited.
    const Point origin = p.apply({x, y});
    if (m_data->inheritRotation && m_data->inheritScale) {
        // Local rotation and scale, then the parent's whole transform.
        const AffineTransform local{cosR * scaleX, sinR * scaleX, -sinR * scaleY, cosR * scaleY, 0, 0};
        // The parent's translation is left out because origin already contains it.
        m_world = local.concat({p.a, p.b, p.c, p.d, 0, 0});
    } else {
        // Take the parent's rotation and scale apart and keep what is inherited.
        float worldRotation = radians;
        float sx = scaleX, sy = scaleY;
        if (m_data->inheritRotation) worldRotation += std::atan2(p.b, p.a);
        if (m_data->inheritScale) {
            const float parentScaleX = std::sqrt(p.a * p.a + p.b * p.b);
            // Determinant over x scale keeps the sign of a mirrored parent: a = 2, d = -3, b = c =
            // 0 gives -6 / 2 = -3. A zero x scale yields 0 instead of a division by zero.
            const float parentScaleY = parentScaleX > 0 ? (p.a * p.d - p.b * p.c) / parentScaleX : 0;
            sx *= parentScaleX;
            sy *= parentScaleY;
        }
        const float cosW = std::cos(worldRotation), sinW = std::sin(worldRotation);
        m_world = {cosW * sx, sinW * sx, -sinW * sy, cosW * sy, 0, 0};
    }
    m_world.tx = origin.x;
    m_world.ty = origin.y;
}

// A negative x scale turns the x axis round, so it shows up here as a half turn.
float Bone::getWorldRotation() const { return radiansToDegrees(std::atan2(m_world.b, m_world.a)); }

float Bone::getWorldScaleX() const { return std::sqrt(m_world.a * m_world.a + m_world.b * m_world.b); }

// A length, so a mirrored axis still reads as positive.
float Bone::getWorldScaleY() const { return std::sqrt(m_world.c * m_world.c + m_world.d * m_world.d); }

}  // namespace eng
