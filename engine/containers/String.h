#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace eng {

// A text as an engine object: notification payloads, property-list values,
// dictionary keys handed to game code. The conversions read a number at the
// start of the text (see TextValues.h).
class String : public Ref {
public:
    static String* create(const std::string& text = std::string());
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    explicit String(std::string text = std::string()) : m_text(std::move(text)) {}

    const char* getCString() const { return m_text.c_str(); }
    const std::string& getString() const { return m_text; }
    void setString(std::string text) { m_text = std::move(text); }
    unsigned length() const { return static_cast<unsigned>(m_text.size()); }

    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;

    bool isEqual(const Ref* other) const;
    int compare(const char* text) const { return m_text.compare(text ? text : ""); }

private:
    std::string m_text;
};

}  // namespace eng
