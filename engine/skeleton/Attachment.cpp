/*
 * Turns attachment shapes into skeleton-space vertices in two stages. A region attachment works
 * out its four corners in bone space once, in updateOffset, and each computeWorldVertices call
 * only runs them through the bone's current world transform. A bounding box has its vertices in
 * bone space already, so it needs just the second stage.
 */
#include "engine/skeleton/Attachment.h"

#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAtlas.h"

namespace eng {

RegionAttachment::RegionAttachment(std::string name, std::string path, const AtlasRegion* region)
    : Attachment(std::move(name), Type::Region), m_path(std::move(path)), m_region(region) {
    // Without a region the size, corners and texture coordinates stay zero.
    if (!region) return;
    width = static_cast<float>(region->originalWidth);
    height = static_cast<float>(region->originalHeight);
    const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
    // v grows downward in the page. A turned region was stored a quarter
    // turn counter-clockwise: the image's top runs down its left side.
    const float plain[8] = {u, v2, u, v, u2, v, u2, v2};
    // In Corner order: the image's bottom left reads (u2, v2), the page rectangle's bottom right,
    // and its top left reads (u, v2).
    const float turned[8] = {u2, v2, u, v2, u, v, u2, v};
    const float* source = region->rotate ? turned : plain;
    for (int i = 0; i < 8; ++i) m_uvs[i] = source[i];
    updateOffset();
}

void RegionAttachment::updateOffset() {
    // The packed part of the image, placed inside the original size and
    // stretched with it to the attachment's size.
    float packedW = width, packedH = height, offX = 0, offY = 0;
    float stretchX = 1, stretchY = 1;
    // Guards the divisions below; otherwise the full width and height are used with no offset.
    if (m_region && m_region->originalWidth > 0 && m_region->originalHeight > 0) {
        stretchX = width / m_region->originalWidth;
        stretchY = height / m_region->originalHeight;
        packedW = m_region->width * stretchX;
        packedH = m_region->height * stretchY;
        offX = m_region->offsetX * stretchX;
        offY = m_region->offsetY * stretchY;
    }
    // Example: a 100 x 50 original packed as 80 x 40 at offset (5, 0), shown at 200 x 100 with
    // scale 1, has stretch 2, so left is -100 + 10 = -90, right 70, bottom -50 and top 30.
    const float left = (-width / 2 + offX) * scaleX;
    const float bottom = (-height / 2 + offY) * scaleY;
    const float right = left + packedW * scaleX;
    const float top = bottom + packedH * scaleY;

    const float radians = degreesToRadians(rotation);
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    const float corners[4][2] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    for (int i = 0; i < 4; ++i) {
        const float cx = corners[i][0], cy = corners[i][1];
        // Scale is already in the corners, so the order is scale, rotate, then move; the rotation
        // turns about the attachment's centre, not the bone's origin.
        m_offset[2 * i] = cx * cosR - cy * sinR + x;
        m_offset[2 * i + 1] = cx * sinR + cy * cosR + y;
    }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float out[8]) const {
    for (int i = 0; i < 8; i += 2) {
        const Point p = bone.localToWorld({m_offset[i], m_offset[i + 1]});
        out[i] = p.x;
        out[i + 1] = p.y;
    }
}

BoundingBoxAttachment::BoundingBoxAttachment(std::string name, std::vector<float> vertices)
    : Attachment(std::move(name), Type::BoundingBox), m_vertices(std::move(vertices)) {}

void BoundingBoxAttachment::computeWorldVertices(const Bone& bone, std::vector<float>& out) const {
    out.resize(m_vertices.size());
    // The i + 1 test keeps an unpaired last value from being read past the end.
    for (size_t i = 0; i + 1 < m_vertices.size(); i += 2) {
        const Point p = bone.localToWorld({m_vertices[i], m_vertices[i + 1]});
        out[i] = p.x;
        out[i + 1] = p.y;
    }
}

}  // namespace eng
