/*
 * Wraps cJSON for the manifest: parsing into an owned tree, typed reads that throw on a wrong
 * kind, and small builders for output trees. The require functions test for presence and leave the
 * type check to the matching plain read, so both give the same type errors.
 */
#include "assets/generator/Json.h"

#include "assets/generator/ManifestError.h"

namespace assetgen {

JsonPtr parseJson(const std::string& text, const std::string& where) {
    const char* end = nullptr;
    // The length includes the terminating zero, since the last argument makes cJSON insist on
    // finding it after the value. Trailing text after the JSON therefore fails too.
    JsonPtr json(cJSON_ParseWithLengthOpts(text.c_str(), text.size() + 1, &end, true));
    if (!json) {
        const size_t offset = end ? static_cast<size_t>(end - text.data()) : 0;
        size_t line = 1;
        for (size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
        throw ManifestError(where, "not valid JSON near line " + std::to_string(line));
    }
    return json;
}

std::string printJson(const cJSON* json) {
    char* text = cJSON_Print(json);
    // Printing gives null on failure, and the result is then a lone newline.
    std::string result = text ? text : "";
    cJSON_free(text);
    result += '\n';
    return result;
}

std::string stringOf(const cJSON* object, const char* key, const std::string& where, const std::string& fallback) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    // Only an absent member takes the fallback. A JSON null is present and fails the type check.
    if (!item) return fallback;
    if (!cJSON_IsString(item)) throw ManifestError(where, std::string("\"") + key + "\" must be a text");
    return item->valuestring;
}

std::string requireString(const cJSON* object, const char* key, const std::string& where) {
    if (!cJSON_GetObjectItemCaseSensitive(object, key)) throw ManifestError(where, std::string("\"") + key + "\" is missing");
    return stringOf(object, key, where);
}

double numberOf(const cJSON* object, const char* key, const std::string& where, double fallback) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!item) return fallback;
    if (!cJSON_IsNumber(item)) throw ManifestError(where, std::string("\"") + key + "\" must be a number");
    return item->valuedouble;
}

bool boolOf(const cJSON* object, const char* key, const std::string& where, bool fallback) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!item) return fallback;
    if (!cJSON_IsBool(item)) throw ManifestError(where, std::string("\"") + key + "\" must be true or false");
    return cJSON_IsTrue(item);
}

std::array<double, 2> pairOf(const cJSON* object, const char* key, const std::string& where,
                             std::array<double, 2> fallback) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!item) return fallback;
    // The value 3 reads as {3, 3}.
    if (cJSON_IsNumber(item)) return {item->valuedouble, item->valuedouble};
    // The size test comes before the children are followed, so child and child->next exist when
    // they are read.
    if (!cJSON_IsArray(item) || cJSON_GetArraySize(item) != 2 || !cJSON_IsNumber(item->child) ||
        !cJSON_IsNumber(item->child->next)) {
        throw ManifestError(where, std::string("\"") + key + "\" must be [number, number]");
    }
    return {item->child->valuedouble, item->child->next->valuedouble};
}

std::array<double, 2> requirePair(const cJSON* object, const char* key, const std::string& where) {
    if (!cJSON_GetObjectItemCaseSensitive(object, key)) throw ManifestError(where, std::string("\"") + key + "\" is missing");
    // The empty fallback is never returned, because presence was checked above.
    return pairOf(object, key, where, {});
}

// The builders return a pointer to the new item, which the parent tree owns; callers must not
// delete it. cJSON copies the key and the text.
cJSON* addNumber(cJSON* object, const char* key, double value) { return cJSON_AddNumberToObject(object, key, value); }
cJSON* addString(cJSON* object, const char* key, const std::string& value) {
    return cJSON_AddStringToObject(object, key, value.c_str());
}
cJSON* addBool(cJSON* object, const char* key, bool value) { return cJSON_AddBoolToObject(object, key, value); }
cJSON* addObject(cJSON* object, const char* key) { return cJSON_AddObjectToObject(object, key); }
cJSON* addArray(cJSON* object, const char* key) { return cJSON_AddArrayToObject(object, key); }

}  // namespace assetgen
