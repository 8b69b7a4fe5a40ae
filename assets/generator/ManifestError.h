#pragma once

#include <stdexcept>
#include <string>

// What is wrong with the manifest, and where: the generator stops on the
// first one and names the manifest file and entry.
namespace assetgen {

class ManifestError : public std::runtime_error {
public:
    ManifestError(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

}  // namespace assetgen
