#pragma once

#include <string>
#include <vector>

// XML property lists, as the engine's property-list reader takes them.
namespace assetgen {

struct PlistItem {
    std::string key;
    std::string type;  // "string", "integer", "real", "true", "false" or "dict"
    std::string text;
    std::vector<PlistItem> children;  // for "dict", in order
};
using PlistDict = std::vector<PlistItem>;

PlistItem plistString(const std::string& key, const std::string& value);
PlistItem plistInteger(const std::string& key, long long value);
PlistItem plistReal(const std::string& key, double value);
PlistItem plistDict(const std::string& key, PlistDict entries);
std::string plistDocument(const PlistDict& root);

}  // namespace assetgen
