/*
 * Gathers the expectations of all parts in one list, which registerAssets extends, and on request
 * joins their layouts or skeletons into single lists of copies.
 */
#include "tests/assets/manifest/AssetExpectations.h"

namespace assettest {
namespace {

// Built on first use, so that registrations from any source's static
// initialisation find it.
std::vector<AssetExpectations>& registry() {
    static std::vector<AssetExpectations> parts;
    return parts;
}

}  // namespace

bool registerAssets(AssetExpectations part) {
    registry().push_back(std::move(part));
    return true;
}

bool registerAssets(std::span<const AssetExpectations> parts) {
    // A span of const elements can only be copied from, so the caller's table stays intact.
    registry().insert(registry().end(), parts.begin(), parts.end());
    return true;
}

// This is the live list, not a copy: a later registration may move its elements, so keep no
// reference to one across it.
const std::vector<AssetExpectations>& registeredAssets() { return registry(); }

std::vector<LayoutExpectation> expectedLayouts() {
    std::vector<LayoutExpectation> all;
    for (const AssetExpectations& part : registry()) all.insert(all.end(), part.layouts.begin(), part.layouts.end());
    return all;
}

std::vector<SkeletonExpectation> expectedSkeletons() {
    std::vector<SkeletonExpectation> all;
    for (const AssetExpectations& part : registry()) all.insert(all.end(), part.skeletons.begin(), part.skeletons.end());
    return all;
}

}  // namespace assettest
