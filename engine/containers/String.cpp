/*
 * Builds autoreleased text objects, formats them in two passes (measure, then write), and leaves
 * every conversion to TextValues.
 */
#include "engine/containers/String.h"

#include <cstdarg>
#include <cstdio>

#include "engine/containers/TextValues.h"

namespace eng {

String* String::create(const std::string& text) {
    auto* string = new String(text);
    string->autorelease();
    return string;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    // Measuring uses up a va_list, so it works on a copy and leaves args fresh for the writing
    // pass.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The extra byte is for the terminator that vsnprintf writes; a failed or empty format skips
    // this and gives an empty text.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return create(text);
}

int String::intValue() const { return textToInt(m_text); }
float String::floatValue() const { return static_cast<float>(textToDouble(m_text)); }
double String::doubleValue() const { return textToDouble(m_text); }
bool String::boolValue() const { return textToBool(m_text); }

bool String::isEqual(const Ref* other) const {
    const auto* string = dynamic_cast<const String*>(other);
    return string && string->m_text == m_text;
}

}  // namespace eng
