// Small text functions: comparisons, replacing, padded numbers, splitting.
#include <cstdio>
#include <cstring>
#include <string>

#include "toolkit/utils/HXUtils.h"

namespace {
// Turns null into an empty string, since neither std::string nor strlen may be given a null
// pointer.
const char* textOf(const char* s) { return s ? s : ""; }
}  // namespace

bool HXUtils::equals(const std::string& a, const char* b) { return a == textOf(b); }

// Null and "" count as equal here, and so do two nulls.
bool HXUtils::equals(const char* a, const char* b) { return std::strcmp(textOf(a), textOf(b)) == 0; }

// Searching backwards from position 0 can only match at index 0, so the rest of the text is not
// scanned. An empty or null prefix matches any text.
bool HXUtils::startWith(const std::string& text, const char* prefix) { return text.rfind(textOf(prefix), 0) == 0; }

bool HXUtils::startWith(const char* text, const char* prefix) { return startWith(std::string(textOf(text)), prefix); }

bool HXUtils::endWith(const std::string& text, const char* suffix) {
    const size_t length = std::strlen(textOf(suffix));
    // The size test must come first: with a suffix longer than the text, the unsigned subtraction
    // would wrap round. For "a.png" and ".png", 5 - 4 = 1, so four characters are compared from
    // index 1.
    return text.size() >= length && text.compare(text.size() - length, length, textOf(suffix)) == 0;
}

bool HXUtils::endWith(const char* text, const char* suffix) { return endWith(std::string(textOf(text)), suffix); }

bool HXUtils::replace(std::string& text, const char* what, const char* with) {
    // Only the first match is replaced. An empty search text is found at 0, so the replacement is
    // then inserted in front.
    const size_t at = text.find(textOf(what));
    if (at == std::string::npos) return false;
    text.replace(at, std::strlen(textOf(what)), textOf(with));
    return true;
}

std::string HXUtils::replace(const char* text, const char* what, const char* with) {
    std::string copy = textOf(text);
    replace(copy, what, with);
    return copy;
}

bool HXUtils::replaceAll(std::string& text, const char* what, const char* with) {
    const std::string searched = textOf(what), replacement = textOf(with);
    // An empty text is found at every position, so the loop below would never end.
    if (searched.empty()) return true;
    // The search goes on after each replacement, so a replacement that holds
    // the searched text cannot make it run for ever.
    for (size_t at = text.find(searched); at != std::string::npos; at = text.find(searched, at + replacement.size())) {
        text.replace(at, searched.size(), replacement);
    }
    return true;
}

void HXUtils::stringAddInt(std::string& text, int number, int digits) {
    // The number as createFileName pads it, between an empty prefix and ending.
    text += createFileName("", number, digits, "");
}

std::string HXUtils::stringAddInt(const char* text, int number, int digits) {
    std::string result = textOf(text);
    stringAddInt(result, number, digits);
    return result;
}

// Appends the pieces to out without clearing it. Each character of delimiters separates on its
// own, and a run of them counts as one: ",a,,b," split at "," gives "", "a", "b". Empty text gives
// one empty piece.
void HXUtils::split(const std::string& text, const char* delimiters, std::vector<std::string>& out) {
    const char* set = textOf(delimiters);
    size_t pos = 0;
    for (;;) {
        const size_t end = text.find_first_of(set, pos);
        if (end == std::string::npos) {
            out.push_back(text.substr(pos));
            return;
        }
        out.push_back(text.substr(pos, end - pos));
        pos = text.find_first_not_of(set, end);
        if (pos == std::string::npos) return;
    }
}

void HXUtils::split(const char* text, const char* delimiters, std::vector<std::string>& out) {
    split(std::string(textOf(text)), delimiters, out);
}
