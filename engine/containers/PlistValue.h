#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// One value of a property list, as read: the typed view that the engine's
// own readers (sprite sheets, particle descriptions) work with. Dictionaries
// keep their keys in file order. Every scalar also keeps its text as it
// stood in the file, so numbers and truth values can be read as texts.
class PlistValue {
public:
    enum class Type { None, String, Integer, Real, Bool, Data, Date, Array, Dict };

    using Bytes = std::vector<std::uint8_t>;
    using Array = std::vector<PlistValue>;
    using Dict = std::vector<std::pair<std::string, PlistValue>>;
    // A moment in UTC, as seconds since 1970-01-01T00:00:00Z.
    struct Date {
        std::int64_t secondsSince1970 = 0;
    };

    PlistValue() = default;
    static PlistValue string(std::string text);
    static PlistValue integer(std::int64_t value, std::string text);
    static PlistValue real(double value, std::string text);
    static PlistValue boolean(bool value);
    static PlistValue data(Bytes bytes);
    static PlistValue date(Date date, std::string text);
    static PlistValue array(Array items);
    static PlistValue dict(Dict entries);

    Type type() const { return m_type; }
    bool isNone() const { return m_type == Type::None; }
    bool isString() const { return m_type == Type::String; }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Real; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isData() const { return m_type == Type::Data; }
    bool isDate() const { return m_type == Type::Date; }
    bool isArray() const { return m_type == Type::Array; }
    bool isDict() const { return m_type == Type::Dict; }

    // The text of a string, number ("0.50" as written), truth value ("true"
    // or "false") or date; empty for the other kinds.
    const std::string& text() const { return m_text; }

    // Numbers and truth values convert between each other; a string reads as
    // the engine's String would read it. Other kinds give the fallback.
    std::int64_t asInteger(std::int64_t fallback = 0) const;
    int asInt(int fallback = 0) const;
    double asReal(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asReal(fallback)); }
    bool asBool(bool fallback = false) const;

    // Empty for values of another kind.
    const Bytes& asData() const;
    Date asDate() const;
    const Array& asArray() const;
    const Dict& asDict() const;

    // Dictionary lookups: null, or a None value, for a missing key or when
    // this is no dictionary.
    const PlistValue* find(const std::string& key) const;
    const PlistValue& operator[](const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    // Array items: a None value past the end or when this is no array.
    const PlistValue& operator[](size_t index) const;
    // Items of an array or entries of a dictionary; 0 otherwise.
    size_t size() const;

private:
    PlistValue(Type type, std::string text) : m_type(type), m_text(std::move(text)) {}

    Type m_type = Type::None;
    std::string m_text;
    std::variant<std::monostate, std::int64_t, double, bool, Bytes, Date, Array, Dict> m_value;
};

}  // namespace eng
