#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RZFramework/RZLibrary/ext/database/CellValue.h"

namespace rz::sql {

// One value bound to a "?" of a statement.
struct Binding {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    int64_t integer = 0;
    double real = 0.0;
    std::string bytes;
};

// The text of one statement under construction. Every statement shape is
// written once against this class and comes out in one of two forms: with
// its values as SQL literals (the text the gen builders hand to callers), or
// with a "?" for each value and the values kept aside as bindings (what the
// helper runs).
class SqlText {
public:
    enum class Values { Literal, Bound };

    explicit SqlText(Values mode) : m_mode(mode) {}
    // A caller's own statement, run as it stands.
    static SqlText raw(std::string text);

    // A fixed piece of the statement.
    SqlText& operator<<(std::string_view piece);
    // A table or column name; anything but a plain identifier makes the
    // statement unusable.
    SqlText& name(std::string_view identifier);
    // A column's declared type: plain words, such as "INTEGER NOT NULL" or
    // "VARCHAR(20)".
    SqlText& typeName(std::string_view typeName);

    // Values by the rule of tuples, updates, deletes and column-value queries.
    SqlText& value(const CellValue* cell, db_datatype type);
    // Values by the narrower rule of single-condition queries.
    SqlText& condition(const CellValue& cell, db_datatype type);
    // The value a cell carries, whatever its type (key-value writes).
    SqlText& carriedValue(const CellValue& cell);
    // A text value, quoted.
    SqlText& quotedText(std::string_view text);

    // Lists that do not fit together make the statement unusable.
    void reject() { m_usable = false; }
    bool usable() const { return m_usable; }

    const std::string& text() const { return m_text; }
    const std::vector<Binding>& bindings() const { return m_bindings; }

private:
    void bind(Binding binding, std::string_view literal);
    SqlText& null();
    SqlText& integer(int32_t value);
    SqlText& real(double value);
    SqlText& blob(std::string_view bytes);

    Values m_mode;
    std::string m_text;
    std::vector<Binding> m_bindings;
    bool m_usable = true;
};

// "%d" and "%lf" (six decimals), as values are written in SQL literals and
// before they are enciphered.
std::string formatInteger(int32_t value);
std::string formatReal(double value);

bool isPlainIdentifier(std::string_view name);
bool isPlainTypeName(std::string_view typeName);
void appendEscapedSingleQuotes(std::string_view text, std::string& out);

}  // namespace rz::sql
