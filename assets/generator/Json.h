#pragma once

#include <cjson/cJSON.h>

#include <array>
#include <memory>
#include <string>

// cJSON with an owner, and the typed reads the manifest needs; a read that
// finds a value of the wrong kind throws a ManifestError naming `where`.
namespace assetgen {

struct JsonDeleter {
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

JsonPtr parseJson(const std::string& text, const std::string& where);
// Indented, one member a line: stable bytes for the same tree.
std::string printJson(const cJSON* json);

// Members are matched exactly. Absent members give the fallback.
std::string stringOf(const cJSON* object, const char* key, const std::string& where, const std::string& fallback = {});
std::string requireString(const cJSON* object, const char* key, const std::string& where);
double numberOf(const cJSON* object, const char* key, const std::string& where, double fallback);
bool boolOf(const cJSON* object, const char* key, const std::string& where, bool fallback);
// A list of two numbers; a single number stands for both.
std::array<double, 2> pairOf(const cJSON* object, const char* key, const std::string& where,
                             std::array<double, 2> fallback);
std::array<double, 2> requirePair(const cJSON* object, const char* key, const std::string& where);

// Builders that keep member order as written.
cJSON* addNumber(cJSON* object, const char* key, double value);
cJSON* addString(cJSON* object, const char* key, const std::string& value);
cJSON* addBool(cJSON* object, const char* key, bool value);
cJSON* addObject(cJSON* object, const char* key);
cJSON* addArray(cJSON* object, const char* key);

}  // namespace assetgen
