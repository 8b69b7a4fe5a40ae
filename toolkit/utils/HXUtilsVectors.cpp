// Copies between string vectors, plain arrays of texts and colour arrays.
#include "toolkit/utils/HXUtils.h"

// The pointers refer to the strings inside texts, so they hold only while that vector and its
// strings stay alive and unchanged.
std::vector<const char*> HXUtils::vectorToArray(const std::vector<std::string>& texts) {
    std::vector<const char*> array;
    array.reserve(texts.size());
    for (const std::string& text : texts) array.push_back(text.c_str());
    return array;
}

// Appends to out; a null entry becomes an empty string, which keeps the later positions aligned.
void HXUtils::arrayToVector(const char* const* texts, int count, std::vector<std::string>& out) {
    if (!texts) return;
    for (int i = 0; i < count; ++i) out.emplace_back(texts[i] ? texts[i] : "");
}

void HXUtils::vectorCopy(const std::vector<std::string>& from, std::vector<std::string>& to, bool append) {
    const std::vector<std::string> copied = from;  // `from` may be `to` itself
    // Without append the copies go in front in their own order: {a, b} into {c} gives {a, b, c}.
    to.insert(append ? to.end() : to.begin(), copied.begin(), copied.end());
}

std::vector<eng::Color3B> HXUtils::cloneColorArray(const eng::Color3B* colours, int count) {
    if (!colours || count <= 0) return {};
    return std::vector<eng::Color3B>(colours, colours + count);
}
