#pragma once

// For fuzz targets whose reader takes a file name: the input written to a
// file in a folder of this process's own under the system's temporary
// folder. The folder is left behind; each run reuses it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzsupport {

inline std::string scratchFolder() {
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

inline std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzzsupport
