#pragma once

#include <string>

namespace assetgen {
class Manifest;
}

// The stand-in set the build generated, and the manifest it came from.
namespace assettest {

// The set's folder, and a file in it.
std::string setFolder();
std::string setPath(const std::string& relative);
bool inSet(const std::string& relative);
std::string readSetFile(const std::string& relative);
// Width and height of a PNG of the set; {0, 0} when it is not one.
std::pair<int, int> pngSize(const std::string& relative);

// The repository's manifest, read once.
const assetgen::Manifest& manifest();
std::string manifestFolder();
std::string generatorProgram();

}  // namespace assettest
