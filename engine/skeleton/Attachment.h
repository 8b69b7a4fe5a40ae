#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace eng {

class Bone;
struct AtlasRegion;

// Something a slot can show: an image cut from an atlas, or an outline that
// is only used for hit tests and bounds.
class Attachment {
public:
    enum class Type { Region, BoundingBox };

    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const std::string& getName() const { return m_name; }
    Type getType() const { return m_type; }

protected:
    Attachment(std::string name, Type type) : m_name(std::move(name)), m_type(type) {}

private:
    std::string m_name;
    Type m_type;
};

// An atlas region drawn as a rectangle of `width` x `height` centred on
// (x, y) in its bone's space, turned by `rotation` degrees and scaled. After
// changing the shape, call updateOffset().
class RegionAttachment : public Attachment {
public:
    // Corner order of the vertex and texture-coordinate arrays.
    enum Corner { kBottomLeft = 0, kTopLeft = 1, kTopRight = 2, kBottomRight = 3 };

    // `region` must outlive the attachment (the atlas owns it).
    RegionAttachment(std::string name, std::string path, const AtlasRegion* region);

    const std::string& getPath() const { return m_path; }
    const AtlasRegion* getRegion() const { return m_region; }

    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float width = 0, height = 0;
    Color4F color;

    // Recomputes the corners in the bone's space from the shape above.
    void updateOffset();
    // The four corners in skeleton space (x, y pairs in Corner order).
    void computeWorldVertices(const Bone& bone, float out[8]) const;
    // Texture coordinates of the four corners, in Corner order; a region the
    // packer turned is mapped back so the image stands the right way up.
    const float* getUVs() const { return m_uvs; }

private:
    std::string m_path;
    const AtlasRegion* m_region;
    float m_offset[8] = {};
    float m_uvs[8] = {};
};

// A polygon in its bone's space (x, y pairs).
class BoundingBoxAttachment : public Attachment {
public:
    BoundingBoxAttachment(std::string name, std::vector<float> vertices);

    const std::vector<float>& getVertices() const { return m_vertices; }
    void computeWorldVertices(const Bone& bone, std::vector<float>& out) const;

private:
    std::vector<float> m_vertices;
};

}  // namespace eng
