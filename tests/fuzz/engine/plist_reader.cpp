// Fuzz target: the XML property-list reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/containers/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::readPlistText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
