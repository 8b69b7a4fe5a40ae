#pragma once

#include <cjson/cJSON.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

class SkeletonAtlas;

// Reads skeleton JSON files (bones, slots, skins, events, animations) into
// skeleton data whose region attachments are cut from one atlas. Lengths and
// positions are multiplied by the scale. A file that cannot be read or whose
// structure is broken yields none and a log line; parts the runtime cannot
// show (other attachment kinds, constraints, unknown timelines) are skipped,
// each with a log line.
class SkeletonJsonReader {
public:
    // The atlas must outlive the data read.
    explicit SkeletonJsonReader(const SkeletonAtlas& atlas, float scale = 1);

    void setScale(float scale) { m_scale = scale; }
    float getScale() const { return m_scale; }

    std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& path);
    std::unique_ptr<SkeletonData> readSkeletonData(const char* json, size_t length);
    // Why the last read yielded none.
    const std::string& getError() const { return m_error; }

private:
    std::unique_ptr<SkeletonData> parse(const char* json, size_t length);
    bool readBones(SkeletonData& data, const cJSON* bones);
    bool readSlots(SkeletonData& data, const cJSON* slots);
    void readSkins(SkeletonData& data, const cJSON* skins);
    void readSkin(SkeletonData& data, const std::string& name, const cJSON* slots);
    std::unique_ptr<Attachment> readAttachment(const std::string& key, const cJSON* map, const std::string& where);
    void readEvents(SkeletonData& data, const cJSON* events);
    // In SkeletonJsonAnimations.cpp.
    std::unique_ptr<SkeletonAnimation> readAnimation(const SkeletonData& data, const std::string& name,
                                                     const cJSON* map);
    bool fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    AtlasAttachmentLoader m_loader;
    float m_scale;
    std::string m_error;
    std::string m_source;  // file name (or "text") for log lines
};

}  // namespace eng
