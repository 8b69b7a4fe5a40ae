/*
 * Implements a tagged value: m_type names the kind, m_value holds the matching payload and m_text
 * the written form of a scalar. The factory functions set type and payload together, and the
 * accessors rely on that when they call std::get after testing m_type. Reading as another kind
 * does not fail: it converts, or gives the fallback, an empty container or a shared empty value,
 * so lookups can be chained without checks.
 */
#include "engine/containers/PlistValue.h"

#include <cmath>
#include <limits>

#include "engine/containers/TextValues.h"

namespace eng {
namespace {

// Static, so that the subscript operators can return a reference that outlives the call.
const PlistValue& noValue() {
    static const PlistValue none;
    return none;
}

// Casting a double outside the 64-bit range is undefined, so the ends are cut off first: 1e19
// gives the maximum. The upper test uses >= because 2^63 is itself one too large. NaN would pass
// both comparisons and is caught before them. Other fractions are cut toward zero, -2.9 to -2.
std::int64_t saturatingInteger(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace

PlistValue PlistValue::string(std::string text) { return PlistValue(Type::String, std::move(text)); }

// Number and text are stored as given, with no check that they agree; the caller must pass a
// matching pair.
PlistValue PlistValue::integer(std::int64_t value, std::string text) {
    PlistValue v(Type::Integer, std::move(text));
    v.m_value = value;
    return v;
}

PlistValue PlistValue::real(double value, std::string text) {
    PlistValue v(Type::Real, std::move(text));
    v.m_value = value;
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    PlistValue v(Type::Bool, value ? "true" : "false");
    v.m_value = value;
    return v;
}

PlistValue PlistValue::data(Bytes bytes) {
    PlistValue v(Type::Data, std::string());
    v.m_value = std::move(bytes);
    return v;
}

PlistValue PlistValue::date(Date date, std::string text) {
    PlistValue v(Type::Date, std::move(text));
    v.m_value = date;
    return v;
}

PlistValue PlistValue::array(Array items) {
    PlistValue v(Type::Array, std::string());
    v.m_value = std::move(items);
    return v;
}

PlistValue PlistValue::dict(Dict entries) {
    PlistValue v(Type::Dict, std::string());
    v.m_value = std::move(entries);
    return v;
}

// The fallback is for kinds with no integer reading, such as containers and dates. A String goes
// through textToInteger and does not use the fallback, whatever it holds.
std::int64_t PlistValue::asInteger(std::int64_t fallback) const {
    switch (m_type) {
        case Type::Integer: return std::get<std::int64_t>(m_value);
        case Type::Real: return saturatingInteger(std::get<double>(m_value));
        case Type::Bool: return std::get<bool>(m_value) ? 1 : 0;
        case Type::String: return textToInteger(m_text);
        default: return fallback;
    }
}

// Clamps instead of wrapping: with a 32-bit int, 3000000000 gives 2147483647.
int PlistValue::asInt(int fallback) const {
    const std::int64_t value = asInteger(fallback);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double PlistValue::asReal(double fallback) const {
    switch (m_type) {
        // Beyond 2^53 a double cannot hold every integer: 9007199254740993 reads as
        // 9007199254740992.
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(m_value));
        case Type::Real: return std::get<double>(m_value);
        case Type::Bool: return std::get<bool>(m_value) ? 1 : 0;
        case Type::String: return textToDouble(m_text);
        default: return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    switch (m_type) {
        case Type::Integer: return std::get<std::int64_t>(m_value) != 0;
        // Tests the real itself, not its integer part, so 0.5 is true although asInteger gives 0.
        case Type::Real: return std::get<double>(m_value) != 0;
        case Type::Bool: return std::get<bool>(m_value);
        case Type::String: return textToBool(m_text);
        default: return fallback;
    }
}

// The reference points into this value, or to a shared empty one for other kinds, so it must not
// be kept longer than the value.
const PlistValue::Bytes& PlistValue::asData() const {
    static const Bytes empty;
    return m_type == Type::Data ? std::get<Bytes>(m_value) : empty;
}

PlistValue::Date PlistValue::asDate() const { return m_type == Type::Date ? std::get<Date>(m_value) : Date{}; }

const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    return m_type == Type::Array ? std::get<Array>(m_value) : empty;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return m_type == Type::Dict ? std::get<Dict>(m_value) : empty;
}

// A linear scan, since the entries are kept as a sequence. Other kinds count as an empty dict and
// give null, so only find() tells a missing key from one that is present.
const PlistValue* PlistValue::find(const std::string& key) const {
    for (const auto& [name, value] : asDict()) {
        if (name == key) return &value;
    }
    return nullptr;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    const PlistValue* value = find(key);
    return value ? *value : noValue();
}

// Any index into something other than an array fails the bounds test, because asArray() is then
// empty.
const PlistValue& PlistValue::operator[](size_t index) const {
    const Array& items = asArray();
    return index < items.size() ? items[index] : noValue();
}

// Counts children only: a String or Data gives 0, not its length.
size_t PlistValue::size() const {
    if (m_type == Type::Array) return asArray().size();
    if (m_type == Type::Dict) return asDict().size();
    return 0;
}

}  // namespace eng
